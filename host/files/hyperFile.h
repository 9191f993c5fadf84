#pragma once
// HyperFile: a typed binary stream over a file or a byte buffer. Every value is written
// with a tag byte naming its type; a read past the end, of another type or into null
// answers false and leaves the read position where it was. Containers are written entry by
// entry, values of custom types through their registered class with its disk level.

#include <cstddef>
#include <vector>

#include "host/values/filename.h"

class BaseContainer;

enum : LONG {
    HYPERFILE_READ = 1,
    HYPERFILE_WRITE = 2,
};

class HyperFile {
public:
    // An empty stream in memory, bound to no file.
    HyperFile() = default;

    // Read: loads the whole file (false when it cannot be read). Write: starts an empty
    // stream that Close writes to the file.
    Bool Open(const Filename& name, LONG mode);
    // Writes the stream of a file opened for writing; false when that fails. The stream stays
    // readable in memory either way.
    Bool Close();

    Bool WriteLong(LONG v);
    Bool WriteReal(Real v);
    Bool WriteBool(Bool v);
    Bool WriteString(const String& s);
    Bool ReadLong(LONG* v);
    Bool ReadReal(Real* v);
    Bool ReadBool(Bool* v);
    Bool ReadString(String* s);

    // Entries in order: longs, reals, vectors, matrices, strings, file names, sub-containers
    // and custom values (links are not saved: they read back as empty links).
    Bool WriteContainer(const BaseContainer& bc);
    // Replaces bc by the container read; false (bc unchanged) on any fault of the record,
    // an unregistered custom type included.
    Bool ReadContainer(BaseContainer* bc);

    // For tests: the bytes so far, a new buffer to read from the start, a record cut short.
    const std::vector<unsigned char>& standinBytes() const { return _bytes; }
    void standinSetBytes(const unsigned char* data, std::size_t size);
    void standinTruncate(std::size_t size);
    std::size_t standinReadPosition() const { return _read; }

private:
    bool readTagged(unsigned char tag, void* out, std::size_t size);
    Bool writeContainer(const BaseContainer& bc);
    Bool readContainer(BaseContainer& bc, int depth);

    std::vector<unsigned char> _bytes;
    std::size_t _read = 0;
    Filename _file;
    LONG _mode = 0;
};

#pragma once
// The host's Filename: a path whose + joins path components with '/', not text.

#include "host/values/hostString.h"

class Filename {
public:
    Filename() = default;
    Filename(const String& path) : _path(path) {}
    Filename(const CHAR* path) : _path(path) {}

    // The whole path as text.
    String GetString() const { return _path; }
    // The last component.
    String GetFileString() const;
    // Everything before the last component (empty for a bare name).
    Filename GetDirectory() const;
    // Whether the last component ends in "." + suffix (compared exactly).
    Bool CheckSuffix(const String& suffix) const;
    Bool Content() const { return _path.Content(); }

    friend bool operator==(const Filename& a, const Filename& b) { return a._path == b._path; }
    friend bool operator!=(const Filename& a, const Filename& b) { return !(a == b); }

private:
    String _path;
};

// a / b: one '/' between them, none added when either side is empty.
Filename operator+(const Filename& a, const Filename& b);
inline Filename operator+(const Filename& a, const String& b) { return a + Filename(b); }
inline Filename operator+(const Filename& a, const CHAR* b) { return a + Filename(b); }

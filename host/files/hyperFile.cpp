/*
 * Encodes values into a byte buffer and decodes them again; the file itself is touched only in
 * Open and Close. Writes append a tag and the value's bytes, while reads go through readTagged,
 * which advances _read only when tag and length fit. Containers are composed of these same calls,
 * so writeContainer and readContainer must keep the same order of fields. Custom values are passed
 * to their registered class, which works on this same stream.
 */
#include "host/files/hyperFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "host/interface/registry.h"
#include "host/standin/hostString.h"
#include "host/standin/registry.h"
#include "host/values/baseContainer.h"
#include "host/values/customDataType.h"

namespace {

// These letters are stored in the stream, so changing one makes existing files unreadable.
enum : unsigned char { TAG_LONG = 'l', TAG_REAL = 'r', TAG_BOOL = 'b', TAG_STRING = 's' };

// Sub-containers nest; a stored record is not allowed to nest deeper than this.
const int maxDepth = 32;

}  // namespace

Bool HyperFile::Open(const Filename& name, LONG mode) {
    _bytes.clear();
    _read = 0;
    _file = name;
    _mode = mode;
    // Nothing is created on disk yet: a path that cannot be written shows up in Close, not here.
    if (mode == HYPERFILE_WRITE) return true;
    if (mode != HYPERFILE_READ) return false;
    std::ifstream in(standin::text(name.GetString()), std::ios::binary);
    if (!in) return false;
    _bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

Bool HyperFile::Close() {
    if (_mode != HYPERFILE_WRITE) return true;
    // Clearing the mode first makes a second Close do nothing and answer true, even if the write
    // below fails.
    _mode = 0;
    std::ofstream out(standin::text(_file.GetString()), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(_bytes.data()), static_cast<std::streamsize>(_bytes.size()));
    // The bytes may still sit in the buffer: only the close tells whether they arrived.
    out.close();
    return !out.fail();
}

void HyperFile::standinSetBytes(const unsigned char* data, std::size_t size) {
    _bytes.assign(data, data + size);
    _read = 0;
}

void HyperFile::standinTruncate(std::size_t size) {
    if (size < _bytes.size()) _bytes.resize(size);
    // _read must not pass the end: readTagged subtracts it from the unsigned size, and a larger
    // value would wrap to a huge remainder.
    if (_read > _bytes.size()) _read = _bytes.size();
}

Bool HyperFile::WriteLong(LONG v) {
    unsigned char b[5] = {TAG_LONG};
    // The bytes are copied in the machine's own order, so the stream is only readable where that
    // order is the same.
    std::memcpy(b + 1, &v, 4);
    _bytes.insert(_bytes.end(), b, b + 5);
    return true;
}

Bool HyperFile::WriteReal(Real v) {
    unsigned char b[5] = {TAG_REAL};
    std::memcpy(b + 1, &v, 4);
    _bytes.insert(_bytes.end(), b, b + 5);
    return true;
}

Bool HyperFile::WriteBool(Bool v) {
    _bytes.push_back(TAG_BOOL);
    _bytes.push_back(v ? 1 : 0);
    return true;
}

Bool HyperFile::WriteString(const String& s) {
    const std::string t = standin::text(s);
    unsigned char b[5] = {TAG_STRING};
    // The length counts bytes and no terminator is stored: "abc" takes 1 + 4 + 3 = 8 bytes.
    const LONG n = static_cast<LONG>(t.size());
    std::memcpy(b + 1, &n, 4);
    _bytes.insert(_bytes.end(), b, b + 5);
    _bytes.insert(_bytes.end(), t.begin(), t.end());
    return true;
}

bool HyperFile::readTagged(unsigned char tag, void* out, std::size_t size) {
    // size leaves out the tag: a long needs 5 bytes, so with 4 left the read is refused before
    // anything is copied.
    if (!out || _bytes.size() - _read < 1 + size || _bytes[_read] != tag) return false;
    std::memcpy(out, _bytes.data() + _read + 1, size);
    _read += 1 + size;
    return true;
}

Bool HyperFile::ReadLong(LONG* v) { return readTagged(TAG_LONG, v, 4); }

Bool HyperFile::ReadReal(Real* v) { return readTagged(TAG_REAL, v, 4); }

Bool HyperFile::ReadBool(Bool* v) {
    // The byte is read into a local first, so *v changes only on success and any nonzero byte
    // counts as true.
    unsigned char b = 0;
    if (!v || !readTagged(TAG_BOOL, &b, 1)) return false;
    *v = b != 0;
    return true;
}

Bool HyperFile::ReadString(String* s) {
    // The length is consumed before it can be judged, so the position of the tag is kept to return
    // to if the length is negative or exceeds the bytes left.
    const std::size_t start = _read;
    LONG n = 0;
    if (!s || !readTagged(TAG_STRING, &n, 4)) return false;
    if (n < 0 || static_cast<std::size_t>(n) > _bytes.size() - _read) {
        _read = start;
        return false;
    }
    s->SetCString(reinterpret_cast<const CHAR*>(_bytes.data() + _read), n);
    _read += static_cast<std::size_t>(n);
    return true;
}

Bool HyperFile::WriteContainer(const BaseContainer& bc) { return writeContainer(bc); }

Bool HyperFile::writeContainer(const BaseContainer& bc) {
    // A record is the container's id, its entry count, and for each entry an id, a type and a
    // payload. On failure the bytes written so far remain in the buffer, so a false result means
    // it ends in a partial record.
    WriteLong(bc.GetId());
    WriteLong(bc.GetCount());
    for (LONG i = 0; i < bc.GetCount(); ++i) {
        const GeData& d = *bc.GetIndexData(i);
        const LONG type = d.GetType();
        WriteLong(bc.GetIndexId(i));
        WriteLong(type);
        switch (type) {
            // The type is all that is stored for these two, and the reader must likewise expect no
            // payload.
            case DA_NIL:
            case DA_LINK:
                break;
            case DA_LONG:
                WriteLong(d.GetLong());
                break;
            case DA_REAL:
                WriteReal(d.GetReal());
                break;
            case DA_VECTOR: {
                const Vector v = d.GetVector();
                WriteReal(v.x), WriteReal(v.y), WriteReal(v.z);
                break;
            }
            case DA_MATRIX: {
                const Matrix m = d.GetMatrix();
                // Twelve reals, offset first; readContainer fills the vectors in this same order.
                for (const Vector& v : {m.off, m.v1, m.v2, m.v3}) WriteReal(v.x), WriteReal(v.y), WriteReal(v.z);
                break;
            }
            case DA_STRING:
                WriteString(d.GetString());
                break;
            case DA_FILENAME:
                WriteString(d.GetFilename().GetString());
                break;
            case DA_CONTAINER:
                if (!writeContainer(*d.GetContainer())) return false;
                break;
            default: {
                // A custom value needs both a registration and data of its type; lacking either,
                // the whole container fails.
                const standin::Registration* r = standin::findRegistration(standin::PluginKind::CUSTOM_DATA_TYPE, type);
                const CustomDataType* value = d.GetCustomDataType(type);
                if (!r || !value) return false;
                // The level goes ahead of the data so that ReadData can be told which level the
                // data was written with.
                WriteLong(r->level);
                if (!r->dataType->WriteData(value, this)) return false;
            }
        }
    }
    return true;
}

Bool HyperFile::ReadContainer(BaseContainer* bc) {
    BaseContainer read;
    // The record is read into a local container, so a fault in even the last entry leaves bc as it
    // was.
    if (!bc || !readContainer(read, 0)) return false;
    *bc = read;
    return true;
}

Bool HyperFile::readContainer(BaseContainer& bc, int depth) {
    LONG ownId = 0, count = 0;
    // The depth limit bounds the recursion on damaged data: the outermost container is depth 0 and
    // depth 33 is refused. A count that is too large needs no test here, since the loop fails at
    // the first entry the stream cannot supply.
    if (depth > maxDepth || !ReadLong(&ownId) || !ReadLong(&count) || count < 0) return false;
    bc.SetId(ownId);
    for (LONG i = 0; i < count; ++i) {
        LONG id = 0, type = 0;
        if (!ReadLong(&id) || !ReadLong(&type)) return false;
        GeData d;
        switch (type) {
            case DA_NIL:
                break;
            case DA_LINK:
                // Setting a null link keeps the entry a link instead of leaving it nil.
                d.SetBaseList2D(nullptr);
                break;
            case DA_LONG: {
                LONG v;
                if (!ReadLong(&v)) return false;
                d = GeData(static_cast<int>(v));
                break;
            }
            case DA_REAL: {
                Real v;
                if (!ReadReal(&v)) return false;
                d = GeData(v);
                break;
            }
            case DA_VECTOR: {
                Vector v;
                if (!ReadReal(&v.x) || !ReadReal(&v.y) || !ReadReal(&v.z)) return false;
                d = GeData(v);
                break;
            }
            case DA_MATRIX: {
                Matrix m;
                for (Vector* v : {&m.off, &m.v1, &m.v2, &m.v3})
                    if (!ReadReal(&v->x) || !ReadReal(&v->y) || !ReadReal(&v->z)) return false;
                d = GeData(m);
                break;
            }
            case DA_STRING:
            case DA_FILENAME: {
                String s;
                if (!ReadString(&s)) return false;
                // Both kinds share the string encoding; only the entry's type tells them apart.
                d = type == DA_STRING ? GeData(s) : GeData(Filename(s));
                break;
            }
            case DA_CONTAINER: {
                BaseContainer sub;
                if (!readContainer(sub, depth + 1)) return false;
                d = GeData(sub);
                break;
            }
            default: {
                CustomDataTypeClass* cls = standin::customDataTypeClass(type);
                LONG level = 0;
                if (!cls || !ReadLong(&level)) return false;
                CustomDataType* value = cls->AllocData();
                if (!value) return false;
                const bool ok = cls->ReadData(value, this, level);
                // d has to be built from the value before FreeData releases it.
                if (ok) d = GeData(type, *value);
                cls->FreeData(value);
                // Checked only after FreeData, so the value is released on failure as well. The
                // type test also refuses an entry when d did not take on the custom type.
                if (!ok || d.GetType() != type) return false;
            }
        }
        bc.InsData(id, d);
    }
    return true;
}

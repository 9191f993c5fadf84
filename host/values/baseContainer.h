#pragma once
// BaseContainer: host values by id, in insertion order. Set* replaces the first entry with
// that id or appends one; InsData always appends, so an id can occur more than once
// (menu separators). Get* read the first entry with the id and answer the preset when
// there is none or when it holds a kind that does not convert (longs and reals convert).
// Values of custom types are copied through their registered class; links are weak.

#include <utility>
#include <vector>

#include "host/values/geData.h"

class BaseContainer {
public:
    BaseContainer() = default;
    explicit BaseContainer(LONG id) : _id(id) {}

    LONG GetId() const { return _id; }
    void SetId(LONG id) { _id = id; }

    void SetBool(LONG id, Bool v) { SetData(id, GeData(v)); }
    void SetLong(LONG id, LONG v) { SetData(id, GeData(v)); }
    void SetReal(LONG id, Real v) { SetData(id, GeData(v)); }
    void SetVector(LONG id, const Vector& v) { SetData(id, GeData(v)); }
    void SetMatrix(LONG id, const Matrix& m) { SetData(id, GeData(m)); }
    void SetString(LONG id, const String& s) { SetData(id, GeData(s)); }
    void SetFilename(LONG id, const Filename& f) { SetData(id, GeData(f)); }
    void SetContainer(LONG id, const BaseContainer& bc) { SetData(id, GeData(bc)); }
    // A link to node (an empty link for null).
    void SetLink(LONG id, const BaseList2D* node);
    // Stores a copy; answers the stored value, lent.
    GeData* SetData(LONG id, const GeData& d);
    // Stores d itself, moved in (d is left empty): a custom value is taken over, not copied.
    GeData* SetData(LONG id, GeData&& d);
    // Appends a copy even when the id is present; answers the stored value, lent.
    GeData* InsData(LONG id, const GeData& d);
    GeData* InsData(LONG id, GeData&& d);

    Bool GetBool(LONG id, Bool preset = false) const;
    LONG GetLong(LONG id, LONG preset = 0) const;
    Real GetReal(LONG id, Real preset = 0.0f) const;
    Vector GetVector(LONG id, const Vector& preset = Vector()) const;
    Matrix GetMatrix(LONG id, const Matrix& preset = Matrix()) const;
    String GetString(LONG id, const String& preset = String()) const;
    Filename GetFilename(LONG id, const Filename& preset = Filename()) const;
    // A copy of the sub-container; empty when there is none.
    BaseContainer GetContainer(LONG id) const;
    // The stored sub-container, lent; null when there is none.
    BaseContainer* GetContainerInstance(LONG id);
    // The linked node, alive, in doc and, for a non-zero instanceOf, of that type; else null.
    BaseList2D* GetLink(LONG id, const BaseDocument* doc, LONG instanceOf = 0) const;
    // GetLink for a node that is an object; null for any other.
    BaseObject* GetObjectLink(LONG id, const BaseDocument* doc) const;
    // The stored value of that custom type, lent and writable in place; null when the id is
    // missing or holds anything else.
    CustomDataType* GetCustomDataType(LONG id, LONG type);
    const CustomDataType* GetCustomDataType(LONG id, LONG type) const;
    // A copy of the value; DA_NIL when there is none.
    GeData GetData(LONG id) const;
    // The stored value, lent; null when there is none.
    const GeData* GetDataPointer(LONG id) const;

    // Sets every value of src (the values of ids src lacks stay).
    void MergeContainer(const BaseContainer& src);

    // Removes the first entry with the id; false when there is none.
    Bool RemoveData(LONG id);
    void FlushAll() { _entries.clear(); }

    // Walking the entries in order.
    LONG GetCount() const { return static_cast<LONG>(_entries.size()); }
    // The id at index, NOTOK past the end.
    LONG GetIndexId(LONG index) const;
    // The value at index, lent; null past the end.
    const GeData* GetIndexData(LONG index) const;
    // Index of the first entry with the id, NOTOK when there is none.
    LONG FindIndex(LONG id) const;

    // Same own id and the same entries in the same order.
    friend bool operator==(const BaseContainer& a, const BaseContainer& b);
    friend bool operator!=(const BaseContainer& a, const BaseContainer& b) { return !(a == b); }

private:
    // Room for this many entries is made at the first one, as most containers hold several.
    static constexpr size_t FIRST_ROOM = 8;
    LONG _id = 0;
    std::vector<std::pair<LONG, GeData>> _entries;
};

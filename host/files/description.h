#pragma once
// Parameter descriptions: DescID (a path of DescLevels naming a parameter and its
// sub-parameters) and Description, which records every parameter added to it, in order.

#include <vector>

#include "host/values/baseContainer.h"

// Description data types (the stand-in's numbers; long and real as the host defaults use).
enum : LONG {
    DTYPE_NONE = 0,
    DTYPE_LONG = 15,
    DTYPE_REAL = 19,
    DTYPE_STRING = 130,
};

// Ids of the entries of a parameter's description container.
enum : LONG {
    DESC_NAME = 1,
    DESC_SHORT_NAME = 2,
    DESC_MIN = 5,
    DESC_MAX = 6,
    DESC_MINEX = 7,  // the minimum is exclusive
    DESC_MAXEX = 8,  // the maximum is exclusive
    DESC_STEP = 9,
    DESC_ANIMATE = 10,  // 0 not animatable, 1 animatable
    DESC_UNIT = 12,     // one of the DESC_UNIT_* number formats
    DESC_CYCLE = 14,    // a sub-container: entry id -> text
    DESC_CUSTOMGUI = 21,

    DESCID_ROOT = 1000491,  // the root group of every description
};

// Number formats: the four-character codes 'frea', 'fpct', 'fdgr', 'fmet'.
enum : LONG {
    DESC_UNIT_REAL = 0x66726561,
    DESC_UNIT_PERCENT = 0x66706374,
    DESC_UNIT_DEGREE = 0x66646772,
    DESC_UNIT_METER = 0x666d6574,
};

// Flag answered through the flags argument of description and parameter calls.
enum : LONG {
    DESCFLAGS_LOADED = 2,   // a description was filled
    DESCFLAGS_HANDLED = 2,  // a parameter was read or written
};

struct DescLevel {
    DescLevel(LONG id = 0, LONG dtype = 0, LONG creator = 0) : id(id), dtype(dtype), creator(creator) {}
    LONG id;
    LONG dtype;
    LONG creator;
    friend bool operator==(const DescLevel& a, const DescLevel& b) {
        return a.id == b.id && a.dtype == b.dtype && a.creator == b.creator;
    }
};

class DescID {
public:
    DescID() = default;
    DescID(const DescLevel& a) : _levels{a} {}
    DescID(const DescLevel& a, const DescLevel& b) : _levels{a, b} {}

    LONG GetDepth() const { return static_cast<LONG>(_levels.size()); }
    // The level at index; a zero level past the depth.
    const DescLevel& operator[](LONG index) const;
    void PushId(const DescLevel& level) { _levels.push_back(level); }
    friend bool operator==(const DescID& a, const DescID& b) { return a._levels == b._levels; }
    friend bool operator!=(const DescID& a, const DescID& b) { return !(a == b); }

private:
    std::vector<DescLevel> _levels;
};

// The default properties of a parameter of a data type (DTYPE_LONG, DTYPE_REAL, ...): a
// container of that id holding DESC_ANIMATE 1; an empty one for other types.
BaseContainer GetCustomDataTypeDefault(LONG type);

class Description {
public:
    // Adds one parameter with its properties under group; always true.
    Bool SetParameter(const DescID& id, const BaseContainer& props, const DescID& group);
    // Loads the description resource registered under id (RegisterDescription); false when
    // none is. The stand-in keeps only which one was loaded.
    Bool LoadDescription(LONG id);
    LONG standinLoaded() const { return _loaded; }

    // For tests: the parameters added so far, in order.
    struct Entry {
        DescID id;
        BaseContainer props;
        DescID group;
    };
    const std::vector<Entry>& standinEntries() const { return _entries; }

private:
    std::vector<Entry> _entries;
    LONG _loaded = 0;
};

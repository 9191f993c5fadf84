#pragma once
// BaseSelect: a set of selected element indices (non-negative).

#include <set>

#include "host/values/hostTypes.h"

class BaseSelect {
public:
    // False for a negative index.
    Bool Select(LONG i);
    Bool Deselect(LONG i);
    Bool DeselectAll();
    Bool IsSelected(LONG i) const { return _selected.count(i) != 0; }
    // Number of selected elements.
    LONG GetCount() const { return static_cast<LONG>(_selected.size()); }
    // Replaces the selection: index i is selected when bytes[i] is non-zero, for i < count.
    Bool SetAll(const unsigned char* bytes, LONG count);

    friend bool operator==(const BaseSelect& a, const BaseSelect& b) { return a._selected == b._selected; }

private:
    std::set<LONG> _selected;
};

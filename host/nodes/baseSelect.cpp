/*
 * Edits an ordered set of indices, where selecting one twice or deselecting an absent one still
 * succeeds.
 */
#include "host/nodes/baseSelect.h"

Bool BaseSelect::Select(LONG i) {
    if (i < 0) return false;
    _selected.insert(i);
    return true;
}

Bool BaseSelect::Deselect(LONG i) {
    if (i < 0) return false;
    _selected.erase(i);
    return true;
}

Bool BaseSelect::DeselectAll() {
    _selected.clear();
    return true;
}

Bool BaseSelect::SetAll(const unsigned char* bytes, LONG count) {
    _selected.clear();
    if (!bytes || count < 0) return false;
    // Indices rise, so the end hint keeps insertion cheap: bytes 0, 5, 1 select 1 and 2.
    for (LONG i = 0; i < count; ++i)
        if (bytes[i]) _selected.insert(_selected.end(), i);
    return true;
}

/*
 * Counts a node's data and matrix changes, so evaluation can compare counts with those recorded at
 * the last build.
 */
#include "host/baseList2D.h"

Bool BaseList2D::Message(LONG type, void* /*data*/) {
    if (type == MSG_UPDATE) SetDirty(DIRTY_DATA);
    return true;
}

void BaseList2D::SetDirty(LONG flags) {
    if (flags & DIRTY_MATRIX) ++_dirtyMatrix;
    if (flags & DIRTY_DATA) ++_dirtyData;
}

// SetDirty only increments, so changes in one counter cannot cancel the other's.
ULONG BaseList2D::GetDirty(LONG flags) const {
    ULONG sum = 0;
    if (flags & DIRTY_MATRIX) sum += _dirtyMatrix;
    if (flags & DIRTY_DATA) sum += _dirtyData;
    return sum;
}

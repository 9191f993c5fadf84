/*
 * Keeps a tag's fixed-size records in one heap block and changes their count in two steps.
 * standinPrepare allocates a zeroed _pending block and may fail; standinCommit cannot fail, copies
 * the kept records over and swaps the block in. A failed resize therefore leaves _data and _count
 * as they were.
 */
#include "host/variableTag.h"

#include <cstdlib>
#include <cstring>
#include <new>

VariableTag::~VariableTag() {
    std::free(_data);
    std::free(_pending);
}

VariableTag* VariableTag::standinAlloc(LONG type, size_t recordSize, LONG count) {
    VariableTag* tag = new (std::nothrow) VariableTag(type, recordSize);
    if (!tag) return nullptr;
    if (!tag->standinPrepare(count)) {
        delete tag;
        return nullptr;
    }
    tag->standinCommit();
    return tag;
}

bool VariableTag::standinPrepare(LONG count) {
    standinDiscard();
    if (count < 0) return false;
    _pendingCount = count;
    if (count == 0) return true;
    _pending = std::calloc(static_cast<size_t>(count), _recordSize);
    return _pending != nullptr;
}

// Needs a successful standinPrepare first. Going from 5 records to 3 keeps the first 3; from 3 to
// 5, the last 2 stay zero.
void VariableTag::standinCommit() {
    const LONG keep = _count < _pendingCount ? _count : _pendingCount;
    if (keep > 0) std::memcpy(_pending, _data, static_cast<size_t>(keep) * _recordSize);
    std::free(_data);
    _data = _pending;
    _count = _pendingCount;
    _pending = nullptr;
    _pendingCount = 0;
}

void VariableTag::standinDiscard() {
    std::free(_pending);
    _pending = nullptr;
    _pendingCount = 0;
}

// dst must have this tag's record size, since the copy is measured with it.
bool VariableTag::copyRecordsTo(VariableTag& dst) const {
    if (!dst.standinPrepare(_count)) return false;
    dst.standinCommit();
    if (_count > 0) std::memcpy(dst._data, _data, static_cast<size_t>(_count) * _recordSize);
    return true;
}

BaseTag* VariableTag::cloneSelf() const {
    VariableTag* copy = new (std::nothrow) VariableTag(GetType(), _recordSize);
    if (copy && !copyRecordsTo(*copy)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

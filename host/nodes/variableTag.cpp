#include "host/nodes/variableTag.h"

#include <cstdlib>
#include <cstring>
#include <new>

VariableTag::~VariableTag() { std::free(_data); }

VariableTag* VariableTag::standinAlloc(LONG type, size_t recordSize, LONG count) {
    return withRecords(new (std::nothrow) VariableTag(type, recordSize), count);
}

bool VariableTag::standinPrepare(LONG count) {
    if (count < 0) return false;
    _pendingCount = count;
    if (count <= _capacity) return true;
    // Room grows geometrically, so that growing an object a piece at a time (merging copies
    // one after another) costs linear time overall; the records stay as they are until the
    // commit, and a discarded resize only leaves more room.
    LONG room = _capacity > count / 2 ? (_capacity > 0x3fffffff ? 0x7fffffff : 2 * _capacity) : count;
    if (room < count) room = count;
    // Few records to keep and many new ones (at least twice as many): a fresh zeroed block,
    // whose pages the system hands out zeroed, with the records copied saves zeroing the new
    // ones. Else realloc, which for large blocks remaps their pages instead of copying them.
    const bool fresh = _count <= (count - _count) / 2;
    void* grown = fresh ? std::calloc(static_cast<size_t>(room), _recordSize)
                        : std::realloc(_data, static_cast<size_t>(room) * _recordSize);
    if (!grown && room > count) {
        room = count;
        grown = fresh ? std::calloc(static_cast<size_t>(room), _recordSize)
                      : std::realloc(_data, static_cast<size_t>(room) * _recordSize);
    }
    if (!grown) return false;
    if (fresh) {
        if (_count > 0) std::memcpy(grown, _data, static_cast<size_t>(_count) * _recordSize);
        std::free(_data);
        _zeroFrom = _count;
    } else {
        _zeroFrom = room;  // what realloc added is not known to be zero
    }
    _data = grown;
    _capacity = room;
    return true;
}

void VariableTag::standinCommit() {
    // New records read as zero, like freshly allocated ones; those past _zeroFrom are already.
    const LONG dirtyEnd = _pendingCount < _zeroFrom ? _pendingCount : _zeroFrom;
    if (dirtyEnd > _count)
        std::memset(static_cast<char*>(_data) + static_cast<size_t>(_count) * _recordSize, 0,
                    static_cast<size_t>(dirtyEnd - _count) * _recordSize);
    if (_pendingCount > _zeroFrom) _zeroFrom = _pendingCount;
    _count = _pendingCount;
    _pendingCount = 0;
}

void VariableTag::standinDiscard() { _pendingCount = 0; }

bool VariableTag::copyRecordsTo(VariableTag& dst) const {
    // Every record is written by the copy: zeroing them first would touch them twice, so a
    // target without room gets a plain block of just the records' size.
    if (dst._capacity < _count) {
        void* block = std::malloc(static_cast<size_t>(_count) * _recordSize);
        if (!block) return false;
        std::free(dst._data);
        dst._data = block;
        dst._capacity = _count;
        dst._zeroFrom = _count;  // nothing past the records
        dst._count = 0;
    }
    if (_count > 0) std::memcpy(dst._data, _data, static_cast<size_t>(_count) * _recordSize);
    dst._count = _count;
    if (dst._zeroFrom < _count) dst._zeroFrom = _count;
    dst._pendingCount = 0;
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

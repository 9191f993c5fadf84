#include "host/nodes/variableTag.h"

#include <cstdlib>
#include <cstring>
#include <new>

VariableTag::~VariableTag() {
    std::free(_data);
    std::free(_pending);
}

VariableTag* VariableTag::standinAlloc(LONG type, size_t recordSize, LONG count) {
    return withRecords(new (std::nothrow) VariableTag(type, recordSize), count);
}

bool VariableTag::standinPrepare(LONG count) {
    standinDiscard();
    if (count < 0) return false;
    _pendingCount = count;
    if (count <= _capacity) return true;
    // Room grows geometrically, so that growing an object a piece at a time (merging copies
    // one after another) costs linear time overall.
    LONG room = _capacity > count / 2 ? (_capacity > 0x3fffffff ? 0x7fffffff : 2 * _capacity) : count;
    if (room < count) room = count;
    _pending = std::calloc(static_cast<size_t>(room), _recordSize);
    if (!_pending && room > count) {
        room = count;
        _pending = std::calloc(static_cast<size_t>(room), _recordSize);
    }
    _pendingCapacity = room;
    return _pending != nullptr;
}

void VariableTag::standinCommit() {
    char* data = static_cast<char*>(_data);
    if (!_pending) {
        // Fits: new records read as zero, like freshly allocated ones.
        if (_pendingCount > _count)
            std::memset(data + static_cast<size_t>(_count) * _recordSize, 0,
                        static_cast<size_t>(_pendingCount - _count) * _recordSize);
        _count = _pendingCount;
        _pendingCount = 0;
        return;
    }
    const LONG keep = _count < _pendingCount ? _count : _pendingCount;
    if (keep > 0) std::memcpy(_pending, _data, static_cast<size_t>(keep) * _recordSize);
    std::free(_data);
    _data = _pending;
    _count = _pendingCount;
    _capacity = _pendingCapacity;
    _pending = nullptr;
    _pendingCount = 0;
    _pendingCapacity = 0;
}

void VariableTag::standinDiscard() {
    std::free(_pending);
    _pending = nullptr;
    _pendingCount = 0;
    _pendingCapacity = 0;
}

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

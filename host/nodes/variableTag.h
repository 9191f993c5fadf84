#pragma once
// VariableTag: a tag holding one fixed-size record per element (points, polygons, UVW
// corners). New records are zero.

#include <cstddef>

#include "host/nodes/baseTag.h"

class VariableTag : public BaseTag {
public:
    ~VariableTag() override;

    LONG GetDataCount() const { return _count; }
    // The records, lent; null when there are none.
    const void* GetDataAddressR() const { return _data; }
    void* GetDataAddressW() { return _data; }

    // For the stand-in: a free tag of count zeroed records; null on failure.
    static VariableTag* standinAlloc(LONG type, size_t recordSize, LONG count);
    // Resizing in two steps, so that an object can resize several tags all or none:
    // standinPrepare makes room (false when it cannot; the records may move but keep their
    // values), standinCommit sets the new count (keeping the first min(old, new) records,
    // zeroing the rest), standinDiscard keeps the old count.
    bool standinPrepare(LONG count);
    void standinCommit();
    void standinDiscard();

protected:
    VariableTag(LONG type, size_t recordSize) : BaseTag(type), _recordSize(recordSize) {}
    // A new tag (null when its allocation failed) given count zeroed records; freed, and null,
    // when they cannot be had.
    template <class Tag>
    static Tag* withRecords(Tag* tag, LONG count) {
        if (!tag) return nullptr;
        if (!tag->standinPrepare(count)) {
            delete tag;
            return nullptr;
        }
        tag->standinCommit();
        return tag;
    }
    BaseTag* cloneSelf() const override;
    // Copies the records of this tag into a fresh tag of the same kind.
    bool copyRecordsTo(VariableTag& dst) const;

private:
    size_t _recordSize;
    LONG _count = 0;
    LONG _capacity = 0;  // records _data has room for
    void* _data = nullptr;
    LONG _pendingCount = 0;  // the count a prepared resize commits
    // The records from here to _capacity are known to be zero (never less than _count).
    LONG _zeroFrom = 0;
};

/*
 * Makes line objects with their three tags and gives access to the segment records. The accessors
 * are free functions on BaseObject, so that splines can share them, and the members of LineObject
 * only forward to them. A missing segment tag reads as a count of 0 and a null pointer.
 */
#include "host/geometry/lineObject.h"

#include <new>

#include "host/nodes/variableTag.h"
#include "host/standin/failureInjection.h"

LineObject* LineObject::standinAlloc(LONG pcnt, LONG scnt) {
    if (pcnt < 0 || scnt < 0) return nullptr;
    LineObject* op = new (std::nothrow) LineObject();
    if (!op) return nullptr;
    // Line data goes with points, not segments: two segments of four points need pcnt 8 and scnt
    // 2.
    BaseTag* tags[] = {BaseTag::standinMake(TAG_LINE, pcnt), BaseTag::standinMake(TAG_SEGMENT, scnt),
                       BaseTag::standinMake(TAG_POINT, pcnt)};
    if (!tags[0] || !tags[1] || !tags[2]) {
        // The tags are not inserted yet, so deleting op would not free them; deleting those that
        // are null does nothing.
        for (BaseTag* t : tags) delete t;
        delete op;
        return nullptr;
    }
    for (BaseTag* t : tags) op->InsertTag(t);  // points first, then segments, then line data
    return op;
}

LineObject* LineObject::Alloc(LONG pcnt, LONG scnt) {
    if (standin::allocationFails(standin::AllocKind::OBJECT)) return nullptr;
    return standinAlloc(pcnt, scnt);
}

void LineObject::Free(LineObject*& op) {
    delete op;
    op = nullptr;
}

namespace standin {

LONG segmentCount(const BaseObject& op) {
    const VariableTag* t = static_cast<const VariableTag*>(op.GetTag(TAG_SEGMENT));
    return t ? t->GetDataCount() : 0;
}

const Segment* segmentsR(const BaseObject& op) {
    const VariableTag* t = static_cast<const VariableTag*>(op.GetTag(TAG_SEGMENT));
    return t ? static_cast<const Segment*>(t->GetDataAddressR()) : nullptr;
}

Segment* segmentsW(BaseObject& op) {
    VariableTag* t = static_cast<VariableTag*>(op.GetTag(TAG_SEGMENT));
    return t ? static_cast<Segment*>(t->GetDataAddressW()) : nullptr;
}

}  // namespace standin

LONG LineObject::GetSegmentCount() const { return standin::segmentCount(*this); }
const Segment* LineObject::GetSegmentR() const { return standin::segmentsR(*this); }
Segment* LineObject::GetSegmentW() { return standin::segmentsW(*this); }

// Starts without any tags, unlike standinAlloc.
BaseObject* LineObject::cloneSelf() const { return new (std::nothrow) LineObject(); }

LineObject* ToLine(BaseObject* obj) {
    // The type test is what justifies the unchecked cast.
    return obj && obj->GetType() == OBJECT_LINE ? static_cast<LineObject*>(obj) : nullptr;
}

#include "host/geometry/lineObject.h"

#include <new>

#include "host/nodes/variableTag.h"
#include "host/standin/failureInjection.h"

LineObject* LineObject::standinAlloc(LONG pcnt, LONG scnt) {
    if (pcnt < 0 || scnt < 0) return nullptr;
    LineObject* op = new (std::nothrow) LineObject();
    if (!op) return nullptr;
    BaseTag* tags[] = {BaseTag::standinMake(TAG_LINE, pcnt), BaseTag::standinMake(TAG_SEGMENT, scnt),
                       BaseTag::standinMake(TAG_POINT, pcnt)};
    if (!tags[0] || !tags[1] || !tags[2]) {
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

LONG LineObject::GetSegmentCount() const {
    const VariableTag* t = static_cast<const VariableTag*>(GetTag(TAG_SEGMENT));
    return t ? t->GetDataCount() : 0;
}

const Segment* LineObject::GetSegmentR() const {
    const VariableTag* t = static_cast<const VariableTag*>(GetTag(TAG_SEGMENT));
    return t ? static_cast<const Segment*>(t->GetDataAddressR()) : nullptr;
}

Segment* LineObject::GetSegmentW() {
    VariableTag* t = static_cast<VariableTag*>(GetTag(TAG_SEGMENT));
    return t ? static_cast<Segment*>(t->GetDataAddressW()) : nullptr;
}

BaseObject* LineObject::cloneSelf() const { return new (std::nothrow) LineObject(); }

LineObject* ToLine(BaseObject* obj) {
    return obj && obj->GetType() == OBJECT_LINE ? static_cast<LineObject*>(obj) : nullptr;
}

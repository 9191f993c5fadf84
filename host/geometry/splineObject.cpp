#include "host/geometry/splineObject.h"

#include <new>
#include <vector>

#include "host/nodes/variableTag.h"
#include "host/standin/failureInjection.h"

SplineObject* SplineObject::standinAlloc(LONG pcnt, LONG type) {
    if (pcnt < 0) return nullptr;
    SplineObject* op = new (std::nothrow) SplineObject(type);
    if (!op) return nullptr;
    BaseTag* points = BaseTag::standinMake(TAG_POINT, pcnt);
    if (!points) {
        delete op;
        return nullptr;
    }
    op->InsertTag(points);
    return op;
}

SplineObject* SplineObject::Alloc(LONG pcnt, LONG type) {
    if (standin::allocationFails(standin::AllocKind::OBJECT)) return nullptr;
    return standinAlloc(pcnt, type);
}

void SplineObject::Free(SplineObject*& op) {
    delete op;
    op = nullptr;
}

BaseObject* SplineObject::cloneSelf() const { return new (std::nothrow) SplineObject(_splineType); }

LineObject* SplineObject::GetLineObject(BaseDocument* /*doc*/, Real /*lod*/, BaseThread* /*bt*/) const {
    if (standin::allocationFails(standin::AllocKind::OBJECT)) return nullptr;
    const LONG n = GetPointCount();
    std::vector<Segment> segments;
    const VariableTag* records = static_cast<const VariableTag*>(GetTag(TAG_SEGMENT));
    if (records) {
        const Segment* r = static_cast<const Segment*>(records->GetDataAddressR());
        LONG left = n;
        for (LONG s = 0; s < records->GetDataCount(); ++s) {
            Segment seg = r[s];
            if (seg.cnt < 0) seg.cnt = 0;
            if (seg.cnt > left) seg.cnt = left;
            left -= seg.cnt;
            segments.push_back(seg);
        }
    } else if (n > 0) {
        segments.push_back(Segment{n, 0});
    }
    LineObject* line = LineObject::standinAlloc(n, static_cast<LONG>(segments.size()));
    if (!line) return nullptr;
    const Vector* src = GetPointR();
    Vector* dst = line->GetPointW();
    for (LONG i = 0; i < n; ++i) dst[i] = src[i];
    Segment* seg = line->GetSegmentW();
    LineData* data = static_cast<LineData*>(static_cast<VariableTag*>(line->GetTag(TAG_LINE))->GetDataAddressW());
    LONG first = 0;
    for (size_t s = 0; s < segments.size(); ++s) {
        seg[s] = segments[s];
        const LONG c = segments[s].cnt;
        Real along = 0.0f;
        for (LONG k = 0; k < c; ++k) {
            if (k > 0) along += Len(src[first + k] - src[first + k - 1]);
            data[first + k].s = along;
            data[first + k].t = c > 1 ? static_cast<Real>(k) / static_cast<Real>(c - 1) : 0.0f;
        }
        first += c;
    }
    return line;
}

LONG SplineObject::GetTangentCount() const {
    const VariableTag* t = static_cast<const VariableTag*>(GetTag(TAG_TANGENT));
    return t ? t->GetDataCount() : 0;
}

const Tangent* SplineObject::GetTangentR() const {
    const VariableTag* t = static_cast<const VariableTag*>(GetTag(TAG_TANGENT));
    return t ? static_cast<const Tangent*>(t->GetDataAddressR()) : nullptr;
}

Tangent* SplineObject::GetTangentW() {
    VariableTag* t = static_cast<VariableTag*>(GetTag(TAG_TANGENT));
    return t ? static_cast<Tangent*>(t->GetDataAddressW()) : nullptr;
}

SplineObject* ToSpline(BaseObject* obj) {
    return obj && obj->GetType() == OBJECT_SPLINE ? static_cast<SplineObject*>(obj) : nullptr;
}

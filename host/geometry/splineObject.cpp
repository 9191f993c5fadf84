/*
 * Builds splines, resizes them and turns them into line objects. Points, tangents and segment
 * records live in variable tags, so each accessor looks its tag up and a missing tag simply means
 * null or a count of 0. Only the spline kind is a field of the object. ResizeObject makes missing
 * tags and sets the counts; GetLineObject reads the same tags and writes its result into a
 * separate object.
 */
#include "host/geometry/splineObject.h"

#include <cmath>
#include <new>
#include <vector>

#include "host/nodes/variableTag.h"
#include "host/standin/failureInjection.h"

// Does not ask for an injected OBJECT failure itself; Alloc does that before it calls here. The
// point tag is created here, and op is deleted if that fails, so no spline is returned without its
// points.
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

// Hands over the kind alone; this method copies no tags.
BaseObject* SplineObject::cloneSelf() const { return new (std::nothrow) SplineObject(_splineType); }

Bool SplineObject::ResizeObject(LONG pcnt, LONG scnt) {
    if (pcnt < 0 || scnt < 0) return false;
    if (standin::allocationFails(standin::AllocKind::RESIZE)) return false;
    // Missing data tags are made first, unattached, so that a failure changes nothing.
    std::vector<BaseTag*> made;
    // An existing tag counts as success whatever its size. A new one starts with 0 entries and
    // gets its count from the plan below.
    const auto ensure = [this, &made](LONG type) {
        if (GetTag(type)) return true;
        BaseTag* t = BaseTag::standinMake(type, 0);
        if (t) made.push_back(t);
        return t != nullptr;
    };
    if (!ensure(TAG_POINT) || (scnt > 0 && !ensure(TAG_SEGMENT))) {
        for (BaseTag* t : made) delete t;
        return false;
    }
    for (BaseTag* t : made) InsertTag(t);
    // Resizing takes two phases: each tag prepares its new size, which may fail, and only when all
    // have succeeded are they committed. The tangents join in only if the tag exists.
    std::vector<std::pair<VariableTag*, LONG>> plan;
    const LONG resized[] = {TAG_POINT, TAG_TANGENT};
    for (LONG type : resized)
        if (BaseTag* t = GetTag(type)) plan.emplace_back(static_cast<VariableTag*>(t), pcnt);
    if (BaseTag* t = GetTag(TAG_SEGMENT)) plan.emplace_back(static_cast<VariableTag*>(t), scnt);
    for (size_t i = 0; i < plan.size(); ++i)
        if (!plan[i].first->standinPrepare(plan[i].second)) {
            // The tag that failed is discarded too, hence k <= i: if the third fails, tags 0, 1
            // and 2 are discarded.
            for (size_t k = 0; k <= i; ++k) plan[k].first->standinDiscard();
            return false;
        }
    for (auto& p : plan) p.first->standinCommit();
    // An empty record tag must not stay: GetLineObject would read it as no segments at all, while
    // a missing tag gives one open segment of all points.
    if (scnt == 0) {
        BaseTag* records = GetTag(TAG_SEGMENT);
        if (records) {
            records->Remove();
            delete records;
        }
    }
    return true;
}

LONG SplineObject::GetSegmentCount() const { return standin::segmentCount(*this); }
const Segment* SplineObject::GetSegmentR() const { return standin::segmentsR(*this); }
Segment* SplineObject::GetSegmentW() { return standin::segmentsW(*this); }

LineObject* SplineObject::GetLineObject(BaseDocument* /*doc*/, Real /*lod*/, BaseThread* /*bt*/) const {
    if (standin::allocationFails(standin::AllocKind::OBJECT)) return nullptr;
    const LONG n = GetPointCount();
    std::vector<Segment> segments;
    const VariableTag* records = static_cast<const VariableTag*>(GetTag(TAG_SEGMENT));
    if (records) {
        const Segment* r = static_cast<const Segment*>(records->GetDataAddressR());
        // Counts are cut so that their sum never exceeds n, which keeps the point loops below in
        // bounds. With 10 points, records of 6, 3 and 4 become 6, 3 and 1; a negative count
        // becomes 0. Points left over after the last record are still copied but belong to no
        // segment.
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
    // Index of the current segment's first point; k counts within the segment.
    LONG first = 0;
    for (size_t s = 0; s < segments.size(); ++s) {
        seg[s] = segments[s];
        const LONG c = segments[s].cnt;
        Real along = 0.0f;
        for (LONG k = 0; k < c; ++k) {
            // Length starts again at 0 in each segment. The edge from last point back to first is
            // not added, even for a closed segment.
            if (k > 0) along += Len(src[first + k] - src[first + k - 1]);
            data[first + k].s = along;
        }
        // The parameter runs with the length, as the core's splines are parametrised; a
        // segment without length spreads it evenly over its points.
        const Real total = along;
        // Points at lengths 0, 1 and 4 get 0, 0.25 and 1. Three coincident points get 0, 0.5 and
        // 1, as does a segment whose length is not finite; a single point gets 0.
        for (LONG k = 0; k < c; ++k)
            data[first + k].t = total > 0.0f && std::isfinite(total) ? data[first + k].s / total
                                : c > 1                               ? static_cast<Real>(k) / static_cast<Real>(c - 1)
                                                                      : 0.0f;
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

// The type is compared before the downcast, and a null obj gives null.
SplineObject* ToSpline(BaseObject* obj) {
    return obj && obj->GetType() == OBJECT_SPLINE ? static_cast<SplineObject*>(obj) : nullptr;
}

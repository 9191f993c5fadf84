/*
 * Keeps no geometry in the object itself: each count or array access looks up the point or polygon
 * data tag again, so a missing tag reads as a count of 0 or a null array. Creation makes both tags
 * along with the object. Resizing works in two phases over the tags, preparing every new array
 * before committing any, so that points, polygons and UVW entries change size together.
 */
#include "host/geometry/polygonObject.h"

#include <new>
#include <vector>

#include "host/nodes/variableTag.h"
#include "host/standin/failureInjection.h"

namespace {

// The cast relies on the tags of the requested type being VariableTags; the result is null when
// the object has no such tag, so callers test it.
VariableTag* dataTag(const BaseObject* op, LONG type) { return static_cast<VariableTag*>(op->GetTag(type)); }

}  // namespace

LONG PointObject::GetPointCount() const {
    const VariableTag* t = dataTag(this, TAG_POINT);
    return t ? t->GetDataCount() : 0;
}

const Vector* PointObject::GetPointR() const {
    const VariableTag* t = dataTag(this, TAG_POINT);
    return t ? static_cast<const Vector*>(t->GetDataAddressR()) : nullptr;
}

Vector* PointObject::GetPointW() {
    VariableTag* t = dataTag(this, TAG_POINT);
    return t ? static_cast<Vector*>(t->GetDataAddressW()) : nullptr;
}

LONG PolygonObject::GetPolygonCount() const {
    const VariableTag* t = dataTag(this, TAG_POLYGON);
    return t ? t->GetDataCount() : 0;
}

const CPolygon* PolygonObject::GetPolygonR() const {
    const VariableTag* t = dataTag(this, TAG_POLYGON);
    return t ? static_cast<const CPolygon*>(t->GetDataAddressR()) : nullptr;
}

CPolygon* PolygonObject::GetPolygonW() {
    VariableTag* t = dataTag(this, TAG_POLYGON);
    return t ? static_cast<CPolygon*>(t->GetDataAddressW()) : nullptr;
}

PolygonObject* PolygonObject::standinAlloc(LONG pcnt, LONG vcnt) {
    if (pcnt < 0 || vcnt < 0) return nullptr;
    PolygonObject* op = new (std::nothrow) PolygonObject();
    if (!op) return nullptr;
    BaseTag* points = BaseTag::standinMake(TAG_POINT, pcnt);
    BaseTag* polygons = BaseTag::standinMake(TAG_POLYGON, vcnt);
    // Either tag may have failed alone; deleting a null pointer does nothing, so one cleanup
    // serves every case.
    if (!points || !polygons) {
        delete points;
        delete polygons;
        delete op;
        return nullptr;
    }
    op->InsertTag(polygons);
    op->InsertTag(points);
    return op;
}

PolygonObject* PolygonObject::Alloc(LONG pcnt, LONG vcnt) {
    // The injected failure is tested here and not in standinAlloc, so code that calls standinAlloc
    // directly, as the primitives do, does not meet it.
    if (standin::allocationFails(standin::AllocKind::OBJECT)) return nullptr;
    return standinAlloc(pcnt, vcnt);
}

void PolygonObject::Free(PolygonObject*& op) {
    delete op;
    op = nullptr;
}

Bool PolygonObject::ResizeObject(LONG pcnt, LONG vcnt) {
    if (pcnt < 0 || vcnt < 0) return false;
    if (standin::allocationFails(standin::AllocKind::RESIZE)) return false;
    // A polygon object whose data tags were killed gets them back.
    for (LONG type : {TAG_POINT, TAG_POLYGON})
        if (!GetTag(type)) {
            // Made with 0 entries; the plan below then brings it to the requested size like the
            // others.
            BaseTag* t = BaseTag::standinMake(type, 0);
            if (!t) return false;
            InsertTag(t);
        }
    // Allocate every new array first, so that a failure changes nothing.
    std::vector<std::pair<VariableTag*, LONG>> plan;
    plan.reserve(4);  // points, polygons and a UVW tag or two: one allocation
    for (BaseTag* t = GetFirstTag(); t; t = t->GetNext()) {
        const LONG type = t->GetType();
        // Only the tag that GetTag finds is resized, as the counts are read from that one, whereas
        // every UVW tag follows the polygons. Resizing to 8 points and 6 polygons with two UVW
        // tags plans 8, 6, 6 and 6.
        if (type == TAG_POINT && t == GetTag(TAG_POINT)) plan.emplace_back(static_cast<VariableTag*>(t), pcnt);
        if ((type == TAG_POLYGON && t == GetTag(TAG_POLYGON)) || type == TAG_UVW)
            plan.emplace_back(static_cast<VariableTag*>(t), vcnt);
    }
    for (size_t i = 0; i < plan.size(); ++i)
        if (!plan[i].first->standinPrepare(plan[i].second)) {
            // Runs up to and including i, so standinDiscard is also called on the tag whose
            // prepare has just failed.
            for (size_t k = 0; k <= i; ++k) plan[k].first->standinDiscard();
            return false;
        }
    for (auto& p : plan) p.first->standinCommit();
    return true;
}

// The clone starts without data tags, unlike an object from standinAlloc, so its counts are 0
// until tags are inserted.
BaseObject* PolygonObject::cloneSelf() const { return new (std::nothrow) PolygonObject(); }

PolygonObject* ToPoly(BaseObject* obj) {
    return obj && obj->GetType() == OBJECT_POLYGON ? static_cast<PolygonObject*>(obj) : nullptr;
}

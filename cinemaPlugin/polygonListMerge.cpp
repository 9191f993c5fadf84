#include "cinemaPlugin/polygonListMerge.h"

#include <cstdint>
#include <limits>

#include "host/nodes/selectionTag.h"

namespace listMerge {

bool MergeRecurse(BaseObject* op, HierarchyHelp* hh, MergeList& list, const Matrix& m, BaseObject* obj) {
    if (!obj) return true;
    if (PolygonObject* poly = ToPoly(obj)) list.emplace_back(poly, m);
    for (BaseObject* child = obj->GetDown(); child; child = child->GetNext())
        MergeRecurse(op, hh, list, m * child->GetMl(), child);
    return true;
}

namespace {

// dst's new sizes; false when they pass the host's count range.
bool totals(const PolygonObject& dst, const MergeList& list, LONG& points, LONG& polygons) {
    std::int64_t p = dst.GetPointCount();
    std::int64_t q = dst.GetPolygonCount();
    for (const auto& entry : list) {
        p += entry.first->GetPointCount();
        q += entry.first->GetPolygonCount();
    }
    if (p > std::numeric_limits<LONG>::max() || q > std::numeric_limits<LONG>::max()) return false;
    points = static_cast<LONG>(p);
    polygons = static_cast<LONG>(q);
    return true;
}

// The polygons from first to first + count (excluded) as a new selection on dst; false when
// the tag cannot be made.
bool selectRange(PolygonObject& dst, LONG first, LONG count) {
    SelectionTag* tag = static_cast<SelectionTag*>(dst.MakeTag(TAG_POLYGONSELECTION));
    if (!tag) return false;
    BaseSelect* select = tag->GetBaseSelect();
    for (LONG j = 0; j < count; ++j) select->Select(first + j);
    return true;
}

}  // namespace

bool merge(PolygonObject* dst, const MergeList& list) {
    if (!dst || list.empty()) return false;
    LONG pointTotal = 0;
    LONG polygonTotal = 0;
    if (!totals(*dst, list, pointTotal, polygonTotal)) return false;
    LONG pointOffset = dst->GetPointCount();
    LONG polygonOffset = dst->GetPolygonCount();
    // Without the room, writing on would run past the arrays.
    if (!dst->ResizeObject(pointTotal, polygonTotal)) return false;

    Vector* points = dst->GetPointW();
    CPolygon* polygons = dst->GetPolygonW();
    bool selectionsMade = true;
    for (const auto& entry : list) {
        const PolygonObject& source = *entry.first;
        const Matrix& m = entry.second;
        const LONG pointCount = source.GetPointCount();
        const LONG polygonCount = source.GetPolygonCount();
        const Vector* from = source.GetPointR();
        for (LONG i = 0; i < pointCount; ++i) points[pointOffset + i] = m * from[i];
        const CPolygon* polys = source.GetPolygonR();
        for (LONG j = 0; j < polygonCount; ++j) {
            const CPolygon& p = polys[j];
            polygons[polygonOffset + j] =
                CPolygon(p.a + pointOffset, p.b + pointOffset, p.c + pointOffset, p.d + pointOffset);
        }
        // A selection that cannot be made is left out; the geometry still goes in.
        if (!selectRange(*dst, polygonOffset, polygonCount)) selectionsMade = false;
        pointOffset += pointCount;
        polygonOffset += polygonCount;
    }
    dst->Message(MSG_UPDATE);
    return selectionsMade;
}

}  // namespace listMerge

#include "cinemaPlugin/polygonListMerge.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "host/nodes/selectionTag.h"

namespace listMerge {

bool MergeRecurse(BaseObject* /*op*/, HierarchyHelp* /*hh*/, MergeList& list, const Matrix& m, BaseObject* obj) {
    // Depth first in child order, with the objects still to visit on an explicit stack, so a
    // hierarchy of any depth takes no stack of its own.
    std::vector<std::pair<BaseObject*, Matrix>> pending;
    if (obj) pending.emplace_back(obj, m);
    while (!pending.empty()) {
        const std::pair<BaseObject*, Matrix> item = pending.back();
        pending.pop_back();
        if (PolygonObject* poly = ToPoly(item.first)) list.emplace_back(poly, item.second);
        const size_t at = pending.size();
        for (BaseObject* child = item.first->GetDown(); child; child = child->GetNext())
            pending.emplace_back(child, item.second * child->GetMl());
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(at), pending.end());
    }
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

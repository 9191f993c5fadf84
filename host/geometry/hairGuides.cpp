/*
 * Stores guide points and root records, and turns a root into a point and normal on the surface it
 * names. Alloc fixes the counts, SetRoot fills the records, and GetRootData follows the owner to
 * its root object to find the polygon. The surface can change independently of the records, so
 * indices are checked at each reading rather than when a root is set.
 */
#include "host/geometry/hairGuides.h"

#include <new>

#include "host/geometry/hairObject.h"
#include "host/geometry/polygonObject.h"
#include "host/standin/failureInjection.h"

namespace {

bool inRange(LONG index, LONG count) { return index >= 0 && index < count; }

// The point at (s, t) on polygon q of the surface and its unit normal, in the surface's own
// space; false when q names a point the surface does not have.
bool polygonPoint(const PolygonObject& surface, const CPolygon& q, Real s, Real t, Vector& point, Vector& normal) {
    const LONG count = surface.GetPointCount();
    const Vector* pts = surface.GetPointR();
    if (!pts || !inRange(q.a, count) || !inRange(q.b, count) || !inRange(q.c, count) || !inRange(q.d, count))
        return false;
    const Vector a = pts[q.a], b = pts[q.b], c = pts[q.c], d = pts[q.d];
    // A triangle is stored with its last point repeated.
    if (q.c == q.d) {
        point = a + s * (b - a) + t * (c - a);
        normal = Normalize(Cross(b - a, c - a));
    } else {
        point = (1.0f - s) * (1.0f - t) * a + s * (1.0f - t) * b + s * t * c + (1.0f - s) * t * d;
        // The diagonals give one normal for the whole quadrangle, whatever s and t are, and it
        // points to the same side as the triangle's formula.
        normal = Normalize(Cross(c - a, d - b));
    }
    return true;
}

}  // namespace

HairGuides* HairGuides::Alloc(LONG count, LONG segments) {
    if (count < 0 || segments < 0) return nullptr;
    // Widened before multiplying, since the product can exceed a long: 100000 guides of 99999
    // segments make 10000000000 points, which the limit then refuses.
    const long long points = static_cast<long long>(count) * (static_cast<long long>(segments) + 1);
    if (points > HAIR_GUIDES_MAX_POINTS) return nullptr;
    if (standin::allocationFails(standin::AllocKind::GUIDES)) return nullptr;
    HairGuides* guides = new (std::nothrow) HairGuides();
    if (!guides) return nullptr;
    guides->_count = count;
    guides->_segments = segments;
    // Zero points means zero guides, as each guide has at least one point; both arrays then stay
    // null.
    if (points > 0) {
        guides->_points.reset(new (std::nothrow) Vector[static_cast<size_t>(points)]);
        guides->_roots.reset(new (std::nothrow) HairRootData[static_cast<size_t>(count)]);
        if (!guides->_points || !guides->_roots) {
            delete guides;
            return nullptr;
        }
    }
    return guides;
}

void HairGuides::Free(HairGuides*& guides) {
    delete guides;
    guides = nullptr;
}

void HairGuides::SetRoot(LONG index, const HairRootData& root, Bool /*flag*/) {
    // The range check also covers an empty set, whose _roots is null.
    if (inRange(index, _count)) _roots[index] = root;
}

HairRootData HairGuides::GetRoot(LONG index) const { return inRange(index, _count) ? _roots[index] : HairRootData(); }

void HairGuides::GetRootData(LONG index, Vector* point, Vector* normal, LONG /*a*/, LONG /*b*/, LONG /*c*/) const {
    Vector p, n;
    const HairRootData root = GetRoot(index);
    PolygonObject* surface = _owner ? ToPoly(_owner->GetRootObject()) : nullptr;
    const CPolygon* polygons = surface ? surface->GetPolygonR() : nullptr;
    // Non-null polygons imply an owner and a surface, which the body relies on. The polygon index
    // is checked before it is used, and p and n stay zero if any test fails.
    if (polygons && root.type == HAIR_ROOT_TYPE_POLY && inRange(root.polygon, surface->GetPolygonCount()) &&
        polygonPoint(*surface, polygons[root.polygon], root.s, root.t, p, n)) {
        // From the surface's space into the hair object's.
        const Matrix toHair = !_owner->GetMg() * surface->GetMg();
        p = toHair * p;
        // Normalized again because a scale in the matrix changes the length.
        n = Normalize(TransformVector(toHair, n));
    }
    if (point) *point = p;
    if (normal) *normal = n;
}

#pragma once
// GeRayCollider: casts rays against the polygons of one polygon object, in the object's own
// space. Every polygon counts as its triangles (a quadrangle a b c d as a b c and a c d, a
// polygon with c == d as a b c), hit from either side.

#include <vector>

#include "host/geometry/polygonObject.h"

// One hit: its distance from the ray's start, where it lies and the polygon hit.
struct RayHit {
    Real distance = 0.0f;
    Vector position;
    LONG polygon = NOTOK;
};

class GeRayCollider {
public:
    // Null when the allocation fails.
    static GeRayCollider* Alloc();
    static void Free(GeRayCollider*& rc);

    // Takes a copy of target's triangles; false when target is no polygon object. Polygons
    // with indices outside the points are left out.
    Bool Init(BaseObject* target, Bool force = false);
    // Every hit within length from start along dir (a unit vector) is kept; true when there
    // is one. A zero direction hits nothing. onlyTest is accepted and ignored.
    Bool Intersect(const Vector& start, const Vector& dir, Real length, Bool onlyTest = false);
    LONG GetIntersectionCount() const { return static_cast<LONG>(_hits.size()); }
    // The nearest hit of the last Intersect; false when there was none.
    Bool GetNearestIntersection(RayHit* out) const;

private:
    GeRayCollider() = default;
    struct Triangle {
        Vector a, b, c;
        LONG polygon;
    };
    std::vector<Triangle> _triangles;
    std::vector<RayHit> _hits;
};

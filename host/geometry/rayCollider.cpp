/*
 * Intersects rays with a polygon object by brute force. Init flattens the mesh into a list of
 * triangles, Intersect tests every one of them and collects the hits, and GetNearestIntersection
 * picks the closest from the last Intersect. The calls therefore go in that order, and the cost of
 * a ray grows with the triangle count.
 */
#include "host/geometry/rayCollider.h"

#include <cmath>
#include <new>

#include "host/standin/failureInjection.h"

namespace {

struct D3 {
    double x, y, z;
};
D3 d3(const Vector& v) { return {v.x, v.y, v.z}; }
D3 sub(D3 a, D3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
D3 cross(D3 a, D3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(D3 a, D3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Distance along the ray to the triangle, or a negative number when it misses. Worked in
// double so that rays along an edge of a big object still find their face.
double hitDistance(D3 start, D3 dir, const Vector& va, const Vector& vb, const Vector& vc) {
    // Solves start + t * dir = a + u * e1 + v * e2. For corners (0,0,0), (1,0,0), (0,1,0), a start
    // of (0.25,0.25,-2) and direction (0,0,1), det is -1, u and v are 0.25 and t is 2. The sign of
    // det is not tested, so both faces of a triangle are hit.
    const D3 a = d3(va), e1 = sub(d3(vb), a), e2 = sub(d3(vc), a);
    const D3 p = cross(dir, e2);
    const double det = dot(e1, p);
    if (!(std::fabs(det) > 1e-300)) return -1.0;  // parallel or degenerate (and NaN)
    const double inv = 1.0 / det;
    const D3 s = sub(start, a);
    const double u = dot(s, p) * inv;
    // Written as a negated range so that NaN counts as a miss; the bounds are inclusive, which
    // keeps hits exactly on an edge.
    if (!(u >= 0.0 && u <= 1.0)) return -1.0;
    const D3 q = cross(s, e1);
    const double v = dot(dir, q) * inv;
    if (!(v >= 0.0 && u + v <= 1.0)) return -1.0;
    const double t = dot(e2, q) * inv;
    return t >= 0.0 ? t : -1.0;
}

}  // namespace

GeRayCollider* GeRayCollider::Alloc() {
    if (standin::allocationFails(standin::AllocKind::COLLIDER)) return nullptr;
    return new (std::nothrow) GeRayCollider();
}

void GeRayCollider::Free(GeRayCollider*& rc) {
    delete rc;
    rc = nullptr;
}

Bool GeRayCollider::Init(BaseObject* target, Bool /*force*/) {
    _triangles.clear();
    _hits.clear();
    if (standin::allocationFails(standin::AllocKind::COLLIDER)) return false;
    PolygonObject* op = ToPoly(target);
    if (!op) return false;
    const LONG n = op->GetPointCount();
    const Vector* points = op->GetPointR();
    const CPolygon* polys = op->GetPolygonR();
    const auto inside = [n](LONG i) { return i >= 0 && i < n; };
    for (LONG k = 0; k < op->GetPolygonCount(); ++k) {
        const CPolygon& q = polys[k];
        if (!inside(q.a) || !inside(q.b) || !inside(q.c) || !inside(q.d)) continue;
        // The original index k travels with the triangle, so skipped polygons and split
        // quadrangles do not shift the polygon reported in a hit.
        _triangles.push_back({points[q.a], points[q.b], points[q.c], k});
        if (q.c != q.d) _triangles.push_back({points[q.a], points[q.c], points[q.d], k});
    }
    return true;
}

Bool GeRayCollider::Intersect(const Vector& start, const Vector& dir, Real length, Bool /*onlyTest*/) {
    _hits.clear();
    const double l = std::sqrt(dot(d3(dir), d3(dir)));
    // Also catches a NaN direction; the hits are already cleared, so no earlier result remains.
    if (!(l > 0.0)) return false;
    const D3 s = d3(start);
    // With unit length, t is a true distance comparable to length: for dir (0,0,5) and a face 10
    // away it is 10, not 2.
    const D3 d = {dir.x / l, dir.y / l, dir.z / l};
    for (const Triangle& t : _triangles) {
        const double at = hitDistance(s, d, t.a, t.b, t.c);
        if (at < 0.0 || at > double(length)) continue;
        RayHit hit;
        hit.distance = static_cast<Real>(at);
        hit.position = Vector(static_cast<Real>(s.x + d.x * at), static_cast<Real>(s.y + d.y * at),
                              static_cast<Real>(s.z + d.z * at));
        hit.polygon = t.polygon;
        _hits.push_back(hit);
    }
    return !_hits.empty();
}

Bool GeRayCollider::GetNearestIntersection(RayHit* out) const {
    if (_hits.empty() || !out) return false;
    // Hits are stored in triangle order, not by distance, hence the scan; on a tie the earlier
    // triangle wins.
    const RayHit* best = &_hits[0];
    for (const RayHit& h : _hits)
        if (h.distance < best->distance) best = &h;
    *out = *best;
    return true;
}

/*
 * Builds the shared mesh operations out of virtual element calls, so a concrete mesh mainly has to
 * supply storage and counts. Code that adds geometry first calls enlarge, which reports where the
 * new points and polygons begin, and then stores at those indices; a refused enlarge ends it
 * before anything is stored. merge writes through the bulk setters, which a mesh may override with
 * something faster, while box stores element by element.
 */
#include "core/foundation/mesh.h"

#include <algorithm>
#include <climits>

namespace sy {

IMesh::operator void*() const {
    // Any non-null pointer will do; the mesh itself is the natural one.
    return getPointCount() != 0 ? const_cast<IMesh*>(this) : nullptr;
}

// Must stay the exact opposite of the pointer conversion, so a class that overrides one needs to
// override the other to match.
bool IMesh::operator!() const { return getPointCount() == 0; }

bool IMesh::getBound(mt::Point& min, mt::Point& max) const {
    const unsigned int n = getPointCount();
    if (n == 0) return false;
    // The box starts inside out, so the first ordinary point sets both corners. A NaN coordinate
    // fails every comparison below and leaves the extremes alone.
    mt::Point lo{1e38, 1e38, 1e38}, hi{-1e38, -1e38, -1e38};
    for (unsigned int i = 0; i < n; ++i) {
        const mt::Point p = getPoint(i);
        if (p.x < lo.x) lo.x = p.x;
        if (p.y < lo.y) lo.y = p.y;
        if (p.z < lo.z) lo.z = p.z;
        if (p.x > hi.x) hi.x = p.x;
        if (p.y > hi.y) hi.y = p.y;
        if (p.z > hi.z) hi.z = p.z;
    }
    min = lo;
    max = hi;
    return true;
}

bool OMesh::setPoints(unsigned int first, const mt::Point* points, unsigned int count) {
    bool all = true;
    // The call stands before `&& all` so that it is made even after a refusal: if the second of
    // three points is refused, the third is still stored and the result is false.
    for (unsigned int k = 0; k < count; ++k) all = setPoint(first + k, points[k]) && all;
    return all;
}

bool OMesh::setPolygons(unsigned int first, const Polygon* polygons, const TexturePolygon* uvws,
                        unsigned int count) {
    bool all = true;
    for (unsigned int k = 0; k < count; ++k) {
        all = setPolygon(first + k, polygons[k]) && all;
        all = setTexturePolygon(first + k, uvws[k]) && all;
    }
    return all;
}

bool OMesh::takesPoints() const { return false; }

bool OMesh::enlargeTaking(std::vector<mt::Point>& points, unsigned int addPolys, unsigned int& firstPoint,
                          unsigned int& firstPoly) {
    // Indices are unsigned int, so a longer list is refused before the cast below could cut its
    // size short.
    if (points.size() > UINT_MAX) return false;
    const unsigned int count = static_cast<unsigned int>(points.size());
    if (!enlarge(count, addPolys, firstPoint, firstPoly)) return false;
    const bool all = setPoints(firstPoint, points.data(), count);
    points.clear();
    return all;
}

bool OMesh::merge(const IMesh& source, const mt::BaseMatrix<double>& m, int material) {
    // Counted before growing, so merging a mesh into itself copies what it held.
    const unsigned int points = source.getPointCount();
    const unsigned int polys = source.getPolyCount();
    unsigned int firstPoint = 0, firstPoly = 0;
    if (!enlarge(points, polys, firstPoint, firstPoly)) return false;
    // Handed over in runs through the bulk forms, in the order element calls would come.
    const unsigned int RUN = 128;
    // A fixed buffer keeps memory use independent of the source's size: 300 points go out as runs
    // of 128, 128 and 44.
    mt::Point runPoints[RUN];
    for (unsigned int i = 0; i < points; i += RUN) {
        const unsigned int n = std::min(RUN, points - i);
        for (unsigned int k = 0; k < n; ++k) runPoints[k] = source.getPoint(i + k) * m;
        setPoints(firstPoint + i, runPoints, n);
    }
    Polygon runPolygons[RUN];
    TexturePolygon runUvws[RUN];
    for (unsigned int j = 0; j < polys; j += RUN) {
        const unsigned int n = std::min(RUN, polys - j);
        for (unsigned int k = 0; k < n; ++k) {
            Polygon& q = runPolygons[k];
            q = source.getPolygon(j + k);
            // Corners index the source's own points, so they shift by the points already here:
            // with 10 present, corner 3 becomes 13. A triangle's d == c survives, as both move
            // equally.
            q.a += firstPoint;
            q.b += firstPoint;
            q.c += firstPoint;
            q.d += firstPoint;
            if (material >= 0) q.material = material;
            runUvws[k] = source.getTexturePolygon(j + k);
        }
        setPolygons(firstPoly + j, runPolygons, runUvws, n);
    }
    return true;
}

bool OMesh::box(const mt::Vector& size, unsigned int, int material) {
    unsigned int firstPoint = 0, firstPoly = 0;
    if (!enlarge(24, 6, firstPoint, firstPoly)) return false;
    const mt::Vector h = size * 0.5;
    const mt::Vector x{h.x, 0, 0}, y{0, h.y, 0}, z{0, 0, h.z};
    // Per face: the outward offset of its centre and two in-plane half edges u, v with u x v
    // pointing outward, so the quadrilateral (p0, p1, p3, p2) runs counter-clockwise seen from outside.
    struct Face {
        mt::Vector centre, u, v;
    };
    // Opposite faces swap u and v, which reverses u x v along with the centre: y x z = x, but z x
    // y = -x.
    const Face faces[6] = {{x, y, z}, {-x, z, y}, {y, z, x}, {-y, x, z}, {z, x, y}, {-z, y, x}};
    TexturePolygon uvw;
    uvw.a = {0, 0, 0};
    uvw.b = {1, 0, 0};
    uvw.c = {0, 1, 0};
    uvw.d = {1, 1, 0};
    const mt::Point o{0, 0, 0};
    for (unsigned int f = 0; f < 6; ++f) {
        const Face& face = faces[f];
        const unsigned int p0 = firstPoint + 4 * f;
        // For size (2, 2, 2) the first face gets (1, -1, -1), (1, 1, -1), (1, -1, 1) and (1, 1,
        // 1).
        setPoint(p0 + 0, o + face.centre - face.u - face.v);
        setPoint(p0 + 1, o + face.centre + face.u - face.v);
        setPoint(p0 + 2, o + face.centre - face.u + face.v);
        setPoint(p0 + 3, o + face.centre + face.u + face.v);
        Polygon q;
        q.a = p0;
        q.b = p0 + 1;
        // The points are numbered in rows, so the last two are exchanged here; taken in number
        // order the outline would cross itself.
        q.c = p0 + 3;
        q.d = p0 + 2;
        q.material = material;
        setPolygon(firstPoly + f, q);
        setTexturePolygon(firstPoly + f, uvw);
    }
    return true;
}

bool EditableMesh::transform(const mt::BaseMatrix<double>& m) {
    const unsigned int n = getPointCount();
    // Each point depends only on its own old value, so overwriting in place is fine, and the
    // polygons' indices stay valid.
    for (unsigned int i = 0; i < n; ++i) setPoint(i, getPoint(i) * m);
    return true;
}

}  // namespace sy

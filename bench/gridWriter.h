#pragma once
// A grid of nu by nv points written straight into an sy::OMesh, laid out as the polygon stream lays
// out an open patch of order 2: one enlarge, points row by row, quads (r+1, c), (r+1, c+1), (r, c+1),
// (r, c) with generated texture corners. The floor that writing a patch through a stream is
// measured against.

#include "core/foundation/mesh.h"

inline mt::Point gridPoint(int row, int column) { return {double(column), double(row), 0.0}; }

inline bool writeGrid(sy::OMesh& mesh, int nu, int nv, int material = -1) {
    if (nu < 2 || nv < 2) return false;
    const unsigned int qu = nu - 1, qv = nv - 1;
    unsigned int firstPoint = 0, firstPoly = 0;
    if (!mesh.enlarge(unsigned(nu) * unsigned(nv), qu * qv, firstPoint, firstPoly)) return false;
    for (int r = 0; r < nv; ++r)
        for (int c = 0; c < nu; ++c) mesh.setPoint(firstPoint + r * nu + c, gridPoint(r, c));
    const unsigned int w = nu;
    for (unsigned int r = 0; r < qv; ++r)
        for (unsigned int c = 0; c < qu; ++c) {
            sy::Polygon q;
            q.a = firstPoint + (r + 1) * w + c;
            q.b = firstPoint + (r + 1) * w + c + 1;
            q.c = firstPoint + r * w + c + 1;
            q.d = firstPoint + r * w + c;
            q.material = material;
            const unsigned int index = firstPoly + r * qu + c;
            mesh.setPolygon(index, q);
            sy::TexturePolygon t;
            t.a = {double(c) / qu, double(r + 1) / qv, 0};
            t.b = {double(c + 1) / qu, double(r + 1) / qv, 0};
            t.c = {double(c + 1) / qu, double(r) / qv, 0};
            t.d = {double(c) / qu, double(r) / qv, 0};
            mesh.setTexturePolygon(index, t);
        }
    return true;
}

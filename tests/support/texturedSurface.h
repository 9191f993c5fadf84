#pragma once
// Textured polygon objects for the Distribute object's tests and benchmark. Each quadrangle
// runs a -> b along its texture's v and b -> c along u, the layout in which the Distribute
// object's correction factors read a side's own ratio.

#include <vector>

#include "host/geometry/polygonObject.h"
#include "host/nodes/uvwTag.h"

struct TexturedQuad {
    Vector p[4];   // object-space corners a, b, c, d
    Vector uv[4];  // their texture coordinates (u, v, 0)
};

// A quadrangle in the x-z plane from (x0, z0) to (x1, z1) at height y, its texture from
// (u0, v0) to (u1, v1): a at (x0, z0), b at (x0, z1), c at (x1, z1), d at (x1, z0).
inline TexturedQuad flatQuad(Real x0, Real z0, Real x1, Real z1, Real u0, Real v0, Real u1, Real v1, Real y = 0.0f) {
    return {{Vector(x0, y, z0), Vector(x0, y, z1), Vector(x1, y, z1), Vector(x1, y, z0)},
            {Vector(u0, v0, 0), Vector(u0, v1, 0), Vector(u1, v1, 0), Vector(u1, v0, 0)}};
}

// A polygon object of these quadrangles, four points of its own each, with a UVW tag.
inline PolygonObject* texturedQuads(const std::vector<TexturedQuad>& quads) {
    const LONG n = static_cast<LONG>(quads.size());
    PolygonObject* op = PolygonObject::Alloc(4 * n, n);
    if (!op) return nullptr;
    UVWTag* uvw = static_cast<UVWTag*>(op->MakeVariableTag(TAG_UVW, n));
    for (LONG q = 0; q < n; ++q) {
        const TexturedQuad& t = quads[static_cast<size_t>(q)];
        for (int k = 0; k < 4; ++k) op->GetPointW()[4 * q + k] = t.p[k];
        op->GetPolygonW()[q] = CPolygon(4 * q, 4 * q + 1, 4 * q + 2, 4 * q + 3);
        if (uvw) uvw->Set(q, UVWStruct{t.uv[0], t.uv[1], t.uv[2], t.uv[3]});
    }
    return op;
}

// A grid of nx by nz quadrangles over size x size in the x-z plane, sharing their points,
// textured once over the whole grid from (0, 0) to (1, 1).
inline PolygonObject* texturedGrid(LONG nx, LONG nz, Real size) {
    PolygonObject* op = PolygonObject::Alloc((nx + 1) * (nz + 1), nx * nz);
    if (!op) return nullptr;
    UVWTag* uvw = static_cast<UVWTag*>(op->MakeVariableTag(TAG_UVW, nx * nz));
    const auto index = [nz](LONG i, LONG k) { return i * (nz + 1) + k; };
    for (LONG i = 0; i <= nx; ++i)
        for (LONG k = 0; k <= nz; ++k)
            op->GetPointW()[index(i, k)] = Vector(size * Real(i) / Real(nx), 0.0f, size * Real(k) / Real(nz));
    for (LONG i = 0; i < nx; ++i)
        for (LONG k = 0; k < nz; ++k) {
            const LONG q = i * nz + k;
            op->GetPolygonW()[q] = CPolygon(index(i, k), index(i, k + 1), index(i + 1, k + 1), index(i + 1, k));
            const Real u0 = Real(i) / Real(nx), u1 = Real(i + 1) / Real(nx);
            const Real v0 = Real(k) / Real(nz), v1 = Real(k + 1) / Real(nz);
            if (uvw)
                uvw->Set(q, UVWStruct{Vector(u0, v0, 0), Vector(u0, v1, 0), Vector(u1, v1, 0), Vector(u1, v0, 0)});
        }
    return op;
}

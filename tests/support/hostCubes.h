#pragma once
// Small host polygon objects for the plug-in's tests: a cube of 8 points and 6 quadrangles
// with a UVW tag, each polygon's corners at (p, p, p) for a polygon p, so that copied UVW
// entries can be traced.

#include "host/geometry/polygonObject.h"
#include "host/nodes/uvwTag.h"

// A cube of edge 2 * half around centre, named name.
inline PolygonObject* makeCube(const char* name, Real half = 1.0f, Vector centre = Vector(), bool withUvw = true) {
    PolygonObject* cube = PolygonObject::Alloc(8, 6);
    if (!cube) return nullptr;
    cube->SetName(String(name));
    Vector* p = cube->GetPointW();
    for (int i = 0; i < 8; ++i)
        p[i] = centre + Vector(i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half);
    CPolygon* q = cube->GetPolygonW();
    q[0] = CPolygon(0, 2, 3, 1);
    q[1] = CPolygon(4, 5, 7, 6);
    q[2] = CPolygon(0, 1, 5, 4);
    q[3] = CPolygon(2, 6, 7, 3);
    q[4] = CPolygon(0, 4, 6, 2);
    q[5] = CPolygon(1, 3, 7, 5);
    if (withUvw) {
        UVWTag* uvw = static_cast<UVWTag*>(cube->MakeVariableTag(TAG_UVW, 6));
        for (int j = 0; uvw && j < 6; ++j) {
            const Real u = static_cast<Real>(j);
            uvw->Set(j, UVWStruct{Vector(u, u, u), Vector(u, u, u), Vector(u, u, u), Vector(u, u, u)});
        }
    }
    return cube;
}

#include "host/standin/primitives.h"

#include <cmath>
#include <vector>

#include "host/nodes/uvwTag.h"

namespace {

// A polygon object of the points and quadrangles given, with their UVW entries.
PolygonObject* build(const std::vector<Vector>& points, const std::vector<CPolygon>& polys,
                     const std::vector<UVWStruct>& uvws) {
    PolygonObject* op = PolygonObject::standinAlloc(static_cast<LONG>(points.size()), static_cast<LONG>(polys.size()));
    if (!op) return nullptr;
    BaseTag* tag = BaseTag::standinMake(TAG_UVW, static_cast<LONG>(polys.size()));
    if (!tag) {
        PolygonObject::Free(op);
        return nullptr;
    }
    op->InsertTag(tag, op->GetTag(TAG_POLYGON));
    UVWTag* uvw = static_cast<UVWTag*>(tag);
    for (size_t i = 0; i < points.size(); ++i) op->GetPointW()[i] = points[i];
    for (size_t i = 0; i < polys.size(); ++i) {
        op->GetPolygonW()[i] = polys[i];
        uvw->Set(static_cast<LONG>(i), uvws[i]);
    }
    return op;
}

UVWStruct square() { return {Vector(0, 0, 0), Vector(1, 0, 0), Vector(1, 1, 0), Vector(0, 1, 0)}; }

// 8 corners, 6 quadrangles wound counter-clockwise seen from outside.
PolygonObject* cube(const Vector& size) {
    const Vector h = size * 0.5f;
    std::vector<Vector> p;
    for (int k = 0; k < 8; ++k) p.emplace_back(k & 1 ? h.x : -h.x, k & 2 ? h.y : -h.y, k & 4 ? h.z : -h.z);
    const std::vector<CPolygon> faces = {
        {0, 2, 3, 1},  // -z
        {4, 5, 7, 6},  // +z
        {0, 1, 5, 4},  // -y
        {2, 6, 7, 3},  // +y
        {0, 4, 6, 2},  // -x
        {1, 3, 7, 5},  // +x
    };
    return build(p, faces, std::vector<UVWStruct>(faces.size(), square()));
}

// n segments around y and n/2 rings from pole to pole (n at least 3); triangles at the poles.
PolygonObject* sphere(Real radius, LONG n) {
    if (n < 3) n = 3;
    if (n > 1000) n = 1000;
    const LONG rings = n / 2 < 2 ? 2 : n / 2;
    std::vector<Vector> p;
    p.emplace_back(0.0f, radius, 0.0f);  // north pole
    const double pi = 3.14159265358979323846;
    for (LONG r = 1; r < rings; ++r) {
        const double theta = pi * r / rings;
        for (LONG s = 0; s < n; ++s) {
            const double phi = 2.0 * pi * s / n;
            p.emplace_back(static_cast<Real>(radius * std::sin(theta) * std::cos(phi)),
                           static_cast<Real>(radius * std::cos(theta)),
                           static_cast<Real>(radius * std::sin(theta) * std::sin(phi)));
        }
    }
    const LONG south = static_cast<LONG>(p.size());
    p.emplace_back(0.0f, -radius, 0.0f);
    const auto at = [n](LONG ring, LONG s) { return 1 + (ring - 1) * n + (s % n); };
    std::vector<CPolygon> polys;
    std::vector<UVWStruct> uvws;
    for (LONG s = 0; s < n; ++s) {
        const Real u0 = Real(s) / Real(n), u1 = Real(s + 1) / Real(n);
        for (LONG r = 0; r < rings; ++r) {
            const Real v0 = Real(r) / Real(rings), v1 = Real(r + 1) / Real(rings);
            if (r == 0)
                polys.emplace_back(0, at(1, s + 1), at(1, s));
            else if (r == rings - 1)
                polys.emplace_back(at(r, s), at(r, s + 1), south);
            else
                polys.emplace_back(at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s));
            uvws.push_back({Vector(u0, v0, 0), Vector(u1, v0, 0), Vector(u1, v1, 0), Vector(u0, v1, 0)});
        }
    }
    return build(p, polys, uvws);
}

// One quadrangle in the x-z plane facing +y.
PolygonObject* plane(Real width, Real height) {
    const Real w = width * 0.5f, h = height * 0.5f;
    return build({{-w, 0, -h}, {-w, 0, h}, {w, 0, h}, {w, 0, -h}}, {{0, 1, 2, 3}}, {square()});
}

}  // namespace

namespace standin {

bool isPrimitive(LONG type) { return type == OBJECT_CUBE || type == OBJECT_SPHERE || type == OBJECT_PLANE; }

void setPrimitiveDefaults(BaseObject& op) {
    BaseContainer* bc = op.GetDataInstance();
    switch (op.GetType()) {
        case OBJECT_CUBE:
            bc->SetVector(PRIM_CUBE_LEN, Vector(200, 200, 200));
            break;
        case OBJECT_SPHERE:
            bc->SetReal(PRIM_SPHERE_RAD, 100.0f);
            bc->SetLong(PRIM_SPHERE_SUB, 24);
            break;
        case OBJECT_PLANE:
            bc->SetReal(PRIM_PLANE_WIDTH, 400.0f);
            bc->SetReal(PRIM_PLANE_HEIGHT, 400.0f);
            break;
        default:
            break;
    }
}

PolygonObject* primitivePolygons(const BaseObject& op) {
    const BaseContainer* bc = op.GetDataInstance();
    switch (op.GetType()) {
        case OBJECT_CUBE:
            return cube(bc->GetVector(PRIM_CUBE_LEN, Vector(200, 200, 200)));
        case OBJECT_SPHERE:
            return sphere(bc->GetReal(PRIM_SPHERE_RAD, 100.0f), bc->GetLong(PRIM_SPHERE_SUB, 24));
        case OBJECT_PLANE:
            return plane(bc->GetReal(PRIM_PLANE_WIDTH, 400.0f), bc->GetReal(PRIM_PLANE_HEIGHT, 400.0f));
        default:
            return nullptr;
    }
}

}  // namespace standin

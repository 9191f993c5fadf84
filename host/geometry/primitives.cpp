#include "host/standin/primitives.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "host/nodes/uvwTag.h"

namespace {

// A primitive's points, polygons and their UVW entries.
struct Mesh {
    std::vector<Vector> points;
    std::vector<CPolygon> polys;
    std::vector<UVWStruct> uvws;
};

// A polygon object of the mesh's points and polygons, with their UVW entries.
PolygonObject* build(const Mesh& mesh) {
    const std::vector<Vector>& points = mesh.points;
    const std::vector<CPolygon>& polys = mesh.polys;
    const std::vector<UVWStruct>& uvws = mesh.uvws;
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
Mesh cube(const Vector& size) {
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
    return Mesh{p, faces, std::vector<UVWStruct>(faces.size(), square())};
}

// n segments around y and n/2 rings from pole to pole (n at least 3); triangles at the poles.
Mesh sphere(Real radius, LONG n) {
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
    return Mesh{p, polys, uvws};
}

// One quadrangle in the x-z plane facing +y.
Mesh plane(Real width, Real height) {
    const Real w = width * 0.5f, h = height * 0.5f;
    return Mesh{{{-w, 0, -h}, {-w, 0, h}, {w, 0, h}, {w, 0, -h}}, {{0, 1, 2, 3}}, {square()}};
}

// A ring of n points at height y, or its centre alone when the radius is 0.
void ring(std::vector<Vector>& p, Real radius, Real y, LONG n) {
    const double pi = 3.14159265358979323846;
    if (radius == 0.0f) {
        p.emplace_back(0.0f, y, 0.0f);
        return;
    }
    for (LONG s = 0; s < n; ++s) {
        const double phi = 2.0 * pi * s / n;
        p.emplace_back(static_cast<Real>(radius * std::cos(phi)), y, static_cast<Real>(radius * std::sin(phi)));
    }
}

// The polygons between a ring from lo and one from hi (each n points, or one when its radius
// is 0): quadrangles, or triangles towards a single point. Seen from where lo's points turn
// counter-clockwise about y, they face out of the side hi lies to: a disc's inner ring first
// faces +y; a tube's upper ring first faces outwards.
void band(std::vector<CPolygon>& polys, std::vector<UVWStruct>& uvws, LONG lo, bool loPoint, LONG hi, bool hiPoint,
          LONG n, Real v0, Real v1) {
    const auto at = [n](LONG first, bool single, LONG s) { return single ? first : first + (s % n); };
    for (LONG s = 0; s < n; ++s) {
        const Real u0 = Real(s) / Real(n), u1 = Real(s + 1) / Real(n);
        if (loPoint)
            polys.emplace_back(lo, at(hi, hiPoint, s + 1), at(hi, hiPoint, s));
        else if (hiPoint)
            polys.emplace_back(at(lo, loPoint, s), at(lo, loPoint, s + 1), hi);
        else
            polys.emplace_back(at(lo, false, s), at(lo, false, s + 1), at(hi, false, s + 1), at(hi, false, s));
        uvws.push_back({Vector(u0, v0, 0), Vector(u1, v0, 0), Vector(u1, v1, 0), Vector(u0, v1, 0)});
    }
}

// A surface of rows bands (1 to 1000) of n segments (3 to 1000) around y, between rings from
// radius r0 at height y0 to radius r1 at height y1. The bands face out of the side the earlier
// ring lies to when laterFirst is set, else out of the later ring's side.
struct RingStack {
    std::vector<Vector> p;
    std::vector<CPolygon> polys;
    std::vector<UVWStruct> uvws;
    std::vector<LONG> firsts;  // the first point of each ring, then the end of the points
    LONG n = 0;

    RingStack(Real r0, Real y0, Real r1, Real y1, LONG rows, LONG segments, bool laterFirst) {
        n = segments < 3 ? 3 : (segments > 1000 ? 1000 : segments);
        rows = rows < 1 ? 1 : (rows > 1000 ? 1000 : rows);
        for (LONG r = 0; r <= rows; ++r) {
            const Real f = Real(r) / Real(rows);
            firsts.push_back(static_cast<LONG>(p.size()));
            ring(p, r0 + (r1 - r0) * f, y0 + (y1 - y0) * f, n);
        }
        firsts.push_back(static_cast<LONG>(p.size()));
        for (LONG r = 0; r < rows; ++r) {
            const bool point0 = firsts[r + 1] - firsts[r] == 1;
            const bool point1 = firsts[r + 2] - firsts[r + 1] == 1;
            if (point0 && point1) continue;  // both radii 0 here: no surface
            const Real v0 = Real(r) / Real(rows), v1 = Real(r + 1) / Real(rows);
            if (laterFirst)
                band(polys, uvws, firsts[r + 1], point1, firsts[r], point0, n, v1, v0);
            else
                band(polys, uvws, firsts[r], point0, firsts[r + 1], point1, n, v0, v1);
        }
    }
};

// n segments around y (3 to 1000) and rows bands (1 to 1000) from the bottom radius at -h/2 to
// the top radius at +h/2, facing outwards; a cap of n triangles closes each end whose radius is
// not 0.
Mesh cone(Real top, Real bottom, Real height, LONG n, LONG rows) {
    RingStack stack(bottom, -height * 0.5f, top, height * 0.5f, rows, n, true);
    n = stack.n;
    std::vector<Vector>& p = stack.p;
    const Real ends[2] = {bottom, top};
    for (int e = 0; e < 2; ++e) {
        if (ends[e] == 0.0f) continue;
        const LONG first = e == 0 ? stack.firsts.front() : stack.firsts[stack.firsts.size() - 2];
        const LONG centre = static_cast<LONG>(p.size());
        p.emplace_back(0.0f, height * (e == 0 ? -0.5f : 0.5f), 0.0f);
        for (LONG s = 0; s < n; ++s) {
            const LONG a = first + s, b = first + (s + 1) % n;
            stack.polys.push_back(e == 0 ? CPolygon(centre, a, b) : CPolygon(centre, b, a));
            stack.uvws.push_back({Vector(0.5f, 0.5f, 0), Vector(0, 0, 0), Vector(1, 0, 0), Vector(1, 0, 0)});
        }
    }
    return Mesh{p, stack.polys, stack.uvws};
}

// A flat ring from the inner to the outer radius in the x-z plane, facing +y: rows rings (1 to
// 1000) of n segments (3 to 1000); an inner radius of 0 is one point, so the innermost ring is
// triangles.
Mesh disc(Real inner, Real outer, LONG rows, LONG n) {
    const RingStack stack(inner, 0.0f, outer, 0.0f, rows, n, false);
    return Mesh{stack.p, stack.polys, stack.uvws};
}

// One quadrangle of width by height facing the side given (0 +x, 1 -x, 2 +y, 3 -y, 4 +z, 5 -z;
// any other value +y). The width runs along u and the height along v, with v x u the facing.
Mesh singlePolygon(Real width, Real height, LONG facing) {
    const Vector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    Vector u = x, v = z;
    switch (facing) {
        case 0: u = z, v = y; break;
        case 1: u = y, v = z; break;
        case 3: u = z, v = x; break;
        case 4: u = y, v = x; break;
        case 5: u = x, v = y; break;
        default: break;
    }
    const Vector w = u * (width * 0.5f), h = v * (height * 0.5f);
    return Mesh{{-w - h, -w + h, w + h, w - h}, {{0, 1, 2, 3}}, {square()}};
}

// A primitive's shape depends on its type and parameters alone, so that it is computed once
// for all the conversions of equal primitives, as a host keeps it, not once per conversion.
// The parameters are kept as their bits: equal bits, equal shape (and NaN stays comparable).
struct ShapeKey {
    LONG type = 0;
    std::array<double, 5> values{};

    bool operator<(const ShapeKey& other) const {
        if (type != other.type) return type < other.type;
        for (size_t i = 0; i < values.size(); ++i) {
            std::uint64_t a = 0, b = 0;
            std::memcpy(&a, &values[i], sizeof a);
            std::memcpy(&b, &other.values[i], sizeof b);
            if (a != b) return a < b;
        }
        return false;
    }
};

// op's type and shape parameters (their defaults where missing); false for no primitive.
bool shapeKey(const BaseObject& op, ShapeKey& key) {
    const BaseContainer* bc = op.GetDataInstance();
    key.type = op.GetType();
    std::array<double, 5>& v = key.values;
    switch (key.type) {
        case OBJECT_CUBE: {
            const Vector size = bc->GetVector(PRIM_CUBE_LEN, Vector(200, 200, 200));
            v = {size.x, size.y, size.z, 0, 0};
            return true;
        }
        case OBJECT_SPHERE:
            v = {bc->GetReal(PRIM_SPHERE_RAD, 100.0f), double(bc->GetLong(PRIM_SPHERE_SUB, 24)), 0, 0, 0};
            return true;
        case OBJECT_PLANE:
            v = {bc->GetReal(PRIM_PLANE_WIDTH, 400.0f), bc->GetReal(PRIM_PLANE_HEIGHT, 400.0f), 0, 0, 0};
            return true;
        case OBJECT_CONE:
            v = {bc->GetReal(PRIM_CONE_TOP_RADIUS, 0.0f), bc->GetReal(PRIM_CONE_BOTTOM_RADIUS, 100.0f),
                 bc->GetReal(PRIM_CONE_HEIGHT, 200.0f), double(bc->GetLong(PRIM_CONE_ROTATION_SEGMENTS, 8)),
                 double(bc->GetLong(PRIM_CONE_HEIGHT_SEGMENTS, 1))};
            return true;
        case OBJECT_CYLINDER: {
            // A cone with both radii the same.
            const Real r = bc->GetReal(PRIM_CYLINDER_RADIUS, 50.0f);
            key.type = OBJECT_CONE;
            v = {r, r, bc->GetReal(PRIM_CYLINDER_HEIGHT, 200.0f),
                 double(bc->GetLong(PRIM_CYLINDER_ROTATION_SEGMENTS, 16)),
                 double(bc->GetLong(PRIM_CYLINDER_HEIGHT_SEGMENTS, 1))};
            return true;
        }
        case OBJECT_DISC:
            v = {bc->GetReal(PRIM_DISC_INNER_RADIUS, 0.0f), bc->GetReal(PRIM_DISC_OUTER_RADIUS, 100.0f),
                 double(bc->GetLong(PRIM_DISC_RING_SEGMENTS, 1)), double(bc->GetLong(PRIM_DISC_ROTATION_SEGMENTS, 16)),
                 0};
            return true;
        case OBJECT_SINGLEPOLY:
            v = {bc->GetReal(PRIM_SINGLEPOLY_WIDTH, 400.0f), bc->GetReal(PRIM_SINGLEPOLY_HEIGHT, 400.0f),
                 double(bc->GetLong(PRIM_SINGLEPOLY_ORIENTATION, 2)), 0, 0};
            return true;
        default:
            return false;
    }
}

Real real(double value) { return static_cast<Real>(value); }
LONG whole(double value) { return static_cast<LONG>(value); }

Mesh shapeOf(const ShapeKey& key) {
    const std::array<double, 5>& v = key.values;
    switch (key.type) {
        case OBJECT_CUBE:
            return cube(Vector(real(v[0]), real(v[1]), real(v[2])));
        case OBJECT_SPHERE:
            return sphere(real(v[0]), whole(v[1]));
        case OBJECT_PLANE:
            return plane(real(v[0]), real(v[1]));
        case OBJECT_CONE:
            return cone(real(v[0]), real(v[1]), real(v[2]), whole(v[3]), whole(v[4]));
        case OBJECT_DISC:
            return disc(real(v[0]), real(v[1]), whole(v[2]), whole(v[3]));
        default:
            return singlePolygon(real(v[0]), real(v[1]), whole(v[2]));
    }
}

constexpr size_t MAX_SHAPES = 256;
std::mutex shapesMutex;
std::map<ShapeKey, std::shared_ptr<const Mesh>> shapes;

}  // namespace

namespace standin {


bool isPrimitive(LONG type) {
    return type == OBJECT_CUBE || type == OBJECT_SPHERE || type == OBJECT_PLANE || type == OBJECT_CONE ||
           type == OBJECT_CYLINDER || type == OBJECT_DISC || type == OBJECT_SINGLEPOLY;
}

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
        case OBJECT_CONE:
            bc->SetReal(PRIM_CONE_TOP_RADIUS, 0.0f);
            bc->SetReal(PRIM_CONE_BOTTOM_RADIUS, 100.0f);
            bc->SetReal(PRIM_CONE_HEIGHT, 200.0f);
            bc->SetLong(PRIM_CONE_HEIGHT_SEGMENTS, 1);
            bc->SetLong(PRIM_CONE_ROTATION_SEGMENTS, 8);
            break;
        case OBJECT_CYLINDER:
            bc->SetReal(PRIM_CYLINDER_RADIUS, 50.0f);
            bc->SetReal(PRIM_CYLINDER_HEIGHT, 200.0f);
            bc->SetLong(PRIM_CYLINDER_HEIGHT_SEGMENTS, 1);
            bc->SetLong(PRIM_CYLINDER_ROTATION_SEGMENTS, 16);
            break;
        case OBJECT_DISC:
            bc->SetReal(PRIM_DISC_INNER_RADIUS, 0.0f);
            bc->SetReal(PRIM_DISC_OUTER_RADIUS, 100.0f);
            bc->SetLong(PRIM_DISC_RING_SEGMENTS, 1);
            bc->SetLong(PRIM_DISC_ROTATION_SEGMENTS, 16);
            break;
        case OBJECT_SINGLEPOLY:
            bc->SetReal(PRIM_SINGLEPOLY_WIDTH, 400.0f);
            bc->SetReal(PRIM_SINGLEPOLY_HEIGHT, 400.0f);
            bc->SetLong(PRIM_SINGLEPOLY_ORIENTATION, 2);
            break;
        default:
            break;
    }
}

PolygonObject* primitivePolygons(const BaseObject& op) {
    ShapeKey key;
    if (!shapeKey(op, key)) return nullptr;
    std::shared_ptr<const Mesh> mesh;
    {
        const std::lock_guard<std::mutex> lock(shapesMutex);
        auto found = shapes.find(key);
        if (found != shapes.end()) mesh = found->second;
    }
    if (!mesh) {
        mesh = std::make_shared<const Mesh>(shapeOf(key));
        const std::lock_guard<std::mutex> lock(shapesMutex);
        // Bounded: an animated primitive makes a new shape every frame.
        if (shapes.size() >= MAX_SHAPES) shapes.clear();
        shapes.emplace(key, mesh);
    }
    return build(*mesh);
}

}  // namespace standin

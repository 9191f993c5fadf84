#include "host/geometry/splinePrimitives.h"
#include "host/standin/splinePrimitives.h"

#include <cmath>

#include "host/nodes/variableTag.h"

namespace {

constexpr double PI = 3.14159265358979323846;
// Bounds of the number of spans, whatever the container says.
constexpr double MOST_SPANS = 1000.0;
constexpr double LEAST_ANGLE = 1e-3;

// The number of spans of a curve turning by sweep radians between controls control points.
LONG spanCount(const BaseContainer& bc, double sweep, LONG least, LONG controls) {
    double spans = 0.0;
    const LONG mode = bc.GetLong(PRIM_SPLINE_INTERMEDIATE);
    if (mode == PRIM_SPLINE_ADAPTIVE) {
        double angle = bc.GetReal(PRIM_SPLINE_ANGLE);
        if (!(angle > LEAST_ANGLE)) angle = LEAST_ANGLE;
        // An angle a little short of a whole division (as single precision rounds it) still
        // divides evenly.
        spans = std::ceil(std::fabs(sweep) / angle - 1e-4);
    } else if (mode == PRIM_SPLINE_UNIFORM) {
        // In double: a count near the largest long cannot overflow.
        spans = controls * (static_cast<double>(bc.GetLong(PRIM_SPLINE_COUNT)) + 1.0);
    } else {
        spans = bc.GetLong(PRIM_SPLINE_COUNT);
    }
    if (!(spans >= least)) spans = least;
    if (spans > MOST_SPANS) spans = MOST_SPANS;
    return static_cast<LONG>(spans);
}

Vector inPlane(LONG plane, double c, double s) {
    const Real x = static_cast<Real>(c), y = static_cast<Real>(s);
    switch (plane) {
        case 1:
            return Vector(0.0f, y, x);
        case 2:
            return Vector(x, 0.0f, y);
        default:
            return Vector(x, y, 0.0f);
    }
}

// A spline of the points with one segment record.
SplineObject* withSegment(LONG count, bool closed) {
    SplineObject* spline = SplineObject::standinAlloc(count, 0);
    if (!spline) return nullptr;
    BaseTag* tag = BaseTag::standinMake(TAG_SEGMENT, 1);
    if (!tag) {
        SplineObject::Free(spline);
        return nullptr;
    }
    spline->InsertTag(tag);
    Segment* seg = static_cast<Segment*>(static_cast<VariableTag*>(tag)->GetDataAddressW());
    seg->cnt = count;
    seg->closed = closed ? 1 : 0;
    return spline;
}

// n points evenly around a circle of radius r in the plane given, the first at angle 0, as one
// closed segment.
SplineObject* closedRing(LONG n, double r, LONG plane) {
    SplineObject* spline = withSegment(n, true);
    if (!spline) return nullptr;
    Vector* p = spline->GetPointW();
    for (LONG k = 0; k < n; ++k) {
        const double t = 2.0 * PI * k / n;
        p[k] = inPlane(plane, r * std::cos(t), r * std::sin(t));
    }
    return spline;
}

}  // namespace

namespace standin {

bool isSplinePrimitive(LONG type) { return type == OBJECT_CIRCLE || type == OBJECT_ARC || type == OBJECT_NSIDE; }

void setSplinePrimitiveDefaults(BaseObject& op) {
    BaseContainer* bc = op.GetDataInstance();
    bc->SetLong(PRIM_SPLINE_INTERMEDIATE, PRIM_SPLINE_ADAPTIVE);
    bc->SetLong(PRIM_SPLINE_COUNT, 8);
    bc->SetReal(PRIM_SPLINE_ANGLE, static_cast<Real>(5.0 * PI / 180.0));
    if (op.GetType() == OBJECT_CIRCLE) {
        bc->SetReal(PRIM_CIRCLE_RADIUS, 200.0f);
        bc->SetLong(PRIM_CIRCLE_PLANE, 0);
    } else if (op.GetType() == OBJECT_ARC) {
        bc->SetReal(PRIM_ARC_RADIUS, 200.0f);
        bc->SetReal(PRIM_ARC_START, 0.0f);
        bc->SetReal(PRIM_ARC_END, static_cast<Real>(PI / 2.0));
    } else if (op.GetType() == OBJECT_NSIDE) {
        bc->SetReal(PRIM_NSIDE_RADIUS, 200.0f);
        bc->SetLong(PRIM_NSIDE_SIDES, 6);
        bc->SetBool(PRIM_NSIDE_ROUNDING, false);
        bc->SetLong(PRIM_CIRCLE_PLANE, 0);
    }
}

SplineObject* splinePrimitiveForm(const BaseObject& op) {
    const BaseContainer& bc = *op.GetDataInstance();
    SplineObject* spline = nullptr;
    if (op.GetType() == OBJECT_CIRCLE) {
        // Closed: the spans' end points, the first not repeated.
        spline = closedRing(spanCount(bc, 2.0 * PI, 3, 4), bc.GetReal(PRIM_CIRCLE_RADIUS), bc.GetLong(PRIM_CIRCLE_PLANE));
        if (!spline) return nullptr;
    } else if (op.GetType() == OBJECT_ARC) {
        const double r = bc.GetReal(PRIM_ARC_RADIUS);
        const double a0 = bc.GetReal(PRIM_ARC_START), a1 = bc.GetReal(PRIM_ARC_END);
        const double sweep = std::isfinite(a1 - a0) ? a1 - a0 : 0.0;
        const LONG n = spanCount(bc, sweep, 1, 1);
        spline = withSegment(n + 1, false);
        if (!spline) return nullptr;
        Vector* p = spline->GetPointW();
        for (LONG k = 0; k <= n; ++k) {
            const double t = a0 + sweep * k / n;
            p[k] = inPlane(0, r * std::cos(t), r * std::sin(t));
        }
    } else if (op.GetType() == OBJECT_NSIDE) {
        // Closed: one corner per side, the first at angle 0.
        LONG n = bc.GetLong(PRIM_NSIDE_SIDES);
        n = n < 3 ? 3 : (n > static_cast<LONG>(MOST_SPANS) ? static_cast<LONG>(MOST_SPANS) : n);
        spline = closedRing(n, bc.GetReal(PRIM_NSIDE_RADIUS), bc.GetLong(PRIM_CIRCLE_PLANE));
        if (!spline) return nullptr;
    } else {
        return nullptr;
    }
    *spline->GetDataInstance() = bc;
    return spline;
}

}  // namespace standin

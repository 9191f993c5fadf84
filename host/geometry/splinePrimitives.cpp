#include "host/geometry/splinePrimitives.h"
#include "host/standin/splinePrimitives.h"

#include <cmath>

#include "host/nodes/variableTag.h"

namespace {

constexpr double PI = 3.14159265358979323846;
// Bounds of the number of spans, whatever the container says.
constexpr double MOST_SPANS = 1000.0;
constexpr double LEAST_ANGLE = 1e-3;

// The number of spans of a curve turning by sweep radians.
LONG spanCount(const BaseContainer& bc, double sweep, LONG least) {
    double spans = 0.0;
    if (bc.GetLong(PRIM_SPLINE_INTERMEDIATE) == PRIM_SPLINE_ADAPTIVE) {
        double angle = bc.GetReal(PRIM_SPLINE_ANGLE);
        if (!(angle > LEAST_ANGLE)) angle = LEAST_ANGLE;
        // An angle a little short of a whole division (as single precision rounds it) still
        // divides evenly.
        spans = std::ceil(std::fabs(sweep) / angle - 1e-4);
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

}  // namespace

namespace standin {

bool isSplinePrimitive(LONG type) { return type == OBJECT_CIRCLE || type == OBJECT_ARC; }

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
    }
}

SplineObject* splinePrimitiveForm(const BaseObject& op) {
    const BaseContainer& bc = *op.GetDataInstance();
    SplineObject* spline = nullptr;
    if (op.GetType() == OBJECT_CIRCLE) {
        // Closed: the spans' end points, the first not repeated.
        const LONG n = spanCount(bc, 2.0 * PI, 3);
        const double r = bc.GetReal(PRIM_CIRCLE_RADIUS);
        const LONG plane = bc.GetLong(PRIM_CIRCLE_PLANE);
        spline = withSegment(n, true);
        if (!spline) return nullptr;
        Vector* p = spline->GetPointW();
        for (LONG k = 0; k < n; ++k) {
            const double t = 2.0 * PI * k / n;
            p[k] = inPlane(plane, r * std::cos(t), r * std::sin(t));
        }
    } else if (op.GetType() == OBJECT_ARC) {
        const double r = bc.GetReal(PRIM_ARC_RADIUS);
        const double a0 = bc.GetReal(PRIM_ARC_START), a1 = bc.GetReal(PRIM_ARC_END);
        const double sweep = std::isfinite(a1 - a0) ? a1 - a0 : 0.0;
        const LONG n = spanCount(bc, sweep, 1);
        spline = withSegment(n + 1, false);
        if (!spline) return nullptr;
        Vector* p = spline->GetPointW();
        for (LONG k = 0; k <= n; ++k) {
            const double t = a0 + sweep * k / n;
            p[k] = inPlane(0, r * std::cos(t), r * std::sin(t));
        }
    } else {
        return nullptr;
    }
    *spline->GetDataInstance() = bc;
    return spline;
}

}  // namespace standin

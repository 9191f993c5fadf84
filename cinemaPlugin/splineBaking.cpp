#include "cinemaPlugin/splineBaking.h"

#include "host/values/hostIds.h"

namespace {

enum : LONG {
    // The clone flags a bake has always asked for; they hold COPY_NO_HIERARCHY.
    BAKE_CLONE_FLAGS = 260,
};

}  // namespace

SplineObject* bakeTransformation(SplineObject* spline, const Matrix& m) {
    if (!spline) return nullptr;
    BaseObject* clone = spline->GetClone(BAKE_CLONE_FLAGS, nullptr);
    SplineObject* baked = ToSpline(clone);
    if (!baked) {
        BaseObject::Free(clone);
        return nullptr;
    }

    Vector* points = baked->GetPointW();
    const LONG count = baked->GetPointCount();
    for (LONG i = 0; i < count; ++i) points[i] = m * points[i];

    // A handle is a direction from its point: copied unchanged, a turn or a scale in m would
    // bend the curve between the moved points.
    if (Tangent* tangents = baked->GetTangentW()) {
        const LONG n = baked->GetTangentCount();
        for (LONG i = 0; i < n; ++i) {
            tangents[i].vl = TransformVector(m, tangents[i].vl);
            tangents[i].vr = TransformVector(m, tangents[i].vr);
        }
    }
    baked->Message(MSG_UPDATE);
    return baked;
}

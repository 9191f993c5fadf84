/*
 * Turns the parameters of a host object into a host spline. GetContour wraps contour in the
 * exception guard; contour loads the object's parameters, has the core component rebuild its
 * frames, and sets one spline point at the origin of each frame. The frames live in the component
 * between calls, so create has to run before they are read. Init and GetDEnabling look after the
 * spline settings that contour later copies onto its result.
 */
#include "cinemaPlugin/curvatureSplineData.h"

#include "cinemaPlugin/axisConversion.h"
#include "cinemaPlugin/c4dParameterSet.h"
#include "cinemaPlugin/hostEntry.h"
#include "cinemaPlugin/registerObject.h"
#include "cinemaPlugin/sylvoIds.h"
#include "host/geometry/splineObject.h"
#include "host/nodes/baseObject.h"
#include "host/values/hostMemory.h"

namespace {

enum : long {
    CURVATURE_TITLE = 10002,
    CURVATURE_INFO = OBJECT_INFO_SPLINE,
};

}  // namespace

NodeData* CurvatureSplineData::Alloc() { return HostNew<CurvatureSplineData>(); }

Bool CurvatureSplineData::Init(GeListNode* node) {
    return withoutExceptions("an initialisation", Bool(false), [&]() -> Bool {
        if (!SylvoObjectData::Init(node)) return false;
        // A node that is not a BaseObject gets no defaults, yet still counts as initialised.
        if (BaseObject* op = dynamic_cast<BaseObject*>(node)) {
            BaseContainer* bc = op->GetDataInstance();
            bc->SetLong(CURVATURE_OBJECT_INTERMEDIATE, 3);
            bc->SetLong(CURVATURE_OBJECT_COUNT, 8);
            bc->SetReal(CURVATURE_OBJECT_ANGLE, 0.08726646f);
        }
        return true;
    });
}

Bool CurvatureSplineData::GetDEnabling(GeListNode* node, const DescID& id, GeData& data, LONG flags,
                                       const BaseContainer* itemdesc) {
    if (BaseObject* op = dynamic_cast<BaseObject*>(node)) {
        const LONG mode = op->GetDataInstance()->GetLong(CURVATURE_OBJECT_INTERMEDIATE);
        switch (id[0].id) {
            // With the mode 3 that Init sets, the angle is open and the count greyed; in mode 0
            // both are greyed.
            case CURVATURE_OBJECT_COUNT:
                return mode == 1 || mode == 2;
            case CURVATURE_OBJECT_ANGLE:
                return mode == 3;
            default:
                break;
        }
    }
    return SylvoObjectData::GetDEnabling(node, id, data, flags, itemdesc);
}

SplineObject* CurvatureSplineData::GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* /*thread*/) {
    return withoutExceptions("a curvature spline", static_cast<SplineObject*>(nullptr),
                             [&] { return contour(op, doc, lod); });
}

SplineObject* CurvatureSplineData::contour(BaseObject* op, BaseDocument* doc, Real lod) {
    if (!op) return nullptr;
    C4dParameterSet params;
    params.InitObject(op, doc);
    // A missing curve leaves the frames of the previous rebuild, reported by the component.
    create(params, static_cast<double>(lod));

    const BaseContainer* bc = op->GetDataInstance();
    const bool kind = bc->GetBool(CURVATURE_OBJECT_SPLINE_KIND, false);
    // Only the origins are used below; a frame's orientation and the number paired with it do not
    // reach the spline.
    const std::vector<std::pair<mt::Matrix, double>>& steps = frames();
    SplineObject* spline = SplineObject::Alloc(static_cast<LONG>(steps.size()), kind ? 1 : 0);
    if (!spline) return nullptr;
    Vector* points = spline->GetPointW();
    for (size_t i = 0; i < steps.size(); ++i) points[i] = SylvoToC4d(mt::origin(steps[i].first), 1);
    // The host reads a spline's interpolation settings from the spline itself, so without this
    // copy the result would ignore those chosen on the generator.
    if (BaseContainer* out = spline->GetDataInstance()) {
        out->SetLong(CURVATURE_OBJECT_INTERMEDIATE, bc->GetLong(CURVATURE_OBJECT_INTERMEDIATE, 0));
        out->SetLong(CURVATURE_OBJECT_COUNT, bc->GetLong(CURVATURE_OBJECT_COUNT, 0));
        out->SetReal(CURVATURE_OBJECT_ANGLE, bc->GetReal(CURVATURE_OBJECT_ANGLE, 0.0f));
    }
    // Sent after the points are written, so that the host refreshes its cached data, such as the
    // bounds, from their final positions.
    spline->Message(MSG_UPDATE);
    return spline;
}

bool RegisterCurvatureSpline() {
    return RegisterSylvoObject(SYLVO_ID_CURVATURE_SPLINE, CURVATURE_TITLE, "#$13", CURVATURE_INFO,
                               CurvatureSplineData::Alloc, "Ocurvature", "curvature.tif");
}

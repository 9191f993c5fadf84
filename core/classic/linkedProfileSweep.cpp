/*
 * Readies a linked child's spline as the cross-section for the extrusion writer, working on a
 * local copy.
 */
#include "core/classic/linkedProfileSweep.h"

#include "core/classic/extrusionMesh.h"
#include "core/classic/scaleConjugation.h"
#include "core/foundation/baseNode.h"
#include "core/foundation/parameterSet.h"
#include "core/foundation/splineData.h"

namespace sy {

bool sweepLinkedProfile(const ParameterSet& params, double modelScale, OGeomStream& stream, const FrameList& frames,
                        const CurveParam& thickness, double growth, double scale, bool closeTip,
                        const CurveParam& profileScale) {
    const BaseNode* child = params.getObject(CONTEXT_OBJECT_LINK);
    const Spline* spline = child ? child->getObjSpline() : nullptr;
    if (!spline) return true;
    SplineData profile;
    if (!profile.copyFrom(*spline)) return false;
    // Mapping the copy here, not through the sweep's profile matrix, lets a tilted child's z reach
    // x and y before the sweep drops z. With modelScale 2, an inverse offset of 3 becomes 6.
    profile.transform(scaleConjugated(child->getParentToObject().inverted(), modelScale));
    return makeExtrusionMesh(stream, frames, thickness, profile, mt::Matrix(), growth, scale, closeTip, profileScale,
                             nullptr);
}

}  // namespace sy

#pragma once
// The sweep of a classic model's profile: the spline of its object-link child (context node
// 1006), copied, carried into the model's space and swept along the model's frames.

#include "core/classic/frameList.h"

namespace sy {

class CurveParam;
class OGeomStream;
class ParameterSet;

// Copies the child's spline, maps it by Sc(1/modelScale) * inverse(child's parent-to-object) *
// Sc(modelScale) (modelScale 1 for the child's own placement alone; 0 by the limit of the
// conjugation) and sweeps it along frames with sy::makeExtrusionMesh and the arguments given.
// Without the child or its spline nothing is written, and that is no failure: answers false only
// when the copy or the sweep fails. The child's own spline is never changed. Memory running out
// throws std::bad_alloc to the calling model.
bool sweepLinkedProfile(const ParameterSet& params, double modelScale, OGeomStream& stream, const FrameList& frames,
                        const CurveParam& thickness, double growth, double scale, bool closeTip,
                        const CurveParam& profileScale);

}  // namespace sy

#pragma once
// sy::makeExtrusionMesh: the classic models' one geometry writer. Sweeps a profile spline along
// a frame list into one bilinear patch per profile segment, scaled by a thickness curve along the
// path and a profile-scale curve around the cross-section, with texture coordinates. A growth
// below 1 ends the sweep on a frame blended between the two entries around it.

#include <vector>

#include "core/classic/frameList.h"
#include "core/foundation/baseMatrix.h"
#include "core/foundation/mathTypes.h"

namespace sy {

class CurveParam;
class OGeomStream;
class Spline;

// Each row of the sweep: the points of one frame around the cross-section, in profile order.
using ExtrusionRows = std::vector<std::vector<mt::Point>>;

// profile: its points' x and y (z is dropped), each scaled by 1 + profileScale at the point's
// parameter, then mapped by profileMatrix, by the thickness radius and by the frame. closeTip
// collapses the last row (the list's last entry or the blended one) onto its frame's origin.
// Writes nothing for growth <= 1e-8 or negative, for fewer than two frames, and when the first
// frame's parameter is not below the growth (no second row could follow); a profile segment
// without points is skipped. rows, when given, receives every row written. Always true. Memory
// running out in the stream or in rows throws std::bad_alloc to the calling model.
bool makeExtrusionMesh(OGeomStream& stream, const FrameList& frames, const CurveParam& thickness, const Spline& profile,
                       const mt::Matrix& profileMatrix, double growth, double scale, bool closeTip,
                       const CurveParam& profileScale, ExtrusionRows* rows);

}  // namespace sy

#pragma once
// The classic tropisms of one frame: each answers a correction C, a rotation about the frame's
// origin in the frame's own axes, so that C * F is the turned frame. Computed in single precision
// through the classic float-matrix routines (their result buffers are written).

#include "core/foundation/baseMatrix.h"

namespace sy {

// Turns the selected axis (0 x, 1 -y, any other z) part of the way toward global +z (-z for a
// negative strength): by the blend weight |strength|, which may overshoot past 1. Mode 1 first
// makes the target perpendicular to row `axis` of the pre-turned frame (axes 0 to 3; above 3
// counts as 2). Below 1e-8 in magnitude the identity.
mt::Matrix applySimpleTropism(const mt::Matrix& frame, unsigned short axis, double strength, unsigned short mode);

// Bends the selected axis (0 -x, 1 y, any other z) by adding global z times 2 * scale * strength,
// or 0.15 * scale * strength for a negative strength. The second matrix and the mode do not
// enter the result.
mt::Matrix applyDeformationTropism(const mt::Matrix& frame, mt::Matrix unused, unsigned short axis, double strength,
                                   unsigned short mode, double scale);

}  // namespace sy

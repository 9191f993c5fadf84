#pragma once
// The arithmetic of turning a classic revo into a straight axis and a Branch whose thickness
// follows the revo's radii, which is possible only when its heights run one way.

#include <vector>

#include "core/foundation/curveParam.h"
#include "core/foundation/mathTypes.h"

namespace sy {

// The points on the axis: (0, 0, z) for every revo point.
std::vector<mt::Point> revoAxisPoints(const std::vector<mt::Point>& points);

// True when the heights change in one direction only (steps within 1e-8 ignored) and the axis has
// a length: only then can a Branch sweep the revo. Fewer than two points never can.
bool revoSweepsAlongAxis(const std::vector<mt::Point>& points);

// The radii (x) at the points' share of the axis length, linear, range 1.1 times theirs. Only for a
// revo that sweeps along its axis.
CurveParam revoThickness(const std::vector<mt::Point>& points);

}  // namespace sy

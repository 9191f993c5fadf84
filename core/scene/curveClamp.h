#pragma once
// sy::clampSplineRange: the curve clamp of the scene converter. A curve that leaves [lo, hi] at
// the positions that matter is replaced by a linear curve through its clamped samples there.

#include <vector>

namespace sy {

class CurveParam;

// Samples the curve (expression applied) at 0, at every position but the first and the last, and
// at 1. When a sample lies outside [lo, hi] the curve becomes the linear curve through the clamped
// samples, range lo - 0.1 to hi + 0.1, expression "id", and true is answered; otherwise the curve
// is left as it was and false answered.
bool clampSplineRange(CurveParam& curve, const std::vector<double>& positions, double lo, double hi);

}  // namespace sy

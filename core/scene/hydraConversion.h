#pragma once
// The arithmetic of turning a classic hydra or wreath into a current Hydra: the classic spin and
// twist curves hold a per-arm increment, which the Hydra wants as a running angle over its arms.

#include "core/foundation/baseMatrix.h"
#include "core/foundation/curveParam.h"

namespace sy {

// The classic curve's growth rebuilt as the running sum over floor(max(1, count)) arms: arm i at
// i / (n - 1) (a single arm at 1), smooth vertices, range widened by 0.2 beyond the sums, the
// curve's expression kept. A curve without a non-zero interior vertex is copied unchanged.
CurveParam rebuildHydraCurve(const CurveParam& curve, double count);

// A wreath lies in the Hydra's arm plane once its own frame is turned a quarter turn about y
// before the placement applies.
mt::Matrix wreathPlacement(const mt::Matrix& placement);

}  // namespace sy

#pragma once
// A frame carried into a space scaled by b: Sc(1/b) * M * Sc(b), as the classic models scale
// their path frames and profiles by their model scale. Written element by element, so that the
// scale cancels exactly on the axes and b = 0 gives the product's own limit instead of 0 * inf.

#include "core/foundation/baseMatrix.h"

namespace sy {

// Sc(1/b) * frame * Sc(b), Sc(k) = diag(k, k, k, 1): the 3x3 axes stay, the origin row is
// multiplied by b and the last column's first three elements are divided by it. For b = 0 the
// origin collapses onto 0 and a zero last column stays zero (the limit of the product for the
// affine frames the models build).
mt::Matrix scaleConjugated(const mt::Matrix& frame, double b);

}  // namespace sy

#pragma once
// sy::vertexCurve: the curve that adding vertices one by one to the default curve would give
// (a point at x below 1e-8 or above 0.99999999 moves the end vertex there, a later one on the same
// x is refused), built at once: adding them one by one checks each against all before it, which
// a scene with many segments or stations makes quadratic.

#include <utility>
#include <vector>

#include "core/foundation/curveParam.h"

namespace sy {

// Range 0 to 1, expression "id", linear ends; interior vertices smooth, or all linear.
CurveParam vertexCurve(const std::vector<std::pair<double, double>>& vertices, bool linear);

}  // namespace sy

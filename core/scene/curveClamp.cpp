/*
 * Samples a curve at chosen positions and, if a sample leaves the range, swaps it for a linear
 * curve through clamped samples.
 */
#include "core/scene/curveClamp.h"

#include <algorithm>
#include <map>

#include "core/foundation/curveParam.h"

namespace sy {

bool clampSplineRange(CurveParam& curve, const std::vector<double>& positions, double lo, double hi) {
    std::map<double, double> table;
    bool outside = false;
    auto sample = [&](double x) {
        const double y = curve.evaluate(x);
        if (y < lo || y > hi) outside = true;
        table.emplace(x, y < lo ? lo : std::min(y, hi));  // a key present already keeps its value
    };
    sample(0.0);
    // Written as k + 1 < size, since size - 1 would wrap around for an empty list.
    for (std::size_t k = 1; k + 1 < positions.size(); ++k) sample(positions[k]);
    sample(1.0);
    if (!outside) return false;
    curve = CurveParam(lo - 0.1, hi + 0.1, table, false, "id");
    curve.setInterpolation(INTERPOLATION_LINEAR);
    return true;
}

}  // namespace sy

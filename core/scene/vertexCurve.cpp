/*
 * Sorts the vertices into two end values and a table of interior points, then builds the curve
 * from it.
 */
#include "core/scene/vertexCurve.h"

#include <map>

namespace sy {

CurveParam vertexCurve(const std::vector<std::pair<double, double>>& vertices, bool linear) {
    double start = 0.0, end = 0.0;  // the default curve's ends
    std::map<double, double> table;
    for (const auto& v : vertices) {
        if (v.first < 1e-8)
            start = v.second;
        else if (v.first > 0.99999999)
            end = v.second;
        else
            table.emplace(v.first, v.second);  // the first on one x stays
    }
    // Both ends are written whatever the input, so an empty list gives zero throughout.
    table[0.0] = start;
    table[1.0] = end;
    CurveParam curve(0.0, 1.0, table, true, "id");
    if (linear) curve.setInterpolation(INTERPOLATION_LINEAR);
    return curve;
}

}  // namespace sy

#include "core/scene/leafConversion.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/components/curvatureSpline.h"

namespace sy {

double classicSegments(double segments) {
    if (!(segments >= 1.0)) return 1.0;
    return std::min(segments, static_cast<double>(CurvatureSpline::MAX_STEPS));
}

std::vector<double> leafSegmentPositions(const CurveParam& dense, double segments) {
    const int n = static_cast<int>(segments);
    std::vector<double> running;
    running.reserve(n + 1);
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        running.push_back(sum);
        sum += dense.evaluate(i / segments);
    }
    std::vector<double> positions;
    positions.reserve(n + 1);
    for (int j = 0; j < n; ++j) positions.push_back(sum != 0.0 ? running[j] / sum : static_cast<double>(j) / n);
    positions.push_back(1.0);
    return positions;
}

CurveParam leafThickness(const CurveParam& shape, const std::vector<double>& positions, double segments) {
    const double e = shape.evaluate(1.0);
    if (!(std::fabs(e) > 1e-8)) return shape;
    CurveParam thickness;
    for (std::size_t k = 0; k < positions.size(); ++k) {
        const double u = k / segments;
        thickness.addCv(positions[k], shape.evaluate(u) - u * e, INTERPOLATION_SMOOTH);
    }
    return thickness;
}

CurveParam hornScrewCurve(const CurveParam& screw, double segments) {
    if (!screw.isNotZero(1e-8)) return CurveParam(0.0, 1.0, 0.0, 0.0, "id");
    std::map<double, double> table;
    double previous = 0.0;
    for (int i = 0; i <= segments; ++i) {
        const double u = i / segments;
        const double y = screw.evaluate(u);
        table[u] = (y - previous) * 0.15915494309189535;  // 1 / (2 pi)
        previous = y;
    }
    return CurveParam(0.0, 1.0, table, false, "id");
}

std::vector<mt::Point> hornSampledPath(const ClassicSpline& spine, double segments) {
    std::vector<mt::Point> points;
    for (int i = 0; i <= segments; ++i) {
        const mt::Point p = spine.evaluate(i / segments);
        points.push_back(mt::Point{10.0 * p.x, 10.0 * p.y, 10.0 * p.z});
    }
    return points;
}

std::vector<mt::Point> hornControlPath(const ClassicSpline& spine) {
    std::vector<mt::Point> points;
    for (const auto& control : spine.controlPoints) points.push_back(control.second);
    return points;
}

unsigned hornSubdivision(double segments, std::size_t controlPoints) {
    if (segments < 1.0 || controlPoints == 0) return 0;
    return static_cast<unsigned>(std::floor(segments - 1.0) / static_cast<double>(controlPoints));
}

}  // namespace sy

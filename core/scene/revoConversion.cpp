#include "core/scene/revoConversion.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace sy {

namespace {

// The running distance along the axis at every point.
std::vector<double> axisLengths(const std::vector<mt::Point>& points) {
    std::vector<double> lengths;
    lengths.reserve(points.size());
    double s = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) s += std::fabs(points[i].z - points[i - 1].z);
        lengths.push_back(s);
    }
    return lengths;
}

bool monotone(const std::vector<mt::Point>& points) {
    double kept = points[1].z - points[0].z;  // the first step counts even when tiny
    for (std::size_t i = 2; i < points.size(); ++i) {
        const double d = points[i].z - points[i - 1].z;
        if (std::fabs(d) <= 1e-8) continue;
        if (std::fabs(kept) > 1e-8 && (d > 0.0) != (kept > 0.0)) return false;
        kept = d;
    }
    return true;
}

}  // namespace

std::vector<mt::Point> revoAxisPoints(const std::vector<mt::Point>& points) {
    std::vector<mt::Point> axis;
    axis.reserve(points.size());
    for (const mt::Point& p : points) axis.push_back(mt::Point{0.0, 0.0, p.z});
    return axis;
}

bool revoSweepsAlongAxis(const std::vector<mt::Point>& points) {
    if (points.size() < 2 || !monotone(points)) return false;
    // Without length (all heights equal, the default profile's) the shares along it are 0 / 0.
    const double length = axisLengths(points).back();
    return length > 0.0 && std::isfinite(length);
}

CurveParam revoThickness(const std::vector<mt::Point>& points) {
    const std::vector<double> lengths = axisLengths(points);
    const double inverse = lengths.empty() ? 0.0 : 1.0 / lengths.back();
    std::map<double, double> table;
    double lo = 1e38, hi = -1e38;
    for (std::size_t i = 0; i < points.size(); ++i) {
        table.emplace(lengths[i] * inverse, points[i].x);
        lo = std::min(lo, points[i].x);
        hi = std::max(hi, points[i].x);
    }
    CurveParam thickness(1.1 * lo, 1.1 * hi, table, true, "id");
    thickness.setInterpolation(INTERPOLATION_LINEAR);
    return thickness;
}

}  // namespace sy

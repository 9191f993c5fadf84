#include "core/classic/classicTreeNodes.h"

#include <cmath>

#include "core/foundation/curveParam.h"
#include "core/foundation/curveParamIntegration.h"
#include "core/foundation/saturate.h"

namespace sy {

namespace {

struct DensitySegment {
    double x0, y0, x1, y1;
    double area() const { return (y0 + y1) * (x1 - x0) * 0.5; }
};

// The curve's vertices joined by straight segments, clipped to 0 <= x <= 1: a segment ending
// below 0 is dropped, an end past 0 or 1 moved onto it with y interpolated, and the walk stops at
// the first segment starting beyond 1.
std::vector<DensitySegment> densityPolyline(const CurveParam& density) {
    CurveParamIntegration walker(density);
    walker.iterateInit();
    walker.goTo(0.0);
    std::vector<DensitySegment> segments;
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    if (!walker.iterate(x0, y0)) return segments;
    while (walker.iterate(x1, y1)) {
        DensitySegment s{x0, y0, x1, y1};
        x0 = x1;
        y0 = y1;
        if (s.x0 > 1.0) break;
        if (s.x1 < 0.0) continue;
        if (s.x0 < 0.0 || s.x1 > 1.0) {
            // Both ends are on the line through the original segment.
            const double slope = (s.y1 - s.y0) / (s.x1 - s.x0);
            const double ox = s.x0, oy = s.y0;
            if (s.x0 < 0.0) s.x0 = 0.0, s.y0 = oy + slope * (0.0 - ox);
            if (s.x1 > 1.0) s.x1 = 1.0, s.y1 = oy + slope * (1.0 - ox);
        }
        segments.push_back(s);
    }
    return segments;
}

// How far into segment s the area below it reaches `area`: the smallest root that is not
// negative of y0 d + m d^2 / 2 = area (a plain division on a flat segment).
double offsetForArea(const DensitySegment& s, double area) {
    const double m = (s.y1 - s.y0) / (s.x1 - s.x0);
    if (std::fabs(m) < 1e-8) return area / s.y0;
    const double p = 2.0 * s.y0 / m;
    const double root = std::sqrt(p * p * 0.25 + 2.0 * area / m);
    const double r1 = -0.5 * p + root, r2 = -0.5 * p - root;
    if (r1 < 0.0) return r2;
    if (r2 < 0.0) return r1;
    return r2;
}

}  // namespace

std::vector<double> treeNodePositions(const CurveParam& density, double count, unsigned short mode, double divisor) {
    double n = count + 1.0;
    if (mode > 3) n = n / divisor;
    const int whole = saturatedCount(n, CLASSIC_TREE_MAX_NODES, "ClassicTree nodes");
    if (whole <= 0) return {};

    const std::vector<DensitySegment> segments = densityPolyline(density);
    double total = 0.0;
    for (const DensitySegment& s : segments) total += s.area();
    if (!(std::fabs(total) >= 1e-6)) return {};

    std::vector<double> positions;
    positions.reserve(static_cast<std::size_t>(whole) + 1);
    positions.push_back(0.0);
    // The targets grow with k, so the crossing segment never moves back: one walk serves them all,
    // with the running area summed in the same order as a fresh walk would.
    std::size_t next = 0;
    double below = 0.0;
    for (int k = 1; k <= whole; ++k) {
        const double target = (total / n) * k;
        while (next < segments.size() && !(below + segments[next].area() > target)) below += segments[next++].area();
        if (next < segments.size())
            positions.push_back(segments[next].x0 + offsetForArea(segments[next], target - below));
        else
            positions.push_back(segments.empty() ? 0.0 : segments.back().x1);
    }
    return positions;
}

std::vector<std::pair<double, bool>> classicParameterInsertNew(const std::vector<double>& positions, int count) {
    std::vector<std::pair<double, bool>> out;
    if (positions.empty()) return out;
    if (positions.size() == 1 || count < 1) {
        out.reserve(positions.size());
        for (double p : positions) out.push_back({p, true});
        return out;
    }
    out.reserve(positions.size() + static_cast<std::size_t>(count));
    const double perRange = 1.0 / (positions.back() - positions.front());
    double carry = 0.0;
    unsigned int remaining = static_cast<unsigned int>(count);
    const std::size_t last = positions.size() - 2;
    for (std::size_t i = 0; i <= last; ++i) {
        out.push_back({positions[i], true});
        const double gap = positions[i + 1] - positions[i];
        const double accumulated = carry + gap;
        const double share = (accumulated + 5e-6) * perRange;
        unsigned int k = 0;
        if (i == last || share > 1.0)
            k = remaining;
        else if (share > 0.0)
            k = static_cast<unsigned int>(share * remaining);
        if (k == 0) {
            carry = accumulated;
            continue;
        }
        for (unsigned int j = 1; j <= k; ++j) out.push_back({positions[i] + j * gap / (k + 1), false});
        carry = gap * perRange + carry - static_cast<double>(k) / remaining;
        remaining -= k;
    }
    out.push_back({1.0, true});
    return out;
}

}  // namespace sy

#include "core/scene/treeConversion.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/scene/curveClamp.h"

namespace sy {

namespace {

// Scenes of version 5 and below grow their trunk with x and y the other way round.
mt::Point pathPoint(double x, double y, double z, unsigned short version, double factor) {
    if (version <= 5) {
        x = -x;
        y = -y;
    }
    return mt::Point{factor * x, factor * y, factor * z};
}

}  // namespace

TreeArrangement treeArrangement(unsigned short pairs, unsigned short version) {
    TreeArrangement out;
    const bool half = pairs == 1 || pairs == 3 || pairs == 5;
    out.flap = half ? M_PI / 2.0 : M_PI;
    if (pairs >= 1 && pairs <= 5) out.preset = pairs + 1;
    out.flatScrew = pairs >= 2 && pairs <= 5;
    out.pairs = pairs == 4 || pairs == 5;
    if (version == 2) {
        out.flap = 0.0;
        out.preset = 0;
    } else if (version >= 3 && version <= 5) {
        out.flap -= M_PI;
        out.preset = 0;
    }
    return out;
}

CurveParam treeDensityCurve(const CurveParam& dense, const std::vector<double>& positions) {
    std::map<double, double> table;
    auto sample = [&](double x) { table[x] = 1.0 / std::max(dense.evaluate(x), 0.05); };
    sample(0.0);
    for (std::size_t k = 1; k + 1 < positions.size(); ++k) sample(positions[k]);
    sample(1.0);
    double lo = 0.0, hi = 1.0;
    for (const auto& entry : table) {
        lo = std::min(lo, entry.second);
        hi = std::max(hi, entry.second);
    }
    return CurveParam(lo - 0.1, hi + 0.1, table, false, "id");
}

CurveParam treeGrowthCurve(const CurveParam& scale, const CurveParam& density, const std::vector<double>& positions,
                           unsigned short version) {
    if (version > 3) {
        CurveParam growth = scale;
        clampSplineRange(growth, positions, 0.0, 1.0);
        return growth;
    }
    std::map<double, double> table;
    for (double x : positions) table.emplace(x, mt::clamp01(scale.evaluate(x)) / density.evaluate(x));
    CurveParam growth(0.0, 1.0, table, false, "id");
    growth.setInterpolation(INTERPOLATION_LINEAR);
    return growth;
}

CurveParam treeTropismCurve(const CurveParam& phototropism, const CurveParam& gravitropism,
                            const TreeStations& stations, const FrameList& frames, double iniScale) {
    CurveParam curve;
    // Positions are divided by iniScale: without a positive one there is nothing to walk.
    if (!(iniScale > 0.0)) return curve;
    const std::size_t count = std::min(stations.size(), frames.size());
    double previous = 0.0;  // y of the last station entered
    for (std::size_t k = 0; k < count; ++k) {
        const double t = stations[k].first;
        double y = 0.0;
        if (k >= 2) {
            const double step = t - stations[k - 1].first;
            // A second station on one position has no slope of its own.
            if (step == 0.0) {
                if (t > iniScale) break;
                continue;
            }
            const double u = stations[k - 1].first / iniScale;
            const double a = mt::clamp01(phototropism.evaluate(u));
            const double b = mt::clamp01(gravitropism.evaluate(u));
            const double d = mt::length(mt::toVector(mt::origin(frames[k - 1].second)) - mt::toVector(mt::origin(frames[k - 2].second)));
            y = 2.0 * d * (a - b) / step - previous;
        }
        curve.addCv(t, y, INTERPOLATION_LINEAR);
        previous = y;
        if (t > iniScale) break;
    }
    return curve;
}

std::vector<mt::Point> treePathFromControlPoints(const ClassicSpline& trunk, const ClassicSpline& spine,
                                                 double length, unsigned short version, double importScale) {
    const double hull = spine.controlPoints.empty() ? length : spine.hullLength();
    // A hull without length (one control point, or no spine and no length) cannot be rescaled.
    const double f = hull != 0.0 ? length / hull : 1.0;
    std::vector<mt::Point> points;
    points.reserve(trunk.controlPoints.size());
    for (const auto& control : trunk.controlPoints) {
        const mt::Point& p = control.second;
        points.push_back(pathPoint(p.x, p.y, p.z, version, f * importScale));
    }
    return points;
}

std::vector<mt::Point> treePathFromFrames(const FrameList& frames, unsigned short version, double importScale) {
    std::vector<mt::Point> points;
    points.reserve(frames.size());
    for (const auto& frame : frames) {
        const mt::Point p = mt::origin(frame.second);
        points.push_back(pathPoint(p.x, p.y, p.z, version, importScale));
    }
    return points;
}

}  // namespace sy

/*
 * Turns the values of a classic tree into the inputs of a path spline, a Tropism under it when the
 * tree bends, and a Branch over the path. createClassicTree first rebuilds the classic trunk; its
 * node positions, stations and frames are the samples the free functions work on. Those functions
 * hold the arithmetic and create no objects. The version number changes the result in several
 * places with different thresholds, so a change for one version range has to be checked in each of
 * them.
 */
#include "core/scene/treeConversion.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/classic/classicTree.h"
#include "core/scene/curveClamp.h"
#include "core/scene/sylToSy4Loader.h"
#include "core/scene/vertexCurve.h"

namespace sy {

namespace {

// Scenes of version 5 and below grow their trunk with x and y the other way round.
mt::Point pathPoint(double x, double y, double z, unsigned short version, double factor) {
    // Negating x and y together is a half turn about z, not a mirroring: with version 5 and factor
    // 2, (1, 2, 3) becomes (-2, -4, 6).
    if (version <= 5) {
        x = -x;
        y = -y;
    }
    return mt::Point{factor * x, factor * y, factor * z};
}

}  // namespace

// A pairs number outside 1 to 5 keeps preset 1 and a flap of pi. The version then overrides only
// flap and preset, so flatScrew and pairs hold for old scenes too. With pairs 3 and version 4 the
// flap goes from pi/2 to -pi/2 and the preset from 4 to 0, while flatScrew stays true.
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
    // The floor of 0.05 keeps the reciprocal finite and caps a sample at 20; a Dense of 0.25 gives
    // 4.
    auto sample = [&](double x) { table[x] = 1.0 / std::max(dense.evaluate(x), 0.05); };
    sample(0.0);
    // The test adds to k because size() - 1 would wrap around for an empty list.
    for (std::size_t k = 1; k + 1 < positions.size(); ++k) sample(positions[k]);
    sample(1.0);
    // Samples are positive, so lo stays 0 and the range starts at -0.1; a largest sample of 4
    // makes it end at 4.1.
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
    // A Scale of 0.5 where the density is 4 gives 0.125.
    for (double x : positions) table.emplace(x, mt::clamp01(scale.evaluate(x)) / density.evaluate(x));
    CurveParam growth(0.0, 1.0, table, false, "id");
    growth.setInterpolation(INTERPOLATION_LINEAR);
    return growth;
}

CurveParam treeTropismCurve(const CurveParam& phototropism, const CurveParam& gravitropism,
                            const TreeStations& stations, const FrameList& frames, double iniScale) {
    std::vector<std::pair<double, double>> vertices;
    // Positions are divided by iniScale: without a positive one there is nothing to walk.
    if (!(iniScale > 0.0)) return vertexCurve(vertices, true);
    // Stations and frames are matched by index, so the walk ends with the shorter list.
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
            // The walk breaks at the first station beyond iniScale, so the previous station is not
            // beyond it and u stays at or below 1.
            const double u = stations[k - 1].first / iniScale;
            const double a = mt::clamp01(phototropism.evaluate(u));
            const double b = mt::clamp01(gravitropism.evaluate(u));
            const double d = mt::length(mt::toVector(mt::origin(frames[k - 1].second)) - mt::toVector(mt::origin(frames[k - 2].second)));
            // Solved so that the mean of y and previous, the linear curve's average over this
            // step, equals d * (a - b) / step. With previous 0, d 0.5, a - b 0.2 and step 0.1, y
            // is 2; the same values at the next station give 0.
            y = 2.0 * d * (a - b) / step - previous;
        }
        vertices.emplace_back(t, y);
        previous = y;
        if (t > iniScale) break;
    }
    return vertexCurve(vertices, true);
}

std::vector<mt::Point> treePathFromControlPoints(const ClassicSpline& trunk, const ClassicSpline& spine,
                                                 double length, unsigned short version, double importScale) {
    // Without a spine the hull equals length, so f becomes 1; a length of 200 over a hull of 50
    // gives 4.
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


std::string SylToSy4Loader::createClassicTree(
    const ComponentParams& params, const std::string& profile, double, double segments, double length,
    double iniScale, bool, double branchNum, const CurveParam& shapeKnots, const CurveParam& deviate,
    double kruschtlKnots, const CurveParam& kruschtl, const CurveParam& branchiness, const CurveParam& screwProfile,
    const CurveParam& angleProfile, const CurveParam& denseProfile, const CurveParam& scaleProfile,
    const CurveParam& geomScale, std::uint16_t pairs, const CurveParam& phototropism,
    const CurveParam& gravitropism, std::uint16_t version, const ClassicSpline& spine, const CurveParam&, bool) {
    // The classic trunk, as the tree model builds it.
    const TreeArrangement arrangement = treeArrangement(pairs, version);
    // The flat screw reaches only the Branch; the trunk below is still built with the tree's own
    // screwProfile.
    const CurveParam screw = arrangement.flatScrew ? CurveParam(0.0, 2.0 * M_PI, M_PI, M_PI, "id") : screwProfile;
    const CurveParam flap(-M_PI, 2.0 * M_PI, arrangement.flap, arrangement.flap, "id");
    const std::vector<double> positions = ClassicTree::getNodeParameters(branchiness, branchNum, version, 1.0);
    TreeStations stations;
    double trunkLength = 0.0;
    // Has to run before evaluateTreeSpline and treeTropismCurve, which read the stations that
    // start out empty here.
    const ClassicSpline trunk = ClassicTree::createTreeSpline(positions, segments, length, version, kruschtlKnots,
                                                              kruschtl, deviate, spine, screwProfile, stations,
                                                              trunkLength, 1.0);
    const FrameList frames =
        ClassicTree::evaluateTreeSpline(length, iniScale, version, trunk, stations, trunkLength, spine, 1.0);

    // The Branch's curves, sampled where the classic nodes sit.
    CurveParam thickness = shapeKnots;
    clampSplineRange(thickness, positions, 0.0, 1.0);
    const bool tubeOrArea = params.primitiveType == "Tube" || params.primitiveType == "Area";
    CurveParam angle = angleProfile;
    clampSplineRange(angle, positions, 0.0, M_PI);
    const CurveParam density = treeDensityCurve(denseProfile, positions);
    const CurveParam growth = treeGrowthCurve(scaleProfile, density, positions, version);
    // The node scale spans 0 to 4 in the classic tree and in the Branch alike; the classic
    // default is 2, which a bound of 1 would halve every child to.
    CurveParam nodeScale = geomScale;
    clampSplineRange(nodeScale, positions, 0.0, 4.0);

    const double s = importScale();
    const bool controlPath = setting(IMPORT_TREE_CONTROL_PATH);
    // The point list and the spline type hang on the same switch and must change together: control
    // points go with the cubic type, sampled frame origins with the linear one.
    const std::string path =
        createSpline(params.name + "_Path", false, mt::Matrix(), controlPath ? SPLINE_CUBIC : SPLINE_LINEAR, false, 0,
                     controlPath ? treePathFromControlPoints(trunk, spine, length, version, s)
                                 : treePathFromFrames(frames, version, s));
    if (phototropism.isNotZero(1e-8) || gravitropism.isNotZero(1e-8)) {
        const CurveParam strength = treeTropismCurve(phototropism, gravitropism, stations, frames, iniScale);
        const std::string tropism = createTropism(params.name + "_Tropism", 0, 4, strength);
        insertUnder(tropism, path);
    }
    // The Branch gets iniScale as its length, since the classic length has already shaped the
    // trunk and so the path.
    return createBranch(params, profile, path, iniScale, true, tubeOrArea, true, thickness, branchNum,
                        arrangement.pairs, true, angle, true, growth, flap, branchiness, nodeScale, screw, true,
                        density, arrangement.preset);
}

}  // namespace sy

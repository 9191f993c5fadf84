/*
 * Turns the values of a classic leaf or horn into a path and a Branch that runs along it. Both
 * loader methods first bound the segment count with classicSegments, since the helpers divide by
 * it and loop up to it. A leaf takes its path from its curves and has its width re-placed on the
 * positions its density gives. A horn takes its path from the spine when that has control points,
 * and from its curves otherwise. The string returned for the path ties the steps together:
 * tropisms are inserted under it and the Branch is created on it.
 */
#include "core/scene/leafConversion.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/components/branch.h"
#include "core/components/curvatureSpline.h"
#include "core/scene/curveClamp.h"
#include "core/scene/sylToSy4Loader.h"
#include "core/scene/vertexCurve.h"

namespace sy {

double classicSegments(double segments) {
    // Written as a negation so that a count that is not a number also gives 1; a plain segments <
    // 1.0 would let it through.
    if (!(segments >= 1.0)) return 1.0;
    return std::min(segments, static_cast<double>(CurvatureSpline::MAX_STEPS));
}

std::vector<double> leafSegmentPositions(const CurveParam& dense, double segments) {
    const int n = static_cast<int>(segments);
    std::vector<double> running;
    running.reserve(n + 1);
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        // The sum is stored before the segment's own density is added, so entry i is where segment
        // i starts. Densities 1 and 3 over two segments give sums 0 and 1 and a total of 4, hence
        // positions 0, 0.25 and 1.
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
    // The negated test also returns the width unchanged when its end value is not a number.
    if (!(std::fabs(e) > 1e-8)) return shape;
    std::vector<std::pair<double, double>> vertices;
    vertices.reserve(positions.size());
    for (std::size_t k = 0; k < positions.size(); ++k) {
        // The width is read at the even spacing u but stored at positions[k]. With an end value of
        // 0.5 and 4 segments, the sample at u = 0.5 drops by 0.25 and the last one by 0.5, to 0.
        const double u = k / segments;
        vertices.emplace_back(positions[k], shape.evaluate(u) - u * e);
    }
    return vertexCurve(vertices, false);
}

CurveParam hornScrewCurve(const CurveParam& screw, double segments) {
    if (!screw.isNotZero(1e-8)) return CurveParam(0.0, 1.0, 0.0, 0.0, "id");
    std::map<double, double> table;
    double previous = 0.0;
    // The bound is inclusive, so 4 segments give five vertices from 0 to 1. A fractional count
    // stops short of 1: with 2.5 the last vertex sits at 2 / 2.5 = 0.8.
    for (int i = 0; i <= segments; ++i) {
        const double u = i / segments;
        const double y = screw.evaluate(u);
        // Each vertex holds the gain since the one before, and the first is measured from 0, so it
        // keeps the screw's start value. A gain of pi becomes 0.5.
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
    // Guards the division by the point count and keeps a negative quotient out of the unsigned
    // cast. Past it, 10 segments over 4 points give 9 / 4 = 2.25, cut to 2.
    if (segments < 1.0 || controlPoints == 0) return 0;
    return static_cast<unsigned>(std::floor(segments - 1.0) / static_cast<double>(controlPoints));
}

namespace {

// The classic rotation and translation curves handed to a curvature spline: the turns spread over
// the steps, the moves and the density in scene units.
std::string createClassicCurvature(SylToSy4Loader& loader, const std::string& name, double segments, bool roundUp,
                                   double advance, double move, double importScale, const CurveParam& rotX,
                                   const CurveParam& rotY, const CurveParam& rotZ, const CurveParam& trX,
                                   const CurveParam& trY, const CurveParam& dense) {
    // The scaling works in place, so it is done on copies of the caller's curves. For 10 segments
    // the turns grow by 20 * 11 / 10 = 22.
    const double k = curvatureTurnFactor(segments);
    CurveParam turnX = rotX, turnY = rotY, turnZ = rotZ;
    turnX.scale(k);
    turnY.scale(k);
    turnZ.scale(k);
    CurveParam moveX = trX, moveY = trY, moveZ = dense;
    moveX.scale(importScale);
    moveY.scale(importScale);
    moveZ.scale(importScale);
    return loader.createCurvature(name, segments, roundUp, advance, move, turnX, turnY, turnZ, moveX, moveY, moveZ);
}

// A leaf's tropism: the curve clamped into [0, 5] at the segments, then five times as strong.
void addLeafTropism(SylToSy4Loader& loader, const std::string& name, int axis, const CurveParam& curve,
                    const std::vector<double>& positions, const std::string& path) {
    if (!curve.isNotZero(1e-8)) return;
    CurveParam strength = curve;
    // The clamp has to come before the scaling, because its limit applies to the classic value: 7
    // at a segment position is held at 5 and then becomes 25.
    clampSplineRange(strength, positions, 0.0, 5.0);
    strength.scaleVertex(5.0);
    loader.insertUnder(loader.createTropism(name, 0, axis, strength), path);
}

// The node curves a leaf or horn Branch keeps flat.
CurveParam flatHalfPi() { return CurveParam(0.0, M_PI, M_PI / 2.0, M_PI / 2.0, "id"); }
CurveParam flatOneOfFour() { return CurveParam(0.0, 4.0, 1.0, 1.0, "id"); }

}  // namespace

// The unnamed parameters, the spline among them, play no part here: a leaf's path comes from its
// curves alone. The result is the Branch, not the path.
std::string SylToSy4Loader::createClassicLeaf(const ComponentParams& params, const std::string& profile,
                                              bool hasChildren, double scale, double segmentCount, double length,
                                              bool, const ClassicSpline&, const CurveParam& shape,
                                              const CurveParam& rotX, const CurveParam& rotY, const CurveParam& rotZ,
                                              const CurveParam& trX, const CurveParam& trY, const CurveParam& dense,
                                              const CurveParam&, const CurveParam&, const CurveParam&,
                                              const CurveParam& phototropism, const CurveParam& gravitropism,
                                              const CurveParam&) {
    const double segments = classicSegments(segmentCount);
    // Shared by the width and both tropisms below, so that all three are worked out at the same
    // places along the leaf.
    const std::vector<double> positions = leafSegmentPositions(dense, segments);
    const CurveParam thickness = leafThickness(shape, positions, segments);
    // Density enters a second time here, as the z move of the path, next to its use in positions.
    const std::string path =
        createClassicCurvature(*this, params.name + "_Curvature", segments, setting(IMPORT_CURVATURE_ROUND_UP),
                               20.0 * length, 0.05, scale, rotX, rotY, rotZ, trX, trY, dense);
    // Tropisms hang under the path they bend, not under the Branch; a curve without an interior
    // value adds none.
    addLeafTropism(*this, "Phototropism", 4, phototropism, positions, path);
    addLeafTropism(*this, "Gravitropism", 5, gravitropism, positions, path);
    const std::string branch = createBranch(
        params, profile, path, 1.0, false, false, false, thickness, 10.0, true, false, flatHalfPi(), false,
        CurveParam(0.0, 1.0, 0.5, 0.5, 0.5, INTERPOLATION_SMOOTH), CurveParam(-M_PI / 2.0, M_PI, 0.0, 0.0, "id"),
        CurveParam(0.0, 1.0, 0.0, 0.5, 0.2, INTERPOLATION_SMOOTH), flatOneOfFour(),
        CurveParam(0.0, 2.0 * M_PI, BRANCH_DEFAULT_SCREW, BRANCH_DEFAULT_SCREW, "id"), false, flatOneOfFour(), 0);
    // A leaf without children gets no link node.
    if (hasChildren) insertUnder(createNull(systemParams("Standard_Link")), branch);
    return branch;
}

std::string SylToSy4Loader::createClassicHorn(const ComponentParams& params, const std::string& profile,
                                              double scale, double segmentCount, double moveScale, double length,
                                              bool, bool smooth, const ClassicSpline& spine, const CurveParam& shape,
                                              const CurveParam& rotX, const CurveParam& rotY, const CurveParam& rotZ,
                                              const CurveParam& trX, const CurveParam& trY, const CurveParam& dense,
                                              const CurveParam& screw, const CurveParam& flap,
                                              const CurveParam& scaleRange, const CurveParam&, const CurveParam&,
                                              bool) {
    const double segments = classicSegments(segmentCount);
    const CurveParam screwSteps = hornScrewCurve(screw, segments);
    std::string path;
    if (!spine.controlPoints.empty()) {
        const std::string name = params.name + "_Spline";
        // The setting chooses between the spine's own control points, joined by a cubic spline and
        // subdivided to roughly the segment count, and points sampled at every segment step, which
        // are already dense enough for straight joins without subdivision.
        if (setting(IMPORT_HORN_CONTROL_PATH))
            path = createSpline(name, false, mt::Matrix(), SPLINE_CUBIC, false,
                                hornSubdivision(segments, spine.controlPoints.size()), hornControlPath(spine));
        else
            path = createSpline(name, false, mt::Matrix(), SPLINE_LINEAR, false, 0, hornSampledPath(spine, segments));
    } else {
        // Without a spine the classic horn grows from its curves, as a leaf does.
        const double move = smooth ? 0.05 * moveScale : segments * 0.05 * moveScale;
        // Where a leaf passes a fixed 0.05, the horn's move follows moveScale, and without smooth
        // the segment count too: 10 segments and a moveScale of 1 give 0.5.
        path = createClassicCurvature(*this, params.name + "_Curvature", segments, setting(IMPORT_CURVATURE_ROUND_UP),
                                      20.0 * length, move, scale, rotX, rotY, rotZ, trX, trY, dense);
    }
    // No path means no horn: the empty result goes back before a Branch is created on nothing.
    if (path.empty()) return std::string();
    // The width goes in as it is, not re-placed by density as for a leaf. flap, scaleRange and
    // screwSteps fill the places where the leaf passes fixed curves.
    return createBranch(params, profile, path, 1.0, false, false, false, shape, segments - 1.0, true, false,
                        flatHalfPi(), false, CurveParam(0.0, 1.0, 1.0, 1.0, "id"), flap,
                        CurveParam(0.0, 1.0, 0.5, 0.5, "id"), scaleRange, screwSteps, false, flatOneOfFour(), 0);
}

}  // namespace sy

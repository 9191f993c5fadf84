/*
 * Checks how a classic tree's parameters become a path, an optional Tropism and a Branch. The
 * first group of tests calls the single conversion functions with small curves, stations and
 * splines whose results are worked out by hand. The second group sends a ClassicTreeScene through
 * createClassicTree on a RecordingConverter, then reads back the recorded calls and their order.
 * Expected trunk points and tropism strengths there come from the classic tree model's own
 * routines, run on the same scene. Import settings reach the converter as a pointer, so each test
 * keeps them in a local that outlives the conversion.
 */
#include "core/scene/treeConversion.h"

#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "core/classic/classicTree.h"
#include "core/foundation/parameterSetData.h"
#include "tests/scene/curveVertices.h"
#include "tests/scene/recordingConverter.h"
#include "tests/support/near.h"

namespace {

// The pairs and version are the inputs and the rest is expected. The pairs number and pairsFlag
// are different things: the flag becomes true only when the number reaches 4.
struct ArrangementCase {
    unsigned short pairs, version;
    bool flatScrew;
    int preset;
    double flap;
    bool pairsFlag;
    const char* why;
};
// In the version 6 rows the preset is the effective pairs number plus 1, and the flap is pi for
// even numbers and pi / 2 for odd ones. The rows for versions 3 and 5 subtract pi from that flap:
// pairs 4 gives pi - pi = 0, pairs 1 gives pi / 2 - pi = -pi / 2. Versions 2, 3 and 5 expect
// preset 0, while version 1 expects the same as version 6 would give for pairs 2.
const ArrangementCase arrangementCases[] = {
    {0, 6, false, 1, M_PI, false, "alternate"},
    {7, 6, false, 1, M_PI, false, "above 5 acts as 0"},
    {1, 6, false, 2, M_PI / 2, false, "a quarter flap"},
    {2, 6, true, 3, M_PI, false, "flat screw from 2 on"},
    {3, 6, true, 4, M_PI / 2, false, ""},
    {4, 6, true, 5, M_PI, true, "in pairs from 4 on"},
    {5, 6, true, 6, M_PI / 2, true, ""},
    {4, 3, true, 0, 0.0, true, "versions 3 to 5 take pi off the flap"},
    {1, 5, false, 0, -M_PI / 2, false, ""},
    {1, 2, false, 0, 0.0, false, "version 2 has no flap"},
    {2, 1, true, 3, M_PI, false, "version 1 leaves both"},
};

TEST(TreeConversion, PairsAndVersionChooseTheArrangement) {
    for (const ArrangementCase& c : arrangementCases) {
        SCOPED_TRACE(testing::Message() << "pairs " << c.pairs << ", version " << c.version << ": " << c.why);
        const sy::TreeArrangement a = sy::treeArrangement(c.pairs, c.version);
        EXPECT_EQ(a.flatScrew, c.flatScrew);
        EXPECT_EQ(a.preset, c.preset);
        // The flap may come out of a subtraction of pi, so it is compared with a tolerance at
        // rounding level and not for equality.
        EXPECT_NEAR(a.flap, c.flap, 1e-15);
        EXPECT_EQ(a.pairs, c.pairsFlag);
    }
}

TEST(TreeConversion, TheDensityIsTheBoundedReciprocalOfDense) {
    // The positions become the vertices of the sampled curve, so the uneven spacing shows that the
    // curve is read at the nodes and not on a regular grid.
    const std::vector<double> positions{0.0, 0.3, 0.6, 1.0};
    // Dense 0 everywhere: 1 / 0.05 = 20.
    const sy::CurveParam zero = sy::treeDensityCurve(sy::CurveParam(0, 4, 0.0, 0.0, "id"), positions);
    EXPECT_TRUE(nearVertices(zero, {{0.0, 20.0}, {0.3, 20.0}, {0.6, 20.0}, {1.0, 20.0}}));
    // The range spans [0, 1] and the sampled values together, with 0.1 added at both ends: the
    // value 20 lifts the top to 20.1, while the bottom stays at 0 - 0.1.
    EXPECT_DOUBLE_EQ(zero.getMin(), -0.1);
    EXPECT_DOUBLE_EQ(zero.getMax(), 20.1);
    EXPECT_TRUE(allInterpolation(zero, sy::INTERPOLATION_SMOOTH));
    // Dense 2: 0.5, inside [0, 1], so the range is that of [0, 1].
    const sy::CurveParam two = sy::treeDensityCurve(sy::CurveParam(0, 4, 2.0, 2.0, "id"), positions);
    EXPECT_NEAR(two.evaluate(0.3), 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(two.getMin(), -0.1);
    EXPECT_DOUBLE_EQ(two.getMax(), 1.1);
    // Without positions only the ends are sampled: Dense from 1 to 4 gives 1 and 0.25.
    EXPECT_TRUE(nearVertices(sy::treeDensityCurve(sy::CurveParam(0, 4, 1.0, 4.0, "id"), {}),
                             {{0.0, 1.0}, {1.0, 0.25}}));
}

TEST(TreeConversion, OldVersionsDivideTheGrowthByTheDensity) {
    // The middle position reads a scale of (0.8 + 1.5) / 2 = 1.15, which is clamped to 1 before
    // the division. Dividing first would give 0.575 there instead of 0.5.
    const std::vector<double> positions{0.0, 0.5, 1.0};
    const sy::CurveParam density(0, 4, 2.0, 2.0, "id");
    // Scale 0.8 over density 2, and 1.5 clamped to 1 over 2.
    const sy::CurveParam low = sy::treeGrowthCurve(sy::CurveParam(0, 2, 0.8, 1.5, "id"), density, positions, 3);
    EXPECT_TRUE(nearVertices(low, {{0.0, 0.4}, {0.5, 0.5}, {1.0, 0.5}}));
    EXPECT_TRUE(allInterpolation(low, sy::INTERPOLATION_LINEAR));
    EXPECT_DOUBLE_EQ(low.getMax(), 1.0);
    // Without positions the table is empty: the middle of [0, 1].
    EXPECT_TRUE(nearVertices(sy::treeGrowthCurve(sy::CurveParam(0, 2, 0.8, 0.8, "id"), density, {}, 3),
                             {{0.0, 0.5}, {1.0, 0.5}}));
}

TEST(TreeConversion, NewVersionsClampTheGrowthInstead) {
    const sy::CurveParam density(0, 4, 2.0, 2.0, "id");
    // The density of 2 is passed but must have no effect from here on: dividing by it would halve
    // each of these values. The scale 1.5 at the start is cut to 1, the middle reads exactly 1,
    // and 0.5 is left as it is.
    const sy::CurveParam high =
        sy::treeGrowthCurve(sy::CurveParam(0, 2, 1.5, 0.5, "id"), density, {0.0, 0.5, 1.0}, 6);
    EXPECT_TRUE(nearVertices(high, {{0.0, 1.0}, {0.5, 1.0}, {1.0, 0.5}}));
    // A growth curve already within [0, 1] keeps its own vertices. Version 4 is used here and
    // version 3 in the division test, so the two pin the change between them.
    const sy::CurveParam inside(0, 1, 0.2, 0.6, "id");
    EXPECT_TRUE(nearVertices(sy::treeGrowthCurve(inside, density, {0.0, 1.0}, 4), curveVertices(inside)));
}

// Stations at the positions, frames one unit apart along z.
struct Trunk {
    // The two lists run in parallel: entry k of both has the same position, and the tropism walk
    // takes them together.
    sy::TreeStations stations;
    sy::FrameList frames;
};
// Builds a straight trunk from the given positions, which may repeat. The distance between
// neighbouring frames is 1 however far apart the positions are, so in the slope formula only the
// position step varies.
Trunk trunkAt(const std::vector<double>& positions) {
    Trunk out;
    for (std::size_t k = 0; k < positions.size(); ++k) {
        mt::Matrix frame;
        frame.m[14] = static_cast<double>(k);
        // The flag alternates, and the tests below expect slopes at stations with either value: 8
        // at index 2, where it is true, and 4 at index 3, where it is false. The walk therefore
        // may not skip stations by it.
        out.stations.emplace_back(positions[k], k % 2 == 0);
        out.frames.emplace_back(positions[k], frame);
    }
    return out;
}

// Both curves are constant, so the light and gravity read at a station do not depend on where the
// curve is sampled. That leaves the step and the previous value as the only sources of change.
const sy::CurveParam photoOne(0, 1, 1.0, 1.0, "id");
const sy::CurveParam noGravity(0, 1, 0.0, 0.0, "id");

TEST(TreeConversion, TheTropismFollowsTheSlopeOfTheTrunkSteps) {
    // From k = 2: y = 2 d (a - b) / step - previous with d = 1, a = 1, b = 0, step 0.25:
    // 8, then 8 - 8 = 0, then 8.
    const Trunk trunk = trunkAt({0.0, 0.25, 0.5, 0.75, 1.0});
    const sy::CurveParam curve = sy::treeTropismCurve(photoOne, noGravity, trunk.stations, trunk.frames, 1.0);
    EXPECT_TRUE(nearVertices(curve, {{0.0, 0.0}, {0.25, 0.0}, {0.5, 8.0}, {0.75, 0.0}, {1.0, 8.0}}));
    EXPECT_TRUE(allInterpolation(curve, sy::INTERPOLATION_LINEAR));
    // Gravity as strong as the light cancels it.
    EXPECT_TRUE(nearVertices(sy::treeTropismCurve(photoOne, photoOne, trunk.stations, trunk.frames, 1.0),
                             {{0.0, 0.0}, {0.25, 0.0}, {0.5, 0.0}, {0.75, 0.0}, {1.0, 0.0}}));
}

TEST(TreeConversion, TheTropismWalkEndsAfterTheFirstStationBeyondIniScale) {
    // The last station is what tells the two walks apart. With an IniScale of 1 it has the value
    // 8; here the walk has stopped at 0.75, so the end vertex stays 0.
    const Trunk trunk = trunkAt({0.0, 0.25, 0.5, 0.75, 1.0});
    // 0.75 is the first beyond 0.5; u = t / 0.5 still reads the constant curve.
    EXPECT_TRUE(nearVertices(sy::treeTropismCurve(photoOne, noGravity, trunk.stations, trunk.frames, 0.5),
                             {{0.0, 0.0}, {0.25, 0.0}, {0.5, 8.0}, {0.75, 0.0}, {1.0, 0.0}}));
}

TEST(TreeConversion, StationsOnOnePositionAddNoSlope) {
    // The second 0.5 would divide by a step of 0; it is passed over, and 1.0 takes its slope
    // from the step 0.5 and the trunk step before it.
    const Trunk trunk = trunkAt({0.0, 0.5, 0.5, 1.0});
    const sy::CurveParam curve = sy::treeTropismCurve(photoOne, noGravity, trunk.stations, trunk.frames, 1.0);
    EXPECT_TRUE(nearVertices(curve, {{0.0, 0.0}, {0.5, 0.0}, {1.0, 4.0}}));
}

TEST(TreeConversion, AnIniScaleOfZeroGivesTheFlatTropism) {
    const Trunk trunk = trunkAt({0.0, 0.25, 0.5, 1.0});
    // None of these can divide a position sensibly. NaN needs its own care, since it compares
    // false with everything and would slip past a test such as iniScale <= 0. The result has only
    // the two end vertices, without one for each station.
    for (double iniScale : {0.0, -1.0, std::nan("")}) {
        SCOPED_TRACE(iniScale);
        EXPECT_TRUE(nearVertices(sy::treeTropismCurve(photoOne, noGravity, trunk.stations, trunk.frames, iniScale),
                                 {{0.0, 0.0}, {1.0, 0.0}}));
    }
}

// Spreads the points evenly over the parameters 0 to 1: three points land on 0, 0.5 and 1. No
// points give a spline without control points, which the conversion treats as no spine.
sy::ClassicSpline splineOf(const std::vector<mt::Point>& points) {
    sy::ClassicSpline spline;
    // A single point is placed at 0 explicitly, because k / (size - 1) would be 0 / 0, and a NaN
    // key breaks the ordering of a sorted container.
    for (std::size_t k = 0; k < points.size(); ++k)
        spline.controlPoints[points.size() > 1 ? double(k) / double(points.size() - 1) : 0.0] = points[k];
    return spline;
}

TEST(TreeConversion, ControlPointPathsTakeTheTreesLengthOverTheSpinesHull) {
    const sy::ClassicSpline trunk = splineOf({{1, 2, 0}, {1, 2, 10}});
    // Hull 5 for length 10: f = 2; times the import scale 0.5; version 5 turns x and y round.
    const std::vector<mt::Point> old =
        sy::treePathFromControlPoints(trunk, splineOf({{0, 0, 0}, {0, 0, 5}}), 10.0, 5, 0.5);
    ASSERT_EQ(old.size(), 2u);
    EXPECT_TRUE(nearPoint(old[0], {-1, -2, 0}, 1e-12));
    EXPECT_TRUE(nearPoint(old[1], {-1, -2, 10}, 1e-12));
    // The same input in version 6 keeps the signs of x and y. The factor is 10 / 5 * 0.5 = 1 in
    // both calls, so the turn is the only difference.
    const std::vector<mt::Point> current =
        sy::treePathFromControlPoints(trunk, splineOf({{0, 0, 0}, {0, 0, 5}}), 10.0, 6, 0.5);
    EXPECT_TRUE(nearPoint(current[1], {1, 2, 10}, 1e-12));
}

TEST(TreeConversion, AHullWithoutLengthLeavesThePathUnscaled) {
    const sy::ClassicSpline trunk = splineOf({{1, 2, 0}, {1, 2, 10}});
    // In all three cases the factor has to fall back to 1. Taken literally, the divisions would be
    // 10 / 0, 10 / 10 and 0 / 0, and the first and last would put infinities or NaN into the path.
    struct Case { sy::ClassicSpline spine; double length; const char* why; };
    const Case cases[] = {
        {splineOf({{0, 0, 3}}), 10.0, "one control point: hull 0"},
        {sy::ClassicSpline(), 10.0, "no spine: the length over itself"},
        {sy::ClassicSpline(), 0.0, "no spine and no length: 0 / 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::vector<mt::Point> path = sy::treePathFromControlPoints(trunk, c.spine, c.length, 6, 1.0);
        ASSERT_EQ(path.size(), 2u);
        EXPECT_TRUE(nearPoint(path[1], {1, 2, 10}, 1e-12));
    }
}

TEST(TreeConversion, FramePathsTakeTheFrameOrigins) {
    sy::FrameList frames(2);
    // Elements 12 to 14 of the matrix hold the origin. The import scale 2 doubles it to (2, 4, 6),
    // and version 4 also negates x and y but leaves z alone.
    frames[1].second.m[12] = 1.0;
    frames[1].second.m[13] = 2.0;
    frames[1].second.m[14] = 3.0;
    const std::vector<mt::Point> old = sy::treePathFromFrames(frames, 4, 2.0);
    ASSERT_EQ(old.size(), 2u);
    EXPECT_TRUE(nearPoint(old[1], {-2, -4, 6}, 1e-12));
    EXPECT_TRUE(nearPoint(sy::treePathFromFrames(frames, 6, 2.0)[1], {2, 4, 6}, 1e-12));
}

}  // namespace

namespace {

// A hand-written classic tree: four nodes evenly along a straight trunk of length 10.
struct ClassicTreeScene {
    sy::ComponentParams params = sy::systemParams("tree");
    double segments = 8.0, length = 10.0, iniScale = 1.0, branchNum = 3.0, kruschtlKnots = 0.0;
    sy::CurveParam shapeKnots{0.0, 1.0, 1.0, 0.2, "id"};
    sy::CurveParam deviate{0.0, 1.0, 0.0, 0.0, "id"};
    sy::CurveParam kruschtl{0.0, 1.0, 0.0, 0.0, "id"};
    sy::CurveParam branchiness{0.0, 1.0, 1.0, 1.0, "id"};
    sy::CurveParam screw{0.0, 2.0 * M_PI, 2.4, 2.4, "id"};
    sy::CurveParam angle{0.0, M_PI, 1.0, 0.5, "id"};
    sy::CurveParam dense{0.0, 4.0, 1.0, 1.0, "id"};
    sy::CurveParam scale{0.0, 1.0, 1.0, 0.5, "id"};
    sy::CurveParam geomScale{0.0, 4.0, 1.0, 1.0, "id"};
    // Neither tropism curve has an interior vertex, so the default scene makes no Tropism. Tests
    // that need one replace one of the two curves.
    sy::CurveParam phototropism{0.0, 1.0, 0.5, 0.5, "id"};
    sy::CurveParam gravitropism{0.0, 1.0, 0.5, 0.5, "id"};
    std::uint16_t pairs = 0, version = 6;
    sy::ClassicSpline spine;

    // Passes the scene to the converter in the argument order of createClassicTree and returns its
    // answer: the name of the Branch, or an empty string when there is no path to build it on.
    std::string convert(sy::SylToSy4Loader& converter, const std::string& profile = "leafShape") const {
        return converter.createClassicTree(params, profile, 100.0, segments, length, iniScale, false, branchNum,
                                           shapeKnots, deviate, kruschtlKnots, kruschtl, branchiness, screw, angle,
                                           dense, scale, geomScale, pairs, phototropism, gravitropism, version, spine,
                                           sy::CurveParam(), false);
    }
    // The classic trunk, from the tree model's own routines.
    sy::FrameList frames(sy::ClassicSpline* trunkOut = nullptr, sy::TreeStations* stationsOut = nullptr) const {
        // The order of the three calls matters. The node positions feed createTreeSpline, which
        // fills the stations and the trunk length, and evaluateTreeSpline needs both. The scale is
        // 1 throughout, so a test has to apply the import scale to the frames itself.
        const std::vector<double> positions = sy::ClassicTree::getNodeParameters(branchiness, branchNum, version, 1.0);
        sy::TreeStations stations;
        double trunkLength = 0.0;
        const sy::ClassicSpline trunk =
            sy::ClassicTree::createTreeSpline(positions, segments, length, version, kruschtlKnots, kruschtl, deviate,
                                              spine, screw, stations, trunkLength, 1.0);
        if (trunkOut) *trunkOut = trunk;
        if (stationsOut) *stationsOut = stations;
        return sy::ClassicTree::evaluateTreeSpline(length, iniScale, version, trunk, stations, trunkLength, spine,
                                                   1.0);
    }
};

// The scale multiplies the path points. The flag selects the path's source: the trunk's control
// points when true, the evaluated frames when false.
sy::ParameterSetData treeSettings(double scale, bool controlPath) {
    sy::ParameterSetData settings;
    settings.setFloat(sy::IMPORT_SCALE, scale);
    settings.setBool(sy::IMPORT_TREE_CONTROL_PATH, controlPath);
    return settings;
}

TEST(TreeConverter, ATreeBecomesAPathAlongItsTrunkAndABranch) {
    ClassicTreeScene tree;
    tree.pairs = 4;
    RecordingConverter converter;
    const sy::ParameterSetData settings = treeSettings(2.0, false);
    // The converter holds only the address, so a temporary set would be gone before convert reads
    // it.
    converter.settings = &settings;
    EXPECT_EQ(tree.convert(converter), "tree");
    // Flat tropism curves (no interior vertex) make no Tropism.
    EXPECT_EQ(converter.lines(), (std::vector<std::string>{"createSpline(tree_Path)", "createBranch(tree)"}));
    const ConverterCall& path = converter.calls[0];
    EXPECT_EQ(path.ints, (std::vector<int>{sy::SPLINE_LINEAR, 0}));
    const sy::FrameList frames = tree.frames();
    ASSERT_EQ(path.points.size(), frames.size());
    ASSERT_GT(frames.size(), 4u);
    for (std::size_t k = 0; k < frames.size(); ++k)
        EXPECT_TRUE(nearPoint(path.points[k], mt::origin(frames[k].second) * 2.0, 1e-12)) << k;

    const BranchRequest branch(converter.branch());
    // The profile comes first and the path second, and the path is named by the spline made just
    // before. This is why the spline has to be created ahead of the Branch.
    EXPECT_EQ(branch.call.names, (std::vector<std::string>{"leafShape", "tree_Path"}));
    EXPECT_DOUBLE_EQ(branch.length(), 1.0);     // IniScale
    EXPECT_DOUBLE_EQ(branch.nodeCount(), 3.0);  // Branch_Num
    EXPECT_EQ(branch.call.flags, (std::vector<bool>{true, false, true, true, true, true, true}));
    // Pairs 4 in version 6 gives preset 5 and a flap of pi, as in the arrangement table. The
    // scene's own screw of 2.4 must not come through, since the flat screw replaces it.
    EXPECT_EQ(branch.preset(), 5);
    EXPECT_TRUE(nearVertices(branch.flap(), {{0.0, M_PI}, {1.0, M_PI}}));
    EXPECT_DOUBLE_EQ(branch.flap().getMin(), -M_PI);
    EXPECT_TRUE(nearVertices(branch.screw(), {{0.0, M_PI}, {1.0, M_PI}}));  // flat from Pairs 2 on
    EXPECT_TRUE(nearVertices(branch.distribution(), curveVertices(tree.branchiness)));
    // Thickness 1 to 0.2 lies in [0, 1]: kept; the density 1 / 1 everywhere.
    EXPECT_TRUE(nearVertices(branch.thickness(), curveVertices(tree.shapeKnots)));
    EXPECT_NEAR(branch.density().evaluate(0.4), 1.0, 1e-12);
    // Version 6 clamps the growth rather than dividing it.
    EXPECT_TRUE(nearVertices(branch.growth(), curveVertices(tree.scale)));
    // GeomScale 1 inside [0, 1]: kept.
    EXPECT_TRUE(nearVertices(branch.nodeScale(), curveVertices(tree.geomScale)));
}

// The node scale keeps the classic range of 0 to 4, the Branch's own: the classic default
// (an empty GeomScale, the constant 2) stays 2, and only what leaves that range is bounded.
TEST(TreeConverter, TheNodeScaleKeepsTheClassicRange) {
    struct Case {
        sy::CurveParam geomScale;
        double at0, at1;
    };
    // The second row would fail if the scale were bounded to [0, 1] like the growth. In the third
    // the curve's own range reaches 8, so 6 is cut to 4 while 0.5 passes unchanged.
    const Case cases[] = {
        {sy::CurveParam(0.0, 4.0, std::map<double, double>{}, false, "id"), 2.0, 2.0},
        {sy::CurveParam(0.0, 4.0, 3.5, 1.5, "id"), 3.5, 1.5},
        {sy::CurveParam(0.0, 8.0, 6.0, 0.5, "id"), 4.0, 0.5},
    };
    for (const Case& c : cases) {
        ClassicTreeScene tree;
        tree.geomScale = c.geomScale;
        RecordingConverter converter;
        const sy::ParameterSetData settings = treeSettings(1.0, false);
        converter.settings = &settings;
        tree.convert(converter);
        const BranchRequest branch(converter.branch());
        EXPECT_NEAR(branch.nodeScale().evaluate(0.0), c.at0, 1e-9) << c.at0;
        EXPECT_NEAR(branch.nodeScale().evaluate(1.0), c.at1, 1e-9) << c.at0;
    }
}

TEST(TreeConverter, OldTreesPathThroughTheTrunksControlPointsTurnsXAndY) {
    ClassicTreeScene tree;
    tree.version = 5;
    tree.params.primitiveType = "Tube";
    RecordingConverter converter;
    const sy::ParameterSetData settings = treeSettings(0.5, true);
    converter.settings = &settings;
    tree.convert(converter);
    const ConverterCall& path = *converter.find("createSpline");
    // A path through control points is cubic, whereas one through the frames is linear, as the
    // densely sampled frames already follow the curve.
    EXPECT_EQ(path.ints[0], sy::SPLINE_CUBIC);
    sy::ClassicSpline trunk;
    tree.frames(&trunk);
    ASSERT_EQ(path.points.size(), trunk.controlPoints.size());
    std::size_t k = 0;
    for (const auto& control : trunk.controlPoints) {
        // No spine: f = Length / Length = 1; times the scale 0.5.
        const mt::Point& p = control.second;
        EXPECT_TRUE(nearPoint(path.points[k++], {-0.5 * p.x, -0.5 * p.y, 0.5 * p.z}, 1e-12));
    }
    const BranchRequest branch(converter.branch());
    EXPECT_TRUE(branch.thicknessUsesContext());  // a Tube
    EXPECT_EQ(branch.preset(), 0);               // version 5
    EXPECT_TRUE(nearVertices(branch.flap(), {{0.0, 0.0}, {1.0, 0.0}}));
    // The type name is compared with regard to case, so "tube" does not count as a Tube. The
    // converter is reused and keeps its earlier calls, hence the index 1 for the second Branch.
    tree.params.primitiveType = "tube";
    tree.convert(converter);
    EXPECT_FALSE(BranchRequest(*converter.find("createBranch", 1)).thicknessUsesContext());
}

TEST(TreeConverter, ABendingTreeGetsATropismUnderItsPath) {
    ClassicTreeScene tree;
    // This curve has an interior vertex, which is what brings the Tropism about.
    tree.phototropism = sy::CurveParam(0.0, 1.0, 0.0, 0.8, 0.0, sy::INTERPOLATION_LINEAR);
    RecordingConverter converter;
    EXPECT_EQ(tree.convert(converter), "tree");  // outside a load: frames at scale 1
    EXPECT_EQ(converter.lines(), (std::vector<std::string>{"createSpline(tree_Path)", "createTropism(tree_Tropism)",
                                                           "insertUnder(tree_Tropism)", "createBranch(tree)"}));
    const ConverterCall& tropism = converter.calls[1];
    EXPECT_EQ(tropism.ints, (std::vector<int>{0, 4}));
    EXPECT_EQ(converter.calls[2].names, (std::vector<std::string>{"tree_Tropism", "tree_Path"}));
    // Without settings the conversion works at scale 1, the same scale at which the scene
    // evaluates its frames. The expected strength can therefore be computed from those frames
    // directly.
    sy::TreeStations stations;
    const sy::FrameList frames = tree.frames(nullptr, &stations);
    const sy::CurveParam expected =
        sy::treeTropismCurve(tree.phototropism, tree.gravitropism, stations, frames, tree.iniScale);
    EXPECT_TRUE(nearVertices(tropism.curves[0], curveVertices(expected)));
    // Makes sure that the comparison above was not between two curves that are zero throughout.
    EXPECT_TRUE(tropism.curves[0].isNotZero(1e-8));
}

TEST(TreeConverter, DegenerateScalesGiveFiniteCurvesAndPoints) {
    struct Case { double iniScale, importScale; bool controlPath; bool onePointSpine; const char* why; };
    const Case cases[] = {
        {0.0, 1.0, false, false, "IniScale 0 divides the positions"},
        {1.0, 0.0, false, false, "an import scale of 0 divided the trunk steps"},
        {1.0, 1.0, true, true, "a one-point spine has no hull length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ClassicTreeScene tree;
        tree.iniScale = c.iniScale;
        tree.phototropism = sy::CurveParam(0.0, 1.0, 0.0, 0.8, 0.0, sy::INTERPOLATION_LINEAR);
        // The single point gives the spine a hull of length 0, by which the tree's length would be
        // divided on the control point path.
        if (c.onePointSpine) tree.spine.controlPoints[0.0] = mt::Point{0.0, 0.0, 3.0};
        RecordingConverter converter;
        const sy::ParameterSetData settings = treeSettings(c.importScale, c.controlPath);
        converter.settings = &settings;
        tree.convert(converter);
        for (const mt::Point& p : converter.find("createSpline")->points)
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        // A Tropism is expected in every case, even with an IniScale of 0, where the strength
        // itself is flat: the shape of the scene's curve decides whether one is made, not the
        // computed strength.
        const sy::CurveParam& strength = converter.find("createTropism")->curves[0];
        for (unsigned k = 0; k < strength.getCvCount(); ++k) ASSERT_TRUE(std::isfinite(strength.getCv(k)->y));
    }
}

TEST(TreeConverter, WithoutAPathTheTropismGoesToTheTopAndNoBranchIsMade) {
    ClassicTreeScene tree;
    // Here gravity has the interior vertex and the light does not, so one such curve of either
    // kind is enough for a Tropism.
    tree.gravitropism = sy::CurveParam(0.0, 1.0, 0.0, 0.8, 0.0, sy::INTERPOLATION_LINEAR);
    RecordingConverter converter;
    // Makes the recorder answer the request for the path with an empty name. The Tropism is still
    // inserted, with that empty name as its parent, and the conversion returns an empty name too.
    converter.answers["tree_Path"] = "";
    EXPECT_EQ(tree.convert(converter), "");
    EXPECT_EQ(converter.find("insertUnder")->names, (std::vector<std::string>{"tree_Tropism", ""}));
}

}  // namespace

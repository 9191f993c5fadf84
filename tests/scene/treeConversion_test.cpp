#include "core/scene/treeConversion.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/scene/curveVertices.h"
#include "tests/support/near.h"

namespace {

struct ArrangementCase {
    unsigned short pairs, version;
    bool flatScrew;
    int preset;
    double flap;
    bool pairsFlag;
    const char* why;
};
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
        EXPECT_NEAR(a.flap, c.flap, 1e-15);
        EXPECT_EQ(a.pairs, c.pairsFlag);
    }
}

TEST(TreeConversion, TheDensityIsTheBoundedReciprocalOfDense) {
    const std::vector<double> positions{0.0, 0.3, 0.6, 1.0};
    // Dense 0 everywhere: 1 / 0.05 = 20.
    const sy::CurveParam zero = sy::treeDensityCurve(sy::CurveParam(0, 4, 0.0, 0.0, "id"), positions);
    EXPECT_TRUE(nearVertices(zero, {{0.0, 20.0}, {0.3, 20.0}, {0.6, 20.0}, {1.0, 20.0}}));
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
    const sy::CurveParam high =
        sy::treeGrowthCurve(sy::CurveParam(0, 2, 1.5, 0.5, "id"), density, {0.0, 0.5, 1.0}, 6);
    EXPECT_TRUE(nearVertices(high, {{0.0, 1.0}, {0.5, 1.0}, {1.0, 0.5}}));
    const sy::CurveParam inside(0, 1, 0.2, 0.6, "id");
    EXPECT_TRUE(nearVertices(sy::treeGrowthCurve(inside, density, {0.0, 1.0}, 4), curveVertices(inside)));
}

// Stations at the positions, frames one unit apart along z.
struct Trunk {
    sy::TreeStations stations;
    sy::FrameList frames;
};
Trunk trunkAt(const std::vector<double>& positions) {
    Trunk out;
    for (std::size_t k = 0; k < positions.size(); ++k) {
        mt::Matrix frame;
        frame.m[14] = static_cast<double>(k);
        out.stations.emplace_back(positions[k], k % 2 == 0);
        out.frames.emplace_back(positions[k], frame);
    }
    return out;
}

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
    for (double iniScale : {0.0, -1.0, std::nan("")}) {
        SCOPED_TRACE(iniScale);
        EXPECT_TRUE(nearVertices(sy::treeTropismCurve(photoOne, noGravity, trunk.stations, trunk.frames, iniScale),
                                 {{0.0, 0.0}, {1.0, 0.0}}));
    }
}

sy::ClassicSpline splineOf(const std::vector<mt::Point>& points) {
    sy::ClassicSpline spline;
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
    const std::vector<mt::Point> current =
        sy::treePathFromControlPoints(trunk, splineOf({{0, 0, 0}, {0, 0, 5}}), 10.0, 6, 0.5);
    EXPECT_TRUE(nearPoint(current[1], {1, 2, 10}, 1e-12));
}

TEST(TreeConversion, AHullWithoutLengthLeavesThePathUnscaled) {
    const sy::ClassicSpline trunk = splineOf({{1, 2, 0}, {1, 2, 10}});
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
    frames[1].second.m[12] = 1.0;
    frames[1].second.m[13] = 2.0;
    frames[1].second.m[14] = 3.0;
    const std::vector<mt::Point> old = sy::treePathFromFrames(frames, 4, 2.0);
    ASSERT_EQ(old.size(), 2u);
    EXPECT_TRUE(nearPoint(old[1], {-2, -4, 6}, 1e-12));
    EXPECT_TRUE(nearPoint(sy::treePathFromFrames(frames, 6, 2.0)[1], {2, 4, 6}, 1e-12));
}

}  // namespace

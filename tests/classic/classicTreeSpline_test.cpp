/*
 * Checks how a trunk is built and then walked. createTreeSpline turns node positions, sample
 * counts and the offset, bend and spin curves into a spline, and also fills the stations and the
 * length; evaluateTreeSpline takes those three results and returns one frame per station.
 * TrunkArgs carries the arguments the two calls share, so a test changes a few fields, calls
 * create() and passes what it got to frames(). Straight, shaped, bent and offset trunks are
 * covered, then zero length, missing nodes, huge counts and overflowing shapes.
 */
#include "core/classic/classicTreeSpline.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/classic/classicTree.h"
#include "core/foundation/curveParam.h"
#include "tests/support/classicModel.h"
#include "tests/support/near.h"

namespace {

// A curve with the same value at its start, middle and end, so the expected results do not depend
// on where it is read.
sy::CurveParam threeVertices(double value) {
    return sy::CurveParam(0.0, 1.0, value, value, value, sy::INTERPOLATION_SMOOTH);
}

// The defaults' node positions (density (0, 0.2, 0.1), count 10) and their 19 stations: the 7
// extra stations fall 1 into the first interval, 1 into the second, 1 into the fifth, 1 into the
// ninth and the remaining 3 into the last, by the running shares of the intervals.
const std::vector<double> defaultNodes = {0.0,    0.2384, 0.3371, 0.4129, 0.4767, 0.5347,
                                          0.5955, 0.6606, 0.7313, 0.8092, 0.8970, 1.0};
// 12 nodes and 7 extra stations make 19. The last entry is false although a node lies at 1.0: the
// end of the trunk is not flagged as a node.
const std::vector<std::pair<double, bool>> defaultStations = {
    {0.0, true},     {0.1192, false}, {0.2384, true},  {0.2878, false}, {0.3371, true},
    {0.4129, true},  {0.4767, true},  {0.5057, false}, {0.5347, true},  {0.5955, true},
    {0.6606, true},  {0.7313, true},  {0.7703, false}, {0.8092, true},  {0.8970, true},
    {0.9228, false}, {0.9485, false}, {0.9743, false}, {1.0, false}};

struct TrunkArgs {
    std::vector<double> nodes = defaultNodes;
    double sampleTotal = 19, straightLength = 1, samplesPerNode = 2, divisor = 1;
    unsigned short mode = 6;
    sy::CurveParam offset = threeVertices(0), bend = threeVertices(0), spin = flatCurve(3.8832221);
    sy::ClassicSpline shape;

    // Overwrites stations and length. Both belong to the trunk returned by the same call and must
    // go into frames() together with it.
    sy::ClassicSpline create(sy::TreeStations& stations, double& length) const {
        return sy::ClassicTree::createTreeSpline(nodes, sampleTotal, straightLength, mode, samplesPerNode, offset,
                                                 bend, shape, spin, stations, length, divisor);
    }
    // Reads straightLength, mode, shape and divisor from the same fields as create(), so they must
    // not be changed between the two calls.
    sy::FrameList frames(const sy::ClassicSpline& trunk, const sy::TreeStations& stations, double length) const {
        return sy::ClassicTree::evaluateTreeSpline(straightLength, 1.0, mode, trunk, stations, length, shape, divisor);
    }
};

}  // namespace

TEST(ClassicTreeSpline, DefaultTrunkIsStraightWithFramesAtTheStations) {
    const TrunkArgs args;
    const std::vector<double> nodes =
        sy::ClassicTree::getNodeParameters(sy::CurveParam(0, 1, 0, 0.2, 0.1, sy::INTERPOLATION_SMOOTH), 10, 6, 1);
    ASSERT_EQ(nodes.size(), 12u);
    sy::TreeStations stations;
    // Starts at a value that no trunk here can have, so the check of the length proves that it was
    // written.
    double length = -1;
    const sy::ClassicSpline trunk = sy::ClassicTree::createTreeSpline(nodes, 19, 1, 6, 2, args.offset, args.bend,
                                                                      args.shape, args.spin, stations, length, 1);
    EXPECT_EQ(length, 1.0);
    ASSERT_EQ(stations.size(), defaultStations.size());
    for (std::size_t k = 0; k < stations.size(); ++k) {
        EXPECT_NEAR(stations[k].first, defaultStations[k].first, 1e-4) << k;
        EXPECT_EQ(stations[k].second, defaultStations[k].second) << k;
    }
    // 12 nodes and 22 samples between them (2 per interval), keyed evenly as nothing bends.
    ASSERT_EQ(trunk.controlPoints.size(), 34u);
    std::size_t i = 0;
    for (const auto& point : trunk.controlPoints) {
        // 34 points leave 33 equal steps, from key 0 to key 1.
        EXPECT_NEAR(point.first, i / 33.0, 1e-12);
        EXPECT_EQ(point.second.x, 0.0);
        EXPECT_EQ(point.second.y, 0.0);
        ++i;
    }

    // Mode 6 steps by the station spacing (20 x 0.05 = 1 per unit without a shape).
    const sy::FrameList frames = args.frames(trunk, stations, length);
    ASSERT_EQ(frames.size(), stations.size());
    for (std::size_t k = 0; k < frames.size(); ++k) {
        SCOPED_TRACE(k);
        // The positions are handed through unchanged, so exact equality is right here, while the
        // matrices come from summed steps and need a tolerance.
        EXPECT_EQ(frames[k].first, stations[k].first);
        EXPECT_TRUE(nearMatrix(frames[k].second, mt::translation({0, 0, stations[k].first}), 1e-6));
    }
}

TEST(ClassicTreeSpline, StepsScaleByModeAndShape) {
    struct Case {
        const char* name;
        unsigned short mode;
        double divisor;
        bool withShape;
        double tipHeight;
    };
    const Case cases[] = {
        {"modes up to 3 scale the steps", 2, 0.5, false, 0.5},
        {"modes above 3 do not", 4, 0.5, false, 1.0},
        // 0.05 x step factor 1 x hull length 2.
        {"a shape steps by the step factor", 6, 1, true, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrunkArgs args;
        args.nodes = {0.0, 0.5, 1.0};
        args.sampleTotal = 5;
        args.mode = c.mode;
        args.divisor = c.divisor;
        if (c.withShape) args.shape.controlPoints = {{0.0, {0, 0, 0}}, {0.5, {0, 0, 1}}, {1.0, {0, 0, 2}}};
        sy::TreeStations stations;
        double length = 0;
        const sy::ClassicSpline trunk = args.create(stations, length);
        const sy::FrameList frames = args.frames(trunk, stations, length);
        ASSERT_FALSE(frames.empty());
        // The station stays 1.0 in every case; only the height of the frame is scaled. Position
        // and height therefore must not be taken for the same number.
        EXPECT_EQ(frames.back().first, 1.0);
        // With divisor 0.5 a trunk of length 1 ends at 1 x 0.5 = 0.5 in mode 2 and at 1 in mode 4.
        // The shaped trunk is 2 long, but its tip frame stands at 0.05 x 1 x 2 = 0.1.
        EXPECT_TRUE(nearMatrix(frames.back().second, mt::translation({0, 0, c.tipHeight}), 1e-6));
    }
}

TEST(ClassicTreeSpline, FramesFollowASlantedTrunkWithoutRoll) {
    TrunkArgs args;
    args.nodes = {0.0, 0.5, 1.0};
    args.sampleTotal = 6;
    args.shape.controlPoints = {{0.0, {0, 0, 0}}, {1.0, {0, 3, 3}}};
    sy::TreeStations stations;
    double length = 0;
    const sy::ClassicSpline trunk = args.create(stations, length);
    const sy::FrameList frames = args.frames(trunk, stations, length);
    ASSERT_EQ(frames.size(), 6u);
    // The shape runs along (0, 3, 3), whose unit vector is (0, h, h) with h = sqrt(0.5).
    const double h = std::sqrt(0.5);
    // Begins at 1, so the axes of the first frame are left unchecked.
    for (std::size_t k = 1; k < frames.size(); ++k) {
        SCOPED_TRACE(k);
        // z along the trunk, x the model's +x (which lies in the frame's xy plane), y completing them.
        EXPECT_TRUE(nearVector(mt::axis(frames[k].second, 2), {0, h, h}, 1e-6));
        EXPECT_TRUE(nearVector(mt::axis(frames[k].second, 0), {1, 0, 0}, 1e-6));
        // y is z cross x: (0, h, h) x (1, 0, 0) = (0, h, -h), which makes the frame right-handed.
        EXPECT_TRUE(nearVector(mt::axis(frames[k].second, 1), {0, h, -h}, 1e-6));
    }
}

TEST(ClassicTreeSpline, BendAndOffset) {
    // Bend 1 stands for 60 degrees. The middle node turns the second half, so its end lies at y =
    // 0.5 x 0.866 = 0.433 and z = 0.5 + 0.5 x 0.5 = 0.75, with the sign of y set by the mode.
    const double s60 = std::sin(M_PI / 3), c60 = std::cos(M_PI / 3);
    struct Case {
        const char* name;
        unsigned short mode;
        double bend, offset, samplesPerNode;
        std::vector<mt::Point> points;
    };
    const Case cases[] = {
        // A node turns what follows it by 60 degrees about its local x axis; modes from 6 the other way.
        {"bend in mode 6", 6, 1, 0, 0, {{0, 0, 0}, {0, 0, 0.5}, {0, 0.5 * s60, 0.5 + 0.5 * c60}}},
        {"bend in mode 5", 5, 1, 0, 0, {{0, 0, 0}, {0, 0, 0.5}, {0, -0.5 * s60, 0.5 + 0.5 * c60}}},
        // Samples between nodes move along the local y axis (spin 0: sin 0, cos 1); nodes stay.
        {"offset", 6, 0, 0.1, 1, {{0, 0, 0}, {0, 0.1, 0.25}, {0, 0, 0.5}, {0, 0.1, 0.75}, {0, 0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrunkArgs args;
        args.nodes = {0.0, 0.5, 1.0};
        args.sampleTotal = 3;
        args.mode = c.mode;
        // 0 leaves the nodes as the only control points, and 1 puts one sample into each of the
        // two intervals, which makes five.
        args.samplesPerNode = c.samplesPerNode;
        args.bend = threeVertices(c.bend);
        args.offset = threeVertices(c.offset);
        // Without spin the local axes stay put from node to node, so the expected points need no
        // rotation about z.
        args.spin = flatCurve(0.0);
        sy::TreeStations stations;
        double length = 0;
        const sy::ClassicSpline trunk = args.create(stations, length);
        ASSERT_EQ(trunk.controlPoints.size(), c.points.size());
        double chord = 0;
        std::size_t i = 0;
        for (const auto& point : trunk.controlPoints) {
            // Sums the expected polyline, not the computed one. The bent cases give 0.5 + 0.5 = 1;
            // the offset case gives 4 x sqrt(0.1^2 + 0.25^2) = 1.077, longer than the straight
            // length.
            if (i > 0) chord += mt::length(c.points[i] - c.points[i - 1]);
            EXPECT_TRUE(nearPoint(point.second, c.points[i], 1e-6)) << i;
            ++i;
        }
        // Bent trunks measure their stations and keys along the bent points.
        EXPECT_NEAR(length, chord, 1e-6);
        EXPECT_NEAR(trunk.controlPoints.rbegin()->first, 1.0, 1e-12);
        ASSERT_EQ(stations.size(), 3u);
        EXPECT_EQ(stations.back(), (std::pair<double, bool>{1.0, false}));
    }
}

TEST(ClassicTreeSpline, ABentTrunkWithoutLengthKeepsItsInsertionPositions) {
    TrunkArgs args;
    // With no length there is nothing to measure along: dividing by the total chord would be 0 /
    // 0. The stations must then stay where the insertion put them, and the keys must stay finite.
    args.straightLength = 0;
    args.bend = threeVertices(1);
    sy::TreeStations stations;
    double length = -1;
    const sy::ClassicSpline trunk = args.create(stations, length);
    EXPECT_EQ(length, 0.0);
    ASSERT_EQ(stations.size(), defaultStations.size());
    for (std::size_t k = 0; k < stations.size(); ++k) EXPECT_NEAR(stations[k].first, defaultStations[k].first, 1e-4);
    for (const auto& point : trunk.controlPoints) EXPECT_TRUE(std::isfinite(point.first));
    const sy::FrameList frames = args.frames(trunk, stations, length);
    ASSERT_EQ(frames.size(), stations.size());
    // Steps of length zero move nothing, so each frame is left at the default matrix.
    for (const auto& frame : frames) EXPECT_EQ(frame.second, mt::Matrix());
}

TEST(ClassicTreeSpline, NoNodesNoTrunk) {
    TrunkArgs args;
    args.nodes.clear();
    args.straightLength = 2.5;
    // Filled beforehand to show that stale stations are removed even when no trunk is made.
    sy::TreeStations stations = {{0.5, true}};
    double length = 0;
    const sy::ClassicSpline trunk = args.create(stations, length);
    EXPECT_TRUE(trunk.controlPoints.empty());
    EXPECT_TRUE(stations.empty());
    // The straight length is still reported without nodes, so a caller cannot tell an empty trunk
    // by its length.
    EXPECT_EQ(length, 2.5);
    EXPECT_TRUE(args.frames(trunk, stations, length).empty());
}

TEST(ClassicTreeSpline, HostileSampleCountsAreCapped) {
    TrunkArgs args;
    args.nodes = {0.0, 1.0};
    args.sampleTotal = 1e300;
    // A count that is not a number acts as no samples between the nodes, which leaves the 2
    // control points.
    args.samplesPerNode = std::nan("");
    sy::TreeStations stations;
    double length = 0;
    const sy::ClassicSpline trunk = args.create(stations, length);
    EXPECT_EQ(trunk.controlPoints.size(), 2u);
    EXPECT_EQ(stations.size(), static_cast<std::size_t>(sy::CLASSIC_TREE_MAX_SAMPLES));
    args.mode = 4;
    args.divisor = 0.0;
    args.sampleTotal = 10;
    // Reuses the filled list; the exact size below also shows that create() replaces the old
    // stations. Here 10 is divided by 0.
    args.create(stations, length);
    // The two nodes come on top of the cap in this case, while the huge total above was held to
    // the cap with its nodes included.
    EXPECT_EQ(stations.size(), static_cast<std::size_t>(sy::CLASSIC_TREE_MAX_SAMPLES) + 2);
}

TEST(ClassicTreeSpline, AShapeBeyondTheDoubleRangeStillKeysItsTrunkByNumbers) {
    TrunkArgs args;
    // The step from 1e308 to -1e308 is 2e308, beyond the largest double of about 1.8e308, so the
    // hull length becomes infinite.
    args.shape.controlPoints = {{0.0, {0, 0, 0}}, {0.5, {0, 0, 1e308}}, {1.0, {0, 0, -1e308}}};
    for (bool bent : {false, true}) {
        SCOPED_TRACE(bent);
        args.bend = threeVertices(bent ? 0.5 : 0.0);
        sy::TreeStations stations;
        double length = 0;
        const sy::ClassicSpline trunk = args.create(stations, length);
        ASSERT_FALSE(trunk.controlPoints.empty());
        // Infinity over infinity is not a number, and such a key compares false with every other,
        // so it could not be ordered among the control points. Infinite values are not ruled out
        // here.
        for (const auto& point : trunk.controlPoints) EXPECT_FALSE(std::isnan(point.first));
        EXPECT_EQ(args.frames(trunk, stations, length).size(), stations.size());
    }
}

/*
 * Checks how a ball, given by an element count, a radius and a band of polar angles, becomes a
 * phyllotaxis along a path. The table from element position to polar angle is tested alone first.
 * The later tests run the whole conversion on a converter that records its create calls, then read
 * the recorded numbers, flags and curves. The path is made first and its name handed to the
 * phyllotaxis: an arc for a band with height, a straight cross section for a single ring, a
 * sampled profile for lifted elements. An empty path name makes the result empty.
 */
#include "core/scene/phiballConversion.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/scene/curveVertices.h"
#include "tests/scene/recordingConverter.h"
#include "tests/support/near.h"

namespace {

// Five elements from 0 to pi have the cosines 1, 0.5, 0, -0.5 and -1, a constant step of 0.5 in
// height; their arc cosines are the expected angles.
TEST(PhiballConversion, ElementsStepEvenlyInHeightBetweenTheBandsAngles) {
    const std::map<double, double> five = sy::phiballPolarTable(5.0, 0.0, M_PI);
    const std::map<double, double> expected{
        {0.0, 0.0}, {0.25, M_PI / 3.0}, {0.5, M_PI / 2.0}, {0.75, 2.0 * M_PI / 3.0}, {1.0, M_PI}};
    ASSERT_EQ(five.size(), expected.size());
    // Looking up a double key with at works here because 0.25, 0.5 and 0.75 are exact in binary.
    for (const auto& e : expected) EXPECT_NEAR(five.at(e.first), e.second, 1e-12) << e.first;
    // The count is not rounded: 3.5 places i = 0 to 3 at i / 2.5, the last clamped to 1.
    std::vector<double> keys;
    for (const auto& e : sy::phiballPolarTable(3.5, 0.0, M_PI)) keys.push_back(e.first);
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_NEAR(keys[1], 0.4, 1e-15);
    EXPECT_NEAR(keys[2], 0.8, 1e-15);
    EXPECT_EQ(keys[3], 1.0);
    // A single element sits at the end (0 times 1 / 0 is no position).
    const std::map<double, double> one = sy::phiballPolarTable(1.0, 0.3, 1.2);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one.at(1.0), 1.2, 1e-12);
    EXPECT_TRUE(sy::phiballPolarTable(0.0, 0.0, 1.0).empty());
}

TEST(PhiballConversion, EveryPolarAngleIsANumber) {
    // Angles at and around the poles, where a rounded cosine can leave [-1, 1].
    const double angles[] = {0.0, 1e-9, M_PI - 1e-9, M_PI, -M_PI, 2.0 * M_PI, 1e-300};
    // An arc cosine of anything outside [-1, 1] is NaN, so a rounding error at a pole would show
    // here. Pairs such as 0 and 0, or 0 and 2 pi, also cover bands with no height.
    for (double a0 : angles)
        for (double a1 : angles)
            for (double count : {2.0, 3.0, 7.5, 101.0})
                for (const auto& e : sy::phiballPolarTable(count, a0, a1))
                    ASSERT_TRUE(std::isfinite(e.second)) << a0 << " " << a1 << " " << count << " at " << e.first;
}

// With one map entry per element, a count of 1e15 would exhaust memory, so the table size needs a
// limit.
TEST(PhiballConversion, AHostileCountIsBounded) {
    EXPECT_LE(sy::phiballPolarTable(1e15, 0.0, M_PI).size(), 100000u);
}

// Holds the inputs the tests share, so that a test varies just the fan and the lift. The arguments
// 0.5 and 2.0 multiply to a ball radius of 1.0, and 5.0 is the element count. The recorder keeps
// its calls, so each conversion needs a fresh Ball.
struct Ball {
    RecordingConverter converter;
    const sy::CurveParam divergence{0.0, 7.0, 2.4, 2.4, "id"};
    const sy::CurveParam scale{0.0, 2.0, 1.0, 0.5, "id"};
    std::string convert(const sy::CurveParam& fan, const sy::CurveParam& trans = sy::CurveParam()) {
        return converter.createClassicPhiball(sy::systemParams("ball"), 0.5, 5.0, 2.0, 0.3, divergence, fan, scale,
                                              trans);
    }
};

TEST(PhiballConversion, ABandAcrossTheEquatorLiesOnAnArcOfTheBallsRadius) {
    Ball ball;
    EXPECT_EQ(ball.convert(sy::CurveParam(0.0, M_PI, 0.0, M_PI, "id")), "ball");
    EXPECT_EQ(ball.converter.lines(), (std::vector<std::string>{"createArc(ball_Arc)", "createPhyllotaxis(ball)"}));
    const ConverterCall& arc = ball.converter.calls[0];
    EXPECT_DOUBLE_EQ(arc.numbers[0], 1.0);  // r times the import scale
    EXPECT_DOUBLE_EQ(arc.numbers[1], M_PI / 2.0);
    EXPECT_DOUBLE_EQ(arc.numbers[2], -M_PI / 2.0);
    EXPECT_DOUBLE_EQ(arc.numbers[3], 0.0);
    const ConverterCall& phyllotaxis = ball.converter.calls[1];
    EXPECT_EQ(phyllotaxis.names, std::vector<std::string>{"ball_Arc"});
    EXPECT_DOUBLE_EQ(phyllotaxis.numbers[0], 5.0);   // 1500
    EXPECT_DOUBLE_EQ(phyllotaxis.numbers[1], 0.3);   // 1505
    // The third flag goes with the path: true for an arc or a cross section, false for a sampled
    // profile.
    EXPECT_EQ(phyllotaxis.flags, (std::vector<bool>{false, false, true}));  // 1105, 1504, 1507
    EXPECT_TRUE(nearVertices(phyllotaxis.curves[0], curveVertices(ball.divergence)));  // 1506
    EXPECT_TRUE(nearVertices(phyllotaxis.curves[1], curveVertices(ball.scale)));       // 1503
    EXPECT_TRUE(nearVertices(phyllotaxis.curves[2], {{0.0, 0.0},
                                                     {0.25, M_PI / 3.0},
                                                     {0.5, M_PI / 2.0},
                                                     {0.75, 2.0 * M_PI / 3.0},
                                                     {1.0, M_PI}},
                             1e-12));  // 1508
    EXPECT_DOUBLE_EQ(phyllotaxis.curves[2].getMax(), M_PI);
}

TEST(PhiballConversion, ABandAboveTheEquatorWidensTheArcAndMovesItUp) {
    // From pi/6 to pi/3, in either order: R = r s / sin(pi/3), offset R sin(pi/3 - pi/2).
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        Ball ball;
        ball.convert(reversed ? sy::CurveParam(0, M_PI, M_PI / 3.0, M_PI / 6.0, "id")
                              : sy::CurveParam(0, M_PI, M_PI / 6.0, M_PI / 3.0, "id"));
        const ConverterCall& arc = *ball.converter.find("createArc");
        // R is about 1.155, so the ring at pi/3 still has the ball's radius, R sin(pi/3) = 1. The
        // arc's angles are measured from the equator: pi/2 - pi/6 = pi/3 and pi/2 - pi/3 = pi/6,
        // the same for either order of the band.
        const double radius = 1.0 / std::sin(M_PI / 3.0);
        EXPECT_NEAR(arc.numbers[0], radius, 1e-12);
        EXPECT_NEAR(arc.numbers[1], M_PI / 3.0, 1e-12);
        EXPECT_NEAR(arc.numbers[2], M_PI / 6.0, 1e-12);
        EXPECT_NEAR(arc.numbers[3], -radius / 2.0, 1e-12);
    }
}

// With both fan ends at pi/2 an arc would start and end at the same angle and have no length, so
// the path is a line from the ring's radius to the axis.
TEST(PhiballConversion, ASingleRingLiesOnACrossSection) {
    Ball ball;
    ball.convert(sy::CurveParam(0, M_PI, M_PI / 2.0, M_PI / 2.0, "id"));
    const ConverterCall& section = *ball.converter.find("createSpline");
    EXPECT_EQ(section.name, "ball_CS");
    EXPECT_EQ(section.ints, (std::vector<int>{sy::SPLINE_LINEAR, 0}));
    ASSERT_EQ(section.points.size(), 2u);
    EXPECT_TRUE(nearPoint(section.points[0], {1.0, 0.0, 0.0}, 0.0));
    EXPECT_TRUE(nearPoint(section.points[1], {0.0, 0.0, 0.0}, 0.0));
    EXPECT_TRUE(ball.converter.find("createPhyllotaxis")->flags[2]);
}

TEST(PhiballConversion, LiftedElementsGiveAProfileSampledFromTheClassicBall) {
    Ball ball;
    const sy::CurveParam lift(0.0, 1.0, 0.0, 0.4, 0.0, sy::INTERPOLATION_LINEAR);
    EXPECT_EQ(ball.convert(sy::CurveParam(0.0, M_PI, 0.0, M_PI, "id"), lift), "ball");
    const ConverterCall& profile = *ball.converter.find("createSpline");
    EXPECT_EQ(profile.name, "ball_Spline");
    ASSERT_EQ(profile.points.size(), 5u);  // one point per element
    for (const mt::Point& p : profile.points) {
        EXPECT_GE(p.x, 0.0);  // a distance from the axis
        EXPECT_EQ(p.y, 0.0);
    }
    const ConverterCall& phyllotaxis = *ball.converter.find("createPhyllotaxis");
    EXPECT_FALSE(phyllotaxis.flags[2]);
    // This tests that the values are finite, not what they are, so a change that shifts the
    // sampled positions would still pass.
    for (unsigned k = 0; k < phyllotaxis.curves[2].getCvCount(); ++k)
        EXPECT_TRUE(std::isfinite(phyllotaxis.curves[2].getCv(k)->y));
}

TEST(PhiballConversion, WithoutAPathThereIsNoPhyllotaxis) {
    Ball ball;
    // Makes the recorder answer the arc's creation with an empty name, which the conversion must
    // pass on as its own result.
    ball.converter.answers["ball_Arc"] = "";
    EXPECT_EQ(ball.convert(sy::CurveParam(0.0, M_PI, 0.0, M_PI, "id")), "");
}

}  // namespace

#include "core/classic/frameTropisms.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/foundation/curveParam.h"
#include "tests/support/near.h"

namespace {

const double EPS = 1e-5;

sy::CurveParam constant(double value) { return sy::CurveParam(-10.0, 10.0, value, value, "id"); }

// n frames at unit steps from the origin along the model's direction `along` (z of each frame).
sy::FrameList path(int n, const mt::Matrix& rotation) {
    sy::FrameList frames;
    for (int i = 0; i < n; ++i) {
        mt::Matrix m = rotation;
        mt::setOrigin(m, mt::toPoint(mt::axis(rotation, 2) * static_cast<double>(i)));
        frames.push_back({n > 1 ? static_cast<double>(i) / (n - 1) : 0.0, m});
    }
    return frames;
}

const mt::Matrix horizontal = mt::rotationY(mt::PI / 2);  // z along +x

// The unit vector at the given angle from the vertical, in the xz plane toward +x.
mt::Vector fromVertical(double degrees) {
    const double a = degrees * mt::PI / 180.0;
    return {std::sin(a), 0, std::cos(a)};
}

}  // namespace

TEST(ClassicTropisms, FlatCurvesOnlyPassTheFramesThroughSinglePrecision) {
    const sy::FrameList before = path(5, mt::rotationX(0.3) * mt::rotationZ(0.2));
    sy::FrameList frames = before;
    EXPECT_TRUE(sy::applyClassicTropisms(constant(0), constant(0), frames, mt::Matrix(), 1.0, 1.0));
    ASSERT_EQ(frames.size(), before.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].first, before[i].first);
        EXPECT_TRUE(nearMatrix(frames[i].second, before[i].second, EPS)) << i;
    }
    sy::FrameList empty;
    EXPECT_TRUE(sy::applyClassicTropisms(constant(1), constant(0), empty, mt::Matrix(), 1.0, 1.0));
}

TEST(ClassicTropisms, AVerticalTrunkGrowingUpDoesNotTurn) {
    const sy::FrameList before = path(4, mt::Matrix());
    sy::FrameList frames = before;
    sy::applyClassicTropisms(constant(1), constant(0), frames, mt::Matrix(), 1.0, 1.0);
    for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_TRUE(nearMatrix(frames[i].second, before[i].second, EPS)) << i;
    // A horizontal path that the world matrix stands upright is vertical in the world as well.
    sy::FrameList upright = path(4, horizontal);
    const sy::FrameList uprightBefore = upright;
    sy::applyClassicTropisms(constant(1), constant(0), upright, mt::rotationY(-mt::PI / 2), 1.0, 1.0);
    for (std::size_t i = 0; i < upright.size(); ++i)
        EXPECT_TRUE(nearMatrix(upright[i].second, uprightBefore[i].second, EPS)) << i;
}

TEST(ClassicTropisms, AHorizontalPathBendsUpByHalvingAngles) {
    // Frame 0 sits at the origin (a zero step) and stays; frame 1's step is 1 and its direction
    // (1, 0, 0) + (0, 0, 1) is 45 degrees from the vertical; each later frame starts from its
    // predecessor's direction d and turns to d + (0, 0, 1), halving the angle from the vertical.
    sy::FrameList frames = path(4, horizontal);
    sy::applyClassicTropisms(constant(1), constant(0), frames, mt::Matrix(), 1.0, 1.0);
    EXPECT_TRUE(nearVector(mt::axis(frames[0].second, 2), {1, 0, 0}, EPS));
    EXPECT_TRUE(nearVector(mt::axis(frames[1].second, 2), fromVertical(45), EPS));
    EXPECT_TRUE(nearVector(mt::axis(frames[2].second, 2), fromVertical(22.5), EPS));
    EXPECT_TRUE(nearVector(mt::axis(frames[3].second, 2), fromVertical(11.25), EPS));
    // Every step keeps its length and follows the bent direction of the frame before it.
    EXPECT_TRUE(nearPoint(mt::origin(frames[1].second), {1, 0, 0}, EPS));
    EXPECT_TRUE(nearPoint(mt::origin(frames[2].second), mt::Point{1, 0, 0} + fromVertical(45), EPS));
    EXPECT_TRUE(nearPoint(mt::origin(frames[3].second), mt::Point{1, 0, 0} + fromVertical(45) + fromVertical(22.5), EPS));
}

TEST(ClassicTropisms, CurveValuesAreClampedToTheUnitRange) {
    sy::FrameList atOne = path(4, horizontal), aboveOne = atOne, negative = atOne;
    const sy::FrameList before = atOne;
    sy::applyClassicTropisms(constant(1), constant(0), atOne, mt::Matrix(), 1.0, 1.0);
    sy::applyClassicTropisms(constant(3), constant(0), aboveOne, mt::Matrix(), 1.0, 1.0);
    sy::applyClassicTropisms(constant(-2), constant(-5), negative, mt::Matrix(), 1.0, 1.0);
    for (std::size_t i = 0; i < atOne.size(); ++i) {
        EXPECT_EQ(aboveOne[i].second, atOne[i].second) << i;
        EXPECT_TRUE(nearMatrix(negative[i].second, before[i].second, EPS)) << i;
    }
}

TEST(ClassicTropisms, TheDownCurveBendsTowardMinusZ) {
    sy::FrameList frames = path(3, horizontal);
    sy::applyClassicTropisms(constant(0), constant(1), frames, mt::Matrix(), 1.0, 1.0);
    EXPECT_TRUE(nearVector(mt::axis(frames[1].second, 2), fromVertical(135), EPS));
}

TEST(DoubleTropisms, ShortListsStay) {
    for (int n : {0, 1, 2}) {
        sy::FrameList frames = path(n, horizontal);
        const sy::FrameList before = frames;
        EXPECT_TRUE(sy::applyTropisms(constant(1), constant(0), frames, mt::Matrix(), 1.0)) << n;
        ASSERT_EQ(frames.size(), before.size());
        for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i].second, before[i].second);
    }
}

TEST(DoubleTropisms, EachStepTurnsAboutItsPivot) {
    // Pivot 1 (step length 1 before it) turns the rest by 45 degrees up; pivot 2, now 45 degrees
    // from the vertical, turns toward the bisector of its direction and Z: 22.5 degrees.
    sy::FrameList frames = path(4, horizontal);
    sy::applyTropisms(constant(1), constant(0), frames, mt::Matrix(), 1.0);
    EXPECT_TRUE(nearMatrix(frames[0].second, path(4, horizontal)[0].second, 1e-12));
    EXPECT_TRUE(nearMatrix(frames[1].second, path(4, horizontal)[1].second, 1e-12));
    EXPECT_TRUE(nearVector(mt::axis(frames[2].second, 2), fromVertical(45), 1e-9));
    EXPECT_TRUE(nearPoint(mt::origin(frames[2].second), mt::Point{1, 0, 0} + fromVertical(45), 1e-9));
    EXPECT_TRUE(nearVector(mt::axis(frames[3].second, 2), fromVertical(22.5), 1e-9));
    EXPECT_TRUE(nearPoint(mt::origin(frames[3].second), mt::Point{1, 0, 0} + fromVertical(45) + fromVertical(22.5), 1e-9));
}

/*
 * Checks bringing a curve's values into a range by sampling it at a list of positions.
 * clampSplineRange works on the curve in place: it returns true when it rebuilt the curve as a
 * linear one through the clamped samples, and false when it left the curve alone. Tests that need
 * the same curve more than once therefore pass copies of it.
 */
#include "core/scene/curveClamp.h"

#include <gtest/gtest.h>

#include "core/foundation/curveParam.h"
#include "tests/scene/curveVertices.h"

namespace {

TEST(CurveClamp, ACurveInsideTheRangeIsLeftAsItWas) {
    sy::CurveParam curve(0.0, 1.0, 0.2, 0.8, "id");
    curve.setExpression("x*0.5+0.1");
    const CurveVertices before = curveVertices(curve);
    EXPECT_FALSE(sy::clampSplineRange(curve, {0.0, 0.5, 1.0}, 0.0, 1.0));
    EXPECT_TRUE(nearVertices(curve, before));
    EXPECT_EQ(curve.getExpression(), sy::CurveParam(0, 1, 0, 0, "x*0.5+0.1").getExpression());
    EXPECT_DOUBLE_EQ(curve.getMax(), 1.0);
}

TEST(CurveClamp, ACurveOutsideBecomesLinearThroughItsClampedSamples) {
    // 1.2 at 0 and 0.5 at 1: the start is clamped to 1.0, the middle sample 0.85 stays.
    sy::CurveParam curve(0.0, 2.0, 1.2, 0.5, "id");
    EXPECT_TRUE(sy::clampSplineRange(curve, {0.0, 0.5, 1.0}, 0.0, 1.0));
    EXPECT_TRUE(nearVertices(curve, {{0.0, 1.0}, {0.5, 0.85}, {1.0, 0.5}}));
    // The rebuilt curve's bounds are the range [0, 1] widened by 0.1 at both ends.
    EXPECT_DOUBLE_EQ(curve.getMin(), -0.1);
    EXPECT_DOUBLE_EQ(curve.getMax(), 1.1);
    EXPECT_EQ(curve.getExpression(), sy::CurveParam().getExpression());
    EXPECT_TRUE(allInterpolation(curve, sy::INTERPOLATION_LINEAR));
    EXPECT_NEAR(curve.evaluate(0.25), 0.925, 1e-12);
}

TEST(CurveClamp, TheExpressionCountsInTheSamples) {
    // The vertices stay in [0, 1]; the expression doubles them past 1.
    sy::CurveParam curve(0.0, 1.0, 0.25, 0.75, "x*2");
    EXPECT_TRUE(sy::clampSplineRange(curve, {0.0, 1.0}, 0.0, 1.0));
    // 0.25 doubles to 0.5 and 0.75 to 1.5, which is cut to 1.0. The doubling is now part of the
    // vertices, so the expression must go back to the default or it would be applied twice.
    EXPECT_TRUE(nearVertices(curve, {{0.0, 0.5}, {1.0, 1.0}}));
    EXPECT_EQ(curve.getExpression(), sy::CurveParam().getExpression());
}

TEST(CurveClamp, OnlyTheInnerPositionsAreSampledBesideTheEnds) {
    // A peak of 3 at 0.5 between ends of 0.5.
    const sy::CurveParam peak(0.0, 4.0, 0.5, 3.0, 0.5, sy::INTERPOLATION_LINEAR);
    sy::CurveParam twoPositions = peak;
    EXPECT_FALSE(sy::clampSplineRange(twoPositions, {0.0, 0.5}, 0.0, 1.0));  // 0.5 is the last entry
    sy::CurveParam empty = peak;
    EXPECT_FALSE(sy::clampSplineRange(empty, {}, 0.0, 1.0));
    sy::CurveParam three = peak;
    EXPECT_TRUE(sy::clampSplineRange(three, {0.0, 0.5, 1.0}, 0.0, 1.0));
    EXPECT_TRUE(nearVertices(three, {{0.0, 0.5}, {0.5, 1.0}, {1.0, 0.5}}));
}

}  // namespace

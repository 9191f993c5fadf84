/*
 * Checks two conversions for hydras: turning a curve into the running sum over the arms, and
 * turning the placement of a wreath. rebuildHydraCurve returns a new curve and leaves its argument
 * alone, so the tests can compare the two. The numbers of arms used include fractions, zero,
 * negatives, NaN and a huge value, because the count divides and also sets how many vertices are
 * made.
 */
#include "core/scene/hydraConversion.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/scene/curveVertices.h"
#include "tests/support/near.h"

namespace {

TEST(HydraConversion, TheTwistOfFourArmsBecomesTheirRunningSum) {
    // Raw 0.0 at 0 and 0.3 at 1 with an interior 0.5: inc = 0.3 / 4 = 0.075, sums 0, 0.075,
    // 0.225, 0.45.
    sy::CurveParam twist(0.0, 1.0, 0.0, 0.5, 0.3, sy::INTERPOLATION_LINEAR);
    twist.setExpression("x*2");
    const sy::CurveParam rebuilt = sy::rebuildHydraCurve(twist, 4.0);
    // Arm i stands at i / 3 and adds i times 0.075, so the steps are 0.075, 0.15 and 0.225. The
    // expression x*2 is carried over but takes no part in the sums.
    EXPECT_TRUE(nearVertices(rebuilt, {{0.0, 0.0}, {1.0 / 3.0, 0.075}, {2.0 / 3.0, 0.225}, {1.0, 0.45}}));
    EXPECT_DOUBLE_EQ(rebuilt.getMin(), -0.2);
    EXPECT_DOUBLE_EQ(rebuilt.getMax(), 0.65);
    EXPECT_TRUE(allInterpolation(rebuilt, sy::INTERPOLATION_SMOOTH));
    EXPECT_EQ(rebuilt.getExpression(), twist.getExpression());
}

TEST(HydraConversion, AFractionalCountSumsOverTheWholeArms) {
    // e = 2.5, n = 2: inc = (1 - 0) / 2.5 = 0.4; sums 0 at 0 and 0.4 at 1.
    const sy::CurveParam spin(0.0, 1.0, 0.0, 0.7, 1.0, sy::INTERPOLATION_LINEAR);
    EXPECT_TRUE(nearVertices(sy::rebuildHydraCurve(spin, 2.5), {{0.0, 0.0}, {1.0, 0.4}}));
}

TEST(HydraConversion, ACurveWithoutInteriorValueIsCopied) {
    const sy::CurveParam ramp(0.0, 2.0, 0.1, 1.7, "x*3");
    const sy::CurveParam rebuilt = sy::rebuildHydraCurve(ramp, 6.0);
    EXPECT_TRUE(nearVertices(rebuilt, curveVertices(ramp)));
    EXPECT_DOUBLE_EQ(rebuilt.getMax(), 2.0);
    EXPECT_EQ(rebuilt.getExpression(), ramp.getExpression());
}

TEST(HydraConversion, ASingleArmSitsAtTheEndNotAtZeroOverZero) {
    // With one arm (counts of 1 and below) the position i / (n - 1) would be 0 / 0.
    const sy::CurveParam twist(0.0, 1.0, 0.25, 0.5, 0.3, sy::INTERPOLATION_LINEAR);
    for (double count : {1.0, 0.0, -3.0, std::nan("")}) {
        SCOPED_TRACE(count);
        const sy::CurveParam rebuilt = sy::rebuildHydraCurve(twist, count);
        // The single arm keeps the start value 0.25 over the whole length.
        EXPECT_TRUE(nearVertices(rebuilt, {{0.0, 0.25}, {1.0, 0.25}}));
        // The lower bound lies 0.2 below zero, not 0.2 below the value; the upper one is 0.25 +
        // 0.2.
        EXPECT_DOUBLE_EQ(rebuilt.getMin(), -0.2);
        EXPECT_DOUBLE_EQ(rebuilt.getMax(), 0.45);
    }
}

TEST(HydraConversion, AHostileCountIsSummedOnlyUpToTheHydrasArmCap) {
    const sy::CurveParam twist(0.0, 1.0, 0.0, 0.5, 0.0, sy::INTERPOLATION_LINEAR);
    // Without a cap this count would ask for more vertices than memory can hold.
    const sy::CurveParam rebuilt = sy::rebuildHydraCurve(twist, 1e300);
    EXPECT_LE(rebuilt.getCvCount(), 100000u);
    EXPECT_TRUE(std::isfinite(rebuilt.evaluateCurve(0.5)));
}

TEST(HydraConversion, TheWreathTurnsItsOwnFrameAQuarterTurnAboutY) {
    mt::Matrix placement;
    placement.m[12] = 1.0;
    placement.m[13] = 2.0;
    placement.m[14] = 3.0;
    const mt::Matrix turned = sy::wreathPlacement(placement);
    EXPECT_EQ(turned.m[0], std::cos(M_PI / 2.0));  // computed, not rounded to 0
    EXPECT_DOUBLE_EQ(turned.m[2], -1.0);
    EXPECT_DOUBLE_EQ(turned.m[8], 1.0);
    // Its x axis points along -z before the placement moves it.
    EXPECT_TRUE(nearPoint(mt::Point{1.0, 0.0, 0.0} * turned, mt::Point{1.0, 2.0, 2.0}, 1e-12));
}

}  // namespace

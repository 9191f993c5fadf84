// Legacy values into curves, expressions, position tables, matrices and counts.

#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/scene/legacyConversion.h"
#include "tests/support/capturingHandler.h"
#include "tests/support/near.h"

namespace {

// One legacy range and what it must become: lower and upper are the expected bounds, start and end
// the expected curve values at positions 0 and 1. The cos rows show that these bounds can differ
// from the ones inside range.
struct RangeCase {
    const char* why;
    sy::RangeData range;
    double lower, upper, start, end;
    const char* expression;
};

// With both end values 0, cos is cos(0) = 1 everywhere, so the range becomes a flat curve of value
// 1 with the expression id and bounds -1 and 2, whatever bounds came in. With ends 0 and 1 that
// rule does not apply and the range keeps its own bounds.
TEST(RangeConvert, EndValuesRangeAndExpression) {
    const RangeCase cases[] = {
        {"default range", {0, 0, "id", 0, 1}, 0, 1, 0, 0, "id"},
        {"cos over zeros is the constant 1", {0, 0, "cos", -3.14159, 3.14159}, -1, 2, 1, 1, "id"},
        {"cos(x) alike, bounds not read", {0, 0, "cos(x)", 5, 9}, -1, 2, 1, 1, "id"},
        {"cos over a line stays cos", {0, 1, "cos", -1, 1}, -1, 1, 0, 1, "cos"},
        {"phi reaches the parser unchanged", {1, 1, "phi", -10, 10}, -10, 10, 1, 1, "phi"},
        {"legacy words rewritten", {0, 1, "sin(iter()*0.5)", 0, 1}, 0, 1, 0, 1, "sin(i*0.5)"},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.why);
        const sy::CurveParam curve = sy::rangeConvert(c.range);
        EXPECT_EQ(curve.getMin(), c.lower);
        EXPECT_EQ(curve.getMax(), c.upper);
        // evaluateCurve reads the curve before the expression acts on it: cos over 0 to 1 expects
        // 0 and 1 here, not cos(0) and cos(1).
        EXPECT_EQ(curve.evaluateCurve(0.0), c.start);
        EXPECT_EQ(curve.evaluateCurve(1.0), c.end);
        EXPECT_DOUBLE_EQ(curve.evaluateCurve(0.5), (c.start + c.end) / 2);
        // The expected text goes through a CurveParam as well, so both sides of the comparison
        // have the form getExpression returns.
        sy::CurveParam expected(0, 1, 0, 1, c.expression);
        EXPECT_EQ(curve.getExpression(), expected.getExpression());
    }
}

TEST(RangeConvert, LiteralCurveKeepsTheTextAndHasNoCosRule) {
    const sy::CurveParam curve = sy::literalRangeCurve({0, 0, "cos", -2, 2});
    EXPECT_EQ(curve.getMin(), -2);
    EXPECT_EQ(curve.getMax(), 2);
    EXPECT_EQ(curve.evaluateCurve(0.0), 0.0);
    EXPECT_EQ(curve.getExpression(), sy::CurveParam(0, 1, 0, 1, "cos").getExpression());
}

TEST(ExpressionConvert, Table) {
    // In frame() the token dropped after the legacy word is the empty pair of parentheses, which
    // leaves f; in frame*2 it is the star, which leaves f2.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"frame()", "f"},
        {"sin(iter()*0.5)", "sin(i*0.5)"},
        {"rec()+1", "0+1"},
        {"chdrn()/ftime()", "n/a"},
        {"pow(frame(),2)", "pow(f,2)"},
        {"frame * 2", "f"},       // the walk stops at the first blank
        {"frame*2", "f2"},        // the token after a legacy word goes, whatever it is
        {"(x", "(x)"},            // the join closes an open group
        {"x)", "x)"},
        {"", ""},
        {"max(x,1)-cos(u)", "max(x,1)-cos(u)"},
        {"((frame()))", "((f))"},  // groups are rewritten inside
        {"frames", "frames"},      // whole words only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(sy::expressionConvert(c.in), c.out);
    }
}

// The 400 outer pairs stay and just the empty pair after iter goes. A rewrite that walked each
// inner group twice would need about 2^400 steps and never finish.
TEST(ExpressionConvert, DeepNestingEnds) {
    std::string text(400, '(');
    text += "iter()";
    text += std::string(400, ')');
    std::string expected(400, '(');
    expected += "i";
    expected += std::string(400, ')');
    EXPECT_EQ(sy::expressionConvert(text), expected);
}

TEST(SplineConvert, CollapseAndFirstValueKept) {
    using Table = std::map<double, double>;
    EXPECT_EQ(sy::splineConvert({}, true), Table());
    EXPECT_EQ(sy::splineConvert({{0.2, 0.5, 0}, {0.8, 0.5, 0}}, true), (Table{{0, 0.5}, {1, 0.5}}));
    EXPECT_EQ(sy::splineConvert({{0.2, 0.5, 0}, {0.8, 0.5, 0}}, false), (Table{{0.2, 0.5}, {0.8, 0.5}}));
    // The first value at a position wins. As 1 and 2 differ, the points do not count as constant,
    // so no entry at 1 is added even with the flag set.
    EXPECT_EQ(sy::splineConvert({{0, 1, 0}, {0, 2, 0}}, true), (Table{{0, 1}}));
    EXPECT_EQ(sy::splineConvert({{0, 1, 0}, {0, 2, 0}}, false), (Table{{0, 1}}));
    EXPECT_EQ(sy::splineConvert({{0.3, 7, 0}}, true), (Table{{0, 7}, {1, 7}}));
    // Values 5e-9 apart count as equal and the first is written at both ends; the exact map
    // comparison would reject 1 + 5e-9 at position 1.
    EXPECT_EQ(sy::splineConvert({{0, 1, 0}, {1, 1 + 5e-9, 0}}, true), (Table{{0, 1}, {1, 1}}));
}

TEST(ProfileCurve, EmptyIsTheMiddleAndFactorScalesValues) {
    const sy::CurveParam empty = sy::profileCurve({}, true, 4.0);
    EXPECT_EQ(empty.getMax(), 4.0);
    EXPECT_EQ(empty.evaluateCurve(0.3), 2.0);
    const sy::CurveParam scaled = sy::profileCurve({{0, 0, 0}, {1, 0.5, 0}}, true, 2 * mt::PI, 3.2360678);
    EXPECT_DOUBLE_EQ(scaled.evaluateCurve(1.0), 0.5 * 3.2360678);
    EXPECT_EQ(scaled.evaluateCurve(0.0), 0.0);
}

TEST(GetTransformation, ScaleThenTurnThenMove) {
    // The translation is multiplied by the factor, not by the scale.
    const mt::Matrix m = sy::getTransformation({10, 20, 30}, {0, 0, 0}, {2, 3, 4}, 0.5);
    EXPECT_TRUE(nearMatrix(m, mt::Matrix(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 5, 10, 15, 1), 0.0));
    EXPECT_EQ(sy::getTransformation({0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 100), mt::Matrix());
    // A quarter turn about z by these matrices takes x to -y: element [0][1] is -sin.
    const mt::Matrix rz = sy::getTransformation({0, 0, 0}, {0, 0, mt::HALF_PI}, {1, 1, 1}, 1);
    // Points are row vectors, so x picks out row 0, (cos, -sin, 0). The tolerance is needed
    // because the cosine of the rounded quarter turn is about 6e-17, not 0.
    EXPECT_TRUE(nearPoint(mt::Point{1, 0, 0} * rz, {0, -1, 0}, 1e-15));
    // About x: y to -z; about y: x to +z... by [0][2] = -sin, x goes to -z.
    const mt::Matrix rx = sy::getTransformation({0, 0, 0}, {mt::HALF_PI, 0, 0}, {1, 1, 1}, 1);
    EXPECT_TRUE(nearPoint(mt::Point{0, 1, 0} * rx, {0, 0, -1}, 1e-15));
    const mt::Matrix ry = sy::getTransformation({0, 0, 0}, {0, mt::HALF_PI, 0}, {1, 1, 1}, 1);
    EXPECT_TRUE(nearPoint(mt::Point{1, 0, 0} * ry, {0, 0, -1}, 1e-15));
    // x first, then y: (0,1,0) about x to (0,0,-1), about y to (-1,0,0)... by [2][0] = sin, z goes to x.
    const mt::Matrix rxy = sy::getTransformation({0, 0, 0}, {mt::HALF_PI, mt::HALF_PI, 0}, {1, 1, 1}, 1);
    // This point tells the two orders apart: with y first, (0,1,0) would stay put and then turn
    // about x to (0,0,-1).
    EXPECT_TRUE(nearPoint(mt::Point{0, 1, 0} * rxy, {-1, 0, 0}, 1e-15));
}

TEST(SceneCount, RoundsKeepingTheSignAndSaturates) {
    EXPECT_EQ(sy::sceneCount(2.7, sy::COUNT_TRUNCATE), 2);
    EXPECT_EQ(sy::sceneCount(2.7, sy::COUNT_FLOOR), 2);
    EXPECT_EQ(sy::sceneCount(-0.5, sy::COUNT_FLOOR), -1);
    EXPECT_EQ(sy::sceneCount(-0.5, sy::COUNT_TRUNCATE), 0);
    EXPECT_EQ(sy::sceneCount(2.5, sy::COUNT_CEIL), 3);
    EXPECT_EQ(sy::sceneCount(std::numeric_limits<double>::quiet_NaN(), sy::COUNT_FLOOR), 0);
    // Converting a double outside the int range is undefined in C++, so such values have to be
    // clamped before the cast.
    EXPECT_EQ(sy::sceneCount(1e300, sy::COUNT_TRUNCATE), INT_MAX);
    EXPECT_EQ(sy::sceneCount(-1e300, sy::COUNT_CEIL), INT_MIN);
    EXPECT_EQ(sy::sceneCount(std::numeric_limits<double>::infinity(), sy::COUNT_FLOOR), INT_MAX);
}

// An import scale in exponent form scales a curve as any other does.
TEST(ImportScaleOnCurves, ExponentFormScalesRead) {
    for (double scale : {1e-05, 2e+06}) {
        SCOPED_TRACE(scale);
        sy::CurveParam curve = sy::rangeConvert({1, 3, "id", 0, 5});
        curve.scale(scale);
        // The ends 1 and 3 give 2 at the middle. The tolerance grows with the scale, so the check
        // is equally strict for 1e-05 and 2e+06.
        EXPECT_NEAR(curve.evaluate(0.5), 2 * scale, 2 * scale * 1e-12);
    }
}

}  // namespace

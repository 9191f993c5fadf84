#include "core/foundation/curveParam.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "core/foundation/curveParamIntegration.h"
#include "tests/support/capturingHandler.h"
#include "tests/support/idTable.h"

using sy::CurveParam;

namespace {

CurveParam::CVert vert(double x, double y, double lx, double ly, double rx, double ry, sy::Interpolation code,
                       std::uint32_t id) {
    CurveParam::CVert v;
    v.x = x;
    v.y = y;
    v.leftX = lx;
    v.leftY = ly;
    v.rightX = rx;
    v.rightY = ry;
    v.interpolation = code;
    v.id = id;
    return v;
}

CurveParam::CVert on(double x, double y, sy::Interpolation code, std::uint32_t id) {
    return vert(x, y, x, y, x, y, code, id);
}

// Every field of every vertex, plus range, limit and expression text, for "nothing changed".
std::string dump(const CurveParam& c) {
    std::ostringstream os;
    os.precision(17);
    os << c.getMin() << " " << c.getMax() << " " << c.getLimit() << " " << c.getExpression() << ";";
    for (unsigned int k = 0; k < c.getCvCount(); ++k) {
        const CurveParam::CVert& v = *c.getCv(k);
        os << " [" << v.id << " " << v.interpolation << " " << v.x << " " << v.y << " " << v.leftX << " " << v.leftY
           << " " << v.rightX << " " << v.rightY << "]";
    }
    return os.str();
}

// The ramp (0, 0) to (1, 1), both ends linear.
CurveParam ramp(const std::string& expression = "id") { return CurveParam(0, 1, 0, 1, expression); }

}  // namespace

// ---- construction ----------------------------------------------------------------------------

TEST(CurveParam, DefaultCurveIsZeroWithIdentity) {
    const CurveParam c;
    EXPECT_EQ(c.getCvCount(), 2u);
    EXPECT_EQ(c.getExpression(), "id(x)");
    EXPECT_EQ(c.getMin(), 0.0);
    EXPECT_EQ(c.getMax(), 1.0);
    EXPECT_EQ(c.getLimit(), sy::LIMITS_NONE);
    for (double u : {-1.0, 0.0, 0.3, 1.0, 2.0}) EXPECT_EQ(c.evaluate(u), 0.0) << u;
    EXPECT_EQ(c.getCv(0)->interpolation, sy::INTERPOLATION_LINEAR);
    EXPECT_EQ(c.getCv(1)->id, 1u);
}

TEST(CurveParam, DefaultVertex) {
    const CurveParam::CVert v;
    EXPECT_EQ(v.x, 0.0);
    EXPECT_EQ(v.rightY, 0.0);
    EXPECT_EQ(v.interpolation, sy::INTERPOLATION_SMOOTH);
    EXPECT_EQ(v.id, 0u);
}

TEST(CurveParam, RampIsLinearAndClamped) {
    const CurveParam c = ramp();
    EXPECT_EQ(c.evaluate(0.25), 0.25);
    EXPECT_EQ(c.evaluate(-1), 0.0);
    EXPECT_EQ(c.evaluate(2), 1.0);
}

TEST(CurveParam, SmoothPeak) {
    const CurveParam c(0, 1, 0, 1, 0, 1);
    ASSERT_EQ(c.getCvCount(), 3u);
    const CurveParam::CVert& peak = *c.getCv(1);
    EXPECT_EQ(peak.id, 2u);
    EXPECT_DOUBLE_EQ(peak.leftX, 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(peak.leftY, 1.0);
    EXPECT_DOUBLE_EQ(peak.rightX, 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(peak.rightY, 1.0);
    EXPECT_EQ(c.getCv(0)->interpolation, sy::INTERPOLATION_LINEAR);
    EXPECT_EQ(c.getCv(2)->interpolation, sy::INTERPOLATION_LINEAR);
    EXPECT_DOUBLE_EQ(c.evaluate(0.5), 1.0);
    // Cardano with three real roots; reference value from an independent Python evaluation.
    EXPECT_NEAR(c.evaluate(0.25), 0.6436288688086924, 1e-12);
    EXPECT_NEAR(c.evaluate(0.75), 0.6436288688086924, 1e-12);
}

TEST_F(WithMessages, InvalidExpressionFallsBackToIdentity) {
    const CurveParam c(-1, 1, 0.2, 0.4, "x + 1");
    ASSERT_EQ(_captured.warnings.size(), 1u);
    EXPECT_EQ(_captured.warnings[0], "CurveParam initialized with invalid Expression (x + 1)!");
    EXPECT_EQ(c.getExpression(), "id(x)");
    EXPECT_DOUBLE_EQ(c.evaluate(0.5), 0.3);
    EXPECT_EQ(c.getMin(), -1.0);
}

TEST_F(WithMessages, PointsWithoutTableTakeTheMiddle) {
    const CurveParam c(2, 4, std::map<double, double>{}, false, "x*2");
    EXPECT_EQ(c.getCvCount(), 2u);
    EXPECT_EQ(c.evaluateCurve(0.4), 3.0);
    EXPECT_EQ(c.evaluate(0.4), 6.0);
    EXPECT_TRUE(_captured.empty());
}

TEST_F(WithMessages, PointsSmoothHandles) {
    // Hand-computed: start right handle (0.2/3, 1/3); vertex left (0.2 - 0.2/3, 1 - (1 - 0.25)/6),
    // right (0.2 + 0.8/3, 1 + (-1 + 4)/6); end left (1 - 0.8/3, 1/3).
    const CurveParam c(0, 1, {{0.0, 0.0}, {0.2, 1.0}, {1.0, 0.0}}, false, "x+");
    EXPECT_FALSE(c.hasExpression());  // no fallback and no message for this constructor
    EXPECT_TRUE(_captured.empty());
    ASSERT_EQ(c.getCvCount(), 3u);
    const CurveParam::CVert &s = *c.getCv(0), &v = *c.getCv(1), &e = *c.getCv(2);
    EXPECT_EQ(s.interpolation, sy::INTERPOLATION_SMOOTH);
    EXPECT_EQ(v.id, 2u);
    EXPECT_NEAR(s.rightX, 0.2 / 3, 1e-15);
    EXPECT_NEAR(s.rightY, 1.0 / 3, 1e-15);
    EXPECT_NEAR(v.leftX, 0.2 - 0.2 / 3, 1e-15);
    EXPECT_NEAR(v.leftY, 0.875, 1e-15);
    EXPECT_NEAR(v.rightX, 0.2 + 0.8 / 3, 1e-15);
    EXPECT_NEAR(v.rightY, 1.5, 1e-15);
    EXPECT_NEAR(e.leftX, 1 - 0.8 / 3, 1e-15);
    EXPECT_NEAR(e.leftY, 1.0 / 3, 1e-15);
    // Without an expression evaluate answers the curve itself.
    EXPECT_EQ(c.evaluate(0.2), 1.0);
}

TEST(CurveParam, PointsLinearEndsAndKeysOutsideTheCurve) {
    // Keys at or beyond the ends, and keys closer than 1e-8 to the last kept one, become no
    // interior vertex; the ends still take the values of the smallest and largest key.
    const std::map<double, double> points = {{-0.5, 4.0}, {0.0, 1.0},       {5e-9, 7.0},
                                             {0.3, 2.0},  {0.3 + 5e-9, 9.0}, {0.6, 3.0},
                                             {1 - 5e-9, 8.0}, {1.2, 6.0}};
    const CurveParam c(0, 1, points, true, "id");
    ASSERT_EQ(c.getCvCount(), 4u);
    EXPECT_EQ(c.getCv(0)->y, 4.0);
    EXPECT_EQ(c.getCv(0)->interpolation, sy::INTERPOLATION_LINEAR);
    EXPECT_EQ(c.getCv(3)->y, 6.0);
    EXPECT_EQ(c.getCv(1)->x, 0.3);
    EXPECT_EQ(c.getCv(1)->id, 2u);
    EXPECT_EQ(c.getCv(2)->x, 0.6);
    EXPECT_EQ(c.getCv(2)->id, 3u);
    EXPECT_EQ(c.getCv(2)->interpolation, sy::INTERPOLATION_SMOOTH);
    for (unsigned int k = 0; k < c.getCvCount(); ++k) {
        EXPECT_TRUE(std::isfinite(c.getCv(k)->leftY)) << k;
        EXPECT_TRUE(std::isfinite(c.getCv(k)->rightY)) << k;
    }
    for (double u = 0; u <= 1; u += 0.05) EXPECT_TRUE(std::isfinite(c.evaluate(u))) << u;
}

TEST(CurveParam, PointsAtTheEndsOnly) {
    const CurveParam c(0, 1, {{0.0, 2.0}, {1.0, 3.0}}, true, "id");
    EXPECT_EQ(c.getCvCount(), 2u);
    EXPECT_EQ(c.evaluate(0.5), 2.5);
}

TEST(CurveParam, CopiesShareTheExpressionOnly) {
    CurveParam a = ramp("x*t");
    a.setState({{'t', 3.0}}, 7);
    CurveParam b = a;
    EXPECT_EQ(b.evaluate(0.5), 1.5);
    b.addCv(0.5, 0.0, sy::INTERPOLATION_LINEAR);
    b.setState({{'t', 1.0}}, 0);
    EXPECT_EQ(a.getCvCount(), 2u);
    EXPECT_EQ(a.evaluate(0.5), 1.5);
}

// ---- evaluation ------------------------------------------------------------------------------

TEST(CurveParam, ExpressionSeesStateCurveValueAndPosition) {
    CurveParam c = ramp("x*t+u");
    EXPECT_EQ(c.evaluate(0.25), 0.25);  // t missing counts as 0
    c.setState({{'t', 2.0}}, 0);
    EXPECT_EQ(c.evaluate(0.25), 0.75);
    // x and u in the state are replaced by the curve value and the position.
    CurveParam d = ramp("x+u*10+a+z");
    d.setState({{'a', 100.0}, {'u', -50.0}, {'v', 1.0}, {'x', -70.0}, {'z', 1000.0}}, 0);
    EXPECT_EQ(d.evaluate(0.5), 0.5 + 5 + 100 + 1000);
    // Interleaving curves with other states answers each its own values.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(c.evaluate(0.5), 1.5);
        EXPECT_EQ(d.evaluate(0.25), 0.25 + 2.5 + 1100);
        EXPECT_EQ(ramp("x*t+u").evaluate(0.5), 0.5);
    }
    // A new state, or a curve assigned over, is seen at once.
    c.setState({{'t', 1.0}}, 0);
    EXPECT_EQ(c.evaluate(0.5), 1.0);
    c = ramp("x*t+u");
    EXPECT_EQ(c.evaluate(0.5), 0.5);
    CurveParam moved = std::move(d);
    EXPECT_EQ(moved.evaluate(0.5), 1105.5);
    std::set<char> letters = {'q'};
    moved.getExprUsedVariables(letters);
    EXPECT_EQ(letters, (std::set<char>{'a', 'u', 'x', 'z'}));
}

// States of equal contents may keep the evaluation scratch; contents that differ in any bit,
// and an emptied state, must be seen at once, also with other curves evaluated in between.
TEST(CurveParam, EveryStateChangeIsSeenEvenWhenTheContentsLookEqual) {
    struct Step {
        std::map<char, double> state;
        double expected;
        bool negative;
    };
    const Step steps[] = {
        {{{'t', 2.0}}, 2.0, false},  {{{'t', 2.0}}, 2.0, false}, {{{'t', -0.0}}, 0.0, true},
        {{{'t', 0.0}}, 0.0, false},  {{{'t', -0.0}}, 0.0, true}, {{}, 0.0, false},
        {{{'t', 3.0}, {'a', 1.0}}, 3.0, false}, {{{'t', 3.0}}, 3.0, false}, {{}, 0.0, false},
    };
    CurveParam c = ramp("t");
    CurveParam other = ramp("t+1");
    other.setState({{'t', 5.0}}, 0);
    for (const Step& s : steps) {
        c.setState(s.state, 0);
        for (int k = 0; k < 2; ++k) {
            const double v = c.evaluate(0.5);
            EXPECT_EQ(v, s.expected);
            EXPECT_EQ(std::signbit(v), s.negative);
            EXPECT_EQ(other.evaluate(0.5), 6.0);
        }
        // A copy made now carries the same contents.
        EXPECT_EQ(CurveParam(c).evaluate(0.5), s.expected);
    }
}

TEST(CurveParam, CurvesMadeWithTheIdentityShareItsParseWhileATextSetIsParsedAnew) {
    const CurveParam a, b(0, 1, 0, 0.5, 1, sy::INTERPOLATION_LINEAR), c = ramp("id"), d(0, 1, std::map<double, double>{}, true, "id");
    for (const CurveParam* other : {&b, &c, &d}) EXPECT_EQ(a.getExpressionObject(), other->getExpressionObject());
    CurveParam e = ramp("id");
    ASSERT_TRUE(e.setExpression("id"));
    EXPECT_NE(e.getExpressionObject(), a.getExpressionObject());
    EXPECT_EQ(e.evaluate(0.25), c.evaluate(0.25));
    // The fallback for a bad text is the shared identity too.
    EXPECT_EQ(ramp("bad(").getExpressionObject(), a.getExpressionObject());
}

TEST(CurveParam, SwapExchangesEveryPartWithItsState) {
    CurveParam a = ramp("x*t");
    a.setState({{'t', 3.0}}, 0);
    a.addCv(0.5, 0.25, sy::INTERPOLATION_LINEAR);
    a.setMax(2.0);
    CurveParam b = ramp("x+t");
    b.setState({{'t', 10.0}}, 0);
    // Evaluated first, so that a state left behind by the swap would be served from the scratch.
    const double fromA = a.evaluate(0.5), fromB = b.evaluate(0.5);
    EXPECT_EQ(fromB, 10.5);
    a.swap(b);
    EXPECT_EQ(a.evaluate(0.5), fromB);
    EXPECT_EQ(b.evaluate(0.5), fromA);
    EXPECT_EQ(a.getCvCount(), 2u);
    EXPECT_EQ(b.getCvCount(), 3u);
    EXPECT_EQ(b.getMax(), 2.0);
    EXPECT_EQ(b.getExpression(), "x*t");
}

TEST(CurveParam, EvaluationFromSeveralThreads) {
    CurveParam c = ramp("x*t");
    c.setState({{'t', 4.0}}, 0);
    double fromThread = 0;
    std::thread other([&] {
        for (int k = 0; k < 1000; ++k) fromThread += c.evaluate(0.5);
    });
    double here = 0;
    for (int k = 0; k < 1000; ++k) here += c.evaluate(0.25);
    other.join();
    EXPECT_EQ(fromThread, 2000.0);
    EXPECT_EQ(here, 1000.0);
}

struct BezierCase {
    const char* name;
    double ax, ay, bx, by;  // start's right handle, end's left handle; start (0, 0), end (1, 1)
    double u, expected;
};

TEST_F(WithMessages, BezierSegments) {
    // Expected values from an independent Python transcription of the root finding.
    const BezierCase cases[] = {
        {"one real root", 0.4, 0.8, 0.6, 0.2, 0.1, 0.17866260733973796},
        {"one real root, middle", 0.4, 0.8, 0.6, 0.2, 0.5, 0.5},
        {"one real root, high", 0.4, 0.8, 0.6, 0.2, 0.9, 0.8213373926602621},
        {"skewed handles", 0.1, 0.5, 0.2, 0.9, 0.1, 0.39383793218828617},
        {"skewed handles, middle", 0.1, 0.5, 0.2, 0.9, 0.5, 0.8618138496458219},
        // Handles at thirds make x linear in the curve parameter: Bezier in y at s itself.
        {"linear x", 1.0 / 3, 0.5, 2.0 / 3, -0.5, 0.1, 0.109},
        {"linear x, middle", 1.0 / 3, 0.5, 2.0 / 3, -0.5, 0.5, 0.125},
        {"at the start", 0.4, 0.8, 0.6, 0.2, 5e-9, 0.0},
        {"at the end", 0.4, 0.8, 0.6, 0.2, 1 - 5e-9, 1.0},
    };
    for (const BezierCase& k : cases) {
        SCOPED_TRACE(k.name);
        CurveParam c = ramp();
        ASSERT_TRUE(c.setCv(vert(0, 0, 0, 0, k.ax, k.ay, sy::INTERPOLATION_FREE, 0), false));
        ASSERT_TRUE(c.setCv(vert(1, 1, k.bx, k.by, 1, 1, sy::INTERPOLATION_FREE, 1), false));
        EXPECT_NEAR(c.evaluate(k.u), k.expected, 1e-12);
    }
    EXPECT_TRUE(_captured.empty());
}

TEST_F(WithMessages, NoRootInsideIsReported) {
    // Nearly flat handle: the near-double-root branch yields only negative roots for s = 1e-6
    // (roots and coefficients from the same Python transcription); the curve is then read at
    // the parameter s, 3s^2(1 - s) + s^3 for these handle heights.
    CurveParam c = ramp();
    ASSERT_TRUE(c.setCv(vert(1, 1, 0.01, 1, 1, 1, sy::INTERPOLATION_FREE, 1), false));
    EXPECT_NEAR(c.evaluate(1e-6), 2.999998e-12, 1e-20);
    ASSERT_EQ(_captured.errors.size(), 1u);
    EXPECT_EQ(_captured.errors[0], "Curve Evaluation Problem: [-0.0269905 -0.00196868 -0.00196868] [0.97 0.03 0 -1e-06]\n");
}

TEST(CurveParam, StraightSegmentsAndEndCodes) {
    // No interior vertex and smooth ends: still a straight line.
    CurveParam c = ramp();
    c.setInterpolation(sy::INTERPOLATION_SMOOTH);
    EXPECT_DOUBLE_EQ(c.evaluate(0.3), 0.3);
    // One linear segment among smooth ones keeps its straight line.
    CurveParam d = ramp();
    d.addCv(0.5, 1.0, sy::INTERPOLATION_LINEAR);
    d.addCv(0.8, 0.0, sy::INTERPOLATION_SMOOTH);
    EXPECT_DOUBLE_EQ(d.evaluate(0.25), 0.5);  // start (0, 0) to (0.5, 1), both linear
    // A vertex's own x answers its y exactly.
    EXPECT_EQ(d.evaluate(0.5), 1.0);
    EXPECT_EQ(d.evaluate(0.8), 0.0);
}

// ---- queries and edits -----------------------------------------------------------------------

TEST(CurveParam, AddCvIdsAndEnds) {
    CurveParam c;
    EXPECT_EQ(c.addCv(0.5, 2, sy::INTERPOLATION_SMOOTH), 3u);
    EXPECT_EQ(c.getCvCount(), 3u);
    EXPECT_EQ(c.addCv(0.500000005, 2, sy::INTERPOLATION_SMOOTH), 4u);  // too close: not added
    EXPECT_EQ(c.getCvCount(), 3u);
    EXPECT_EQ(c.getCvById(4), nullptr);
    // Smooth vertex at 0.5 between (0, 0) and (1, 0): its left handle is level.
    EXPECT_DOUBLE_EQ(c.getCvById(3)->leftY, 2.0);
    EXPECT_EQ(c.addCv(0, 5, sy::INTERPOLATION_LINEAR), 0u);
    EXPECT_EQ(c.getCv(0)->y, 5.0);
    EXPECT_EQ(c.getCv(0)->rightY, 5.0);
    // The neighbour follows: 2 - ((2 - 5) + (0 - 2) / 0.5 * 0.5) / 6.
    EXPECT_DOUBLE_EQ(c.getCvById(3)->leftY, 2.0 + 5.0 / 6.0);
    EXPECT_EQ(c.addCv(1, 5, sy::INTERPOLATION_LINEAR), 1u);
    EXPECT_EQ(c.getCv(2)->y, 5.0);
    EXPECT_EQ(c.getCvCount(), 3u);
    // The next id follows the largest one present (4 was never inserted), also after removals.
    EXPECT_EQ(c.addCv(0.7, 1, sy::INTERPOLATION_SMOOTH), 4u);
    EXPECT_TRUE(c.removeCvById(3));
    EXPECT_EQ(c.addCv(0.2, 1, sy::INTERPOLATION_SMOOTH), 5u);
    EXPECT_EQ(c.getCv(1)->id, 5u);  // sorted by x
    EXPECT_EQ(c.getCv(2)->id, 4u);
}

TEST(CurveParam, AddCvAfterTheLargestId) {
    // A stored record may carry the largest id; the new vertex must not wrap round onto id 0.
    CurveParam c;
    ASSERT_TRUE(c.setCv(on(0.5, 1, sy::INTERPOLATION_SMOOTH, std::numeric_limits<std::uint32_t>::max()), true));
    const std::uint32_t id = c.addCv(1e-8, 3, sy::INTERPOLATION_LINEAR);
    EXPECT_EQ(id, 2u);
    EXPECT_EQ(c.getCv(0)->y, 0.0);
    EXPECT_EQ(c.getCvCount(), 4u);
    EXPECT_EQ(c.getCvById(2)->y, 3.0);
}

TEST(CurveParam, VertexQueries) {
    CurveParam c(0, 1, 0, 1, 0, sy::INTERPOLATION_FREE);
    EXPECT_EQ(c.getCv(3), nullptr);
    EXPECT_EQ(c.getCvById(9), nullptr);
    EXPECT_EQ(c.getCvInterpolationById(9), 0);
    EXPECT_EQ(c.getCvInterpolationById(2), sy::INTERPOLATION_FREE);
    EXPECT_EQ(c.getCvById(1), c.getCv(2));
    EXPECT_FALSE(c.setCvXById(0, 0.5));
    EXPECT_FALSE(c.setCvXById(1, 0.5));
    EXPECT_FALSE(c.setCvXById(9, 0.5));
    EXPECT_FALSE(c.removeCvById(0));
    EXPECT_FALSE(c.removeCvById(1));
    EXPECT_FALSE(c.removeCvById(9));
    EXPECT_FALSE(c.setCvYById(9, 0.5));
    EXPECT_FALSE(c.setCvInterpolationById(9, 0));
    std::ostringstream os;
    os << *c.getCv(1) << " " << on(1.0 / 3, 2e-7, 0, 0);
    EXPECT_EQ(os.str(), "(0.5, 1) (0.333333, 2e-07)");
}

TEST(CurveParam, InterpolationCodes) {
    CurveParam c(0, 1, 0, 1, 0, sy::INTERPOLATION_SMOOTH);
    EXPECT_FALSE(c.setCvInterpolationById(0, sy::INTERPOLATION_MIRRORED));
    EXPECT_FALSE(c.setCvInterpolationById(1, sy::INTERPOLATION_MIRRORED));
    EXPECT_TRUE(c.setCvInterpolationById(0, sy::INTERPOLATION_FREE));
    EXPECT_TRUE(c.setCvInterpolationById(2, 7));  // no range check
    EXPECT_EQ(c.getCvInterpolationById(2), 7);
    // Such a vertex still keeps others at a distance.
    EXPECT_EQ(c.addCv(0.500000005, 0, sy::INTERPOLATION_SMOOTH), 3u);
    EXPECT_EQ(c.getCvCount(), 3u);
    EXPECT_TRUE(c.setInterpolation(sy::INTERPOLATION_MIRRORED));
    for (unsigned int k = 0; k < c.getCvCount(); ++k) EXPECT_EQ(c.getCv(k)->interpolation, 2) << k;
    // Linear vertices get their handles back onto themselves.
    EXPECT_TRUE(c.setInterpolation(sy::INTERPOLATION_LINEAR));
    EXPECT_EQ(c.getCv(1)->leftX, 0.5);
    EXPECT_EQ(c.getCv(1)->rightY, 1.0);
    EXPECT_DOUBLE_EQ(c.evaluate(0.25), 0.5);
}

TEST(CurveParam, HandlesOfFreeVerticesStay) {
    CurveParam c = ramp();
    ASSERT_TRUE(c.setCv(vert(0.5, 1, 0.3, 2, 0.6, -1, sy::INTERPOLATION_FREE, 2), true));
    c.addCv(0.8, 0, sy::INTERPOLATION_SMOOTH);
    c.makeTangents();
    const CurveParam::CVert& v = *c.getCvById(2);
    EXPECT_EQ(v.leftX, 0.3);
    EXPECT_EQ(v.leftY, 2.0);
    EXPECT_EQ(v.rightY, -1.0);
}

struct SetCvCase {
    const char* name;
    CurveParam::CVert vertex;
    bool add, accepted;
};

TEST(CurveParam, SetCvChecks) {
    // Base: linear vertex at 0.5 (id 2), free vertex at 0.8 with handles 0.7 to 0.9 (id 3).
    CurveParam base = ramp();
    ASSERT_TRUE(base.setCv(on(0.5, 1, sy::INTERPOLATION_LINEAR, 2), true));
    ASSERT_TRUE(base.setCv(vert(0.8, 1, 0.7, 1, 0.9, 1, sy::INTERPOLATION_FREE, 3), true));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const SetCvCase cases[] = {
        {"x beyond 1", on(1.2, 0, 1, 9), true, false},
        {"x NaN", on(nan, 0, 1, 9), true, false},
        {"left handle below 0", vert(0.3, 0, -0.1, 0, 0.3, 0, 3, 9), true, false},
        {"right handle beyond 1", vert(0.3, 0, 0.3, 0, 1.5, 0, 1, 9), true, false},
        {"mirrored left handle right of x", vert(0.3, 0, 0.35, 0, 0.4, 0, 2, 9), true, false},
        {"free right handle left of x", vert(0.3, 0, 0.2, 0, 0.25, 0, 3, 9), true, false},
        {"too close to a linear vertex", on(0.500000005, 0, 1, 9), true, false},
        {"just far enough", on(0.5 + 2e-8, 0, 1, 9), true, true},
        {"inside a free vertex's handles", on(0.75, 0, 0, 9), true, false},
        {"free handles around a vertex", vert(0.6, 0, 0.45, 0, 0.65, 0, 3, 9), true, false},
        {"free handles clear of others", vert(0.6, 0, 0.55, 0, 0.69, 0, 3, 9), true, true},
        {"free x inside other's handles", vert(0.72, 0, 0.71, 0, 0.73, 0, 3, 9), true, false},
        {"unknown id without add", on(0.3, 0, 1, 9), false, false},
        {"unknown id with add", on(0.3, 0, 1, 9), true, true},
        {"existing id moved", on(0.3, 0, 1, 2), false, true},
        {"start a little off 0", on(5e-9, 2, 0, 0), false, true},
        {"start far from 0", on(0.1, 2, 0, 0), false, false},
        {"end a little off 1", on(1 - 5e-9, 2, 0, 1), false, true},
        {"end far from 1", on(0.9, 2, 0, 1), false, false},
    };
    for (const SetCvCase& k : cases) {
        SCOPED_TRACE(k.name);
        CurveParam c = base;
        const std::string before = dump(c);
        EXPECT_EQ(c.setCv(k.vertex, k.add), k.accepted);
        if (!k.accepted) {
            EXPECT_EQ(dump(c), before);
        } else {
            const CurveParam::CVert* placed = c.getCvById(k.vertex.id);
            ASSERT_NE(placed, nullptr);
            EXPECT_EQ(placed->y, k.vertex.y);
            for (unsigned int i = 1; i + 1 < c.getCvCount(); ++i) EXPECT_LT(c.getCv(i)->x, c.getCv(i + 1)->x);
        }
    }
    // The ends are set exactly onto 0 and 1, handles moved along.
    CurveParam c = base;
    ASSERT_TRUE(c.setCv(vert(5e-9, 2, 5e-9, 2, 0.2, 3, sy::INTERPOLATION_FREE, 0), false));
    EXPECT_EQ(c.getCv(0)->x, 0.0);
    EXPECT_EQ(c.getCv(0)->leftX, 0.0);
    EXPECT_DOUBLE_EQ(c.getCv(0)->rightX, 0.2 - 5e-9);
}

TEST(CurveParam, UncheckedHandlesMadeFreeStillKeepVerticesApart) {
    // A stored code outside 0..3 skips the handle checks; setInterpolation then makes it free
    // with its right handle left of its x. No vertex may land on that x afterwards.
    CurveParam c = ramp();
    ASSERT_TRUE(c.setCv(vert(0.3, 1, 0.3, 1, 0.29, 1, 4, 2), true));
    ASSERT_TRUE(c.setInterpolation(sy::INTERPOLATION_MIRRORED));
    const unsigned int count = c.getCvCount();
    c.addCv(0.3, 2, sy::INTERPOLATION_LINEAR);
    c.addCv(0.3, 2, 4);
    EXPECT_EQ(c.getCvCount(), count);
}

TEST(CurveParam, MovingVertices) {
    CurveParam c = ramp();
    c.addCv(0.3, 1, sy::INTERPOLATION_SMOOTH);  // id 3
    ASSERT_TRUE(c.setCv(vert(0.6, 0, 0.55, -1, 0.7, 1, sy::INTERPOLATION_FREE, 4), true));
    // Moving past a neighbour reorders; the handles travel along.
    EXPECT_TRUE(c.setCvXById(4, 0.15));
    EXPECT_EQ(c.getCv(1)->id, 4u);
    EXPECT_NEAR(c.getCv(1)->leftX, 0.1, 1e-15);
    EXPECT_NEAR(c.getCv(1)->rightX, 0.25, 1e-15);
    // Refused moves answer true and change nothing: the free vertex's handles would enclose
    // vertex 3 at 0.3; vertex 3 would land within the free vertex's handles.
    const std::string before = dump(c);
    EXPECT_TRUE(c.setCvXById(4, 0.21));
    EXPECT_EQ(dump(c), before);
    EXPECT_TRUE(c.setCvXById(3, 0.2));
    EXPECT_EQ(dump(c), before);
    // A y move carries the handles of a free vertex.
    EXPECT_TRUE(c.setCvYById(4, 2));
    EXPECT_EQ(c.getCvById(4)->y, 2.0);
    EXPECT_DOUBLE_EQ(c.getCvById(4)->leftY, 1.0);
    EXPECT_DOUBLE_EQ(c.getCvById(4)->rightY, 3.0);
    // The ends are changed directly.
    EXPECT_TRUE(c.setCvYById(1, 4));
    EXPECT_EQ(c.getCv(c.getCvCount() - 1)->y, 4.0);
    EXPECT_TRUE(c.clearCvs());
    EXPECT_EQ(c.getCvCount(), 2u);
    EXPECT_DOUBLE_EQ(c.evaluate(0.5), 2.0);
}

TEST(CurveParam, IsNotZeroLooksAtInteriorVertices) {
    EXPECT_FALSE(CurveParam(0, 1, 5, 5, "id").isNotZero(1e-8));
    CurveParam c;
    c.addCv(0.5, 1e-8, sy::INTERPOLATION_SMOOTH);
    EXPECT_FALSE(c.isNotZero(1e-8));
    c.addCv(0.6, -2e-8, sy::INTERPOLATION_SMOOTH);
    EXPECT_TRUE(c.isNotZero(1e-8));
}

// ---- expression, baking and scaling ------------------------------------------------------------

TEST(CurveParam, SetExpressionKeepsTheOldTextOnFailure) {
    CurveParam c = ramp("x*3");
    const CurveParam copy = c;
    EXPECT_FALSE(c.setExpression("x*"));
    EXPECT_EQ(c.getExpression(), "x*3");
    EXPECT_EQ(c.evaluate(0.5), 1.5);
    std::set<char> letters;
    c.getExprUsedVariables(letters);
    EXPECT_EQ(letters, std::set<char>{'x'});
    EXPECT_TRUE(c.setExpression("sin"));
    EXPECT_EQ(c.getExpression(), "sin(x)");
    // A constant that prints in exponent form does not parse back; the expression survives.
    CurveParam d = ramp("0.00001*x");
    EXPECT_FALSE(d.setExpression("x+"));
    EXPECT_TRUE(d.hasExpression());
    EXPECT_DOUBLE_EQ(d.evaluate(1), 0.00001);
}

TEST(CurveParam, BakeExpression) {
    CurveParam c = ramp("x*2");
    c.setMin(-10);
    c.setMax(10);
    ASSERT_TRUE(c.bakeExpression(3, sy::INTERPOLATION_LINEAR));
    ASSERT_EQ(c.getCvCount(), 3u);
    EXPECT_EQ(c.getCv(0)->y, 0.0);
    EXPECT_EQ(c.getCv(1)->x, 0.5);
    EXPECT_EQ(c.getCv(1)->y, 1.0);
    EXPECT_EQ(c.getCv(1)->id, 2u);
    EXPECT_EQ(c.getCv(2)->y, 2.0);
    EXPECT_DOUBLE_EQ(c.getMin(), -0.1);  // the old, wider range is replaced
    EXPECT_DOUBLE_EQ(c.getMax(), 2.1);
    EXPECT_EQ(c.getExpression(), "id(x)");
    EXPECT_DOUBLE_EQ(c.evaluate(0.75), 1.5);

    CurveParam t = ramp("x*t");
    const std::string before = dump(t);
    EXPECT_FALSE(t.bakeExpression(3, sy::INTERPOLATION_LINEAR));
    EXPECT_EQ(dump(t), before);
    EXPECT_FALSE(ramp().bakeExpression(1, 0));

    // Ids count every position of the set, also those at the ends.
    CurveParam u = ramp("x+u");
    ASSERT_TRUE(u.bakeExpression(std::set<double>{0.0, 0.25, 0.5, 1.0}, sy::INTERPOLATION_SMOOTH));
    ASSERT_EQ(u.getCvCount(), 4u);
    EXPECT_EQ(u.getCv(1)->id, 3u);
    EXPECT_EQ(u.getCv(1)->y, 0.5);
    EXPECT_EQ(u.getCv(1)->interpolation, sy::INTERPOLATION_SMOOTH);
    EXPECT_EQ(u.getCv(2)->id, 4u);
    EXPECT_EQ(u.getCv(3)->y, 2.0);
    EXPECT_EQ(u.getCv(0)->interpolation, sy::INTERPOLATION_LINEAR);
    EXPECT_DOUBLE_EQ(u.getMax(), 2.1);

    // Nothing to bake without an expression.
    CurveParam none(0, 1, {{0.5, 3.0}}, true, "");
    const std::string plain = dump(none);
    EXPECT_TRUE(none.bakeExpression(4, 0));
    EXPECT_EQ(dump(none), plain);
}

TEST(CurveParam, ScaleWrapsTheExpression) {
    struct Case {
        double factor;
        const char* text;  // nullptr: only the value is checked
    };
    const Case cases[] = {
        {2, "2*(id(x))"}, {0.5, "0.5*(id(x))"}, {-2, "-2*(id(x))"}, {0.0001, "0.0001*(id(x))"},
        {1e-7, "0.0000001*(id(x))"}, {1234567, "1234570*(id(x))"}, {1.5e-9, nullptr}, {-3e-12, nullptr},
        {1e20, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.factor);
        CurveParam c = ramp();
        c.scale(k.factor);
        if (k.text) {
            EXPECT_EQ(c.getExpression(), k.text);
        }
        // Six significant digits of the factor, times the curve value.
        const double six = std::stod([&] {
            std::ostringstream os;
            os << k.factor;
            return os.str();
        }());
        EXPECT_DOUBLE_EQ(c.evaluate(0.5), six * 0.5);
        EXPECT_EQ(c.getMin(), 0.0);
        EXPECT_EQ(c.getCv(1)->y, 1.0);
    }
    for (double bad : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        CurveParam c = ramp();
        c.scale(bad);
        EXPECT_EQ(c.getExpression(), "id(x)");
    }
}

TEST(CurveParam, ScaledExpressionReadsBackAndScalesAgain) {
    // A stored curve keeps its expression as text: that text must set again.
    CurveParam c = ramp();
    c.scale(1e-7);
    c.scale(10);
    EXPECT_EQ(c.getExpression(), "10*(0.0000001*(id(x)))");
    CurveParam reloaded = ramp();
    ASSERT_TRUE(reloaded.setExpression(c.getExpression()));
    EXPECT_DOUBLE_EQ(reloaded.evaluate(1.0), 1e-6);
}

TEST(CurveParam, ScaleWithoutExpressionScalesValues) {
    CurveParam c(-1, 2, {{0.0, 1.0}, {0.5, 2.0}, {1.0, 3.0}}, true, "");
    c.scale(2);
    EXPECT_EQ(c.getMin(), -2.0);
    EXPECT_EQ(c.getMax(), 4.0);
    EXPECT_EQ(c.getCv(0)->y, 2.0);
    EXPECT_EQ(c.getCv(1)->y, 4.0);
    EXPECT_EQ(c.getCv(2)->y, 6.0);
    EXPECT_FALSE(c.hasExpression());

    CurveParam e = ramp("x+1");
    e.scaleVertex(3);
    EXPECT_EQ(e.getExpression(), "x+1");
    EXPECT_EQ(e.getMax(), 3.0);
    EXPECT_EQ(e.evaluate(1), 4.0);

    CurveParam b = ramp("x*2");
    b.bakeAndScale(3, {0.5});
    EXPECT_EQ(b.getExpression(), "3*(id(x))");
    EXPECT_EQ(b.getCvCount(), 3u);
    EXPECT_DOUBLE_EQ(b.evaluate(1), 6.0);
}

// ---- ranges ----------------------------------------------------------------------------------

struct LimitsCase {
    const char* name;
    double lo, hi;  // start and end value
    double min, max;
    sy::Limits limit;
    double expectedMin, expectedMax;
};

TEST(CurveParam, LimitsBestFit) {
    const LimitsCase cases[] = {
        {"fit", 0.2, 0.5, 0, 1, sy::LIMITS_NONE, 0.17, 0.53},
        {"already within the margin", 0.2, 0.5, 0.18, 0.52, sy::LIMITS_NONE, 0.18, 0.52},
        {"flat", 0.4, 0.4, 0, 1, sy::LIMITS_NONE, 0, 1},
        {"both fixed", 0.2, 0.5, 0, 1, sy::LIMITS_BOTH, 0, 1},
        {"min fixed", 0.2, 0.5, 0, 1, sy::LIMITS_MIN, 0, 0.53},
        {"max fixed", 0.2, 0.5, 0, 1, sy::LIMITS_MAX, 0.17, 1},
        // Span 0.005 widened to 0.01 about 0.2025; the margin keeps 0.1 of the old span.
        {"narrow span", 0.2, 0.205, 0, 1, sy::LIMITS_NONE, 0.1975 - 0.0005, 0.2075 + 0.0005},
    };
    for (const LimitsCase& k : cases) {
        SCOPED_TRACE(k.name);
        CurveParam c(k.min, k.max, k.lo, k.hi, "id");
        c.setLimit(k.limit);
        c.limitsBestFit();
        EXPECT_NEAR(c.getMin(), k.expectedMin, 1e-12);
        EXPECT_NEAR(c.getMax(), k.expectedMax, 1e-12);
    }
}

TEST(CurveParam, LimitsEnlarge) {
    const LimitsCase cases[] = {
        {"grow", -1, 2, 0, 1, sy::LIMITS_NONE, -1.3, 2.3},
        {"never narrows", -1, 2, -5, 5, sy::LIMITS_NONE, -5, 5},
        {"both fixed", -1, 2, 0, 1, sy::LIMITS_BOTH, 0, 1},
        {"min fixed", -1, 2, 0, 1, sy::LIMITS_MIN, 0, 2.3},
    };
    for (const LimitsCase& k : cases) {
        SCOPED_TRACE(k.name);
        CurveParam c(k.min, k.max, k.lo, k.hi, "id");
        c.setLimit(k.limit);
        c.limitsEnlarge();
        EXPECT_NEAR(c.getMin(), k.expectedMin, 1e-12);
        EXPECT_NEAR(c.getMax(), k.expectedMax, 1e-12);
    }
    // Interior vertices count as well.
    CurveParam c(0, 1, 0.5, 0.5, "id");
    c.addCv(0.5, 3, sy::INTERPOLATION_SMOOTH);
    c.limitsEnlarge();
    EXPECT_NEAR(c.getMax(), 3.25, 1e-12);
    EXPECT_EQ(c.getMin(), 0.0);
    EXPECT_TRUE(c.hasMaxLimit() == false && c.hasMinLimit() == false);
}

// ---- integration walk ------------------------------------------------------------------------

TEST(CurveParamIntegration, WalksTheVertices) {
    CurveParam c(0, 1, 1, 5, "x*100");
    c.addCv(0.3, 2, sy::INTERPOLATION_SMOOTH);
    c.addCv(0.7, 4, sy::INTERPOLATION_SMOOTH);
    sy::CurveParamIntegration walk(c);
    double x = -1, y = -1;
    walk.goTo(0.5);
    ASSERT_TRUE(walk.iterate(x, y));
    EXPECT_EQ(x, 0.3);
    EXPECT_EQ(y, 2.0);
    walk.goTo(0.7);
    ASSERT_TRUE(walk.iterate(x, y));
    EXPECT_EQ(x, 0.7);
    walk.goTo(0.1);
    ASSERT_TRUE(walk.iterate(x, y));
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 1.0);
    walk.goTo(1);
    ASSERT_TRUE(walk.iterate(x, y));
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(y, 5.0);
    x = y = -1;
    EXPECT_FALSE(walk.iterate(x, y));
    EXPECT_EQ(x, -1.0);

    walk.iterateInit();
    std::vector<std::pair<double, double>> samples;
    while (walk.iterate(x, y)) samples.emplace_back(x, y);
    EXPECT_EQ(samples, (std::vector<std::pair<double, double>>{{0, 1}, {0.3, 2}, {0.7, 4}, {1, 5}}));
}

TEST(CurveParamIntegration, AreaFollowsThePolylineNotTheCurve) {
    // The smooth peak's vertices form a tent of area 0.5; the expression plays no part.
    CurveParam peak(0, 1, 0, 1, 0, 1);
    peak.setExpression("x*10");
    sy::CurveParamIntegration walk(peak);
    EXPECT_DOUBLE_EQ(walk.integrate(0, 1), 0.5);
    EXPECT_DOUBLE_EQ(walk.integrate(0.25, 0.5), (0.5 + 1) * 0.25 / 2);
}

TEST(CurveParamIds, KeepTheirNumbers) {
    expectIds({
        ID_CASE(sy::INTERPOLATION_LINEAR, 0),
        ID_CASE(sy::INTERPOLATION_SMOOTH, 1),
        ID_CASE(sy::INTERPOLATION_MIRRORED, 2),
        ID_CASE(sy::INTERPOLATION_FREE, 3),
    });
}

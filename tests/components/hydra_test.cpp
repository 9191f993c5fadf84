/*
 * Checks how a hydra lays out copies at the ends of arms that share one origin, by comparing the
 * links it emits with positions and axes worked out by hand. The fixture has init fill the
 * parameter set with defaults, a test overrides some of them, and run() passes the set to
 * evaluate, which appends a segment of links that the assertions then read. Messages raised on the
 * way collect in _captured, so a test can also demand silence, one warning or an error. Init must
 * come before evaluate, because a set lacking the curves is refused.
 */
#include "core/components/hydra.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/foundation/curveParam.h"
#include "core/foundation/parameterSetData.h"
#include "tests/support/capturingHandler.h"
#include "tests/support/idTable.h"
#include "tests/support/near.h"
#include "tests/support/recordingStream.h"

namespace {

constexpr double PI = 3.14159265358979323846;

// GoogleTest builds a new fixture for each test, so parameters changed in one do not leak into the
// next. Within a test they do persist from one run() to the following one.
class HydraTest : public WithMessages {
protected:
    // Overriding SetUp replaces the base version, so it has to be called explicitly. A failed
    // ASSERT here keeps the test body from running on a half-filled set.
    void SetUp() override {
        WithMessages::SetUp();
        ASSERT_TRUE(hydra.init(ps, 100.0));
    }
    // Clears the segments first because evaluate receives the list by reference and the tests
    // count what a single call added. The result is the kind of link answered, or 0 when nothing
    // was.
    int run(int mask = sy::LINK_NODES) {
        segments.clear();
        return hydra.evaluate(ps, stream, mask, segments, 1.0);
    }
    // at() throws when the last run produced no segment, so a test that expects none looks at
    // segments directly.
    const std::vector<sy::Link>& links() const { return segments.at(0).links; }

    sy::Hydra hydra;
    sy::ParameterSetData ps;
    RecordingStream stream;
    std::vector<sy::LinkSegment> segments;
};

// The end of an arm turned by p about x (mode 0 and mode 1 with no twist): on the circle of
// radius d in the y-z plane, at p from +z toward +y.
mt::Point armEnd(double d, double p) { return {0.0, d * std::sin(p), d * std::cos(p)}; }

// The rows of the upper 3x3 part are the copy's axes, so a row's length is the scale factor along
// that axis.
double axisLength(const mt::Matrix& m, int row) { return mt::length(mt::axis(m, row)); }

}  // namespace

// With whole counts the divisor is 8 and not 7, so the last arm stops at p = 3 pi/4. An arm at B =
// 1 would land on p = pi and coincide with the first at -pi. For i = 2, B = 0.25 gives p = -pi/2
// and the end (0, -50, 0).
TEST_F(HydraTest, DefaultsPutEightArmsOnACircleOfHalfAUnit) {
    EXPECT_DOUBLE_EQ(ps.getFloat(sy::HYDRA_ARM_LENGTH), 50.0);
    ps.linkValue = 0.7;  // the growth value this hydra was placed with
    ASSERT_EQ(run(), sy::LINK_NODES);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].type, sy::LINK_NODES);
    EXPECT_FALSE(segments[0].closed);
    ASSERT_EQ(links().size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const sy::Link& link = links()[i];
        SCOPED_TRACE(i);
        // B = i/8, so the angle curve from -pi to pi gives p = -pi + i pi/4.
        const double p = -PI + i * PI / 4;
        EXPECT_TRUE(nearPoint(mt::origin(link.matrix), armEnd(50.0, p), 1e-9));
        EXPECT_NEAR(mt::length(mt::origin(link.matrix) - mt::Point{0, 0, 0}), 50.0, 1e-9);
        // Each copy's z axis runs along its arm, and nothing scales it.
        EXPECT_TRUE(nearVector(mt::axis(link.matrix, 2), {0.0, std::sin(p), std::cos(p)}, 1e-12));
        EXPECT_TRUE(nearVector(mt::axis(link.matrix, 0), {1.0, 0.0, 0.0}, 1e-12));
        EXPECT_TRUE(link.valid);
        EXPECT_DOUBLE_EQ(link.position, i / 8.0);
        EXPECT_EQ(link.linkIndex, i);
        EXPECT_EQ(link.linkCount, 8);
        EXPECT_DOUBLE_EQ(link.linkValue, 0.7);
        EXPECT_EQ(link.linkValue2, 1.0);
        EXPECT_EQ(link.linkValue3, 1.0);
        EXPECT_TRUE(link.points.empty());
    }
    // The first arm points to -z.
    EXPECT_TRUE(nearPoint(mt::origin(links()[0].matrix), {0, 0, -50}, 1e-9));
    // The hydra only hands on placements; it writes no geometry to the stream.
    EXPECT_TRUE(stream.items.empty());
    EXPECT_TRUE(_captured.empty());
}

// Rounding down 2.5 shows that two divisors are at work: position still divides by the raw count,
// 1 / 2.5 = 0.4, while the angle divides by the two arms really placed, 1 / 2 = 0.5. Rounded up,
// both use 2.5 and the third copy is shrunk to the leftover fraction, 2.5 - 2 = 0.5. A whole count
// leaves the last copy at full size.
TEST_F(HydraTest, FractionalCountsRoundUpOrDown) {
    struct Case {
        double count;
        bool up;
        std::vector<double> positions;  // min(i, b) / b
        std::vector<double> armPositions;  // B: the angle curve's argument
        std::vector<double> scales;
    };
    const Case cases[] = {
        {2.5, true, {0.0, 0.4, 0.8}, {0.0, 0.4, 0.8}, {1.0, 1.0, 0.5}},
        {2.5, false, {0.0, 0.4}, {0.0, 0.5}, {1.0, 1.0}},
        {0.5, true, {0.0}, {0.0}, {0.5}},
        {1.0, true, {0.0}, {0.0}, {1.0}},
        {3.0, false, {0.0, 1.0 / 3, 2.0 / 3}, {0.0, 1.0 / 3, 2.0 / 3}, {1.0, 1.0, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << (c.up ? " up" : " down"));
        // Both values are set in each pass, since the set still holds those of the case before.
        ps.setFloat(sy::PARAM_ELEMENT_COUNT, c.count);
        ps.setBool(sy::PARAM_ROUND_UP, c.up);
        ASSERT_EQ(run(), sy::LINK_NODES);
        ASSERT_EQ(links().size(), c.positions.size());
        for (std::size_t i = 0; i < c.positions.size(); ++i) {
            const sy::Link& link = links()[i];
            EXPECT_NEAR(link.position, c.positions[i], 1e-12);
            EXPECT_EQ(link.linkCount, static_cast<int>(c.positions.size()));
            // The distance stays 50 for the shrunken copy too: the fraction scales its axes, not
            // the arm that carries it. In the second case arm 1 has p = -pi + 2 pi x 0.5 = 0 and
            // ends at (0, 0, 50).
            EXPECT_TRUE(nearPoint(mt::origin(link.matrix), armEnd(50.0, -PI + 2 * PI * c.armPositions[i]), 1e-9));
            for (int row = 0; row < 3; ++row) EXPECT_NEAR(axisLength(link.matrix, row), c.scales[i], 1e-12);
        }
    }
}

// Two outcomes must stay apart: a positive count that rounds to no arms answers LINK_NODES with an
// empty segment, whereas a count that is not above zero, or is NaN, answers 0 and adds no segment.
// Neither raises a message.
TEST_F(HydraTest, CountsWithoutArms) {
    // Below one arm rounded down: an empty segment, still answered.
    ps.setFloat(sy::PARAM_ELEMENT_COUNT, 0.5);
    ps.setBool(sy::PARAM_ROUND_UP, false);
    ASSERT_EQ(run(), sy::LINK_NODES);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_TRUE(links().empty());

    ps.setBool(sy::PARAM_ROUND_UP, true);
    for (double count : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()}) {
        ps.setFloat(sy::PARAM_ELEMENT_COUNT, count);
        EXPECT_EQ(run(), 0) << count;
        EXPECT_TRUE(segments.empty());
    }
    EXPECT_TRUE(_captured.empty());
}

// Infinity passes as a positive count and is cut to MAX_ARMS, and linkCount reports the limited
// number, not the requested one.
TEST_F(HydraTest, HugeCountsAreLimitedWithAWarning) {
    ps.setFloat(sy::PARAM_ELEMENT_COUNT, std::numeric_limits<double>::infinity());
    ASSERT_EQ(run(), sy::LINK_NODES);
    EXPECT_EQ(links().size(), static_cast<std::size_t>(sy::Hydra::MAX_ARMS));
    EXPECT_EQ(links().back().linkCount, static_cast<int>(sy::Hydra::MAX_ARMS));
    ASSERT_EQ(_captured.warnings.size(), 1u);
    EXPECT_TRUE(_captured.errors.empty());
}

// Curves with equal end values give both arms the same p and q whatever their B, so one expected
// end serves for both. With p = 0.5 and q = 0.3 it is about (7.08, 22.90, 43.88).
TEST_F(HydraTest, ModeOneTurnsTheArmAboutZ) {
    const double p = 0.5, q = 0.3, d = 50.0;
    ps.setInt(sy::HYDRA_MODE, 1);
    ps.setCurve(sy::HYDRA_ANGLE, sy::CurveParam(-PI, PI, p, p, "id"));
    ps.setCurve(sy::HYDRA_TWIST, sy::CurveParam(-PI, PI, q, q, "id"));
    ps.setFloat(sy::PARAM_ELEMENT_COUNT, 2.0);
    ASSERT_EQ(run(), sy::LINK_NODES);
    for (const sy::Link& link : links()) {
        // p is the angle from +z, q the turn about z from +y toward +x.
        const mt::Point end{d * std::sin(p) * std::sin(q), d * std::sin(p) * std::cos(q), d * std::cos(p)};
        EXPECT_TRUE(nearPoint(mt::origin(link.matrix), end, 1e-9));
        EXPECT_TRUE(nearVector(mt::axis(link.matrix, 2), mt::toVector(end) / d, 1e-12));
    }
}

// Unlike in mode 1, q leaves the arm's end where p alone puts it and changes only the copy's
// orientation.
TEST_F(HydraTest, ModeZeroTiltsTheCopyAtTheArmEnd) {
    const double p = 0.5, q = 0.3, d = 50.0;
    ps.setCurve(sy::HYDRA_ANGLE, sy::CurveParam(-PI, PI, p, p, "id"));
    ps.setCurve(sy::HYDRA_TWIST, sy::CurveParam(-PI, PI, q, q, "id"));
    ps.setFloat(sy::PARAM_ELEMENT_COUNT, 1.0);
    ASSERT_EQ(run(), sy::LINK_NODES);
    const mt::Matrix& m = links()[0].matrix;
    EXPECT_TRUE(nearPoint(mt::origin(m), armEnd(d, p), 1e-9));
    // The copy's z axis is tilted by -q about its y axis, (-sin q, 0, cos q), and then turned with
    // the arm by -p about x: (x, y cos p + z sin p, -y sin p + z cos p) applied to it.
    EXPECT_TRUE(nearVector(mt::axis(m, 2), {-std::sin(q), std::cos(q) * std::sin(p), std::cos(q) * std::cos(p)}, 1e-12));
}

// The arm length is still 50 here, yet the copies stay at the origin.
TEST_F(HydraTest, OtherModesOnlySpinScaleAndGrow) {
    ps.setInt(sy::HYDRA_MODE, 2);
    ps.setFloat(sy::PARAM_ELEMENT_COUNT, 3.0);
    ps.setCurve(sy::HYDRA_SPIN, sy::CurveParam(-PI, PI, 0.25, 0.25, "id"));
    ps.setCurve(sy::PARAM_ELEMENT_SCALE, sy::CurveParam(-1, 2, 2.0, 2.0, "id"));
    ps.setBool(sy::PARAM_USE_GROWTH, true);
    ps.setCurve(sy::PARAM_GROWTH, sy::CurveParam(0, 1, 0.0, 1.0, "id"));  // growth = W
    ps.linkValue = 0.5;
    ASSERT_EQ(run(), sy::LINK_NODES);
    ASSERT_EQ(links().size(), 3u);
    // Growth is read at i / (n - 1), so the last of three copies reaches 1, whereas link.position
    // would be i / 3. The values handed on are 0, 0.25 and 0.5.
    const double w[] = {0.0, 0.5, 1.0};
    for (int i = 0; i < 3; ++i) {
        const mt::Matrix& m = links()[i].matrix;
        EXPECT_TRUE(nearPoint(mt::origin(m), {0, 0, 0}, 1e-12));
        // diag(2) * Rz(-0.25): the x axis turned by -0.25 about z and doubled.
        EXPECT_TRUE(nearVector(mt::axis(m, 0), {2 * std::cos(0.25), -2 * std::sin(0.25), 0}, 1e-12));
        EXPECT_TRUE(nearVector(mt::axis(m, 2), {0, 0, 2}, 1e-12));
        EXPECT_NEAR(links()[i].linkValue, w[i] * 0.5, 1e-12);
    }
}

// Calls evaluate directly because run() would use the fixture's complete set. Two errors for two
// calls show that the parameters are read before the mask is looked at: mask 0 alone would have
// returned 0 silently.
TEST_F(HydraTest, MissingCurveIsReportedWhateverTheMask) {
    sy::ParameterSetData bare;
    bare.setFloat(sy::PARAM_ELEMENT_COUNT, 8.0);
    for (int mask : {0, int(sy::LINK_NODES)}) {
        segments.clear();
        EXPECT_EQ(hydra.evaluate(bare, stream, mask, segments, 1.0), 0);
        EXPECT_TRUE(segments.empty());
    }
    ASSERT_EQ(_captured.errors.size(), 2u);
    EXPECT_EQ(_captured.errors[0], "Parameter Retrieval failed!");
}

// With a complete set, a mask that lacks LINK_NODES is an ordinary refusal, without any message.
TEST_F(HydraTest, MaskWithoutNodesAndLinkBehaviour) {
    EXPECT_EQ(run(sy::LINK_STANDARD), 0);
    EXPECT_TRUE(segments.empty());
    EXPECT_TRUE(_captured.empty());

    // The flag already in the list shows that getLinkBehaviour appends and does not replace. Three
    // children add LINK_NODES once and then LINK_STANDARD for the others; zero children add
    // nothing and still succeed.
    std::vector<sy::LinkTypeFlag> flags{sy::LINK_TIP};
    EXPECT_TRUE(hydra.getLinkBehaviour(ps, flags, 3));
    EXPECT_EQ(flags, (std::vector<sy::LinkTypeFlag>{sy::LINK_TIP, sy::LINK_NODES, sy::LINK_STANDARD, sy::LINK_STANDARD}));
    EXPECT_TRUE(hydra.getLinkBehaviour(ps, flags, 0));
    EXPECT_EQ(flags.size(), 4u);
    EXPECT_EQ(hydra.type(), "Hydra");
    EXPECT_FALSE(hydra.makesMesh(ps));
}

// GoogleTest does not allow TEST and TEST_F under one suite name, hence a suite separate from
// HydraTest. The length is half the unit passed to init: 0.5 for 1, 50 for the fixture's 100.
TEST(Hydra, InitScalesTheArmLengthByTheUnit) {
    sy::Hydra hydra;
    sy::ParameterSetData ps;
    ASSERT_TRUE(hydra.init(ps, 1.0));
    EXPECT_DOUBLE_EQ(ps.getFloat(sy::HYDRA_ARM_LENGTH), 0.5);
    EXPECT_DOUBLE_EQ(ps.getFloat(sy::PARAM_ELEMENT_COUNT), 8.0);
    EXPECT_TRUE(ps.getBool(sy::PARAM_ROUND_UP));
    EXPECT_EQ(ps.getInt(sy::HYDRA_MODE), 0);
    EXPECT_FALSE(ps.getBool(sy::PARAM_USE_GROWTH));
    const sy::CurveParam* angle = ps.getCurve(sy::HYDRA_ANGLE);
    ASSERT_NE(angle, nullptr);
    EXPECT_DOUBLE_EQ(angle->evaluate(0.0), -PI);
    EXPECT_DOUBLE_EQ(angle->evaluate(1.0), PI);
    // These curves only have to exist, since evaluate reports an error when one it needs is
    // absent.
    for (long id : {long(sy::HYDRA_TWIST), long(sy::HYDRA_SPIN), long(sy::PARAM_ELEMENT_SCALE), long(sy::PARAM_GROWTH)})
        EXPECT_NE(ps.getCurve(id), nullptr) << id;
}

// Pins the numeric ids, so renumbering a constant fails here even though code using its name would
// still compile.
TEST(HydraIds, KeepTheirNumbers) {
    expectIds({
        ID_CASE(sy::HYDRA_ARM_LENGTH, 1501),
        ID_CASE(sy::HYDRA_TWIST, 1601),
        ID_CASE(sy::HYDRA_SPIN, 1602),
        ID_CASE(sy::HYDRA_ANGLE, 1603),
        ID_CASE(sy::HYDRA_MODE, 1605),
    });
}

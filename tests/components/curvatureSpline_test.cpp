/*
 * Tests a spline that is built step by step from curves. create reads the step count, the factors
 * and the curves from the parameter set and fills frames(), a list of matrices with their
 * parameters that starts with the identity at 0; a step turns the last frame and then moves it
 * along the turned axes. Queries read that stored list, so a changed parameter takes effect only
 * with another create, whereas linkCSys builds the frames itself. The fixture's ps keeps its
 * changes within a test, so tests in several parts set curves back to 0.
 */
#include "core/components/curvatureSpline.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/components/sharedIds.h"
#include "core/foundation/curveParam.h"
#include "core/foundation/parameterSetData.h"
#include "tests/support/capturingHandler.h"
#include "tests/support/idTable.h"
#include "tests/support/near.h"

namespace {

constexpr double PI = 3.14159265358979323846;

// Holds a spline and a parameter set with the defaults for the unit 100. init writes only the
// parameters; frames() stays empty until create or linkCSys has run.
class CurvatureSplineTest : public WithMessages {
protected:
    void SetUp() override {
        WithMessages::SetUp();
        ASSERT_TRUE(spline.init(ps, 100.0));
    }
    // at() throws for an index past the end, so a list that came out too short fails the test
    // instead of being read beyond its end.
    const mt::Matrix& frame(std::size_t k) const { return spline.frames().at(k).first; }
    double parameter(std::size_t k) const { return spline.frames().at(k).second; }
    // Clears the origin in a copy, so that a frame that was moved but not turned passes.
    bool identityAxes(const mt::Matrix& m) const {
        mt::Matrix axes = m;
        setOrigin(axes, {0, 0, 0});
        return nearMatrix(axes, mt::Matrix(), 1e-12);
    }

    sy::CurvatureSpline spline;
    sy::ParameterSetData ps;
};

// Start and end value are equal, so the curve has no slope. The range of -PI to PI suits the
// rotation curves; the move curves below are made with -5 to 5.
sy::CurveParam constant(double value) { return sy::CurveParam(-PI, PI, value, value, "id"); }

}  // namespace

TEST_F(CurvatureSplineTest, DefaultsMakeAStraightLineOfTwentySteps) {
    ASSERT_TRUE(spline.create(ps, 1.0));
    // Twenty steps give 21 frames, because the starting frame is stored as well.
    ASSERT_EQ(spline.frames().size(), 21u);
    for (std::size_t k = 0; k <= 20; ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(parameter(k), k / 20.0);
        EXPECT_TRUE(identityAxes(frame(k)));
        // 5 unit along z in 20 steps of 1/20 each.
        EXPECT_TRUE(nearPoint(mt::origin(frame(k)), {0, 0, 25.0 * k}, 1e-9));
    }
    EXPECT_TRUE(nearPoint(mt::origin(frame(20)), {0, 0, 500}, 1e-9));
    EXPECT_TRUE(_captured.empty());
}

TEST_F(CurvatureSplineTest, FractionalStepCounts) {
    // Rounded up, 20.5 means 20 full steps and a half one; with the starting frame that makes 22.
    // The last parameter is 1, not 21 / 20.5.
    ps.setFloat(sy::CURVATURE_STEPS, 20.5);
    ASSERT_TRUE(spline.create(ps, 1.0));
    ASSERT_EQ(spline.frames().size(), 22u);
    EXPECT_DOUBLE_EQ(parameter(20), 20 / 20.5);
    EXPECT_DOUBLE_EQ(parameter(21), 1.0);
    // Full steps of 500/20.5, the last one half of that: 500 in all.
    EXPECT_NEAR(mt::origin(frame(20)).z, 20 * 500 / 20.5, 1e-9);
    EXPECT_NEAR(mt::origin(frame(21)).z, 500.0, 1e-9);

    // The count is still 20.5, but now the half step is dropped. The parameters are spread over 20
    // steps and reach 1, while the line ends at 20 * 500 / 20.5, about 487.8, short of 500.
    ps.setBool(sy::PARAM_ROUND_UP, false);
    ASSERT_TRUE(spline.create(ps, 1.0));
    ASSERT_EQ(spline.frames().size(), 21u);
    for (std::size_t k = 0; k <= 20; ++k) {
        EXPECT_DOUBLE_EQ(parameter(k), k / 20.0);
        // Still scaled by L / N, not by L / floor(N).
        EXPECT_NEAR(mt::origin(frame(k)).z, k * 500 / 20.5, 1e-9);
    }

    // Below one step: a partial step of w = N turning by sin(pi/2 N) of a full turn.
    ps.setBool(sy::PARAM_ROUND_UP, true);
    ps.setFloat(sy::CURVATURE_STEPS, 0.5);
    ps.setCurve(sy::CURVATURE_ROTATE_X, constant(1.0));
    ASSERT_TRUE(spline.create(ps, 1.0));
    ASSERT_EQ(spline.frames().size(), 2u);
    EXPECT_DOUBLE_EQ(parameter(1), 1.0);
    // With r = 1, L = 1 and N = 0.5 the divisor is 1.5 and g is about 0.7071, so the turn is about
    // -0.4714 and the z axis becomes about (0, 0.454, 0.891).
    const double turn = -1.0 / 1.5 * std::sin(PI / 4);  // -r L / (N + 1) g
    EXPECT_TRUE(nearVector(mt::axis(frame(1), 2), {0, -std::sin(turn), std::cos(turn)}, 1e-12));
    // The move: 500 x w x L / N = 500, along the turned z axis.
    EXPECT_TRUE(nearPoint(mt::origin(frame(1)), {0, -500 * std::sin(turn), 500 * std::cos(turn)}, 1e-9));
}

// A count that yields no step is not an error: create answers true, reports nothing and leaves
// just the starting frame, which is exactly the identity.
TEST_F(CurvatureSplineTest, CountsWithoutSteps) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double steps;
        bool up;
    };
    // 0.7 is rounded down to 0. In the last row 1 / 1e-320 is beyond the largest double, about
    // 1.8e308, and becomes infinite; a step of that length would spoil the origin.
    const Case cases[] = {{0.7, false}, {0.0, true}, {0.0, false}, {-3.0, true}, {-1.0, false},
                          {-std::numeric_limits<double>::infinity(), true}, {nan, true}, {nan, false},
                          // Rounded up to one step, but the length per step overflows.
                          {1e-320, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.steps << (c.up ? " up" : " down"));
        ps.setFloat(sy::CURVATURE_STEPS, c.steps);
        ps.setBool(sy::PARAM_ROUND_UP, c.up);
        ASSERT_TRUE(spline.create(ps, 1.0));
        ASSERT_EQ(spline.frames().size(), 1u);
        EXPECT_EQ(frame(0), mt::Matrix());
        EXPECT_EQ(parameter(0), 0.0);
    }
    EXPECT_TRUE(_captured.empty());
}

TEST_F(CurvatureSplineTest, HugeStepCountsAreLimitedWithAWarning) {
    // 1e300 fits no integer type, so the limit has to act before the count is converted.
    ps.setFloat(sy::CURVATURE_STEPS, 1e300);
    ASSERT_TRUE(spline.create(ps, 1.0));
    ASSERT_EQ(spline.frames().size(), static_cast<std::size_t>(sy::CurvatureSpline::MAX_STEPS) + 1);
    // The steps get shorter, the line keeps its length.
    EXPECT_DOUBLE_EQ(parameter(spline.frames().size() - 1), 1.0);
    // The tolerance is wider than the usual 1e-9 because the origin is a sum over MAX_STEPS moves
    // and collects their rounding errors.
    EXPECT_NEAR(mt::origin(spline.frames().back().first).z, 500.0, 1e-6);
    EXPECT_EQ(_captured.warnings.size(), 1u);
}

TEST_F(CurvatureSplineTest, RotationCurvesTurnTheFrameInItsOwnAxes) {
    // Per full step the turn is r L / (N + 1) = 1/21; 1203 and 1204 turn negatively, 1205
    // positively. Moves of 25 along the turned z axis: the origins were summed in Python,
    // sum over k = 1..20 of 25 (sin(k/21), cos(k/21)).
    const double total = 20.0 / 21.0;
    ps.setCurve(sy::CURVATURE_ROTATE_X, constant(1.0));
    ASSERT_TRUE(spline.create(ps, 1.0));
    EXPECT_TRUE(nearVector(mt::axis(frame(20), 2), {0, std::sin(total), std::cos(total)}, 1e-12));
    EXPECT_TRUE(nearVector(mt::axis(frame(20), 0), {1, 0, 0}, 1e-12));
    EXPECT_TRUE(nearPoint(mt::origin(frame(20)), {0, 230.77729545551915, 422.4350057813347}, 1e-9));

    // X goes back to 0 first, or both rotations would act together. The sums are those of the
    // first case, now along x instead of y.
    ps.setCurve(sy::CURVATURE_ROTATE_X, constant(0.0));
    ps.setCurve(sy::CURVATURE_ROTATE_Y, constant(1.0));
    ASSERT_TRUE(spline.create(ps, 1.0));
    EXPECT_TRUE(nearVector(mt::axis(frame(20), 2), {std::sin(total), 0, std::cos(total)}, 1e-12));
    EXPECT_TRUE(nearPoint(mt::origin(frame(20)), {230.77729545551915, 0, 422.4350057813347}, 1e-9));

    ps.setCurve(sy::CURVATURE_ROTATE_Y, constant(0.0));
    // A turn about z leaves the direction of the move alone, so the line stays straight and ends
    // at 500; only the other axes show the turn.
    ps.setCurve(sy::CURVATURE_ROTATE_Z, constant(1.0));
    ASSERT_TRUE(spline.create(ps, 1.0));
    EXPECT_TRUE(nearVector(mt::axis(frame(20), 0), {std::cos(total), -std::sin(total), 0}, 1e-12));
    EXPECT_TRUE(nearPoint(mt::origin(frame(20)), {0, 0, 500}, 1e-9));
}

TEST_F(CurvatureSplineTest, CurvesAreReadAtThePreviousParameter) {
    // A move curve rising from 0 to 1 along x: step k moves by curve((k-1)/N) / N, so with N = 4
    // the moves are 0, 1/16, 2/16, 3/16.
    ps.setFloat(sy::CURVATURE_STEPS, 4.0);
    ps.setCurve(sy::CURVATURE_MOVE_X, sy::CurveParam(-5, 5, 0.0, 1.0, "id"));
    ps.setCurve(sy::CURVATURE_MOVE_Y, sy::CurveParam(-5, 5, 2.0, 2.0, "id"));
    ps.setFloat(sy::CURVATURE_LENGTH, 2.0);   // doubles every move
    ps.setFloat(sy::CURVATURE_ADVANCE, 0.5);  // halves only the move along z
    ASSERT_TRUE(spline.create(ps, 1.0));
    ASSERT_EQ(spline.frames().size(), 5u);
    // Running sums of the moves. The first step reads the curve at 0, so frame 1 still has x = 0.
    const double xs[] = {0, 0, 1.0 / 16, 3.0 / 16, 6.0 / 16};
    for (std::size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        // For k = 4 this gives x = 2 * 6/16 = 0.75, y = 2 * 2 = 4 and z = 2 * 0.5 * 500 = 500;
        // along z the two factors cancel out.
        EXPECT_TRUE(nearPoint(mt::origin(frame(k)), {2 * xs[k], 2 * 2.0 * k / 4, 2 * 0.5 * 500.0 * k / 4}, 1e-9));
    }
}

TEST_F(CurvatureSplineTest, UniformSpaceInterpolatesTheFrames) {
    // The frames need different axes here: between unturned ones, averaging the elements and
    // interpolating a rotation give the same result.
    ps.setCurve(sy::CURVATURE_ROTATE_X, constant(1.0));
    ASSERT_TRUE(spline.create(ps, 1.0));
    // Halfway between frames 0 and 1, element by element, without orthonormalising.
    mt::Matrix half;
    for (int e = 0; e < 16; ++e) half.m[e] = 0.5 * (frame(0).m[e] + frame(1).m[e]);
    EXPECT_TRUE(nearMatrix(spline.uniformSpace(0.025, 0, true), half, 1e-12));
    EXPECT_TRUE(nearPoint(spline.uniformPosition(0.025, 0), mt::origin(half), 1e-12));
    EXPECT_TRUE(nearVector(spline.uniformTangent(0.025, 0, false), mt::axis(half, 2), 1e-12));
    // The average of two unit vectors 1/21 radian apart has the length cos(1/42), about 0.9997, so
    // a normalised result would fail the comparisons above.
    EXPECT_LT(mt::length(mt::axis(half, 2)), 1.0);
    // At a frame's own parameter, below the first and beyond the last: the stored frames.
    EXPECT_EQ(spline.uniformSpace(0.1, 0, true), frame(2));
    EXPECT_EQ(spline.uniformSpace(-1.0, 0, true), frame(0));
    EXPECT_EQ(spline.uniformSpace(2.0, 0, true), frame(20));

    ps.setCurve(sy::CURVATURE_ROTATE_X, constant(0.0));
    ASSERT_TRUE(spline.create(ps, 1.0));
    const mt::Matrix m = spline.uniformSpace(0.025, 0, true);
    EXPECT_TRUE(identityAxes(m));
    EXPECT_TRUE(nearPoint(mt::origin(m), {0, 0, 12.5}, 1e-9));

    // create has not run on this one: it answers the identity and converts to false.
    sy::CurvatureSpline empty;
    EXPECT_EQ(empty.uniformSpace(0.5, 0, true), mt::Matrix());
    EXPECT_FALSE(static_cast<bool>(empty));
}

TEST_F(CurvatureSplineTest, AnswersAsASpline) {
    ASSERT_TRUE(spline.create(ps, 1.0));
    const sy::Spline& s = spline;
    EXPECT_EQ(s.getSegmentCount(), 1u);
    EXPECT_EQ(s.getSegmentPointCount(0), 21u);
    EXPECT_EQ(s.getSegmentPointCount(1), 0u);
    EXPECT_FALSE(s.isSegmentClosed(0));
    EXPECT_FALSE(s.isEditable());
    EXPECT_EQ(s.getLinearPointCount(), 21u);
    // Start values that no frame here has, so a successful call must overwrite them. After the
    // refused index 21, one past the last frame, u still holds 0.2 from the call before.
    double u = -1;
    mt::Point p{7, 7, 7};
    ASSERT_TRUE(s.getLinearPoint(4, u, p));
    EXPECT_DOUBLE_EQ(u, 0.2);
    EXPECT_TRUE(nearPoint(p, {0, 0, 100}, 1e-9));
    EXPECT_FALSE(s.getLinearPoint(21, u, p));
    EXPECT_DOUBLE_EQ(u, 0.2);
    mt::Matrix m = mt::scaling(2, 2, 2);
    ASSERT_TRUE(s.getLinearSpace(20, u, m));
    EXPECT_EQ(m, frame(20));
    EXPECT_DOUBLE_EQ(u, 1.0);
    EXPECT_FALSE(s.getLinearSpace(21, u, m));
    EXPECT_EQ(m, frame(20));
    // The interface's own frame that follows a reference: along the straight line, the reference.
    EXPECT_TRUE(nearMatrix(s.uniformSpace(0.5, mt::Matrix(), 0, true), mt::translation({0, 0, 250}), 1e-9));
    // Two unsigned arguments select the init of the spline side, not the one that takes a
    // parameter set. It refuses, in line with isEditable.
    sy::CurvatureSpline& editable = spline;
    EXPECT_FALSE(editable.init(3u, 1u));
}

TEST_F(CurvatureSplineTest, MissingCurvesKeepThePreviousFrames) {
    ASSERT_TRUE(spline.create(ps, 1.0));
    // Despite its name this set gets all the defaults and is the source for the two incomplete
    // ones. Running init again leaves the spline's 21 frames in place.
    sy::ParameterSetData partial;
    ASSERT_TRUE(spline.init(partial, 100.0));
    sy::ParameterSetData noRotation;  // everything but 1205
    sy::ParameterSetData noMove;      // everything but 1207
    for (long id : {long(sy::CURVATURE_ROTATE_X), long(sy::CURVATURE_ROTATE_Z), long(sy::CURVATURE_MOVE_X), long(sy::CURVATURE_MOVE_Y)}) {
        noRotation.setCurve(id, *partial.getCurve(id));
        noMove.setCurve(id, *partial.getCurve(id));
    }
    noRotation.setCurve(sy::CURVATURE_MOVE_Z, *partial.getCurve(sy::CURVATURE_MOVE_Z));
    noMove.setCurve(sy::CURVATURE_ROTATE_Y, *partial.getCurve(sy::CURVATURE_ROTATE_Y));
    // Three steps would give 4 frames, so the 21 found below show that a failed create has not
    // touched the list.
    noRotation.setFloat(sy::CURVATURE_STEPS, 3.0);
    noMove.setFloat(sy::CURVATURE_STEPS, 3.0);

    EXPECT_FALSE(spline.create(noRotation, 1.0));
    EXPECT_FALSE(spline.create(noMove, 1.0));
    ASSERT_EQ(_captured.errors.size(), 2u);
    // The text names the group of three curves, not the single one that is absent.
    EXPECT_EQ(_captured.errors[0], "Parameter Retrieval failed!CurvatureSpline::curv_rota_x,y,z");
    EXPECT_EQ(_captured.errors[1], "Parameter Retrieval failed!CurvatureSpline::curv_tran_x,y,z");
    EXPECT_EQ(spline.frames().size(), 21u);
    EXPECT_TRUE(nearPoint(mt::origin(frame(20)), {0, 0, 500}, 1e-9));
}

TEST_F(CurvatureSplineTest, LinksOneFramePerStep) {
    std::vector<sy::LinkSegment> segments;
    // A spline offers no nodes: the answer is 0 and the frames are not even built.
    EXPECT_EQ(spline.linkCSys(ps, sy::LINK_NODES, segments, 1.0), 0);
    EXPECT_TRUE(segments.empty());
    EXPECT_TRUE(spline.frames().empty());
    // No create comes before this call, so the frames compared below were built by linkCSys from
    // ps.
    ASSERT_EQ(spline.linkCSys(ps, sy::LINK_OBJECT, segments, 1.0), sy::LINK_OBJECT);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].type, sy::LINK_OBJECT);
    EXPECT_FALSE(segments[0].closed);
    ASSERT_EQ(segments[0].links.size(), 21u);
    for (int i = 0; i < 21; ++i) {
        const sy::Link& link = segments[0].links[i];
        EXPECT_EQ(link.matrix, frame(i));
        EXPECT_TRUE(link.valid);
        EXPECT_DOUBLE_EQ(link.position, i / 20.0);
        EXPECT_EQ(link.linkIndex, i);
        EXPECT_EQ(link.linkCount, 21);
        EXPECT_EQ(link.linkValue, 1.0);
    }
    EXPECT_TRUE(spline.linkAllowed());
}

TEST_F(CurvatureSplineTest, IsAComponentToo) {
    sy::Simple& component = spline;
    EXPECT_EQ(component.type(), "Curvature Spline");
    EXPECT_FALSE(component.makesMesh(ps));
    EXPECT_EQ(component.isDeformer(), 0);
    std::vector<sy::LinkTypeFlag> flags;
    EXPECT_TRUE(component.getLinkBehaviour(ps, flags, 2));
    EXPECT_EQ(flags, (std::vector<sy::LinkTypeFlag>{sy::LINK_STANDARD, sy::LINK_STANDARD}));

    sy::ParameterSetData defaults;
    // A unit other than the fixture's 100 shows what scales with it. The z curve gets 5 * 2 = 10
    // in a range from -5 * 2 to 10 * 2, while the angles keep PI and the sideways move keeps -5.
    ASSERT_TRUE(component.init(defaults, 2.0));
    EXPECT_EQ(defaults.getFloat(sy::CURVATURE_STEPS), 20.0);
    EXPECT_TRUE(defaults.getBool(sy::PARAM_ROUND_UP));
    EXPECT_EQ(defaults.getFloat(sy::CURVATURE_ADVANCE), 1.0);
    EXPECT_EQ(defaults.getFloat(sy::CURVATURE_LENGTH), 1.0);
    const sy::CurveParam* advance = defaults.getCurve(sy::CURVATURE_MOVE_Z);
    ASSERT_NE(advance, nullptr);
    EXPECT_DOUBLE_EQ(advance->getMin(), -10.0);
    EXPECT_DOUBLE_EQ(advance->getMax(), 20.0);
    EXPECT_DOUBLE_EQ(advance->evaluate(0.3), 10.0);
    const sy::CurveParam* turn = defaults.getCurve(sy::CURVATURE_ROTATE_Z);
    ASSERT_NE(turn, nullptr);
    EXPECT_DOUBLE_EQ(turn->getMax(), PI);
    EXPECT_EQ(turn->evaluate(0.5), 0.0);
    const sy::CurveParam* side = defaults.getCurve(sy::CURVATURE_MOVE_Y);
    ASSERT_NE(side, nullptr);
    EXPECT_DOUBLE_EQ(side->getMin(), -5.0);
}

// Z comes before Y in both groups: 1203 to 1205 are X, Z, Y, and so are 1206 to 1208. Numbering
// them as X, Y, Z would swap two curves.
TEST(CurvatureSplineIds, KeepTheirNumbers) {
    expectIds({
        ID_CASE(sy::CURVATURE_STEPS, 1102),
        ID_CASE(sy::CURVATURE_ADVANCE, 1201),
        ID_CASE(sy::CURVATURE_LENGTH, 1202),
        ID_CASE(sy::CURVATURE_ROTATE_X, 1203),
        ID_CASE(sy::CURVATURE_ROTATE_Z, 1204),
        ID_CASE(sy::CURVATURE_ROTATE_Y, 1205),
        ID_CASE(sy::CURVATURE_MOVE_X, 1206),
        ID_CASE(sy::CURVATURE_MOVE_Z, 1207),
        ID_CASE(sy::CURVATURE_MOVE_Y, 1208),
    });
}

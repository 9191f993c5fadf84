#include "core/foundation/spline.h"

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "core/foundation/splineData.h"
#include "tests/support/near.h"
#include "tests/support/splineBuilder.h"

namespace {

const double eps = 1e-12;

// Remembers every linear point the computations ask for.
class RecordingSpline : public sy::SplineData {
public:
    bool getLinearPoint(unsigned i, double& u, mt::Point& p) const override {
        read.insert(i);
        return sy::SplineData::getLinearPoint(i, u, p);
    }
    mutable std::set<unsigned> read;
};

// Three points bending from +x to +y: edges (2, 0, 0) and (0, 3, 0), middles at 0.25 and 0.75.
sy::SplineData corner(bool closed = false) {
    return makeSpline({{{{0.0, {0, 0, 0}}, {0.5, {2, 0, 0}}, {1.0, {2, 3, 0}}}, closed}});
}

mt::Matrix rows(const mt::Vector& x, const mt::Vector& y, const mt::Vector& z, const mt::Point& at = {}) {
    mt::Matrix m;
    mt::setAxis(m, 0, x);
    mt::setAxis(m, 1, y);
    mt::setAxis(m, 2, z);
    mt::setOrigin(m, at);
    return m;
}

// A two-point segment whose only edge is t, so that every frame on it is the frame of t.
sy::SplineData edge(const mt::Vector& t) { return polyline({{0, 0, 0}, mt::toPoint(t)}); }

}  // namespace

TEST(SplineTangent, TableOnAnOpenCorner) {
    const sy::SplineData spline = corner();
    struct Case {
        double u;
        bool smooth;
        mt::Vector expected;
    };
    const Case cases[] = {
        {-1.0, false, {2, 0, 0}},  // below the first parameter: the first edge
        {0.5, false, {2, 0, 0}},   // at the second point's parameter: still the first edge
        {0.6, false, {0, 3, 0}},
        {1.0, false, {0, 3, 0}},
        {1.5, false, {0, 0, 0}},   // beyond the last parameter
        {-1.0, true, {2, 0, 0}},   // nearer the first point: its edge, not normalised
        {0.1, true, {2, 0, 0}},
        {0.25, true, {1, 0, 0}},   // a tie takes the inner point: its blend at w = 0
        {0.4, true, {0.7, 0.3, 0}},  // w = (0.4 - 0.25) / 0.5
        {0.5, true, {0.5, 0.5, 0}},  // halfway between the middles: the plain average
        {0.9, true, {0, 3, 0}},    // nearer the last point: its edge
        {1.5, true, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "u " << c.u << " smooth " << c.smooth);
        EXPECT_TRUE(nearVector(spline.uniformTangent(c.u, 0, c.smooth), c.expected, eps));
    }
    // The closing edge of a closed segment plays no part.
    const sy::SplineData closed = corner(true);
    for (const Case& c : cases) EXPECT_TRUE(nearVector(closed.uniformTangent(c.u, 0, c.smooth), c.expected, eps));
}

TEST(SplineTangent, ShortSegmentsAndMissingSegments) {
    const sy::SplineData two = makeSpline({{{{0.0, {0, 0, 0}}}, false}, {{{0.0, {1, 1, 1}}, {1.0, {1, 3, 1}}}, false}});
    for (double u : {-5.0, 0.0, 0.5, 9.0}) {
        EXPECT_TRUE(nearVector(two.uniformTangent(u, 1, true), {0, 2, 0}, 0.0)) << u;  // any u
        EXPECT_TRUE(nearVector(two.uniformTangent(u, 1, false), {0, 2, 0}, 0.0)) << u;
        EXPECT_TRUE(nearVector(two.uniformTangent(u, 0, true), {0, 0, 0}, 0.0)) << u;  // one point
        EXPECT_TRUE(nearVector(two.uniformTangent(u, 2, true), {0, 0, 0}, 0.0)) << u;  // no such segment
    }
    EXPECT_TRUE(nearVector(sy::SplineData().uniformTangent(0.0, 0, false), {0, 0, 0}, 0.0));
}

TEST(SplineTangent, CoincidingEdgeMiddlesTakeTheAverage) {
    // At or below the first parameter of 0, 0, 0, 1 the nearest point is 1, and the middles of
    // its two edges coincide at 0: the blend weight falls back to 0.5 instead of dividing by zero.
    const sy::SplineData equal =
        makeSpline({{{{0.0, {0, 0, 0}}, {0.0, {0, 0, 1}}, {0.0, {0, 1, 1}}, {1.0, {1, 1, 1}}}, false}});
    EXPECT_TRUE(nearVector(equal.uniformTangent(0.0, 0, true), {0, 0.5, 0.5}, eps));
    EXPECT_TRUE(nearVector(equal.uniformTangent(-1.0, 0, true), {0, 0.5, 0.5}, eps));
    // Parameters that run back give the same coincidence: 0, 1, 0 at u = 0.6, nearest point 1.
    const sy::SplineData back = makeSpline({{{{0.0, {0, 0, 0}}, {1.0, {1, 0, 0}}, {0.0, {1, 1, 0}}}, false}});
    EXPECT_TRUE(nearVector(back.uniformTangent(0.6, 0, true), {0.5, 0.5, 0}, eps));
}

TEST(SplineTangent, LinearTangentsOpenAndClosed) {
    struct Case {
        bool closed;
        unsigned i;
        mt::Vector expected;
    };
    const double r = 1.0 / std::sqrt(13.0);  // the closing edge (-2, -3, 0) normalised
    const Case cases[] = {
        {false, 0, {2, 0, 0}},  // open ends: the end edge, not normalised
        {false, 1, {0.5, 0.5, 0}},
        {false, 2, {0, 3, 0}},
        {true, 0, {(1 - 2 * r) * 0.5, -3 * r * 0.5, 0}},  // wraps to the last point
        {true, 1, {0.5, 0.5, 0}},
        {true, 2, {-2 * r * 0.5, (1 - 3 * r) * 0.5, 0}},  // wraps to the first point
    };
    const double params[] = {0.0, 0.5, 1.0};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "closed " << c.closed << " i " << c.i);
        const sy::SplineData spline = corner(c.closed);
        double u = -1;
        mt::Vector t;
        ASSERT_TRUE(spline.getLinearTangent(c.i, u, t));
        EXPECT_EQ(u, params[c.i]);
        EXPECT_TRUE(nearVector(t, c.expected, eps));
    }
}

TEST(SplineTangent, LinearTangentsFindTheirSegment) {
    // Point 2 opens the second segment: its edge is its own, not one reaching back.
    const sy::SplineData spline =
        makeSpline({{{{0.0, {0, 0, 0}}, {1.0, {1, 0, 0}}}, false}, {{{0.0, {0, 0, 5}}, {1.0, {0, 4, 5}}}, false}});
    double u = -1;
    mt::Vector t;
    ASSERT_TRUE(spline.getLinearTangent(2, u, t));
    EXPECT_TRUE(nearVector(t, {0, 4, 0}, 0.0));
    ASSERT_TRUE(spline.getLinearTangent(3, u, t));
    EXPECT_TRUE(nearVector(t, {0, 4, 0}, 0.0));
    EXPECT_EQ(u, 1.0);

    u = 42;
    t = {7, 7, 7};
    EXPECT_FALSE(spline.getLinearTangent(4, u, t));  // beyond the last point
    EXPECT_EQ(u, 42);
    EXPECT_EQ(t, (mt::Vector{7, 7, 7}));
    EXPECT_FALSE(sy::SplineData().getLinearTangent(0, u, t));
}

TEST(SplineTangent, SinglePointSpline) {
    const sy::SplineData spline = makeSpline({{{{0.7, {1, 2, 3}}}, false}});
    double u = -1;
    mt::Vector t;
    for (unsigned i : {0u, 5u}) {  // any index
        ASSERT_TRUE(spline.getLinearTangent(i, u, t));
        EXPECT_EQ(u, 0.0);
        EXPECT_EQ(t, (mt::Vector{0, 0, 1}));
    }
    mt::Matrix m;
    ASSERT_TRUE(spline.getLinearSpace(0, u, m));
    EXPECT_TRUE(nearMatrix(m, mt::translation({1, 2, 3}), 0.0));
    EXPECT_EQ(u, 0.7);  // the point's own parameter
    const mt::Matrix untouched = mt::scaling(2, 2, 2);
    m = untouched;
    u = 42;
    EXPECT_FALSE(spline.getLinearSpace(5, u, m));  // a tangent but no point
    EXPECT_EQ(m, untouched);
    EXPECT_EQ(u, 42);
}

TEST(SplineTangent, LonePointOfAnOpenSegmentReadsOnlyItself) {
    RecordingSpline spline;
    ASSERT_TRUE(fillSpline(spline, {{{{0.0, {0, 0, 0}}, {1.0, {1, 0, 0}}}, false},
                                    {{{0.3, {5, 0, 0}}}, false},
                                    {{{0.0, {5, 1, 0}}, {1.0, {5, 2, 0}}}, false}}));
    double u = -1;
    mt::Vector t{7, 7, 7};
    ASSERT_TRUE(spline.getLinearTangent(2, u, t));
    EXPECT_EQ(t, (mt::Vector{0, 0, 0}));  // no edge of its own
    EXPECT_EQ(u, 0.3);
    EXPECT_EQ(spline.read, (std::set<unsigned>{2}));

    // Alone in a closed segment it wraps onto itself and gets the zero vector as well.
    const sy::SplineData closed = makeSpline({{{{0.0, {0, 0, 0}}, {1.0, {1, 0, 0}}}, false}, {{{0.3, {5, 0, 0}}}, true}});
    ASSERT_TRUE(closed.getLinearTangent(2, u, t));
    EXPECT_TRUE(nearVector(t, {0, 0, 0}, 0.0));
}

TEST(SplineTangent, SegmentCountsBeyondThePointsReadNothingOutside) {
    // Five points claimed, three stored; then two segments whose counts overflow 32 bits together.
    RecordingSpline spline;
    ASSERT_TRUE(spline.init(3, 1));
    spline.setLinearPoint(0, 0.0, {0, 0, 0});
    spline.setLinearPoint(1, 0.5, {1, 0, 0});
    spline.setLinearPoint(2, 1.0, {1, 1, 0});
    spline.setSegment(0, 5, true);
    double u = -1;
    mt::Vector t;
    EXPECT_TRUE(spline.getLinearTangent(1, u, t));
    EXPECT_FALSE(spline.getLinearTangent(2, u, t));  // its next point is missing
    EXPECT_FALSE(spline.getLinearTangent(3, u, t));
    EXPECT_FALSE(spline.getLinearTangent(0, u, t));  // wraps to the missing last point
    EXPECT_TRUE(nearVector(spline.uniformTangent(2.0, 0, false), {0, 0, 0}, 0.0));
    // Nearest point 1: w = (0.7 - 0.25) / 0.5 between (1, 0, 0) and (0, 1, 0).
    EXPECT_TRUE(nearVector(spline.uniformTangent(0.7, 0, true), {0.1, 0.9, 0}, eps));
    unsigned s = 9;
    EXPECT_TRUE(spline.getClosestPointOnSpline({2, 2, 0}, s, u));  // only the stored edges
    EXPECT_EQ(s, 0u);
    EXPECT_EQ(u, 1.0);

    ASSERT_TRUE(spline.init(3, 2));
    spline.setSegment(0, UINT_MAX, false);
    spline.setSegment(1, UINT_MAX, true);
    EXPECT_TRUE(nearVector(spline.uniformTangent(0.5, 1, true), {0, 0, 0}, 0.0));
    EXPECT_FALSE(spline.getLinearTangent(2, u, t));
    s = 9;
    EXPECT_TRUE(spline.getClosestPointOnSpline({2, 2, 0}, s, u));  // without walking 2^33 points
    EXPECT_EQ(s, 0u);
}

TEST(SplineFrame, TangentAloneExamples) {
    struct Case {
        mt::Vector t;
        mt::Matrix expected;
    };
    // Rows of the rotation by acos(t.z) about z x t, from the closed form
    // (1 - x^2 (1 - cz), -x y (1 - cz), -t.x), (-x y (1 - cz), 1 - y^2 (1 - cz), -t.y), t
    // with (x, y) the unit direction of t in the xy plane.
    const Case cases[] = {
        {{0, 0, 1}, mt::Matrix()},
        {{0, 0, 5}, mt::Matrix()},
        {{0, 0, -1}, rows({-1, 0, 0}, {0, 1, 0}, {0, 0, -1})},
        {{1, 0, 0}, rows({0, 0, -1}, {0, 1, 0}, {1, 0, 0})},
        {{0, 0, 0}, rows({0, 0, 1}, {0, 1, 0}, {-1, 0, 0})},  // a zero tangent: as for -x
        {{-1, 0, 0}, rows({0, 0, 1}, {0, 1, 0}, {-1, 0, 0})},
        {{3, 6, 6}, rows({14.0 / 15, -2.0 / 15, -1.0 / 3}, {-2.0 / 15, 11.0 / 15, -2.0 / 3}, {1.0 / 3, 2.0 / 3, 2.0 / 3})},
        {{-1, 2, -2}, rows({2.0 / 3, 2.0 / 3, 1.0 / 3}, {2.0 / 3, -1.0 / 3, -2.0 / 3}, {-1.0 / 3, 2.0 / 3, -2.0 / 3})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.t));
        const sy::SplineData spline = edge(c.t);
        EXPECT_TRUE(nearMatrix(spline.uniformSpace(0.5, 0, true), c.expected, 1e-12));
        double u = -1;
        mt::Matrix m;
        ASSERT_TRUE(spline.getLinearSpace(0, u, m));  // the open end's tangent is the same edge
        EXPECT_TRUE(nearMatrix(m, c.expected, 1e-12));
        EXPECT_EQ(u, 0.0);
    }
}

TEST(SplineFrame, PlacedWhereTheSplineSays) {
    // A spline that interpolates positions moves every uniform frame with it.
    const LinearSpline path = straightPath<LinearSpline>(2.0);
    EXPECT_TRUE(nearMatrix(path.uniformSpace(0.25, 0, true), mt::translation({0, 0, 0.5}), eps));
    EXPECT_TRUE(nearMatrix(path.uniformSpace(0.75, mt::Matrix(), 0, false), mt::translation({0, 0, 1.5}), eps));
    double u = -1;
    mt::Matrix m;
    ASSERT_TRUE(path.getLinearSpace(1, u, m));
    EXPECT_TRUE(nearMatrix(m, mt::translation({0, 0, 1}), eps));
    EXPECT_EQ(u, 0.5);
    // Beyond the end the tangent is zero: the tangent-alone frame turns, the following frame
    // collapses to three zero axes.
    EXPECT_TRUE(nearMatrix(path.uniformSpace(1.5, 0, true), rows({0, 0, 1}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 2}), eps));
    EXPECT_TRUE(nearMatrix(path.uniformSpace(1.5, mt::Matrix(), 0, true), rows({}, {}, {}, {0, 0, 2}), 0.0));
}

TEST(SplineFrame, FollowingAReference) {
    const double pi = 3.14159265358979323846;
    const mt::Matrix rolled = mt::rotationZ(pi / 6);
    mt::Matrix noAxes = mt::Matrix();
    mt::setAxis(noAxes, 0, {});
    mt::setAxis(noAxes, 1, {});
    struct Case {
        const char* name;
        mt::Vector t;
        mt::Matrix reference;
        mt::Matrix expected;
    };
    const Case cases[] = {
        {"straight on keeps the roll", {0, 0, 2}, rolled, rolled},
        {"y axis with its part along t removed", {0, 3, 4}, mt::Matrix(), rows({1, 0, 0}, {0, 0.8, -0.6}, {0, 0.6, 0.8})},
        {"bend toward x", {1, 0, 0}, mt::Matrix(), rows({0, 0, -1}, {0, 1, 0}, {1, 0, 0})},
        {"t along the reference y: t x X", {0, 5, 0}, mt::Matrix(), rows({1, 0, 0}, {0, 0, -1}, {0, 1, 0})},
        {"no reference axes: t x (1, 0, 0)", {0, 0, 1}, noAxes, mt::Matrix()},
        {"no reference axes, t along y", {0, 1, 0}, noAxes, rows({1, 0, 0}, {0, 0, -1}, {0, 1, 0})},
        {"zero tangent", {0, 0, 0}, rolled, rows({}, {}, {})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const sy::SplineData spline = edge(c.t);
        EXPECT_TRUE(nearMatrix(spline.uniformSpace(0.0, c.reference, 0, false), c.expected, eps));
        double u = -1;
        mt::Matrix m;
        ASSERT_TRUE(spline.getLinearSpace(1, c.reference, u, m));
        mt::Matrix expected = c.expected;
        mt::setOrigin(expected, mt::toPoint(c.t));  // linear frames sit at their point
        EXPECT_TRUE(nearMatrix(m, expected, eps));
        EXPECT_EQ(u, 1.0);
    }
    const sy::SplineData spline = corner();
    const mt::Matrix untouched = mt::scaling(3, 3, 3);
    mt::Matrix m = untouched;
    double u = 42;
    EXPECT_FALSE(spline.getLinearSpace(3, mt::Matrix(), u, m));
    EXPECT_FALSE(spline.getLinearSpace(3, u, m));
    EXPECT_EQ(m, untouched);
    EXPECT_EQ(u, 42);
}

TEST(SplineFrame, WalkingACircleKeepsOrthonormalFrames) {
    const sy::SplineData circle = circlePath(2.0, 12);
    mt::Matrix previous;
    double u0 = -1;
    ASSERT_TRUE(circle.getLinearSpace(0, u0, previous));
    for (unsigned i = 0; i < 12; ++i) {
        double u = -1;
        mt::Matrix m;
        ASSERT_TRUE(circle.getLinearSpace(i, previous, u, m));
        const mt::Vector x = mt::axis(m, 0), y = mt::axis(m, 1), z = mt::axis(m, 2);
        EXPECT_NEAR(mt::length(x), 1.0, eps);
        EXPECT_NEAR(mt::length(y), 1.0, eps);
        EXPECT_NEAR(mt::length(z), 1.0, eps);
        EXPECT_TRUE(nearVector(mt::cross(x, y), z, 1e-12));
        // The first frame has its y axis on +y, outward from the circle; carried along, it stays
        // outward, so the x axis (y x t, t running clockwise) stays on -z: no roll creeps in.
        EXPECT_TRUE(nearVector(y, mt::toVector(mt::origin(m)) / 2.0, 1e-12));
        EXPECT_TRUE(nearVector(x, {0, 0, -1}, 1e-12));
        previous = m;
    }
}

TEST(SplineClosestPoint, FindsTheNearestEdge) {
    const sy::SplineData open = polyline({{0, 0, 0}, {0, 0, 2}, {0, 2, 2}});
    unsigned s = 9;
    double u = -1;
    // Edge 1 at r = 1/4 (distance sqrt(1.25)) beats the end of edge 0 (distance sqrt(1.5)).
    ASSERT_TRUE(open.getClosestPointOnSpline({1, 0.5, 2.5}, s, u));
    EXPECT_EQ(s, 0u);
    EXPECT_NEAR(u, 0.625, eps);

    // A closed triangle: the closing edge runs from the last parameter back to the first.
    const sy::SplineData triangle =
        makeSpline({{{{0.0, {0, 0, 0}}, {0.5, {4, 0, 0}}, {0.75, {0, 4, 0}}}, true}});
    ASSERT_TRUE(triangle.getClosestPointOnSpline({-1, 2, 0}, s, u));
    EXPECT_EQ(s, 0u);
    EXPECT_NEAR(u, 0.375, eps);  // halfway from 0.75 back to 0
}

TEST(SplineClosestPoint, SegmentsAndTies) {
    // An empty segment between two edges; the query is as near to both edges.
    const sy::SplineData spline = makeSpline({{{{0.0, {0, 0, 0}}, {1.0, {1, 0, 0}}}, false},
                                              {{}, true},
                                              {{{0.0, {0, 2, 0}}, {1.0, {1, 2, 0}}}, false}});
    unsigned s = 9;
    double u = -1;
    ASSERT_TRUE(spline.getClosestPointOnSpline({0.5, 1, 0}, s, u));
    EXPECT_EQ(s, 0u);  // the first of equal distances
    EXPECT_EQ(u, 0.5);
    ASSERT_TRUE(spline.getClosestPointOnSpline({0.25, 1.5, 0}, s, u));
    EXPECT_EQ(s, 2u);  // searched past the empty segment
    EXPECT_EQ(u, 0.25);

    // A one-point closed segment has a zero-length closing edge at its point.
    const sy::SplineData lone = makeSpline({{{{0.3, {5, 5, 5}}}, true}});
    ASSERT_TRUE(lone.getClosestPointOnSpline({5, 5, 6}, s, u));
    EXPECT_EQ(s, 0u);
    EXPECT_EQ(u, 0.3);
}

TEST(SplineClosestPoint, NoEdgeLeavesTheOutputs) {
    const sy::SplineData splines[] = {sy::SplineData(), makeSpline({{{{0.3, {5, 5, 5}}}, false}}),
                                      makeSpline({{{}, true}})};
    for (const sy::SplineData& spline : splines) {
        unsigned s = 9;
        double u = 42;
        EXPECT_FALSE(spline.getClosestPointOnSpline({0, 0, 0}, s, u));
        EXPECT_EQ(s, 9u);
        EXPECT_EQ(u, 42);
    }
}

TEST(SplineDistance, PointToEdge) {
    struct Case {
        mt::Point p, a, b;
        double distance, fraction;
        mt::Point closest;
    };
    const Case cases[] = {
        {{-1, 1, 0}, {0, 0, 0}, {2, 0, 0}, std::sqrt(2.0), 0.0, {0, 0, 0}},  // before a
        {{3, 0, 1}, {0, 0, 0}, {2, 0, 0}, std::sqrt(2.0), 1.0, {2, 0, 0}},   // beyond b
        {{0.5, 2, 0}, {0, 0, 0}, {2, 0, 0}, 2.0, 0.25, {0.5, 0, 0}},
        {{1, 1, 3}, {1, 1, 1}, {1, 1, 1}, 2.0, 0.0, {1, 1, 1}},  // a zero-length edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.p));
        double fraction = -1;
        mt::Point closest{9, 9, 9};
        EXPECT_NEAR(sy::distancePointLineSegment(c.p, c.a, c.b, &fraction, &closest), c.distance, eps);
        EXPECT_NEAR(fraction, c.fraction, eps);
        EXPECT_TRUE(nearPoint(closest, c.closest, eps));
        EXPECT_NEAR(sy::distancePointLineSegment(c.p, c.a, c.b, nullptr, nullptr), c.distance, eps);
    }
    EXPECT_EQ(sy::magnitude({1, 2, 3}, {4, 6, 3}), 5.0);
}

TEST(SplineFrame, TheTestLineThroughACursorAnswersEachQueryAlone) {
    // The interpolating test spline: two segments, the second's parameters out of order; queries
    // rising, repeated, falling and beyond either end, through one cursor for both segments.
    std::vector<SegmentSpec> segments(2);
    for (int i = 0; i < 40; ++i) {
        const mt::Point p{double(i), double(i % 7), double((i * i) % 11)};
        if (i < 25)
            segments[0].points.push_back({i / 24.0, p});
        else
            segments[1].points.push_back({((i * 7) % 15) / 14.0, p});
    }
    const LinearSpline line = makeSpline<LinearSpline>(segments);
    const double queries[] = {-0.5, 0.0, 0.01, 0.3, 0.3, 0.31, 0.2, 0.5, 0.9, 0.99, 1.0, 1.5, 0.1, 0.7};
    sy::SplineCursor cursor;
    for (unsigned s : {0u, 1u, 0u})
        for (double u : queries)
            for (bool smooth : {true, false}) {
                SCOPED_TRACE(testing::Message() << "segment " << s << ", u " << u << ", smooth " << smooth);
                EXPECT_TRUE(line.uniformSpaceFrom(u, s, smooth, cursor) == line.uniformSpace(u, s, smooth));
            }
    // Between points 3 and 4 of the first segment, a third of the way; before and beyond the ends.
    EXPECT_TRUE(nearPoint(line.uniformPosition(3.0 / 24 + 1.0 / 72, 0), {3 + 1.0 / 3, 3 + 1.0 / 3, 9 - 4.0 / 3}, 1e-12));
    EXPECT_TRUE(nearPoint(line.uniformPosition(-1.0, 0), {0, 0, 0}, 0.0));
    EXPECT_TRUE(nearPoint(line.uniformPosition(2.0, 0), {24, 3, 4}, 0.0));
}

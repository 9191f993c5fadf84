/*
 * Checks the spline's curve against cubic Hermite segments worked out by hand, and its hull length
 * against sums of chord lengths. The curve tests build a spline from key and point pairs through
 * spline(), evaluate it at t, and compare with hermite(), whose last argument is the place inside
 * the segment, (t - k0) / (k1 - k0). The expected tangents are written out from the chords and D,
 * so a change of the tangent rule has to be carried into these numbers as well.
 */
#include "core/classic/classicSpline.h"

#include <gtest/gtest.h>

#include "tests/support/near.h"

namespace {

// The cubic Hermite segment from A to B with tangents mA, mB, in its basis-function form.
mt::Point hermite(const mt::Point& a, const mt::Vector& ma, const mt::Point& b, const mt::Vector& mb, double h) {
    const double h2 = h * h, h3 = h2 * h;
    const mt::Vector v = mt::toVector(a) * (2 * h3 - 3 * h2 + 1) + ma * (h3 - 2 * h2 + h) +
                         mt::toVector(b) * (-2 * h3 + 3 * h2) + mb * (h3 - h2);
    return mt::toPoint(v);
}

sy::ClassicSpline spline(std::initializer_list<std::pair<const double, mt::Point>> points) {
    sy::ClassicSpline s;
    s.controlPoints = points;
    return s;
}

// Repeats the default tangentDivisor, which the first test pins to 1.325; the two must change
// together.
const double D = 1.325;

}  // namespace

TEST(ClassicSpline, EmptyAndSinglePointSplines) {
    const sy::ClassicSpline empty;
    EXPECT_EQ(empty.tangentDivisor, 1.325);
    EXPECT_EQ(empty.hullLength(), 0.0);
    EXPECT_EQ(empty.evaluate(0.3), mt::Point{});
    const sy::ClassicSpline one = spline({{0.4, {1, 2, 3}}});
    EXPECT_EQ(one.hullLength(), 0.0);
    for (double t : {-1.0, 0.0, 0.5, 3.0}) EXPECT_EQ(one.evaluate(t), (mt::Point{1, 2, 3})) << t;
}

TEST(ClassicSpline, TwoPointsAreOneCubicWithChordTangents) {
    const sy::ClassicSpline s = spline({{0.0, {0, 0, 0}}, {1.0, {2, 0, 0}}});
    const mt::Vector m{2 / D, 0, 0};
    // At h = 0.5 equal end tangents cancel (weights 0.125 and -0.125), so this holds for any
    // divisor; the check at 0.25 is the one that depends on D.
    EXPECT_TRUE(nearPoint(s.evaluate(0.5), {1, 0, 0}, 1e-12));  // the chord's midpoint
    EXPECT_TRUE(nearPoint(s.evaluate(0.25), hermite({0, 0, 0}, m, {2, 0, 0}, m, 0.25), 1e-12));
    EXPECT_EQ(s.evaluate(-3), s.evaluate(0));
    EXPECT_EQ(s.evaluate(7), s.evaluate(1));
    EXPECT_TRUE(nearPoint(s.evaluate(1), {2, 0, 0}, 1e-12));
    EXPECT_DOUBLE_EQ(s.hullLength(), 2.0);
}

TEST(ClassicSpline, InteriorPointsTakeTheSumOfTheUnitChords) {
    const sy::ClassicSpline s = spline({{0.0, {0, 0, 0}}, {0.5, {1, 0, 0}}, {1.0, {1, 1, 0}}});
    // At (1, 0, 0) the chords are (1, 0, 0) in and (0, 1, 0) out: (1, 1, 0) times 2 / (4 D).
    const mt::Vector inner{2 / (4 * D), 2 / (4 * D), 0};
    // Keys 0 to 0.5 put t = 0.25 at h = 0.5. An end point has a single chord and takes it over D.
    EXPECT_TRUE(nearPoint(s.evaluate(0.25), hermite({0, 0, 0}, {1 / D, 0, 0}, {1, 0, 0}, inner, 0.5), 1e-12));
    EXPECT_TRUE(nearPoint(s.evaluate(0.75), hermite({1, 0, 0}, inner, {1, 1, 0}, {0, 1 / D, 0}, 0.5), 1e-12));
    EXPECT_TRUE(nearPoint(s.evaluate(0.5), {1, 0, 0}, 1e-12));  // an interior key answers its point
}

TEST(ClassicSpline, KeysAfterZeroExtrapolateTheFirstSegment) {
    const sy::ClassicSpline s = spline({{0.2, {0, 0, 0}}, {1.0, {0, 0, 4}}});
    const mt::Vector m{0, 0, 4 / D};
    const mt::Point p = s.evaluate(0.0);
    // h = (0 - 0.2) / (1 - 0.2) = -0.25: t is held to 0..1 and not to the range of the keys.
    EXPECT_TRUE(nearPoint(p, hermite({0, 0, 0}, m, {0, 0, 4}, m, -0.25), 1e-12));
    EXPECT_NE(p, (mt::Point{0, 0, 0}));
}

TEST(ClassicSpline, CoincidentPointsGiveAZeroChordAndNoDivision) {
    const sy::ClassicSpline s = spline({{0.0, {0, 0, 0}}, {0.5, {0, 0, 0}}, {1.0, {1, 0, 0}}});
    // At the second point the incoming chord is zero and only the outgoing one counts.
    const mt::Point p = s.evaluate(0.75);
    // The factor matches the sum of both chord lengths over 4 D: 0 + 1 here, 1 + 1 at the corner
    // above.
    EXPECT_TRUE(nearPoint(p, hermite({0, 0, 0}, {1 / (4 * D), 0, 0}, {1, 0, 0}, {1 / D, 0, 0}, 0.5), 1e-12));
    EXPECT_TRUE(nearPoint(s.evaluate(0.25), hermite({0, 0, 0}, {}, {0, 0, 0}, {1 / (4 * D), 0, 0}, 0.5), 1e-12));
}

TEST(ClassicSpline, HullLengthIgnoresTheKeys) {
    EXPECT_DOUBLE_EQ(spline({{0.0, {0, 0, 0}}, {0.1, {3, 4, 0}}, {1.0, {3, 4, 12}}}).hullLength(), 17.0);
    EXPECT_DOUBLE_EQ(spline({{0.0, {0, 0, 0}}, {0.9, {3, 4, 0}}, {1.0, {3, 4, 12}}}).hullLength(), 17.0);
}

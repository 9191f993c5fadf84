/*
 * Tests a spline that stores its points in one flat list, numbered across segments, with a point
 * count and a closed flag for each segment. Filling starts with init, which sets both sizes; the
 * setters then accept only indices below them. Most tests start from a small two-segment spline
 * and read it back through the query methods. A read-only wrapper serves both as a copy source
 * that offers nothing but queries and as a target that refuses edits.
 */
#include "core/foundation/splineData.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/support/near.h"
#include "tests/support/splineBuilder.h"

namespace {

// A spline that shows another through the queries only and refuses every edit.
class ReadOnlyView : public sy::Spline {
public:
    explicit ReadOnlyView(const sy::Spline& source) : _source(source) {}
    unsigned getSegmentCount() const override { return _source.getSegmentCount(); }
    unsigned getSegmentPointCount(unsigned s) const override { return _source.getSegmentPointCount(s); }
    bool isSegmentClosed(unsigned s) const override { return _source.isSegmentClosed(s); }
    mt::Point uniformPosition(double u, unsigned s) const override { return _source.uniformPosition(u, s); }
    unsigned getLinearPointCount() const override { return _source.getLinearPointCount(); }
    bool getLinearPoint(unsigned i, double& u, mt::Point& p) const override {
        return _source.getLinearPoint(i, u, p);
    }
    // No editing method is overridden here, so init, the setters and finish fall through to the
    // base class, which reports failure.
    bool isEditable() const override { return false; }

private:
    // Held by reference: the source must outlive the view, and later changes to it show through.
    const sy::Spline& _source;
};

// Points 0 to 2 form the open first segment, points 3 and 4 the closed second one. Parameters
// start again at 0 in the second segment and end at 0.7, so a mix-up between segments shows.
sy::SplineData twoSegments() {
    return makeSpline({{{{0.0, {0, 0, 0}}, {0.5, {1, 0, 0}}, {1.0, {1, 1, 0}}}, false},
                       {{{0.0, {5, 5, 5}}, {0.7, {6, 5, 5}}}, true}});
}

void expectSame(const sy::Spline& a, const sy::Spline& b) {
    // The counts must match before the loops, which index b with limits taken from a. A failed
    // ASSERT leaves only this function; the calling test carries on.
    ASSERT_EQ(a.getLinearPointCount(), b.getLinearPointCount());
    ASSERT_EQ(a.getSegmentCount(), b.getSegmentCount());
    for (unsigned i = 0; i < a.getLinearPointCount(); ++i) {
        // Unequal starting values make the comparison fail if neither query writes its parameter.
        double ua = -1, ub = -2;
        mt::Point pa, pb;
        ASSERT_TRUE(a.getLinearPoint(i, ua, pa));
        ASSERT_TRUE(b.getLinearPoint(i, ub, pb));
        EXPECT_EQ(ua, ub) << i;
        EXPECT_EQ(pa, pb) << i;
    }
    for (unsigned s = 0; s < a.getSegmentCount(); ++s) {
        EXPECT_EQ(a.getSegmentPointCount(s), b.getSegmentPointCount(s)) << s;
        EXPECT_EQ(a.isSegmentClosed(s), b.isSegmentClosed(s)) << s;
    }
}

}  // namespace

TEST(SplineData, NewIsEmpty) {
    const sy::SplineData spline;
    EXPECT_TRUE(!spline);
    EXPECT_EQ(static_cast<void*>(spline), nullptr);
    EXPECT_EQ(spline.getLinearPointCount(), 0u);
    EXPECT_EQ(spline.getSegmentCount(), 0u);
    EXPECT_TRUE(spline.isEditable());
}

TEST(SplineData, InitKeepsPointsAndResetsSegments) {
    sy::SplineData spline = twoSegments();
    EXPECT_FALSE(!spline);
    EXPECT_NE(static_cast<void*>(spline), nullptr);
    // Grows five points to six and two segments to three. Points survive by flat index, but the
    // segment counts 3 and 2 are lost, so setSegment has to be called again after each init.
    ASSERT_TRUE(spline.init(6, 3));
    EXPECT_EQ(spline.getLinearPointCount(), 6u);
    ASSERT_EQ(spline.getSegmentCount(), 3u);
    double u = -1;
    mt::Point p;
    ASSERT_TRUE(spline.getLinearPoint(3, u, p));  // kept
    EXPECT_EQ(u, 0.0);
    EXPECT_EQ(p, (mt::Point{5, 5, 5}));
    ASSERT_TRUE(spline.getLinearPoint(4, u, p));  // kept
    EXPECT_EQ(u, 0.7);
    ASSERT_TRUE(spline.getLinearPoint(5, u, p));  // new
    EXPECT_EQ(u, 0.0);
    EXPECT_EQ(p, (mt::Point{0, 0, 0}));
    for (unsigned s = 0; s < 3; ++s) {
        EXPECT_EQ(spline.getSegmentPointCount(s), 0u);
        EXPECT_FALSE(spline.isSegmentClosed(s));
    }
    ASSERT_TRUE(spline.init(1, 0));  // shrinking keeps the first point
    ASSERT_TRUE(spline.getLinearPoint(0, u, p));
    EXPECT_EQ(p, (mt::Point{0, 0, 0}));
    EXPECT_EQ(spline.getLinearPointCount(), 1u);
}

TEST(SplineData, IndicesBeyondTheEndChangeNothing) {
    sy::SplineData spline = twoSegments();
    const sy::SplineData before = spline;
    EXPECT_FALSE(spline.setLinearPoint(5, 0.3, {9, 9, 9}));  // equal to the point count
    EXPECT_FALSE(spline.setSegment(2, 1, true));
    expectSame(spline, before);

    // These values occur nowhere in the spline, so any write by the failing query would show.
    double u = 42;
    mt::Point p{7, 7, 7};
    EXPECT_FALSE(spline.getLinearPoint(5, u, p));
    EXPECT_EQ(u, 42);
    EXPECT_EQ(p, (mt::Point{7, 7, 7}));
    // Segment queries have no failure result: a missing segment reads as empty and open.
    EXPECT_EQ(spline.getSegmentPointCount(2), 0u);
    EXPECT_FALSE(spline.isSegmentClosed(2));
    EXPECT_TRUE(spline.finish());
}

TEST(SplineData, SettersDoNotCheckCountsAgainstEachOther) {
    sy::SplineData spline;
    ASSERT_TRUE(spline.init(2, 1));
    // The segment claims 7 points where init made 2, so code that walks points by segment counts
    // has to check the point count as well.
    EXPECT_TRUE(spline.setSegment(0, 7, true));
    EXPECT_EQ(spline.getSegmentPointCount(0), 7u);
    EXPECT_TRUE(spline.isSegmentClosed(0));
}

TEST(SplineData, UniformPositionIsAlwaysTheOrigin) {
    const sy::SplineData spline = straightPath(2.0);
    for (double u : {-1.0, 0.0, 0.5, 1.0, 3.0}) {
        EXPECT_EQ(spline.uniformPosition(u, 0), (mt::Point{0, 0, 0})) << u;
        // The frame takes its origin from uniformPosition, so it stays at zero too, even for u
        // outside 0 to 1.
        EXPECT_TRUE(nearPoint(mt::origin(spline.uniformSpace(u, 0, true)), {0, 0, 0}, 0.0)) << u;
    }
}

TEST(SplineData, CircleOfTwoHasThreePoints) {
    sy::SplineData spline;
    // The requested count of 2 is raised to 3, the fewest points a circle gets.
    ASSERT_TRUE(spline.circle(2.0, 2));
    ASSERT_EQ(spline.getLinearPointCount(), 3u);
    ASSERT_EQ(spline.getSegmentCount(), 1u);
    EXPECT_EQ(spline.getSegmentPointCount(0), 3u);
    EXPECT_TRUE(spline.isSegmentClosed(0));
    // u = k/3, angle 2 pi u, position (2 sin, 2 cos, 0); sin 120 degrees = sqrt(3)/2.
    const double half = std::sqrt(3.0) / 2.0;
    const mt::Point expected[] = {{0, 2, 0}, {2 * half, -1, 0}, {-2 * half, -1, 0}};
    for (unsigned k = 0; k < 3; ++k) {
        double u = -1;
        mt::Point p;
        ASSERT_TRUE(spline.getLinearPoint(k, u, p));
        // Parameters are compared exactly; positions come from sine and cosine and need a
        // tolerance.
        EXPECT_EQ(u, k * (1.0 / 3.0)) << k;
        EXPECT_TRUE(nearPoint(p, expected[k], 1e-12)) << k;
    }
}

TEST(SplineData, CircleStartsAtRadiusOnYAndRunsTowardX) {
    const sy::SplineData spline = circlePath(1.5, 4);
    ASSERT_EQ(spline.getLinearPointCount(), 4u);
    // Quarter turns: k = 1 has u = 0.25, an angle of 90 degrees and so (1.5, 0, 0). The last point
    // stays at u = 0.75 and does not repeat the first, since the closed flag supplies the final
    // edge.
    const mt::Point expected[] = {{0, 1.5, 0}, {1.5, 0, 0}, {0, -1.5, 0}, {-1.5, 0, 0}};
    for (unsigned k = 0; k < 4; ++k) {
        double u = -1;
        mt::Point p;
        ASSERT_TRUE(spline.getLinearPoint(k, u, p));
        EXPECT_EQ(u, 0.25 * k);
        EXPECT_TRUE(nearPoint(p, expected[k], 1e-12)) << k;
    }
    // A refill replaces an earlier, larger spline entirely.
    sy::SplineData refilled = twoSegments();
    // A count of 0 is raised to 3 as well, and the five points in two segments leave nothing
    // behind.
    ASSERT_TRUE(refilled.circle(1.5, 0));
    EXPECT_EQ(refilled.getLinearPointCount(), 3u);
    EXPECT_EQ(refilled.getSegmentCount(), 1u);
}

TEST(SplineData, TransformMovesPositionsAndKeepsParameters) {
    sy::SplineData spline = twoSegments();
    const double pi = 3.14159265358979323846;
    // Points multiply as row vectors, so the left factor acts first: (1, 0, 0) turns to (0, 1, 0),
    // then moves to (1, 3, 3). Swapping the factors would move before turning.
    mt::Matrix m = mt::rotationZ(pi / 2) * mt::translation({1, 2, 3});
    m.m[3] = 7;  // the fourth column plays no part: no division by w
    m.m[15] = 9;
    ASSERT_TRUE(spline.transform(m));
    // (x, y, z) turns to (-y, x, z), then moves by (1, 2, 3).
    const mt::Point expected[] = {{1, 2, 3}, {1, 3, 3}, {0, 3, 3}, {-4, 7, 8}, {-4, 8, 8}};
    const double params[] = {0.0, 0.5, 1.0, 0.0, 0.7};
    for (unsigned k = 0; k < 5; ++k) {
        double u = -1;
        mt::Point p;
        ASSERT_TRUE(spline.getLinearPoint(k, u, p));
        EXPECT_EQ(u, params[k]);
        EXPECT_TRUE(nearPoint(p, expected[k], 1e-12)) << k;
    }
    EXPECT_EQ(spline.getSegmentPointCount(1), 2u);
    EXPECT_TRUE(spline.isSegmentClosed(1));
}

TEST(SplineData, CopyFromReproducesEachSegment) {
    const sy::SplineData source = twoSegments();
    const ReadOnlyView view(source);  // copied through the queries alone
    // The target starts with other contents, so anything left over from them would fail the
    // comparison.
    sy::SplineData copy = straightPath();
    ASSERT_TRUE(copy.copyFrom(view));
    expectSame(copy, source);
}

TEST(SplineData, CopyFromItselfKeepsItsData) {
    sy::SplineData spline = twoSegments();
    // Taken before the self-copy as the reference. Calling init on the target before reading the
    // source would clear the segment counts of both, as they are the same object.
    const sy::SplineData before = spline;
    ASSERT_TRUE(spline.copyFrom(spline));
    expectSame(spline, before);
}

TEST(SplineData, CopyIntoAReadOnlySplineFails) {
    const sy::SplineData source = twoSegments();
    sy::SplineData target;
    // The view wraps the empty target, so an edit that slipped through would show in its point
    // count.
    ReadOnlyView view(target);
    EXPECT_FALSE(view.copyFrom(source));
    EXPECT_EQ(target.getLinearPointCount(), 0u);
    EXPECT_FALSE(view.init(1, 1));
    EXPECT_FALSE(view.setLinearPoint(0, 0, {}));
    EXPECT_FALSE(view.setSegment(0, 1, false));
    EXPECT_FALSE(view.finish());
}

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/c4dLine.h"
#include "core/foundation/splineData.h"
#include "host/standin/failureInjection.h"
#include "tests/support/hostLines.h"
#include "tests/support/near.h"
#include "tests/support/standinFixture.h"

namespace {

class HostLine : public WithStandin {
protected:
    void TearDown() override {
        LineObject::Free(_line);
        WithStandin::TearDown();
    }
    LineObject* _line = nullptr;
};

// Host (x, y, z) seen in core axes: (x, z, y).
mt::Point core(Real x, Real y, Real z) { return {x, z, y}; }

// Three points of one open segment with parameters 0, 0.5, 1, then two further segments of
// two points (0.25, 0.75) and one point (0).
const std::vector<Vector> POINTS = {{0, 0, 0}, {2, 4, 6}, {2, 4, 10}, {-1, 0, 0}, {-1, 0, 8}, {7, 7, 7}};
const std::vector<Segment> SEGMENTS = {{3, 0}, {2, 1}, {1, 0}};
const std::vector<Real> PARAMS = {0.0f, 0.5f, 1.0f, 0.25f, 0.75f, 0.0f};

}  // namespace

TEST_F(HostLine, WithoutALineEverythingIsNeutral) {
    C4dLine line;
    EXPECT_TRUE(!line);
    EXPECT_EQ(static_cast<void*>(line), nullptr);
    EXPECT_EQ(line.getLinearPointCount(), 0u);
    EXPECT_EQ(line.getSegmentCount(), 0u);
    EXPECT_EQ(line.getSegmentPointCount(0), 0u);
    EXPECT_FALSE(line.isSegmentClosed(0));
    double u = 7.0;
    mt::Point p{1, 2, 3};
    EXPECT_FALSE(line.getLinearPoint(0, u, p));
    EXPECT_EQ(u, 7.0);
    EXPECT_TRUE(nearPoint(line.uniformPosition(0.5, 0), {0, 0, 0}, 0.0));
    EXPECT_FALSE(line.setLinearPoint(0, 0.0, p));
    EXPECT_FALSE(line.finish());
    EXPECT_TRUE(line.isEditable());
}

TEST_F(HostLine, AnswersCountsPointsAndParametersOfTheLine) {
    _line = makeLine(POINTS, SEGMENTS, PARAMS);
    C4dLine line(_line, Matrix(), 0);
    EXPECT_FALSE(!line);
    EXPECT_EQ(line.GetObject(), _line);
    EXPECT_EQ(line.getLinearPointCount(), 6u);
    ASSERT_EQ(line.getSegmentCount(), 3u);
    EXPECT_EQ(line.getSegmentPointCount(1), 2u);
    EXPECT_TRUE(line.isSegmentClosed(1));
    EXPECT_FALSE(line.isSegmentClosed(2));
    EXPECT_EQ(line.getSegmentPointCount(3), 0u);
    EXPECT_FALSE(line.isSegmentClosed(3));
    double u = 0.0;
    mt::Point p;
    ASSERT_TRUE(line.getLinearPoint(4, u, p));
    EXPECT_EQ(u, 0.75);
    EXPECT_TRUE(nearPoint(p, core(-1, 0, 8), 0.0));
    u = 9.0;
    EXPECT_FALSE(line.getLinearPoint(6, u, p));
    EXPECT_EQ(u, 9.0);
}

TEST_F(HostLine, UniformPositionInterpolatesBetweenTheStoredParameters) {
    _line = makeLine(POINTS, SEGMENTS, PARAMS);
    C4dLine line(_line, Matrix(), 0);
    struct Case {
        double u;
        unsigned s;
        mt::Point expected;
    };
    const Case cases[] = {
        {0.25, 0, core(1, 2, 3)},    // halfway between the first two points
        {0.5, 0, core(2, 4, 6)},     // exactly the second point
        {0.75, 0, core(2, 4, 8)},    // halfway between the second and third
        {1.5, 0, core(2, 4, 10)},    // beyond the last parameter
        {-0.1, 0, core(0, 0, 0)},    // below the first
        {0.5, 1, core(-1, 0, 4)},    // second segment, halfway from 0.25 to 0.75
        {0.9, 1, core(-1, 0, 8)},    // second segment, beyond its last value
        {0.1, 1, core(-1, 0, 0)},    // second segment, below its first value
        {0.9, 2, core(7, 7, 7)},     // a one-point segment gives its own point
        {0.5, 3, {0, 0, 0}},         // no such segment
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "u " << c.u << " segment " << c.s);
        EXPECT_TRUE(nearPoint(line.uniformPosition(c.u, c.s), c.expected, 0.0));
    }
}

TEST_F(HostLine, MatrixMovesWhatIsReadButNotWhatIsWritten) {
    _line = makeLine(POINTS, SEGMENTS, PARAMS);
    C4dLine line(_line, MatrixMove(Vector(100, 200, 300)), 0);
    double u = 0.0;
    mt::Point p;
    ASSERT_TRUE(line.getLinearPoint(1, u, p));
    EXPECT_TRUE(nearPoint(p, core(102, 204, 306), 0.0));
    EXPECT_TRUE(nearPoint(line.uniformPosition(0.25, 0), core(101, 202, 303), 0.0));

    EXPECT_TRUE(line.setLinearPoint(1, 0.9, core(5, 6, 7)));
    EXPECT_EQ(_line->GetPointR()[1], Vector(5, 6, 7));
    ASSERT_TRUE(line.getLinearPoint(1, u, p));
    EXPECT_EQ(u, 0.5);  // the parameter is not written
    EXPECT_TRUE(nearPoint(p, core(105, 206, 307), 0.0));
    EXPECT_FALSE(line.setLinearPoint(6, 0.0, p));

    const ULONG before = _line->GetDirty(DIRTY_DATA);
    EXPECT_TRUE(line.finish());
    EXPECT_EQ(_line->GetDirty(DIRTY_DATA), before + 1);
}

TEST_F(HostLine, NeverResizesSoCopyingIntoItIsRefused) {
    _line = makeLine(POINTS, SEGMENTS, PARAMS);
    C4dLine line(_line, Matrix(), 0);
    EXPECT_FALSE(line.init(2, 1));
    sy::SplineData source;
    ASSERT_TRUE(source.init(2, 1));
    source.setLinearPoint(0, 0.0, {9, 9, 9});
    source.setSegment(0, 2, false);
    EXPECT_FALSE(line.copyFrom(source));
    EXPECT_EQ(_line->GetPointR()[0], Vector(0, 0, 0));
    EXPECT_EQ(_line->GetPointCount(), 6);
}

TEST_F(HostLine, RecordsBeyondThePointsAreCutToThePoints) {
    // Segment records claiming more points than there are, a negative count, and line data
    // for only two of three points.
    _line = makeLine({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}}, {{2, 0}, {-5, 1}, {9, 0}, {1, 0}}, {0.0f, 1.0f});
    C4dLine line(_line, Matrix(), 0);
    ASSERT_EQ(line.getSegmentCount(), 4u);
    EXPECT_EQ(line.getSegmentPointCount(0), 2u);
    EXPECT_EQ(line.getSegmentPointCount(1), 0u);
    EXPECT_EQ(line.getSegmentPointCount(2), 1u);
    EXPECT_EQ(line.getSegmentPointCount(3), 0u);
    EXPECT_TRUE(nearPoint(line.uniformPosition(5.0, 2), core(8, 0, 0), 0.0));
    EXPECT_TRUE(nearPoint(line.uniformPosition(0.5, 3), {0, 0, 0}, 0.0));
    EXPECT_TRUE(nearPoint(line.uniformPosition(0.5, 0), core(2, 0, 0), 0.0));
    double u = -1.0;
    mt::Point p;
    ASSERT_TRUE(line.getLinearPoint(2, u, p));
    EXPECT_EQ(u, 0.0);  // no record: the only point of its segment
    // The interface's own computations stay on the points there are.
    unsigned s = 99;
    EXPECT_TRUE(line.getClosestPointOnSpline({3, 0, 0}, s, u));
    EXPECT_EQ(s, 0u);
    EXPECT_DOUBLE_EQ(u, 0.75);
}

TEST_F(HostLine, WithoutLineDataTheParametersRunEvenlyThroughEachSegment) {
    _line = makeLine({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}, {0, 1, 0}, {0, 3, 0}, {5, 5, 5}}, {{3, 0}, {2, 0}}, {});
    _line->KillTag(TAG_LINE);
    ASSERT_EQ(_line->GetTag(TAG_LINE), nullptr);
    C4dLine line(_line, Matrix(), 0);
    // i / (n - 1) within each segment; the point after the last segment stands alone.
    const double expected[] = {0.0, 0.5, 1.0, 0.0, 1.0, 0.0};
    for (unsigned i = 0; i < 6; ++i) {
        double u = -1.0;
        mt::Point p;
        ASSERT_TRUE(line.getLinearPoint(i, u, p));
        EXPECT_EQ(u, expected[i]) << "point " << i;
    }
    EXPECT_TRUE(nearPoint(line.uniformPosition(0.25, 0), core(2, 0, 0), 0.0));
    EXPECT_TRUE(nearPoint(line.uniformPosition(0.5, 1), core(0, 2, 0), 0.0));
}

TEST_F(HostLine, WithoutSegmentRecordsThereAreNoSegments) {
    _line = makeLine({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}}, {}, {0.0f, 0.5f, 1.0f});
    _line->KillTag(TAG_SEGMENT);
    C4dLine line(_line, Matrix(), 0);
    EXPECT_EQ(line.getLinearPointCount(), 3u);
    EXPECT_EQ(line.getSegmentCount(), 0u);
    EXPECT_TRUE(nearPoint(line.uniformPosition(0.5, 0), {0, 0, 0}, 0.0));
}

TEST_F(HostLine, SecondLineIsReadOnlyByUniformPosition) {
    const long before = standin::liveNodes();
    {
        LineObject* first = makeLine({{0, 0, 0}, {10, 0, 0}}, {{2, 0}}, {0.0f, 1.0f});
        LineObject* second = makeLine({{0, 0, 0}, {0, 0, 10}}, {{2, 0}}, {0.0f, 1.0f});
        C4dLine line(first, second, Matrix(), 1, 1);
        EXPECT_TRUE(nearPoint(line.uniformPosition(0.5, 0), core(0, 0, 5), 0.0));
        double u;
        mt::Point p;
        ASSERT_TRUE(line.getLinearPoint(1, u, p));
        EXPECT_TRUE(nearPoint(p, core(10, 0, 0), 0.0));
    }
    EXPECT_EQ(standin::liveNodes(), before);  // both owned lines freed
}

TEST_F(HostLine, CopyClonesAnOwnedLineAndSharesALentOne) {
    const long before = standin::liveNodes();
    _line = makeLine(POINTS, SEGMENTS, PARAMS);
    {
        C4dLine lent(_line, MatrixMove(Vector(1, 0, 0)), 0);
        C4dLine shared(lent);
        EXPECT_EQ(shared.GetObject(), _line);
        double u;
        mt::Point p;
        ASSERT_TRUE(shared.getLinearPoint(0, u, p));
        EXPECT_TRUE(nearPoint(p, core(1, 0, 0), 0.0));  // the matrix is copied
    }
    LineObject* owned = makeLine(POINTS, SEGMENTS, PARAMS);
    {
        C4dLine owner(owned, Matrix(), 1);
        C4dLine copy(owner);
        ASSERT_NE(copy.GetObject(), nullptr);
        EXPECT_NE(copy.GetObject(), owned);
        EXPECT_EQ(copy.GetObject()->GetPointR()[4], POINTS[4]);
        EXPECT_EQ(copy.getSegmentPointCount(1), 2u);
        C4dLine assigned;
        assigned = copy;
        EXPECT_NE(assigned.GetObject(), copy.GetObject());

        standin::failNext(standin::AllocKind::OBJECT);
        C4dLine failed(owner);
        EXPECT_TRUE(!failed);
    }
    LineObject::Free(_line);
    EXPECT_EQ(standin::liveNodes(), before);
}

TEST_F(HostLine, ArbitraryRecordsAreReadWithinThePoints) {
    // Seeded random lines whose segment records and line data disagree with the points in
    // every way; the sanitizers catch any read past the arrays.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> small(0, 6);
    std::uniform_int_distribution<LONG> count(-3, 9);
    std::uniform_real_distribution<Real> value(-2.0f, 2.0f);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        std::vector<Vector> points(static_cast<size_t>(small(random)));
        for (Vector& v : points) v = Vector(value(random), value(random), value(random));
        std::vector<Segment> segments(static_cast<size_t>(small(random)));
        for (Segment& seg : segments) seg = Segment{count(random), small(random) % 2};
        std::vector<Real> params(static_cast<size_t>(small(random)));
        for (Real& t : params) t = round % 7 == 0 ? std::nanf("") : value(random);
        LineObject* raw = makeLine(points, segments, params);
        ASSERT_NE(raw, nullptr);
        if (round % 5 == 0) raw->KillTag(TAG_LINE);
        C4dLine line(raw, Matrix(), 1);
        unsigned total = 0;
        for (unsigned s = 0; s <= line.getSegmentCount(); ++s) {
            total += line.getSegmentPointCount(s);
            for (double u : {-1.0, 0.0, 0.3, 1.0, 5.0}) {
                line.uniformPosition(u, s);
                line.uniformTangent(u, s, true);
                line.uniformSpace(u, s, false);
            }
        }
        EXPECT_LE(total, points.size());
        for (unsigned i = 0; i <= line.getLinearPointCount(); ++i) {
            double u;
            mt::Point p;
            mt::Matrix m;
            line.getLinearPoint(i, u, p);
            line.getLinearSpace(i, u, m);
        }
        unsigned s;
        double u;
        line.getClosestPointOnSpline({0, 0, 0}, s, u);
    }
}

TEST_F(HostLine, FramesThroughACursorAreTheFramesOfEachQueryAlone) {
    // Two segments, the second's parameters out of order (as a hostile file may store them), a
    // second line for the positions; queries rising, repeated, falling and beyond the end, in
    // both segments: every frame equals the one uniformSpace finds searching from the start.
    std::vector<Vector> points;
    std::vector<Real> params;
    for (int i = 0; i < 40; ++i) {
        points.push_back({static_cast<Real>(i), static_cast<Real>(i % 7), static_cast<Real>((i * i) % 11)});
        params.push_back(i < 25 ? static_cast<Real>(i) / 24.0f : static_cast<Real>((i * 7) % 15) / 14.0f);
    }
    LineObject* main = makeLine(points, {{25, 0}, {15, 0}}, params);
    std::reverse(points.begin(), points.end());
    LineObject* second = makeLine(points, {{25, 0}, {15, 0}}, params);
    C4dLine line(main, second, Matrix(), 1, 1);
    const double queries[] = {0.0, 0.01, 0.3, 0.3, 0.31, 0.2, 0.5, 0.9, 0.99, 1.0, 1.5, 0.1, 0.7};
    // One cursor through both segments: what it learnt in one must not carry into the other.
    sy::SplineCursor cursor;
    for (unsigned s : {0u, 1u, 0u}) {
        for (double u : queries)
            for (bool smooth : {true, false}) {
                SCOPED_TRACE(testing::Message() << "segment " << s << ", u " << u << ", smooth " << smooth);
                EXPECT_TRUE(line.uniformSpaceFrom(u, s, smooth, cursor) == line.uniformSpace(u, s, smooth));
            }
    }
}

#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/isoSpline.h"
#include "host/standin/failureInjection.h"
#include "tests/support/hostLines.h"
#include "tests/support/hostNear.h"
#include "tests/support/standinFixture.h"

// Found by argument lookup beside Segment, in this file only.
static bool operator==(const Segment& a, const Segment& b) { return a.cnt == b.cnt && a.closed == b.closed; }
static void PrintTo(const Segment& s, std::ostream* os) { *os << "{" << s.cnt << ", " << s.closed << "}"; }

namespace {

// A path of n object links whose frames are translations by 10 * j along the core's z axis,
// which is the host's y axis: link j's frame takes a host point p to p + (0, 10 j, 0).
sy::LinkSegment path(int n, bool closed, sy::LinkTypeFlag type = sy::LINK_OBJECT) {
    sy::LinkSegment g;
    g.type = type;
    g.closed = closed;
    for (int j = 0; j < n; ++j) {
        sy::Link link;
        mt::setOrigin(link.matrix, mt::Point{0.0, 0.0, 10.0 * j});
        g.links.push_back(link);
    }
    return g;
}

Vector atLink(const Vector& p, int j) { return p + Vector(0.0f, 10.0f * j, 0.0f); }

class IsoSpline : public WithStandin {
protected:
    void TearDown() override {
        LineObject::Free(profile);
        LineObject::Free(result);
        WithStandin::TearDown();
    }

    std::vector<Segment> segments() const {
        return std::vector<Segment>(result->GetSegmentR(), result->GetSegmentR() + result->GetSegmentCount());
    }
    Vector point(int i) const { return result->GetPointR()[i]; }

    LineObject* profile = nullptr;
    LineObject* result = nullptr;
};

TEST_F(IsoSpline, TwoPointProfileOnThreeOpenLinks) {
    const Vector p0(1, 0, 0), p1(0, 1, 2);
    profile = makeLine({p0, p1}, {{2, 0}}, {});
    // m doubles the profile before the frames move it: F x m, m applied first.
    result = GetIsoObject({path(3, false)}, profile, 1, MatrixScale(Vector(2, 2, 2)));
    ASSERT_NE(result, nullptr);

    // k = 2 sections (at links 0 and 2: the step 1/3 reaches 1 only at the last link), then
    // two lines of three points, through profile points 0 and 1.
    EXPECT_EQ(segments(), (std::vector<Segment>{{2, 0}, {2, 0}, {3, 0}, {3, 0}}));
    const std::vector<Vector> expected = {atLink(p0 * 2, 0), atLink(p1 * 2, 0), atLink(p0 * 2, 2), atLink(p1 * 2, 2),
                                          atLink(p0 * 2, 0), atLink(p0 * 2, 1), atLink(p0 * 2, 2),
                                          atLink(p1 * 2, 0), atLink(p1 * 2, 1), atLink(p1 * 2, 2)};
    ASSERT_EQ(result->GetPointCount(), static_cast<LONG>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(nearHostVector(point(int(i)), expected[i], 1e-4f)) << i;
}

TEST_F(IsoSpline, LinesAlongThePathThroughATenPointSegment) {
    struct Case {
        LONG closed;
        std::vector<int> through;
    };
    const Case cases[] = {
        {0, {0, 3, 6, 9}},  // first to last point of an open segment
        {1, {0, 2, 5, 7}},  // spread round a closed ring
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closed);
        std::vector<Vector> points;
        for (int i = 0; i < 10; ++i) points.emplace_back(Real(i), 0.0f, 0.0f);
        profile = makeLine(points, {{10, c.closed}}, {});
        // Two open links with iso 0: one section of the ten points, then four lines.
        result = GetIsoObject({path(2, false)}, profile, 0, Matrix());
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(segments(), (std::vector<Segment>{{10, c.closed}, {2, 0}, {2, 0}, {2, 0}, {2, 0}}));
        ASSERT_EQ(result->GetPointCount(), 10 + 4 * 2);
        for (int v = 0; v < 4; ++v) {
            EXPECT_TRUE(nearHostVector(point(10 + 2 * v), atLink(points[c.through[v]], 0), 1e-4f)) << v;
            EXPECT_TRUE(nearHostVector(point(11 + 2 * v), atLink(points[c.through[v]], 1), 1e-4f)) << v;
        }
        LineObject::Free(profile);
        LineObject::Free(result);
    }
}

TEST_F(IsoSpline, WhichLinksGetCrossSections) {
    struct Case {
        const char* why;
        int links;
        bool closed;
        int iso;
        std::vector<int> at;
    };
    const Case cases[] = {
        {"open: iso + 1 sections, step 2/5", 5, false, 2, {0, 2, 4}},
        {"closed: iso sections, step 2/5", 4, true, 2, {0, 2}},
        {"closed, step 3/4", 3, true, 3, {0, 1, 2}},
        {"no more sections than links", 2, false, 7, {0, 1}},
        {"a negative count is 0: one section on an open path", 3, false, -4, {0}},
        {"a negative count is 0: none on a closed path", 3, true, -4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Vector p(0, 0, 1);
        profile = makeLine({p}, {{1, 0}}, {});
        result = GetIsoObject({path(c.links, c.closed)}, profile, c.iso, Matrix());
        ASSERT_NE(result, nullptr);
        const int sections = static_cast<int>(c.at.size());
        // The sections, then one line of every link through the single profile point.
        ASSERT_EQ(result->GetPointCount(), sections + c.links);
        ASSERT_EQ(result->GetSegmentCount(), sections + 1);
        for (int s = 0; s < sections; ++s) EXPECT_TRUE(nearHostVector(point(s), atLink(p, c.at[s]), 1e-4f)) << s;
        EXPECT_EQ(result->GetSegmentR()[sections].cnt, c.links);
        EXPECT_EQ(result->GetSegmentR()[sections].closed, c.closed ? 1 : 0);
        LineObject::Free(profile);
        LineObject::Free(result);
    }
}

TEST_F(IsoSpline, OnlyObjectLinkSegmentsOfSeveralLinksCount) {
    profile = makeLine({Vector(1, 0, 0), Vector(2, 0, 0)}, {{2, 0}}, {});
    result = GetIsoObject({path(4, false, sy::LINK_NODES), path(1, false), path(3, false, sy::LINK_TIP)}, profile, 2,
                          Matrix());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetPointCount(), 0);
    EXPECT_EQ(result->GetSegmentCount(), 0);
}

TEST_F(IsoSpline, SegmentRecordsAreReadOnlyAsFarAsThePointsGo) {
    // The record claims 9 points of the 3 there are: the profile counts as its 3 points.
    profile = makeLine({Vector(1, 0, 0), Vector(2, 0, 0), Vector(3, 0, 0)}, {{9, 0}, {4, 1}}, {});
    result = GetIsoObject({path(2, false)}, profile, 0, Matrix());
    ASSERT_NE(result, nullptr);
    // One section (3 points, then the empty second record), three lines of two points.
    EXPECT_EQ(segments(), (std::vector<Segment>{{3, 0}, {0, 1}, {2, 0}, {2, 0}, {2, 0}}));
    EXPECT_EQ(result->GetPointCount(), 3 + 3 * 2);
}

TEST_F(IsoSpline, NothingWithoutProfilePointsOrMemory) {
    EXPECT_EQ(GetIsoObject({path(3, false)}, nullptr, 1, Matrix()), nullptr);
    profile = makeLine({}, {}, {});
    EXPECT_EQ(GetIsoObject({path(3, false)}, profile, 1, Matrix()), nullptr);
    LineObject::Free(profile);

    profile = makeLine({Vector(1, 0, 0)}, {{1, 0}}, {});
    standin::failNext(standin::AllocKind::OBJECT);
    EXPECT_EQ(GetIsoObject({path(3, false)}, profile, 1, Matrix()), nullptr);
}

}  // namespace

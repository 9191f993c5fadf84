/*
 * Tests line objects, whose points, segment records and per-point LineData are kept in tags, and
 * the poly-line a spline gives out through GetLineObject. Expected parameters come from distances
 * between the points, segment by segment. Both tests note the number of live nodes first and
 * compare it after their frees, so a node left behind by a clone or a failed allocation shows up.
 */
#include <gtest/gtest.h>

#include "host/geometry/lineObject.h"
#include "host/geometry/splineObject.h"
#include "host/nodes/variableTag.h"
#include "host/standin/failureInjection.h"
#include "tests/support/standinFixture.h"

namespace {

class HostLines : public WithStandin {};

// Casts the raw block of the TAG_LINE tag to its records; null when the line has no such tag.
const LineData* lineData(const LineObject* line) {
    const VariableTag* t = static_cast<const VariableTag*>(line->GetTag(TAG_LINE));
    return t ? static_cast<const LineData*>(t->GetDataAddressR()) : nullptr;
}

}  // namespace

TEST_F(HostLines, LineObjectHoldsPointsSegmentsAndLineData) {
    const long before = standin::liveNodes();
    LineObject* line = LineObject::Alloc(4, 2);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetType(), OBJECT_LINE);
    EXPECT_EQ(line->GetPointCount(), 4);
    EXPECT_EQ(line->GetSegmentCount(), 2);
    // LineData runs parallel to the points, one entry for each, so the count is 4 and not the 2 of
    // the segments.
    EXPECT_EQ(static_cast<VariableTag*>(line->GetTag(TAG_LINE))->GetDataCount(), 4);
    EXPECT_EQ(sizeof(Segment), 8u);
    EXPECT_EQ(sizeof(LineData), 8u);
    line->GetSegmentW()[1] = Segment{3, 1};
    const_cast<LineData*>(lineData(line))[2].t = 0.5f;

    BaseObject* clone = line->GetClone(0, nullptr);
    LineObject* copy = ToLine(clone);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetSegmentR()[1].cnt, 3);
    EXPECT_EQ(copy->GetSegmentR()[1].closed, 1);
    EXPECT_EQ(lineData(copy)[2].t, 0.5f);
    LineObject::Free(copy);

    // The segment count is read from the tag, so without the tag it falls to 0 and the read
    // pointer is null.
    line->KillTag(TAG_SEGMENT);
    EXPECT_EQ(line->GetSegmentCount(), 0);
    EXPECT_EQ(line->GetSegmentR(), nullptr);
    LineObject::Free(line);
    EXPECT_EQ(LineObject::Alloc(-1, 0), nullptr);
    standin::failNext(standin::AllocKind::OBJECT);
    EXPECT_EQ(LineObject::Alloc(1, 1), nullptr);
    EXPECT_EQ(standin::liveNodes(), before);

    BaseObject* byType = BaseObject::Alloc(OBJECT_LINE);
    EXPECT_NE(ToLine(byType), nullptr);
    BaseObject::Free(byType);
}

TEST_F(HostLines, SplineGivesItsPolyLineWithParametersAlongItsLength) {
    const long before = standin::liveNodes();
    SplineObject* spline = SplineObject::Alloc(3, 1);
    ASSERT_NE(spline, nullptr);
    EXPECT_EQ(spline->GetSplineType(), 1);
    // Point 0 stays at the origin, so the steps are 5 long (a 3-4-5 triangle) and 1 long, 6 in
    // total.
    spline->GetPointW()[1] = Vector(0, 3, 4);
    spline->GetPointW()[2] = Vector(0, 3, 5);
    LineObject* line = spline->GetLineObject(nullptr, 1.0f, nullptr);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetPointCount(), 3);
    EXPECT_EQ(line->GetPointR()[2], Vector(0, 3, 5));
    // Without segment records all points form one open segment.
    ASSERT_EQ(line->GetSegmentCount(), 1);
    EXPECT_EQ(line->GetSegmentR()[0].cnt, 3);
    EXPECT_EQ(line->GetSegmentR()[0].closed, 0);
    const LineData* data = lineData(line);
    EXPECT_EQ(data[0].t, 0.0f);
    EXPECT_EQ(data[1].t, 5.0f / 6.0f);  // 5 of the 6 units along the poly-line
    EXPECT_EQ(data[2].t, 1.0f);
    EXPECT_EQ(data[2].s, 6.0f);  // 5 + 1 along the poly-line
    LineObject::Free(line);

    // A segment without length spreads its parameters evenly.
    SplineObject* point = SplineObject::Alloc(3, 0);
    ASSERT_NE(point, nullptr);
    // Three equal points have length 0, which cannot be divided by; the parameter becomes i / (n -
    // 1): 0, 0.5, 1.
    for (LONG i = 0; i < 3; ++i) point->GetPointW()[i] = Vector(1, 2, 3);
    line = point->GetLineObject(nullptr, 1.0f, nullptr);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(lineData(line)[0].t, 0.0f);
    EXPECT_EQ(lineData(line)[1].t, 0.5f);
    EXPECT_EQ(lineData(line)[2].t, 1.0f);
    LineObject::Free(line);
    SplineObject::Free(point);

    // Segment records, the last one cut to the points there are.
    VariableTag* records = spline->MakeVariableTag(TAG_SEGMENT, 2);
    static_cast<Segment*>(records->GetDataAddressW())[0] = Segment{1, 0};
    // The first record takes 1 of the 3 points, so this one asks for 7 and gets 2. Its closed flag
    // is kept.
    static_cast<Segment*>(records->GetDataAddressW())[1] = Segment{7, 1};
    line = spline->GetLineObject(nullptr, 1.0f, nullptr);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->GetSegmentCount(), 2);
    EXPECT_EQ(line->GetSegmentR()[1].cnt, 2);
    EXPECT_EQ(line->GetSegmentR()[1].closed, 1);
    // Parameters start again at 0 in each segment: point 0 is alone in the first, points 1 and 2
    // span the second.
    EXPECT_EQ(lineData(line)[0].t, 0.0f);
    EXPECT_EQ(lineData(line)[1].t, 0.0f);
    EXPECT_EQ(lineData(line)[2].t, 1.0f);
    LineObject::Free(line);

    standin::failNext(standin::AllocKind::OBJECT);
    EXPECT_EQ(spline->GetLineObject(nullptr, 1.0f, nullptr), nullptr);
    SplineObject::Free(spline);
    EXPECT_EQ(standin::liveNodes(), before);
}

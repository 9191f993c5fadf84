// The stand-in's circle, arc and n-side: their defaults, their points, their spline form kept as the
// cache, and the description resources of the plug-in's folder.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/geometry/splinePrimitives.h"
#include "host/nodes/baseObject.h"
#include "host/nodes/variableTag.h"
#include "host/standin/descriptionResource.h"
#include "host/standin/splinePrimitives.h"
#include "tests/support/idTable.h"
#include "tests/support/standinFixture.h"

namespace {

// Owns op, the primitive under test, and the form last built from it. A test allocates op itself
// to choose its type; freeing is done here, even when an ASSERT leaves the test early.
class SplinePrimitives : public WithStandin {
protected:
    void TearDown() override {
        BaseObject::Free(op);
        WithStandin::TearDown();
    }
    // op's form, kept until the next call.
    SplineObject* form() {
        // The previous form is freed first, so a pointer from an earlier call is dead once this
        // one starts. Tests therefore overwrite s with the new result instead of comparing two
        // forms.
        SplineObject::Free(_form);
        _form = standin::splinePrimitiveForm(*op);
        return _form;
    }
    // Checks that the segment tag holds exactly one segment and returns it by value, so the result
    // outlives the form it came from. The checks are EXPECT because gtest's ASSERT macros only
    // compile in functions that return void.
    static Segment segmentOf(SplineObject* s) {
        const VariableTag* tag = static_cast<const VariableTag*>(s->GetTag(TAG_SEGMENT));
        EXPECT_NE(tag, nullptr);
        EXPECT_EQ(tag->GetDataCount(), 1);
        return *static_cast<const Segment*>(tag->GetDataAddressR());
    }

    BaseObject* op = nullptr;

private:
    SplineObject* _form = nullptr;

public:
    ~SplinePrimitives() override { SplineObject::Free(_form); }
};

const double PI = 3.141592653589793;

class DescriptionResource : public WithStandin {};

}  // namespace

// A closed ring does not repeat its first point: 360 degrees in 5 degree spans give 72 points, not
// 73, and the closed flag supplies the last span.
TEST_F(SplinePrimitives, CircleIsAClosedRingOfAdaptiveSpans) {
    op = BaseObject::Alloc(OBJECT_CIRCLE);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->GetInfo(), OBJECT_INFO_SPLINE);
    // Defaults: radius 200, 5 degree spans: 72 points.
    SplineObject* s = form();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetPointCount(), 72);
    EXPECT_EQ(segmentOf(s).cnt, 72);
    EXPECT_EQ(segmentOf(s).closed, 1);

    BaseContainer* bc = op->GetDataInstance();
    bc->SetReal(PRIM_CIRCLE_RADIUS, 20.0f);
    // A full turn divided by this float comes out a hair over 18, and the ring must still get 18
    // spans, not be rounded up to 19.
    bc->SetReal(PRIM_SPLINE_ANGLE, 0.34906584f);  // 20 degrees, as a float a hair above
    s = form();
    ASSERT_EQ(s->GetPointCount(), 18);
    for (int k = 0; k < 18; ++k) {
        const double t = 2 * PI * k / 18;
        EXPECT_NEAR(s->GetPointR()[k].x, 20 * std::cos(t), 1e-5) << k;
        EXPECT_NEAR(s->GetPointR()[k].y, 20 * std::sin(t), 1e-5) << k;
        EXPECT_EQ(s->GetPointR()[k].z, 0.0f);
    }
    // The other planes; the container goes with the form.
    bc->SetLong(PRIM_CIRCLE_PLANE, 2);
    s = form();
    EXPECT_NEAR(s->GetPointR()[1].z, 20 * std::sin(2 * PI / 18), 1e-5);
    EXPECT_EQ(s->GetPointR()[1].y, 0.0f);
    EXPECT_TRUE(*s->GetDataInstance() == *bc);
}

// Zero, negative, huge and NaN parameters must still end in a point count from 3 to 1000, since
// that count sizes the form.
TEST_F(SplinePrimitives, SpanCountsAreBoundedWhateverTheContainerSays) {
    op = BaseObject::Alloc(OBJECT_CIRCLE);
    BaseContainer* bc = op->GetDataInstance();
    struct Case {
        LONG mode, count;
        Real angle;
        LONG points;
    };
    // NaN compares false with everything, so a lower limit written as a plain less-than test would
    // let it through.
    const Real nan = std::numeric_limits<Real>::quiet_NaN();
    // Uniform mode yields 4 * (count + 1) points: 3 gives 16, and -5 gives -16, which is raised to
    // 3. For 1 << 30 the product no longer fits in 32 bits, yet the bound has to hold. In angle
    // mode 7 radians exceeds the full turn of about 6.28, leaving one span, again raised to 3.
    const Case cases[] = {
        {1, 8, 0.0f, 8},         // by count
        {1, 1, 0.0f, 3},         // a circle has at least three
        {1, -5, 0.0f, 3},        //
        {1, 1 << 30, 0.0f, 1000},  // at most a thousand
        {2, 0, 0.0f, 4},         // uniform: count points between each two of the four controls
        {2, 1, 0.0f, 8},         //
        {2, 3, 0.0f, 16},        //
        {2, -5, 0.0f, 3},        //
        {2, 1 << 30, 0.0f, 1000},  //
        {3, 0, 0.0f, 1000},      // no angle: the smallest one, then the bound
        {3, 0, nan, 1000},       //
        {3, 0, 7.0f, 3},         // one span would turn the whole circle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode << " " << c.count << " " << c.angle);
        bc->SetLong(PRIM_SPLINE_INTERMEDIATE, c.mode);
        bc->SetLong(PRIM_SPLINE_COUNT, c.count);
        bc->SetReal(PRIM_SPLINE_ANGLE, c.angle);
        SplineObject* s = form();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetPointCount(), c.points);
    }
}

// An open arc has one point more than it has spans: 90 degrees in 5 degree spans is 18 spans and
// 19 points, with point 18 at the top, (0, 200).
TEST_F(SplinePrimitives, ArcRunsOpenFromStartToEndAngle) {
    op = BaseObject::Alloc(OBJECT_ARC);
    ASSERT_NE(op, nullptr);
    BaseContainer* bc = op->GetDataInstance();
    // Defaults: radius 200 from 0 to 90 degrees in 5 degree spans.
    SplineObject* s = form();
    ASSERT_EQ(s->GetPointCount(), 19);
    EXPECT_EQ(segmentOf(s).closed, 0);
    EXPECT_NEAR(s->GetPointR()[18].y, 200.0f, 1e-4);

    bc->SetReal(PRIM_ARC_RADIUS, 100.0f);
    bc->SetReal(PRIM_ARC_START, -1.5707964f);
    bc->SetReal(PRIM_ARC_END, 1.5707964f);
    s = form();
    ASSERT_EQ(s->GetPointCount(), 37);  // 180 degrees in 36 spans
    EXPECT_NEAR(s->GetPointR()[0].y, -100.0f, 1e-4);
    EXPECT_NEAR(s->GetPointR()[18].x, 100.0f, 1e-4);
    EXPECT_NEAR(s->GetPointR()[36].y, 100.0f, 1e-4);
    for (LONG k = 0; k < 37; ++k) EXPECT_NEAR(Len(s->GetPointR()[k]), 100.0f, 1e-3);

    // A sweep that is no number: one span, both ends at the start.
    bc->SetReal(PRIM_ARC_END, std::numeric_limits<Real>::infinity());
    // Dividing an infinite sweep into spans gives no usable count, so the arc drops to its
    // smallest form of two points.
    s = form();
    ASSERT_EQ(s->GetPointCount(), 2);
    EXPECT_EQ(s->GetPointR()[0], s->GetPointR()[1]);
}

TEST_F(SplinePrimitives, NSideIsAClosedRingOfItsCorners) {
    op = BaseObject::Alloc(OBJECT_NSIDE);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->GetInfo(), OBJECT_INFO_SPLINE);
    BaseContainer* bc = op->GetDataInstance();
    bc->SetReal(PRIM_NSIDE_RADIUS, 10.0f);
    // Sides asked for, then the corners made: at least 3, at most 1000.
    const std::pair<LONG, LONG> counts[] = {{6, 6}, {5, 5}, {2, 3}, {-4, 3}, {1 << 30, 1000}};
    for (const auto& k : counts) {
        SCOPED_TRACE(k.first);
        bc->SetLong(PRIM_NSIDE_SIDES, k.first);
        SplineObject* s = form();
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->GetPointCount(), k.second);
        EXPECT_NE(segmentOf(s).closed, 0);
        // The segment must follow the corrected number of corners, not the one asked for: 2 sides
        // give 3 points and a segment of 3.
        EXPECT_EQ(segmentOf(s).cnt, k.second);
        EXPECT_NEAR(s->GetPointR()[0].x, 10.0f, 1e-5);
        for (LONG i = 0; i < k.second; ++i) {
            EXPECT_NEAR(Len(s->GetPointR()[i]), 10.0f, 1e-4);
            EXPECT_EQ(s->GetPointR()[i].z, 0.0f);  // in the x-y plane
        }
    }
    // Five corners: the second one a fifth of a turn on.
    bc->SetLong(PRIM_NSIDE_SIDES, 5);
    // The n-side takes its plane from the same id as the circle.
    bc->SetLong(PRIM_CIRCLE_PLANE, 2);
    SplineObject* s = form();
    EXPECT_NEAR(s->GetPointR()[1].x, 10 * std::cos(2 * PI / 5), 1e-4);
    EXPECT_NEAR(s->GetPointR()[1].z, 10 * std::sin(2 * PI / 5), 1e-4);
    EXPECT_EQ(s->GetPointR()[1].y, 0.0f);
}

// GetRealSpline stores what it builds as op's cache and hands out that pointer until a parameter
// differs. No update call is needed after SetReal: the next GetRealSpline notices the change and
// rebuilds. Comparing second with first would prove little, since a freed address can be handed
// out again.
TEST_F(SplinePrimitives, RealSplineIsKeptUntilTheParametersChange) {
    op = BaseObject::Alloc(OBJECT_CIRCLE);
    SplineObject* first = op->GetRealSpline();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(op->GetCache(), first);
    EXPECT_EQ(op->GetRealSpline(), first);
    op->GetDataInstance()->SetReal(PRIM_CIRCLE_RADIUS, 5.0f);
    SplineObject* second = op->GetRealSpline();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(op->GetCache(), second);
    EXPECT_NEAR(second->GetPointR()[0].x, 5.0f, 1e-6);
}

TEST_F(DescriptionResource, ReadsEntriesInOrderAndSkipsMalformedLines) {
    standin::setPluginPath(Filename(SYLVO_SOURCE_DIR));
    std::vector<standin::DescriptionResourceEntry> entries;
    ASSERT_TRUE(standin::loadDescriptionResource(String("Obranch"), entries));
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].id, 1103);
    EXPECT_EQ(entries[0].type, "real");
    bool cycle = false;
    for (const auto& e : entries)
        if (e.id == 1311) {
            cycle = true;
            EXPECT_EQ(e.type, "cycle");
            EXPECT_EQ(e.options, (std::vector<std::string>{"0=12082", "1=12083", "2=12084"}));
        }
    EXPECT_TRUE(cycle);
    // entries still holds the Obranch list here, so the failed load must also empty it, not just
    // return false.
    EXPECT_FALSE(standin::loadDescriptionResource(String("Onothing"), entries));
    EXPECT_TRUE(entries.empty());

    // Comments, unknown types, ids that are no numbers or out of range, missing labels.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("sylvoDescription" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir / "res" / "description");
    // Only two of these lines survive. 9 has an unknown type, x1 is no number, 99999999999 does
    // not fit in 32 bits, 11 lacks its label and 12 has the label 1x, which is only partly a
    // number. The negative id -13 is accepted.
    std::ofstream(dir / "res" / "description" / "Otest.txt")
        << "# comment\n\n  \n7 real 8 unit=degree\n9 vector 10\nx1 bool 3\n99999999999 bool 3\n"
           "11 bool\n12 long 1x\n-13 cycle 14 0=15 hidden\n";
    standin::setPluginPath(Filename(dir.string().c_str()));
    ASSERT_TRUE(standin::loadDescriptionResource(String("Otest"), entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].id, 7);
    EXPECT_EQ(entries[0].name, 8);
    EXPECT_EQ(entries[0].options, std::vector<std::string>{"unit=degree"});
    EXPECT_EQ(entries[1].id, -13);
    EXPECT_EQ(entries[1].options, (std::vector<std::string>{"0=15", "hidden"}));
    std::filesystem::remove_all(dir);
}

// PRIM_SPLINE_UNIFORM and PRIM_SPLINE_ADAPTIVE are the 2 and 3 that the span count table above
// writes as bare numbers, so changing them here means changing that table.
TEST(SplinePrimitiveIds, KeepTheirNumbers) {
    expectIds({
        ID_CASE(OBJECT_CIRCLE, 5181),
        ID_CASE(OBJECT_ARC, 5182),
        ID_CASE(PRIM_SPLINE_INTERMEDIATE, 1001),
        ID_CASE(PRIM_SPLINE_COUNT, 1003),
        ID_CASE(PRIM_SPLINE_ANGLE, 1004),
        ID_CASE(PRIM_SPLINE_ADAPTIVE, 3),
        ID_CASE(PRIM_ARC_RADIUS, 2001),
        ID_CASE(PRIM_ARC_START, 2005),
        ID_CASE(PRIM_ARC_END, 2006),
        ID_CASE(PRIM_CIRCLE_RADIUS, 2012),
        ID_CASE(PRIM_CIRCLE_PLANE, 2300),
        ID_CASE(OBJECT_NSIDE, 5179),
        ID_CASE(PRIM_NSIDE_RADIUS, 2130),
        ID_CASE(PRIM_NSIDE_SIDES, 2131),
        ID_CASE(PRIM_NSIDE_ROUNDING, 2132),
        ID_CASE(PRIM_SPLINE_UNIFORM, 2),
    });
}

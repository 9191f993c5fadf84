/*
 * Evaluates a wreath for a table of counts, radii and request masks and compares the answered
 * mask, the order of the link segments and every ring link with values worked out by hand. The
 * ring segment holds one link per arm, running clockwise from +y; the standard segment holds a
 * single identity link marked not valid. A second test pins the default parameters, their scaling
 * with the unit and the reported link types.
 */
#include "core/classic/classicWreath.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/classicModel.h"
#include "tests/support/near.h"

namespace {

// Arm frames are Rz(a) moved by (0, r, 0) in their own axes: origin (-r sin a, r cos a, 0).
struct Arm {
    // Fraction of the full turn, i / count: arm 3 of 8 stands at 0.375, and its angle is -2 pi
    // times that.
    double position;
    double angle;
    mt::Point origin;
};

struct Case {
    const char* name;
    double count;
    double radius;
    int mask;
    // The mask evaluate returns: a NaN count asked for 20 gets 16 back because the ring is
    // dropped, while an empty ring still answers 4.
    int answer;
    std::vector<sy::LinkTypeFlag> segments;
    std::vector<Arm> arms;
};

// Coordinate of a diagonal arm at radius 0.5: 0.5 * sin 45 degrees = 0.3535.
const double H = std::sqrt(0.5) * 0.5;
const double PI = 3.141592653589793;

const Case cases[] = {
    {"eight arms from +y toward +x",
     8,
     0.5,
     20,
     20,
     {sy::LINK_NODES, sy::LINK_STANDARD},
     {{0.0, 0.0, {0, 0.5, 0}},
      {0.125, -PI / 4, {H, H, 0}},
      {0.25, -PI / 2, {0.5, 0, 0}},
      {0.375, -3 * PI / 4, {H, -H, 0}},
      {0.5, -PI, {0, -0.5, 0}},
      {0.625, -5 * PI / 4, {-H, -H, 0}},
      {0.75, -3 * PI / 2, {-0.5, 0, 0}},
      {0.875, -7 * PI / 4, {-H, H, 0}}}},
    // The step is 2 pi / 2.5: arm 1 at -144 degrees, sin 144 = 0.5877852523, cos 144 = -0.8090169944.
    {"count 2.5: two arms 144 degrees apart",
     2.5,
     2.0,
     4,
     4,
     {sy::LINK_NODES},
     {{0.0, 0.0, {0, 2, 0}}, {0.4, -0.8 * PI, {2 * 0.5877852523, 2 * -0.8090169944, 0}}}},
    {"count 0.5: an empty ring segment", 0.5, 1.0, 4, 4, {sy::LINK_NODES}, {}},
    {"mask 16 alone", 8, 1.0, 16, 16, {sy::LINK_STANDARD}, {}},
    {"a NaN count: no ring", std::nan(""), 1.0, 20, 16, {sy::LINK_STANDARD}, {}},
};

}  // namespace

TEST(ClassicWreath, RingAndStandardLink) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClassicModel<sy::ClassicWreath> wreath;
        wreath.params.setFloat(sy::CLASSIC_WREATH_COUNT, c.count);
        wreath.params.setFloat(sy::CLASSIC_WREATH_RADIUS, c.radius);
        // Three different values, exact in binary, so a mix-up between them shows and plain
        // equality can be used below.
        wreath.params.linkValue = 0.25;
        wreath.params.linkValue2 = 0.5;
        wreath.params.linkValue3 = 0.75;
        EXPECT_EQ(wreath.evaluate(c.mask), c.answer);
        ASSERT_EQ(wreath.types(), c.segments);
        EXPECT_TRUE(wreath.stream.items.empty());
        for (const sy::LinkSegment& segment : wreath.segments) {
            if (segment.type == sy::LINK_STANDARD) {
                ASSERT_EQ(segment.links.size(), 1u);
                EXPECT_EQ(segment.links[0].matrix, mt::Matrix());
                EXPECT_FALSE(segment.links[0].valid);
                continue;
            }
            // The sizes must match before c.arms is indexed; a failure here leaves the whole test,
            // so later cases do not run.
            ASSERT_EQ(segment.links.size(), c.arms.size());
            for (std::size_t i = 0; i < c.arms.size(); ++i) {
                SCOPED_TRACE(i);
                const sy::Link& link = segment.links[i];
                const double a = c.arms[i].angle;
                EXPECT_TRUE(nearVector(mt::axis(link.matrix, 0), {std::cos(a), std::sin(a), 0}, 1e-9));
                EXPECT_TRUE(nearVector(mt::axis(link.matrix, 1), {-std::sin(a), std::cos(a), 0}, 1e-9));
                EXPECT_TRUE(nearVector(mt::axis(link.matrix, 2), {0, 0, 1}, 1e-12));
                EXPECT_TRUE(nearPoint(mt::origin(link.matrix), c.arms[i].origin, 1e-9));
                EXPECT_DOUBLE_EQ(link.position, c.arms[i].position);
                EXPECT_TRUE(link.valid);
                EXPECT_EQ(link.linkIndex, static_cast<int>(i));
                // The number of arms made, 2 for a count of 2.5, whereas the positions divide by
                // the raw count.
                EXPECT_EQ(link.linkCount, static_cast<int>(c.arms.size()));
                EXPECT_EQ(link.linkValue, 0.25);
                EXPECT_EQ(link.linkValue2, 0.5);
                EXPECT_EQ(link.linkValue3, 0.75);
            }
        }
    }
}

TEST(ClassicWreath, InitAndFlags) {
    for (double unit : {1.0, 100.0}) {
        sy::ParameterSetData params;
        sy::ClassicWreath wreath;
        ASSERT_TRUE(wreath.init(params, unit));
        EXPECT_EQ(params.getFloat(sy::CLASSIC_WREATH_COUNT), 8.0);
        // The radius is a length and follows the unit, 50 at unit 100, whereas the count stays 8.
        EXPECT_EQ(params.getFloat(sy::CLASSIC_WREATH_RADIUS), 0.5 * unit);
        EXPECT_EQ(params.getFloat(sy::CLASSIC_SCALE), unit);
    }
    const sy::ClassicWreath wreath;
    EXPECT_EQ(wreath.type(), "ClassicWreath");
    EXPECT_FALSE(wreath.makesMesh(sy::ParameterSetData()));
    std::vector<sy::LinkTypeFlag> flags;
    EXPECT_TRUE(wreath.getLinkBehaviour(sy::ParameterSetData(), flags, 2));
    EXPECT_EQ(flags, (std::vector<sy::LinkTypeFlag>{sy::LINK_NODES, sy::LINK_STANDARD}));
}

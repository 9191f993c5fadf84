/*
 * Evaluates the hydra for a table of counts, curves and masks and compares the links with
 * hand-computed arms. An arm has a scale and three turns about z, x and z, all read from curves,
 * and sits at the origin. The shared loop sets the link values before a row's setUp, evaluates,
 * and then tells arms from the standard link by segment type. Further tests cover the state after
 * init, a set without curves, and a count far beyond the cap.
 */
#include "core/classic/classicHydra.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/classicModel.h"
#include "tests/support/near.h"

namespace {

const double PI = 3.141592653589793;
// Sine and cosine of pi/4, for the arms at odd multiples of an eighth of a turn.
const double H = std::sqrt(0.5);

// An arm as the test expects it: its three axis rows (it has no translation).
struct Arm {
    double position;
    mt::Vector x, y, z;
};

struct Case {
    const char* name;
    std::function<void(sy::ParameterSetData&)> setUp;
    int mask;
    int answer;
    std::vector<sy::LinkTypeFlag> segments;
    std::vector<Arm> arms;  // of the type-4 segment, when there is one
};

// The default angle curve runs from -pi to pi, so arm i of 8 turns about x by pi (1 - i/4):
// its y row is (0, cos, sin) of that angle and its z row (0, -sin, cos).
std::vector<Arm> defaultArms() {
    // Cosine and sine of pi (1 - i/4). The curve is read at i/8 and the arm turns by minus its
    // value: arm 1 reads -3 pi/4 and turns by 3 pi/4, giving (-H, H). As i/8 stops short of 1, the
    // last arm does not fall on the first, though -pi and pi are the same direction.
    const double cs[8][2] = {{-1, 0}, {-H, H}, {0, 1}, {H, H}, {1, 0}, {H, -H}, {0, -1}, {-H, -H}};
    std::vector<Arm> arms;
    for (int i = 0; i < 8; ++i)
        arms.push_back({i / 8.0, {1, 0, 0}, {0, cs[i][0], cs[i][1]}, {0, -cs[i][1], cs[i][0]}});
    return arms;
}

// The parameters stand in the order in which the turns apply, with the scale last although it acts
// before them.
void curves(sy::ParameterSetData& p, const sy::CurveParam& before, const sy::CurveParam& angle,
            const sy::CurveParam& after, const sy::CurveParam& scale) {
    p.setCurve(sy::CLASSIC_HYDRA_TURN_BEFORE, before);
    p.setCurve(sy::CLASSIC_HYDRA_ANGLE, angle);
    p.setCurve(sy::CLASSIC_HYDRA_TURN_AFTER, after);
    p.setCurve(sy::CLASSIC_HYDRA_SCALE, scale);
}

const Case cases[] = {
    {"defaults: eight arms turned about x, then the identity standard link", [](sy::ParameterSetData&) {}, 20, 20,
     {sy::LINK_NODES, sy::LINK_STANDARD}, defaultArms()},
    // Scale 2, then z by -pi/2, x by -pi/2, z by -pi/2: x -> (0,-2,0) -> (0,0,2) -> (0,0,2);
    // y -> (2,0,0) -> (2,0,0) -> (0,-2,0); z -> (0,0,2) -> (0,2,0) -> (2,0,0).
    {"count 1.5: one arm, the turns in their order",
     [](sy::ParameterSetData& p) {
         p.setFloat(sy::CLASSIC_HYDRA_COUNT, 1.5);
         curves(p, flatCurve(PI / 2), flatCurve(PI / 2), flatCurve(PI / 2), flatCurve(2));
     },
     4, 4, {sy::LINK_NODES}, {{0.0, {0, 0, 2}, {0, -2, 0}, {2, 0, 0}}}},
    // u = 0 and 1 for the scale (1 and 3), v = 0 and 0.5 for the angle (0 and pi/2).
    {"count 2.5: u runs over 0..1, v over i/n, positions i/2.5",
     [](sy::ParameterSetData& p) {
         p.setFloat(sy::CLASSIC_HYDRA_COUNT, 2.5);
         // The second arm reads the scale at u = 1, which is 3, and the angle at v = 1/2, which is
         // pi/2. Its y axis therefore goes to (0, 0, -3) and its z axis to (0, 3, 0).
         curves(p, flatCurve(0), linearCurve(0, PI), flatCurve(0), linearCurve(1, 3));
     },
     4, 4, {sy::LINK_NODES}, {{0.0, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0.4, {3, 0, 0}, {0, 0, -3}, {0, 3, 0}}}},
    {"count 0.5: an empty arm segment", [](sy::ParameterSetData& p) { p.setFloat(sy::CLASSIC_HYDRA_COUNT, 0.5); },
     4, 4, {sy::LINK_NODES}, {}},
    {"mask 16 alone", [](sy::ParameterSetData&) {}, 16, 16, {sy::LINK_STANDARD}, {}},
    {"a NaN count: no arms", [](sy::ParameterSetData& p) { p.setFloat(sy::CLASSIC_HYDRA_COUNT, std::nan("")); },
     20, 16, {sy::LINK_STANDARD}, {}},
};

}  // namespace

TEST(ClassicHydra, ArmsAndStandardLink) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClassicModel<sy::ClassicHydra> hydra;
        // Three different values, none of them 1, so that a swapped value in an arm or a leak into
        // the standard link would show.
        hydra.params.linkValue = 0.3;
        hydra.params.linkValue2 = 0.6;
        hydra.params.linkValue3 = 0.9;
        c.setUp(hydra.params);
        EXPECT_EQ(hydra.evaluate(c.mask), c.answer);
        ASSERT_EQ(hydra.types(), c.segments);
        // The hydra places links and draws nothing itself, so the mesh stream stays empty for
        // every mask.
        EXPECT_TRUE(hydra.stream.items.empty());
        for (const sy::LinkSegment& segment : hydra.segments) {
            if (segment.type == sy::LINK_STANDARD) {
                ASSERT_EQ(segment.links.size(), 1u);
                const sy::Link& link = segment.links[0];
                EXPECT_EQ(link.matrix, mt::Matrix());  // not turned by the simple tropism
                EXPECT_FALSE(link.valid);
                // The standard link ignores the values set above; a sum of 3.0 fits a 1.0 in each
                // of the three.
                EXPECT_EQ(link.linkValue + link.linkValue2 + link.linkValue3, 3.0);
                continue;
            }
            // A count of 0.5 still answers 4 with an empty segment, which passes here with no
            // arms. A NaN count gives no such segment and drops the 4 from the answer.
            ASSERT_EQ(segment.links.size(), c.arms.size());
            for (std::size_t i = 0; i < c.arms.size(); ++i) {
                SCOPED_TRACE(i);
                const sy::Link& link = segment.links[i];
                EXPECT_TRUE(nearVector(mt::axis(link.matrix, 0), c.arms[i].x, 1e-12));
                EXPECT_TRUE(nearVector(mt::axis(link.matrix, 1), c.arms[i].y, 1e-12));
                EXPECT_TRUE(nearVector(mt::axis(link.matrix, 2), c.arms[i].z, 1e-12));
                EXPECT_EQ(mt::origin(link.matrix), (mt::Point{0, 0, 0}));
                // The position divides by the raw count: with 2.5 the second arm lies at 1 / 2.5 =
                // 0.4, not at 0.5.
                EXPECT_DOUBLE_EQ(link.position, c.arms[i].position);
                EXPECT_TRUE(link.valid);
                EXPECT_EQ(link.linkIndex, static_cast<int>(i));
                EXPECT_EQ(link.linkCount, static_cast<int>(c.arms.size()));
                EXPECT_EQ(link.linkValue, 0.3);
                EXPECT_EQ(link.linkValue2, 0.6);
                EXPECT_EQ(link.linkValue3, 0.9);
            }
        }
    }
}

TEST(ClassicHydra, InitFlagsAndMissingCurves) {
    ClassicModel<sy::ClassicHydra> hydra;
    EXPECT_EQ(hydra.model.type(), "ClassicHydra");
    EXPECT_FALSE(hydra.model.makesMesh(hydra.params));
    EXPECT_EQ(hydra.params.getFloat(sy::CLASSIC_HYDRA_COUNT), 8.0);
    EXPECT_EQ(hydra.params.getCurve(sy::CLASSIC_HYDRA_SCALE)->getMax(), 2.0);
    EXPECT_EQ(hydra.params.getCurve(sy::CLASSIC_HYDRA_ANGLE)->getMin(), -PI);
    // The entry already present must survive, since the flags are appended: three children add
    // nodes, standard, standard.
    std::vector<sy::LinkTypeFlag> flags{sy::LINK_TIP};
    EXPECT_TRUE(hydra.model.getLinkBehaviour(hydra.params, flags, 3));
    EXPECT_EQ(flags, (std::vector<sy::LinkTypeFlag>{sy::LINK_TIP, sy::LINK_NODES, sy::LINK_STANDARD,
                                                    sy::LINK_STANDARD}));
    // No children add nothing, so the list keeps its four entries.
    EXPECT_TRUE(hydra.model.getLinkBehaviour(hydra.params, flags, 0));
    EXPECT_EQ(flags.size(), 4u);

    // A set init never saw has no curves: nothing at all, whatever the mask.
    ClassicModel<sy::ClassicHydra> bare(false);
    // The count is supplied by hand, which leaves the absent curves as the reason for the empty
    // result.
    bare.params.setFloat(sy::CLASSIC_HYDRA_COUNT, 8.0);
    EXPECT_EQ(bare.evaluate(20), 0);
    EXPECT_TRUE(bare.segments.empty());
}

TEST(ClassicHydra, ACountBeyondTheCapPlacesTheCap) {
    ClassicModel<sy::ClassicHydra> hydra;
    // 1e300 does not fit an int, and converting it would be undefined in C++, so the cap has to
    // act on the floating-point count.
    hydra.params.setFloat(sy::CLASSIC_HYDRA_COUNT, 1e300);
    EXPECT_EQ(hydra.evaluate(4), 4);
    ASSERT_EQ(hydra.segments.size(), 1u);
    EXPECT_EQ(hydra.segments[0].links.size(), static_cast<std::size_t>(sy::ClassicHydra::MAX_ARMS));
    // The links report the capped number as their count, so it agrees with the size of the
    // segment.
    EXPECT_EQ(hydra.segments[0].links.back().linkCount, sy::ClassicHydra::MAX_ARMS);
}

#include "core/classic/classicLeaf.h"

#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "tests/classic/straightHorn.h"
#include "tests/support/classicModel.h"
#include "tests/support/near.h"
#include "tests/support/sceneNodes.h"
#include "tests/support/splineBuilder.h"

namespace {

const double PI = 3.141592653589793;
// The classic tropisms pass every frame through single precision.
const double EPS = 1e-6;

using Leaf = ClassicModel<sy::ClassicLeaf>;

// A straight blade of d segments along z (length 1) without tropism.
void straightLeaf(Leaf& l, double d) {
    l.params.setFloat(sy::CLASSIC_TROPISM_STRENGTH, 0.0);
    l.params.setFloat(sy::CLASSIC_HORN_COUNT, d);
    l.params.setFloat(sy::CLASSIC_HORN_Z_FACTOR, 1.0);
    straightCurves(l.params);
}

struct Case {
    const char* name;
    std::function<void(Leaf&)> setUp;
    int mask, answer;
    std::vector<sy::LinkTypeFlag> types;
    std::vector<double> heights;  // the frames' origins up z, after scaling; the tip is the last
    double tipT;
    mt::Matrix placement = mt::Matrix();  // the profile child's parent-to-object matrix
    mt::Vector profileShift = {0, 0, 0};  // where its inverse moves the profile
};

const std::vector<sy::LinkTypeFlag> TIP_AND_STANDARD = {sy::LINK_TIP, sy::LINK_STANDARD};

const Case cases[] = {
    {"three steps of 1/3 up to 1", [](Leaf& l) { straightLeaf(l, 3); }, 24, 24, TIP_AND_STANDARD,
     {0, 1.0 / 3, 2.0 / 3, 1}, 1.0},
    {"3.7: the same parameters, steps of 1/3.7", [](Leaf& l) { straightLeaf(l, 3.7); }, 24, 24, TIP_AND_STANDARD,
     {0, 1 / 3.7, 2 / 3.7, 3 / 3.7}, 1.0},
    // The advance runs from 1 at 0 to 3 at 1; the one step reads it at 0.
    {"one step, the curves read at 0",
     [](Leaf& l) {
         straightLeaf(l, 1);
         l.params.setCurve(sy::CLASSIC_HORN_MOVE_Z, linearCurve(1, 3));
     },
     8, 8, {sy::LINK_TIP}, {0, 1}, 1.0},
    {"no advance: every frame the identity",
     [](Leaf& l) {
         straightLeaf(l, 2);
         l.params.setCurve(sy::CLASSIC_HORN_MOVE_Z, flatCurve(0));
     },
     8, 8, {sy::LINK_TIP}, {0, 0, 0}, 1.0},
    {"half a step: the single frame at 0", [](Leaf& l) { straightLeaf(l, 0.5); }, 24, 24, TIP_AND_STANDARD, {0}, 0.0},
    {"no path: no tip", [](Leaf& l) { straightLeaf(l, -1); }, 24, 16, {sy::LINK_STANDARD}, {}, 0.0},
    {"mask 0: the blade, no link", [](Leaf& l) { straightLeaf(l, 3); }, 0, 0, {}, {0, 1.0 / 3, 2.0 / 3, 1}, 1.0},
    {"mask 5: no link of the leaf's", [](Leaf& l) { straightLeaf(l, 3); }, 5, 0, {}, {0, 1.0 / 3, 2.0 / 3, 1}, 1.0},
    // The frames' origins double; the profile is only moved back by its child's placement.
    {"model scale 2 scales the path, not the profile's placement",
     [](Leaf& l) {
         straightLeaf(l, 2);
         l.params.setFloat(sy::CLASSIC_SCALE, 2.0);
     },
     8, 8, {sy::LINK_TIP}, {0, 1, 2}, 1.0, mt::translation({1, 0, 0}), {-1, 0, 0}},
    {"model scale 0 collapses the path without dividing by 0",
     [](Leaf& l) {
         straightLeaf(l, 2);
         l.params.setFloat(sy::CLASSIC_SCALE, 0.0);
     },
     8, 8, {sy::LINK_TIP}, {0, 0, 0}, 1.0},
};

}  // namespace

TEST(ClassicLeaf, BladeTipAndStandardLink) {
    const sy::SplineData profile = polyline({{1, 0, 0}, {-1, 0, 0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Leaf leaf;
        c.setUp(leaf);
        const SplineNode child(&profile, c.placement);
        leaf.params.objectLink = &child;
        leaf.params.setLinkContext({0.2, 5, 9, 0.4, 0.8});
        EXPECT_EQ(leaf.evaluate(c.mask), c.answer);
        ASSERT_EQ(leaf.types(), c.types);

        // Rows: the origin +- the x axis moved by the profile's shift; the last row closed onto
        // its frame's origin.
        const std::size_t rows = c.heights.size() >= 2 ? c.heights.size() : 0;
        ASSERT_EQ(leaf.stream.points.size(), 2 * rows);
        for (std::size_t i = 0; i < rows; ++i) {
            const mt::Point o{0, 0, c.heights[i]};
            const bool last = i + 1 == rows;
            const mt::Vector s = c.profileShift;
            EXPECT_TRUE(nearPoint(leaf.stream.points[2 * i], last ? o : o + s + mt::Vector{1, 0, 0}, EPS)) << i;
            EXPECT_TRUE(nearPoint(leaf.stream.points[2 * i + 1], last ? o : o + s + mt::Vector{-1, 0, 0}, EPS)) << i;
        }
        for (const sy::LinkSegment& segment : leaf.segments) {
            ASSERT_EQ(segment.links.size(), 1u);
            const sy::Link& link = segment.links[0];
            if (segment.type == sy::LINK_TIP) {
                EXPECT_TRUE(nearMatrix(link.matrix, mt::translation({0, 0, c.heights.back()}), EPS));
                EXPECT_DOUBLE_EQ(link.position, c.tipT);
                EXPECT_TRUE(link.valid);
                EXPECT_EQ(link.linkIndex, 0);
                EXPECT_EQ(link.linkCount, 1);
                EXPECT_EQ(link.linkValue, 0.2);
                EXPECT_EQ(link.linkValue2, 0.4);
                EXPECT_EQ(link.linkValue3, 0.8);
            } else {
                EXPECT_EQ(link.matrix, mt::Matrix());
                EXPECT_FALSE(link.valid);
                EXPECT_EQ(link.linkValue + link.linkValue2 + link.linkValue3, 3.0);
            }
        }
    }
}

TEST(ClassicLeaf, ADownTropismFoldsAnUprightBladeBack) {
    // Two steps of 0.5 up z, the down curve at 1 with strength 5: frame 1's direction becomes
    // (0, 0, 1 - 0.5 * 5), straight down, a half turn about x that leaves its origin at 0.5; frame 2
    // steps 0.5 down from there to the origin and already points down.
    const sy::SplineData profile = polyline({{1, 0, 0}, {-1, 0, 0}});
    const SplineNode child(&profile);
    Leaf leaf;
    straightLeaf(leaf, 2);
    leaf.params.objectLink = &child;
    leaf.params.setCurve(sy::CLASSIC_LEAF_DOWN, flatCurve(1));
    EXPECT_EQ(leaf.evaluate(8), 8);
    const mt::Matrix tip = leaf.segments.at(0).links.at(0).matrix;
    EXPECT_TRUE(nearPoint(mt::origin(tip), {0, 0, 0}, 1e-6));
    EXPECT_TRUE(nearVector(mt::axis(tip, 0), {1, 0, 0}, 1e-6));
    EXPECT_TRUE(nearVector(mt::axis(tip, 1), {0, -1, 0}, 1e-6));
    EXPECT_TRUE(nearVector(mt::axis(tip, 2), {0, 0, -1}, 1e-6));
    ASSERT_EQ(leaf.stream.points.size(), 6u);
    EXPECT_TRUE(nearPoint(leaf.stream.points[2], {1, 0, 0.5}, 1e-6));
}

TEST(ClassicLeaf, TheSimpleTropismTurnsTheParentFrameItself) {
    // Parent Rx(pi/2): its x axis stays (1, 0, 0) and must turn onto world +z, which the parent's
    // own axes call (0, 1, 0). The leaf hands that correction on as it is (the horn would carry it
    // back into the parent: x onto (0, 0, 1)).
    Leaf leaf;
    straightLeaf(leaf, 2);
    leaf.params.setFloat(sy::CLASSIC_TROPISM_STRENGTH, 1.0);
    leaf.params.parentPlacement = mt::rotationX(PI / 2);
    EXPECT_EQ(leaf.evaluate(16), 16);
    const mt::Matrix standard = leaf.segments.at(0).links.at(0).matrix;
    EXPECT_TRUE(nearVector(mt::axis(standard, 0), {0, 1, 0}, 1e-6));
    EXPECT_TRUE(nearPoint(mt::origin(standard), {0, 0, 0}, 1e-9));
}

TEST(ClassicLeaf, MissingCurvesOrProfile) {
    const sy::SplineData profile = polyline({{1, 0, 0}, {-1, 0, 0}});
    const SplineNode child(&profile);
    for (long id : std::initializer_list<long>{sy::CLASSIC_HORN_BEND_Z, sy::CLASSIC_HORN_THICKNESS,
                                               sy::CLASSIC_PROFILE_SCALE, sy::CLASSIC_LEAF_UP, sy::CLASSIC_LEAF_DOWN}) {
        SCOPED_TRACE(id);
        Leaf leaf(false);
        straightCurves(leaf.params, id);
        for (long tropism : {sy::CLASSIC_LEAF_UP, sy::CLASSIC_LEAF_DOWN})
            if (tropism != id) leaf.params.setCurve(tropism, flatCurve(0));
        leaf.params.setFloat(sy::CLASSIC_HORN_COUNT, 2);
        leaf.params.objectLink = &child;
        EXPECT_EQ(leaf.evaluate(24), 0);
        EXPECT_TRUE(leaf.segments.empty());
        EXPECT_TRUE(leaf.stream.items.empty());
    }
    // The node spacing is the horn's alone; a child without a spline is no failure.
    Leaf leaf(false);
    straightCurves(leaf.params, sy::CLASSIC_HORN_NODE_SPACING);
    leaf.params.setCurve(sy::CLASSIC_LEAF_UP, flatCurve(0));
    leaf.params.setCurve(sy::CLASSIC_LEAF_DOWN, flatCurve(0));
    leaf.params.setFloat(sy::CLASSIC_HORN_COUNT, 2);
    const SplineNode noSpline(nullptr);
    leaf.params.objectLink = &noSpline;
    EXPECT_EQ(leaf.evaluate(24), 24);
    EXPECT_TRUE(leaf.stream.items.empty());
}

TEST(ClassicLeaf, InitAndFlags) {
    Leaf leaf;
    for (long id : {sy::CLASSIC_LEAF_UP, sy::CLASSIC_LEAF_DOWN}) {
        const sy::CurveParam* curve = leaf.params.getCurve(id);
        ASSERT_NE(curve, nullptr);
        EXPECT_EQ(curve->getMax(), 1.0);
        EXPECT_EQ(curve->evaluate(0.5), 0.0);
    }
    EXPECT_TRUE(leaf.params.getBool(sy::CLASSIC_HORN_WHOLE_LENGTH));
    EXPECT_NE(leaf.params.getCurve(sy::CLASSIC_HORN_NODE_SPACING), nullptr);
    EXPECT_EQ(leaf.model.type(), "ClassicLeaf");
    EXPECT_TRUE(leaf.model.makesMesh(leaf.params));
    std::vector<sy::LinkTypeFlag> flags;
    EXPECT_TRUE(leaf.model.getLinkBehaviour(leaf.params, flags, 1));
    EXPECT_TRUE(leaf.model.getLinkBehaviour(leaf.params, flags, 3));
    EXPECT_EQ(flags, (std::vector<sy::LinkTypeFlag>{sy::LINK_OBJECT, sy::LINK_OBJECT, sy::LINK_TIP,
                                                    sy::LINK_STANDARD}));
}

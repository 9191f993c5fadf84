/*
 * Compares hand-computed horns with what evaluating the model yields: swept profile points, node
 * links, a tip link and a standard link. In the main table a row's setUp fills the parameters
 * through straight(), then the loop hangs a two-point profile on the horn, evaluates it with the
 * row's mask and walks the resulting stream and segments. Separate tests cover the tropism, absent
 * curves, the state after init, and the static path builder, which takes bare curves so that
 * turning and advancing can be checked apart from model scale, twist and tropism.
 */
#include "core/classic/classicHorn.h"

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

using Horn = ClassicModel<sy::ClassicHorn>;

// A straight horn without tropism.
void straight(Horn& h, double count, double length, bool whole = true) {
    // The count may be fractional. With whole set, the length is shared out over the raw count, so
    // 3 and 6 give steps of 2; without it a segment gets the full length, so the same numbers end
    // at 18 instead of 6. Tropism strength 0 leaves the path unturned.
    sy::ParameterSetData& p = h.params;
    p.setFloat(sy::CLASSIC_SCALE, 1.0);
    p.setFloat(sy::CLASSIC_TROPISM_STRENGTH, 0.0);
    p.setFloat(sy::CLASSIC_HORN_COUNT, count);
    p.setFloat(sy::CLASSIC_HORN_LENGTH, length);
    p.setBool(sy::CLASSIC_HORN_WHOLE_LENGTH, whole);
    p.setFloat(sy::CLASSIC_HORN_Z_FACTOR, 1.0);
    straightCurves(p);
}

// A spine of five points at the keys k/4, point k at (k, 0, 2k): sampled at a key it answers
// that point.
void fivePointSpine(Horn& h) {
    // Quarters are exact in binary, so sampling at 0.25 or 0.75 meets the key itself and the
    // expected points need no interpolation.
    for (int k = 0; k <= 4; ++k) h.model.spine.controlPoints[k / 4.0] = {double(k), 0, 2.0 * k};
}

// One expected frame of the path. Its turn is not listed here, because the rows of a case share
// one orientation, kept in Case::rowX.
struct Frame {
    double t;
    mt::Point origin;
};
// The index and count run over the inner frames, those between the first and the last, whether or
// not they carry a node. Of five frames with a node at every second one, frame 1 has index 0 and
// frame 3 has index 2, both with a count of 3.
struct Node {
    double t;
    int index, count;
    mt::Point origin;
};

// An aggregate despite its default member initialisers, so a row may stop after its nodes; the
// scaled-node row and the twisted row go on to give the last three vectors.
struct Case {
    const char* name;
    std::function<void(Horn&)> setUp;
    // Bit 4 stands for the nodes, 8 for the tip and 16 for the standard link. The horn answers 4
    // even when the mask leaves it out, so 24 gives 28 and 0 gives 4. Without a path the tip's 8
    // drops out, and 24 gives 20.
    int mask, answer;
    std::vector<sy::LinkTypeFlag> types;
    std::vector<Frame> frames;  // the path after scaling: the swept rows and the tip
    std::vector<Node> nodes;
    mt::Vector rowX = {1, 0, 0};   // where the profile's (1, 0, 0) lies in each row
    mt::Vector nodeX = {1, 0, 0};   // a node frame's x axis
    mt::Vector nodeY = {0, 0, -1};  // and its y axis, turned down by a quarter about x
};

// Lists the segments in the order the horn appends them. It has to stay above the table, which
// copies it: objects in one source file are initialised from top to bottom.
const std::vector<sy::LinkTypeFlag> ALL = {sy::LINK_NODES, sy::LINK_TIP, sy::LINK_STANDARD};
const double THIRD = 1.0 / 3;

// A frame's parameter divides by the whole segments but its step divides by the raw count. With
// 2.5 segments over a length of 5 the parameters are 0, 0.5 and 1, while the steps of 2 end at z =
// 4, short of 5.
const Case cases[] = {
    {"three segments of a whole length 6", [](Horn& h) { straight(h, 3, 6); }, 24, 28, ALL,
     {{0, {0, 0, 0}}, {THIRD, {0, 0, 2}}, {2 * THIRD, {0, 0, 4}}, {1, {0, 0, 6}}},
     {{THIRD, 0, 2, {0, 0, 2}}, {2 * THIRD, 1, 2, {0, 0, 4}}}},
    {"a length of one segment", [](Horn& h) { straight(h, 3, 6, false); }, 8, 12, {sy::LINK_NODES, sy::LINK_TIP},
     {{0, {0, 0, 0}}, {THIRD, {0, 0, 6}}, {2 * THIRD, {0, 0, 12}}, {1, {0, 0, 18}}},
     {{THIRD, 0, 2, {0, 0, 6}}, {2 * THIRD, 1, 2, {0, 0, 12}}}},
    {"2.5 segments: two whole ones of the step 5 / 2.5", [](Horn& h) { straight(h, 2.5, 5); }, 8, 12,
     {sy::LINK_NODES, sy::LINK_TIP}, {{0, {0, 0, 0}}, {0.5, {0, 0, 2}}, {1, {0, 0, 4}}}, {{0.5, 0, 1, {0, 0, 2}}}},
    {"spine sampled at 0, 0.25, 0.5, 0.75",
     [](Horn& h) {
         // Length 0 adds no advance of its own, so the origins come from the spine. Four segments
         // give four frames here, not five: the path stops at 0.75, and the two inner frames are
         // the nodes.
         straight(h, 4, 0);
         fivePointSpine(h);
     },
     8, 12, {sy::LINK_NODES, sy::LINK_TIP}, {{0, {0, 0, 0}}, {0.25, {1, 0, 2}}, {0.5, {2, 0, 4}}, {0.75, {3, 0, 6}}},
     {{0.25, 0, 2, {1, 0, 2}}, {0.5, 1, 2, {2, 0, 4}}}},
    {"a spine needs no turn about z",
     [](Horn& h) {
         straight(h, 2, 0);
         fivePointSpine(h);
         // Without a spine an absent bend about z stops the whole horn, as
         // AMissingCurveMakesNothing expects. Here a default-constructed curve takes its place and
         // both frames still appear, at 0 and 0.5.
         h.params.setCurve(sy::CLASSIC_HORN_BEND_Z, sy::CurveParam());
     },
     8, 12, {sy::LINK_NODES, sy::LINK_TIP}, {{0, {0, 0, 0}}, {0.5, {2, 0, 4}}}, {}},
    // Five frames counted from frame 0: nodes where the count reaches 2, at frames 1 and 3.
    {"every second frame a node, scaled by 2",
     [](Horn& h) {
         // The step is 4 / 4 = 1. Node scale 2 lengthens the node axes to 2, while the swept rows
         // keep the profile's own width.
         straight(h, 4, 4);
         h.params.setCurve(sy::CLASSIC_HORN_NODE_SPACING, flatCurve(2));
         h.params.setCurve(sy::CLASSIC_HORN_NODE_SCALE, flatCurve(2));
     },
     0, 4, {sy::LINK_NODES}, {{0, {0, 0, 0}}, {0.25, {0, 0, 1}}, {0.5, {0, 0, 2}}, {0.75, {0, 0, 3}}, {1, {0, 0, 4}}},
     {{0.25, 0, 3, {0, 0, 1}}, {0.75, 2, 3, {0, 0, 3}}}, {1, 0, 0}, {2, 0, 0}, {0, 0, -2}},
    {"every third frame a node",
     [](Horn& h) {
         // The count reaches 3 at frame 2 and would next do so at frame 5, which does not exist,
         // so one node remains.
         straight(h, 4, 4);
         h.params.setCurve(sy::CLASSIC_HORN_NODE_SPACING, flatCurve(3));
     },
     0, 4, {sy::LINK_NODES}, {{0, {0, 0, 0}}, {0.25, {0, 0, 1}}, {0.5, {0, 0, 2}}, {0.75, {0, 0, 3}}, {1, {0, 0, 4}}},
     {{0.5, 1, 3, {0, 0, 2}}}},
    {"model scale 2 doubles the path",
     [](Horn& h) {
         straight(h, 3, 6);
         // The steps of 2 become 4, but the rows still lie 1 to either side and the node axes keep
         // length 1: the scale moves origins and does not enlarge what sits on them.
         h.params.setFloat(sy::CLASSIC_SCALE, 2.0);
     },
     16, 20, {sy::LINK_NODES, sy::LINK_STANDARD},
     {{0, {0, 0, 0}}, {THIRD, {0, 0, 4}}, {2 * THIRD, {0, 0, 8}}, {1, {0, 0, 12}}},
     {{THIRD, 0, 2, {0, 0, 4}}, {2 * THIRD, 1, 2, {0, 0, 8}}}},
    {"model scale 0 collapses the path onto the origin without dividing by 0",
     [](Horn& h) {
         straight(h, 2, 6);
         // The frames survive the collapse: three rows, one node and the tip are still expected,
         // all at the origin with axes of unit length.
         h.params.setFloat(sy::CLASSIC_SCALE, 0.0);
     },
     8, 12, {sy::LINK_NODES, sy::LINK_TIP}, {{0, {0, 0, 0}}, {0.5, {0, 0, 0}}, {1, {0, 0, 0}}},
     {{0.5, 0, 1, {0, 0, 0}}}},
    // Rz(-pi/2) takes x onto -y: the rows and the nodes turn, the tip does not.
    {"the twist turns the rows and the nodes, not the tip",
     [](Horn& h) {
         straight(h, 2, 2);
         h.params.setCurve(sy::CLASSIC_HORN_TWIST, flatCurve(PI / 2));
     },
     8, 12, {sy::LINK_NODES, sy::LINK_TIP}, {{0, {0, 0, 0}}, {0.5, {0, 0, 1}}, {1, {0, 0, 2}}},
     {{0.5, 0, 1, {0, 0, 1}}}, {0, -1, 0}, {0, -1, 0}},
    {"half a segment: the single frame at parameter 0", [](Horn& h) { straight(h, 0.5, 1); }, 24, 28, ALL,
     {{0, {0, 0, 0}}}, {}},
    {"no path: no tip", [](Horn& h) { straight(h, -1, 1); }, 24, 20, {sy::LINK_NODES, sy::LINK_STANDARD}, {}, {}},
};

}  // namespace

TEST(ClassicHorn, PathNodesTipAndStandardLink) {
    // An open profile across the path: each swept row is the frame's origin +- its x axis.
    const sy::SplineData profile = polyline({{1, 0, 0}, {-1, 0, 0}});
    // The model gets this node by address, so the node and its profile are declared outside the
    // loop and outlive every evaluation.
    const SplineNode child(&profile);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Horn horn;
        c.setUp(horn);
        horn.params.objectLink = &child;
        // The tip passes on 0.2, 0.4 and 0.8 as its three link values. The 5 and 9 do not come
        // through: the tip reports itself as index 0 of 1.
        horn.params.setLinkContext({0.2, 5, 9, 0.4, 0.8});
        EXPECT_EQ(horn.evaluate(c.mask), c.answer);
        ASSERT_EQ(horn.types(), c.types);

        // A sweep needs two frames to span a surface, so the half segment with its single frame
        // expects no points although it still has a tip.
        const std::size_t rows = c.frames.size() >= 2 ? c.frames.size() : 0;
        ASSERT_EQ(horn.stream.points.size(), 2 * rows);
        for (std::size_t i = 0; i < rows; ++i) {
            const mt::Point o = c.frames[i].origin;
            EXPECT_TRUE(nearPoint(horn.stream.points[2 * i], o + c.rowX, 1e-9)) << i;
            EXPECT_TRUE(nearPoint(horn.stream.points[2 * i + 1], o + c.rowX * -1.0, 1e-9)) << i;
        }
        // The list of types was asserted above, so a segment that is absent has already stopped
        // the test and cannot slip past this loop unnoticed.
        for (const sy::LinkSegment& segment : horn.segments) {
            if (segment.type == sy::LINK_NODES) {
                ASSERT_EQ(segment.links.size(), c.nodes.size());
                for (std::size_t k = 0; k < c.nodes.size(); ++k) {
                    const sy::Link& link = segment.links[k];
                    SCOPED_TRACE(k);
                    EXPECT_TRUE(nearPoint(mt::origin(link.matrix), c.nodes[k].origin, 1e-9));
                    EXPECT_TRUE(nearVector(mt::axis(link.matrix, 0), c.nodeX, 1e-9));
                    EXPECT_TRUE(nearVector(mt::axis(link.matrix, 1), c.nodeY, 1e-9));
                    // The position is the frame's parameter along the path, not its rank among the
                    // nodes.
                    EXPECT_DOUBLE_EQ(link.position, c.nodes[k].t);
                    EXPECT_EQ(link.linkIndex, c.nodes[k].index);
                    EXPECT_EQ(link.linkCount, c.nodes[k].count);
                    EXPECT_TRUE(link.valid);
                    EXPECT_EQ(link.linkValue3, 0.8);
                }
            } else if (segment.type == sy::LINK_TIP) {
                ASSERT_EQ(segment.links.size(), 1u);
                const sy::Link& tip = segment.links[0];
                // The tip carries the last origin without the twist; a quarter twist turns the
                // rows, yet this matrix stays a pure translation.
                EXPECT_TRUE(nearMatrix(tip.matrix, mt::translation(mt::toVector(c.frames.back().origin)), 1e-9));
                EXPECT_DOUBLE_EQ(tip.position, c.frames.back().t);
                EXPECT_TRUE(tip.valid);
                EXPECT_EQ(tip.linkIndex, 0);
                EXPECT_EQ(tip.linkCount, 1);
                EXPECT_EQ(tip.linkValue, 0.2);
                EXPECT_EQ(tip.linkValue2, 0.4);
                EXPECT_EQ(tip.linkValue3, 0.8);
            } else {
                ASSERT_EQ(segment.links.size(), 1u);
                EXPECT_EQ(segment.links[0].matrix, mt::Matrix());  // no tropism: P^-1 * P
                EXPECT_FALSE(segment.links[0].valid);
                // The link context does not reach the standard link, which expects 1.0 where the
                // tip has 0.2.
                EXPECT_EQ(segment.links[0].linkValue, 1.0);
            }
        }
    }
}

TEST(ClassicHorn, TheDefaultTropismTurnsThePathAboutTheOrigin) {
    // Axis 0, strength 1: x onto +z, so z onto -x; the tip at (0, 0, 6) lands at (-6, 0, 0).
    Horn horn;
    straight(horn, 3, 6);
    horn.params.setFloat(sy::CLASSIC_TROPISM_STRENGTH, 1.0);
    EXPECT_EQ(horn.evaluate(24), 28);
    // Mask 24 yields nodes, tip and standard in that order, so the tip is segment 1 and the
    // standard link segment 2.
    const mt::Matrix tip = horn.segments.at(1).links.at(0).matrix;
    EXPECT_TRUE(nearVector(mt::axis(tip, 0), {0, 0, 1}, 1e-6));
    EXPECT_TRUE(nearVector(mt::axis(tip, 2), {-1, 0, 0}, 1e-6));
    // The tolerance is ten times wider than for the axes because an error in the turn grows with
    // the distance from the origin, here 6.
    EXPECT_TRUE(nearPoint(mt::origin(tip), {-6, 0, 0}, 1e-5));
    const mt::Matrix standard = horn.segments.at(2).links.at(0).matrix;
    EXPECT_TRUE(nearVector(mt::axis(standard, 0), {0, 0, 1}, 1e-6));
    EXPECT_TRUE(nearPoint(mt::origin(standard), {0, 0, 0}, 1e-6));
}

TEST(ClassicHorn, AMissingCurveMakesNothing) {
    const sy::SplineData profile = polyline({{1, 0, 0}, {-1, 0, 0}});
    const SplineNode child(&profile);
    for (long id : std::initializer_list<long>{sy::CLASSIC_PROFILE_SCALE, sy::CLASSIC_HORN_THICKNESS, sy::CLASSIC_HORN_BEND_Z,
                    sy::CLASSIC_HORN_MOVE_Z, sy::CLASSIC_HORN_NODE_SPACING, sy::CLASSIC_HORN_TWIST}) {
        SCOPED_TRACE(id);
        Horn horn(false);
        straight(horn, 3, 6);
        // Assigning a fresh set discards everything set so far, so the curves without the one
        // under test, the count, the length and the child must follow it.
        horn.params = sy::ParameterSetData();
        straightCurves(horn.params, id);
        horn.params.setFloat(sy::CLASSIC_HORN_COUNT, 3);
        horn.params.setFloat(sy::CLASSIC_HORN_LENGTH, 6);
        horn.params.objectLink = &child;
        // Mask 24 asks for the standard link too, yet one absent curve withholds even that.
        EXPECT_EQ(horn.evaluate(24), 0);
        EXPECT_TRUE(horn.segments.empty());
        EXPECT_TRUE(horn.stream.items.empty());
    }
}

TEST(ClassicHorn, InitAndFlags) {
    Horn horn;
    EXPECT_TRUE(horn.params.getBool(sy::CLASSIC_HORN_WHOLE_LENGTH));
    const sy::CurveParam* spacing = horn.params.getCurve(sy::CLASSIC_HORN_NODE_SPACING);
    ASSERT_NE(spacing, nullptr);
    EXPECT_EQ(spacing->getMin(), 1.0);
    EXPECT_EQ(spacing->getMax(), 200.0);
    EXPECT_EQ(spacing->evaluate(0.7), 1.0);
    EXPECT_EQ(horn.params.getCurve(sy::CLASSIC_HORN_THICKNESS), nullptr);  // the scene file's to give
    EXPECT_EQ(horn.model.type(), "ClassicHorn");
    EXPECT_TRUE(horn.model.makesMesh(horn.params));
    EXPECT_TRUE(horn.model.spine.controlPoints.empty());
    // Starting with an entry already in the list shows that the flags are appended and not
    // replaced. Five children get object, nodes, tip and then standard for the rest.
    std::vector<sy::LinkTypeFlag> flags{sy::LINK_NONE};
    EXPECT_TRUE(horn.model.getLinkBehaviour(horn.params, flags, 5));
    EXPECT_EQ(flags, (std::vector<sy::LinkTypeFlag>{sy::LINK_NONE, sy::LINK_OBJECT, sy::LINK_NODES, sy::LINK_TIP,
                                                    sy::LINK_STANDARD, sy::LINK_STANDARD}));
}

TEST(ClassicHorn, PathFramesTurnAndAdvanceInTheirOwnAxes) {
    struct PathCase {
        const char* name;
        double bendX, bendY, bendZ, moveX, zFactor;
        std::vector<mt::Point> origins;
        mt::Vector lastZ;  // the last frame's z axis
    };
    // Two segments of step 1, each turned before it advances by one along its own z.
    const PathCase paths[] = {
        // Rx(-pi/2) takes z onto +y: (0,1,0), then its y (now -z) onward: (0,1,-1).
        {"about x toward +y", PI / 2, 0, 0, 0, 1, {{0, 0, 0}, {0, 1, 0}, {0, 1, -1}}, {0, 0, -1}},
        // Ry(pi/2) takes z onto +x.
        {"about y toward +x", 0, PI / 2, 0, 0, 1, {{0, 0, 0}, {1, 0, 0}, {1, 0, -1}}, {0, 0, -1}},
        // Rz(-pi/2) takes x onto -y; a sideways step of 1 then goes along -y, then along -x.
        {"about z, stepping sideways", 0, 0, PI / 2, 1, 1, {{0, 0, 0}, {0, -1, 1}, {-1, -1, 2}}, {0, 0, 1}},
        {"the z factor scales the advance", 0, 0, 0, 0, 2.5, {{0, 0, 0}, {0, 0, 2.5}, {0, 0, 5}}, {0, 0, 1}},
    };
    for (const PathCase& c : paths) {
        SCOPED_TRACE(c.name);
        // Count 2 and length 2 give the step of 1. Neither model scale nor tropism is an argument
        // here, which permits the tight tolerance of 1e-12.
        const sy::FrameList frames = sy::ClassicHorn::makePathFrames(
            flatCurve(c.bendX), flatCurve(c.bendY), flatCurve(c.bendZ), flatCurve(c.moveX), flatCurve(0),
            flatCurve(1), 2.0, 2.0, c.zFactor);
        // Two segments make three frames, the first of them the unturned start; the indexing below
        // relies on this.
        ASSERT_EQ(frames.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(frames[i].first, i * 0.5);
            EXPECT_TRUE(nearPoint(mt::origin(frames[i].second), c.origins[i], 1e-12)) << i;
        }
        EXPECT_TRUE(nearVector(mt::axis(frames[2].second, 2), c.lastZ, 1e-12));
    }
    // The curves are read at the start of each segment: a bend that starts at 0 and reaches pi/2
    // at 1 leaves the first segment straight.
    const sy::FrameList frames = sy::ClassicHorn::makePathFrames(linearCurve(0, PI), flatCurve(0), flatCurve(0),
                                                                 flatCurve(0), flatCurve(0), flatCurve(1), 2, 2, 1);
    EXPECT_TRUE(nearPoint(mt::origin(frames[1].second), {0, 0, 1}, 1e-12));
    EXPECT_TRUE(nearPoint(mt::origin(frames[2].second), {0, 1, 1}, 1e-12));
    // A NaN count yields an empty path rather than a single frame.
    EXPECT_TRUE(sy::ClassicHorn::makePathFrames(flatCurve(0), flatCurve(0), flatCurve(0), flatCurve(0), flatCurve(0),
                                                flatCurve(1), std::nan(""), 1, 1)
                    .empty());
}

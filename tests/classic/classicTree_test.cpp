/*
 * Checks the whole tree component, from its default parameters to the mesh and the links it
 * produces. Evaluation first builds frames at the stations, cuts them by growth and by a pruning
 * solid, then sweeps the profile along them and appends one segment for each link type that is
 * asked for and can be made. The Tree fixture holds parameters, profile and recorded output
 * together, so a test sets a few values, evaluates once and compares. The expected rings, matrices
 * and link values are rebuilt from the parameter curves, mostly without tropism so that the trunk
 * stays on the z axis. The last tests run the tree under a prune node, both directly and through a
 * scene graph.
 */
#include "core/classic/classicTree.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/classic/classicPrune.h"
#include "core/components/solidIds.h"
#include "core/components/sphere.h"
#include "core/foundation/meshData.h"
#include "core/foundation/polygonStream.h"
#include "core/scene/node.h"
#include "core/scene/sceneEvaluation.h"
#include "core/scene/sceneGraph.h"
#include "tests/support/classicModel.h"
#include "tests/support/near.h"
#include "tests/support/sceneNodes.h"
#include "tests/support/splineBuilder.h"

namespace {

constexpr double PI = 3.141592653589793;
// The turn per node in radians. It is larger than pi, the upper end of the spin curve's own range.
constexpr double DEFAULT_SPIN = 3.8832221;

// The default tree's 19 stations (node positions of the density (0, 0.2, 0.1) for count 10, and
// the 7 extra stations spread between them); true at the 12 nodes.
const std::vector<std::pair<double, bool>> defaultStations = {
    {0.0, true},     {0.1192, false}, {0.2384, true},  {0.2878, false}, {0.3371, true},
    {0.4129, true},  {0.4767, true},  {0.5057, false}, {0.5347, true},  {0.5955, true},
    {0.6606, true},  {0.7313, true},  {0.7703, false}, {0.8092, true},  {0.8970, true},
    {0.9228, false}, {0.9485, false}, {0.9743, false}, {1.0, false}};
// The node stations strictly between the first and the last frame: where branches start.
const std::vector<double> branchStations = {0.2384, 0.3371, 0.4129, 0.4767, 0.5347,
                                            0.5955, 0.6606, 0.7313, 0.8092, 0.8970};

// The three link types the tree can append, in the order in which their segments appear.
constexpr int ALL_LINKS = sy::LINK_NODES | sy::LINK_TIP | sy::LINK_STANDARD;

// A default tree with a closed four-point profile of radius 1 as its first child.
struct Tree : ClassicModel<sy::ClassicTree> {
    // Strength 0 switches the default tropism off, so frames lie at (0, 0, t) and can be written
    // down directly. objectLink points into this object, so a copied or moved Tree would still
    // refer to the old child.
    explicit Tree(double strength = 0.0) {
        params.setFloat(sy::CLASSIC_TROPISM_STRENGTH, strength);
        params.objectLink = &child;
    }
    // Dereferences without a check, so the id must be one that init has filled.
    const sy::CurveParam& curve(long id) const { return *params.getCurve(id); }

    // Must stay above child, which keeps a pointer to it; members are destroyed in reverse order,
    // so the profile outlives its user.
    sy::SplineData profile = circlePath(1.0, 4);
    SplineNode child{&profile};
};

sy::CurveParam threeVertices(double value) {
    return sy::CurveParam(0.0, 1.0, value, value, value, sy::INTERPOLATION_SMOOTH);
}

mt::Matrix along(double height) { return mt::translation({0, 0, height}); }

// The upper bound is applied first. A value that is not a number comes out as lo.
double clamp(double v, double lo, double hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

TEST(ClassicTree, InitTypeAndFlags) {
    sy::ParameterSetData params;
    sy::ClassicTree tree;
    // A tree starts without a shape, so its trunk is straight until one is set.
    EXPECT_TRUE(tree.shape.controlPoints.empty());
    ASSERT_TRUE(tree.init(params, 100.0));
    EXPECT_EQ(params.getFloat(sy::CLASSIC_SCALE), 100.0);
    const std::pair<long, double> doubles[] = {{20200, 19.0}, {20201, 1.0}, {20202, 1.0}, {20204, 10.0}, {20207, 2.0}};
    for (const auto& d : doubles) EXPECT_EQ(params.getFloat(d.first), d.second) << d.first;
    EXPECT_TRUE(params.getBool(sy::CLASSIC_TREE_CLOSE_TIP));
    EXPECT_EQ(params.getInt(sy::CLASSIC_TREE_ARRANGEMENT), 0);
    EXPECT_EQ(params.getInt(sy::CLASSIC_TREE_NODE_MODE), 6);
    struct CurveDefault {
        long id;
        double min, max, start, middle, end;
    };
    const CurveDefault curves[] = {
        {20205, 0, 1, 0.8, 0.6, 0.0}, {20206, 0, 1, 0, 0, 0},       {20208, 0, 1, 0, 0, 0},
        {20209, 0, 1, 0.0, 0.2, 0.1}, {20211, 0, 1, 0.4, 0.4, 0.4}, {20212, 0, 1, 0.5, 0.5, 0.1},
        {20213, 0, 1, 0.8, 0.8, 0.3}, {20214, 0, 2, 1.0, 1.0, 1.0}, {20216, 0, 1, 0, 0, 0},
        {20217, 0, 1, 0, 0, 0},
    };
    for (const CurveDefault& c : curves) {
        SCOPED_TRACE(c.id);
        const sy::CurveParam* curve = params.getCurve(c.id);
        ASSERT_NE(curve, nullptr);
        EXPECT_EQ(curve->getMin(), c.min);
        EXPECT_EQ(curve->getMax(), c.max);
        ASSERT_EQ(curve->getCvCount(), 3u);
        EXPECT_EQ(curve->getCv(0)->y, c.start);
        EXPECT_EQ(curve->getCv(1)->y, c.middle);
        EXPECT_EQ(curve->getCv(2)->y, c.end);
        EXPECT_EQ(curve->getCv(1)->x, 0.5);
    }
    // The spin's default lies above its own range and is kept so.
    const sy::CurveParam* spin = params.getCurve(sy::CLASSIC_TREE_SPIN);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->getCvCount(), 2u);
    EXPECT_EQ(spin->getMax(), PI);
    // Reading the curve does not clamp to its maximum of pi. If it did, every branch angle below
    // would change.
    EXPECT_DOUBLE_EQ(spin->evaluate(0.3), DEFAULT_SPIN);

    EXPECT_EQ(tree.type(), "ClassicTree");
    EXPECT_TRUE(tree.makesMesh(params));
    // Holds an entry beforehand to show that the call appends: asking for 5 adds five, the last a
    // repeated LINK_STANDARD, and asking for 0 adds none, so the size stays 6.
    std::vector<sy::LinkTypeFlag> flags = {sy::LINK_PATH};
    EXPECT_TRUE(tree.getLinkBehaviour(params, flags, 5));
    EXPECT_EQ(flags, (std::vector<sy::LinkTypeFlag>{sy::LINK_PATH, sy::LINK_OBJECT, sy::LINK_NODES, sy::LINK_TIP,
                                                    sy::LINK_STANDARD, sy::LINK_STANDARD}));
    EXPECT_TRUE(tree.getLinkBehaviour(params, flags, 0));
    EXPECT_EQ(flags.size(), 6u);
}

TEST(ClassicTree, DefaultTreeMeshAndLinks) {
    // The default tropism bends the tree; the counts do not change.
    Tree tree(1.0);
    sy::MeshData mesh;
    {
        // The stream writes into the mesh and is flushed and closed within this block, so the
        // counts are read only when the mesh is complete.
        sy::OPolygonStream stream(mesh, true);
        EXPECT_EQ(tree.model.evaluate(tree.params, stream, ALL_LINKS, tree.segments, 1.0), ALL_LINKS);
        EXPECT_TRUE(stream.flush());
    }
    // 19 rows of 4 points (the ring's repeated fifth point welded), 4 x 18 quadrangles.
    EXPECT_EQ(mesh.getPointCount(), 19u * 4u);
    EXPECT_EQ(mesh.getPolyCount(), 4u * 18u);

    ASSERT_EQ(tree.types(), (std::vector<sy::LinkTypeFlag>{sy::LINK_NODES, sy::LINK_TIP, sy::LINK_STANDARD}));
    const std::vector<sy::Link>& branches = tree.segments[0].links;
    // Of the 12 nodes the first and the last carry no branch, which leaves 10.
    ASSERT_EQ(branches.size(), branchStations.size());
    for (std::size_t i = 0; i < branches.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(branches[i].valid);
        EXPECT_EQ(branches[i].linkIndex, static_cast<int>(i));
        EXPECT_EQ(branches[i].linkCount, 10);
        EXPECT_NEAR(branches[i].position, branchStations[i], 1e-4);
    }
    ASSERT_EQ(tree.segments[1].links.size(), 1u);
    const sy::Link& tip = tree.segments[1].links[0];
    EXPECT_EQ(tip.position, 1.0);
    EXPECT_EQ(tip.linkIndex, 0);
    EXPECT_EQ(tip.linkCount, 1);
    // Axis 0 bends the frame's -x axis by global z times 2 t: at the tip -x turns onto
    // (-1, 0, 2) / sqrt 5, so z lies along (2, 0, 1) / sqrt 5, and the origin (0, 0, 1) with it.
    const double r5 = std::sqrt(5.0);
    EXPECT_TRUE(nearVector(mt::axis(tip.matrix, 2), {2 / r5, 0, 1 / r5}, 1e-6));
    // x is the opposite of the bent -x axis: -(-1, 0, 2) / sqrt 5 = (1, 0, -2) / sqrt 5.
    EXPECT_TRUE(nearVector(mt::axis(tip.matrix, 0), {1 / r5, 0, -2 / r5}, 1e-6));
    EXPECT_TRUE(nearPoint(mt::origin(tip.matrix), {2 / r5, 0, 1 / r5}, 1e-6));
    ASSERT_EQ(tree.segments[2].links.size(), 1u);
    EXPECT_EQ(tree.segments[2].links[0].matrix, mt::Matrix());
    // The standard segment still gets one link, but it is marked invalid and keeps the default
    // matrix.
    EXPECT_FALSE(tree.segments[2].links[0].valid);
}

TEST(ClassicTree, StraightTreeRingsAndBranchValues) {
    Tree tree;
    tree.params.linkValue2 = 0.5;  // the thickness handed down scales the rings and value 6003
    EXPECT_EQ(tree.evaluate(ALL_LINKS), ALL_LINKS);

    const sy::CurveParam& thickness = tree.curve(sy::CLASSIC_TREE_THICKNESS);
    ASSERT_EQ(tree.stream.points.size(), defaultStations.size() * 5);
    for (std::size_t k = 0; k < defaultStations.size(); ++k) {
        const double t = defaultStations[k].first;
        // The last row closes the tip into its frame's origin.
        const double r = k + 1 == defaultStations.size() ? 0.0 : clamp(thickness.evaluate(t), 0, 1) * 0.5;
        for (unsigned j = 0; j < 5; ++j) {
            double u;
            mt::Point p;
            // The ring is closed by repeating its first point, so j = 4 reads point 0 again.
            ASSERT_TRUE(tree.profile.getLinearPoint(j % 4, u, p));
            EXPECT_TRUE(nearPoint(tree.stream.points[k * 5 + j], {p.x * r, p.y * r, t}, 2e-3)) << k << " " << j;
        }
    }

    // Spin 3.8832221 per node after pi, mode 6 turning by its negative; branch angle 0.4; start
    // angle pi; the values from the curves at u = t (growth 1).
    const std::vector<sy::Link>& branches = tree.segments[0].links;
    ASSERT_EQ(branches.size(), branchStations.size());
    // The root node counts towards the spin although it has no branch. The sum is therefore raised
    // before its first use, and the first branch stands at pi + 3.8832 = 7.0248.
    double spinSum = PI;
    for (std::size_t i = 0; i < branches.size(); ++i) {
        SCOPED_TRACE(i);
        const double t = branches[i].position;
        spinSum += DEFAULT_SPIN;
        // Start angle, branch angle, summed spin and height, in this order. Turns about x and z do
        // not commute, so swapping two factors gives other directions.
        const mt::Matrix expected = mt::rotationZ(PI) * mt::rotationX(-0.4) * mt::rotationZ(-spinSum) * along(t);
        EXPECT_TRUE(nearMatrix(branches[i].matrix, expected, 1e-6));
        EXPECT_DOUBLE_EQ(branches[i].linkValue, clamp(tree.curve(20213).evaluate(t), 0, 1));
        // The thickness is scaled by the value handed down before it is clamped.
        EXPECT_DOUBLE_EQ(branches[i].linkValue2, clamp(thickness.evaluate(t) * 0.5, 0, 1));
        // The lower bound 0.05 keeps this value from reaching zero, unlike the two above.
        EXPECT_DOUBLE_EQ(branches[i].linkValue3, clamp(tree.curve(20212).evaluate(t), 0.05, 1));
    }
    const sy::Link& tip = tree.segments[1].links[0];
    EXPECT_TRUE(nearMatrix(tip.matrix, along(1.0), 1e-6));
    EXPECT_DOUBLE_EQ(tip.linkValue, 0.3);          // the value curve's end
    EXPECT_DOUBLE_EQ(tip.linkValue2, 0.0);         // the thickness curve's end
    EXPECT_DOUBLE_EQ(tip.linkValue3, 1.0 * 0.1);   // the tip has no node after it: read at 1
}

TEST(ClassicTree, ArrangementAndNodeMode) {
    struct Case {
        const char* name;
        int arrangement, nodeMode;
        double startAngle;
        bool constantSpin, pairs;
    };
    // Arrangements 0, 2 and 4 start at pi, and 1, 3 and 5 at -pi/2. 2 to 5 fix the spin at pi, and
    // the cases above 3 make pairs. An unknown number falls back to 0 for angle and spin, yet 7
    // still pairs. Node modes 3 and 4 take pi off the start: -pi/2 - pi = -1.5 pi, and pi - pi =
    // 0.
    const Case cases[] = {
        {"0: start pi", 0, 6, PI, false, false},
        {"-1 acts as 0", -1, 6, PI, false, false},
        {"1: start -pi/2", 1, 6, -PI / 2, false, false},
        {"2: a half turn per node", 2, 6, PI, true, false},
        {"3", 3, 6, -PI / 2, true, false},
        {"4: pairs", 4, 6, PI, true, true},
        {"5: pairs", 5, 6, -PI / 2, true, true},
        {"7 acts as 0 but pairs", 7, 6, PI, false, true},
        {"node mode 2 starts at 0", 1, 2, 0.0, false, false},
        {"node mode 4 subtracts pi", 0, 4, 0.0, false, false},
        {"node mode 3 subtracts pi", 1, 3, -1.5 * PI, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        tree.params.setInt(sy::CLASSIC_TREE_ARRANGEMENT, c.arrangement);
        tree.params.setInt(sy::CLASSIC_TREE_NODE_MODE, c.nodeMode);
        EXPECT_EQ(tree.evaluate(sy::LINK_NODES), sy::LINK_NODES);
        ASSERT_EQ(tree.segments.size(), 1u);
        const std::vector<sy::Link>& links = tree.segments[0].links;
        // Both links of a pair follow each other in the list, so node i owns entries 2 i and 2 i +
        // 1.
        const std::size_t perNode = c.pairs ? 2 : 1;
        ASSERT_EQ(links.size(), branchStations.size() * perNode);
        const double spin = c.constantSpin ? PI : DEFAULT_SPIN;
        double spinSum = PI;
        for (std::size_t i = 0; i < branchStations.size(); ++i) {
            SCOPED_TRACE(i);
            const sy::Link& first = links[i * perNode];
            const double t = first.position;
            spinSum += spin;
            // Modes up to 5 turn each frame half about z and turn the spin by pi.
            const bool halfTurn = c.nodeMode <= 5;
            // Scaling x and y by -1 is a half turn about z, not a mirror, so the frame keeps its
            // handedness.
            const mt::Matrix frame = halfTurn ? mt::scaling(-1, -1, 1) * along(t) : along(t);
            const mt::Matrix spun = mt::rotationZ(halfTurn ? PI - spinSum : -spinSum) * frame;
            const mt::Matrix start = mt::rotationZ(c.startAngle);
            EXPECT_TRUE(nearMatrix(first.matrix, start * mt::rotationX(-0.4) * spun, 1e-6));
            EXPECT_EQ(first.linkIndex, static_cast<int>(i * perNode));
            if (c.pairs) {
                // The partner differs only in the sign of the branch angle, which tilts it to the
                // opposite side.
                EXPECT_TRUE(nearMatrix(links[i * 2 + 1].matrix, start * mt::rotationX(0.4) * spun, 1e-6));
                EXPECT_EQ(links[i * 2 + 1].linkIndex, static_cast<int>(i * 2 + 1));
                // With pairs the indices run to 19 while the count stays the 10 of the node count
                // parameter. Code that divides index by count must expect values above 1.
                EXPECT_EQ(links[i * 2 + 1].linkCount, 10);  // indices may pass the count
            }
        }
    }
}

TEST(ClassicTree, PartialGrowthEndsBranchesAndBlendsTheTip) {
    Tree tree;
    tree.params.linkValue = 0.25;
    // Growth is the product of the value handed down and the factor: 0.25 x 2 = 0.5.
    tree.params.setFloat(sy::CLASSIC_TREE_GROWTH, 2.0);  // g = 0.5
    EXPECT_EQ(tree.evaluate(ALL_LINKS), ALL_LINKS);
    const std::vector<sy::Link>& branches = tree.segments[0].links;
    ASSERT_EQ(branches.size(), 4u);  // the node stations below 0.5
    EXPECT_NEAR(branches[3].position, 0.4767, 1e-4);
    // The curve is read at t / g and the result is scaled by g: the first branch, at 0.2384, reads
    // the curve at 0.4768 and takes half of that value.
    EXPECT_DOUBLE_EQ(branches[0].linkValue,
                     clamp(tree.curve(20213).evaluate(branches[0].position / 0.5), 0, 1) * 0.5);

    // Between the frames at 0.4767 and 0.5057 the tip is their blend, ending exactly at 0.5,
    // and carries the later frame's position; value 6004 is read at the next node, 0.5347.
    const sy::Link& tip = tree.segments[1].links[0];
    EXPECT_NEAR(tip.position, 0.5057, 1e-4);
    // (The frames' steps pass through single precision in the tropisms.)
    EXPECT_TRUE(nearMatrix(tip.matrix, along(0.5), 1e-6));
    EXPECT_DOUBLE_EQ(tip.linkValue, 0.3 * 0.5);
    EXPECT_NEAR(tip.linkValue3, clamp(tree.curve(20212).evaluate(0.5347), 0.05, 1), 1e-4);

    // The sweep ends on the blended row, closed: 8 rows.
    ASSERT_EQ(tree.stream.points.size(), 8u * 5u);
    // The closed tip draws all five points of the last row into the frame's origin.
    for (unsigned j = 0; j < 5; ++j) EXPECT_TRUE(nearPoint(tree.stream.points[7 * 5 + j], {0, 0, 0.5}, 1e-6));
}

TEST(ClassicTree, EarlyExitsWriteAndAppendNothing) {
    struct Case {
        const char* name;
        double linkValue, growthFactor;
    };
    // The growth product decides: 1e-9 x 1 falls below the 1e-8 limit. Not a number needs its own
    // case because every ordered comparison with it is false.
    const Case cases[] = {
        {"no growth", 0.0, 1.0},
        {"negative growth", 1.0, -1.0},
        {"growth below 1e-8", 1e-9, 1.0},
        {"not a number", std::nan(""), 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        tree.params.linkValue = c.linkValue;
        tree.params.setFloat(sy::CLASSIC_TREE_GROWTH, c.growthFactor);
        EXPECT_EQ(tree.evaluate(ALL_LINKS), 0);
        EXPECT_TRUE(tree.segments.empty());
        EXPECT_TRUE(tree.stream.items.empty());
    }

    // A set that lacks any one of the tree's curves.
    struct Without : sy::ParameterSetData {
        // Hides a single id and passes the others on, which looks to the tree like a set that
        // never had that curve.
        const sy::CurveParam* getCurve(long id, bool* found = nullptr) const override {
            return id == missing ? nullptr : sy::ParameterSetData::getCurve(id, found);
        }
        long missing = 0;
    };
    for (long id : {20205L, 20206L, 20208L, 20209L, 20210L, 20211L, 20212L, 20213L, 20214L, 20216L, 20217L, 20107L}) {
        SCOPED_TRACE(id);
        sy::ClassicTree tree;
        Without params;
        // init runs while missing is still 0, so the set is complete first and exactly one curve
        // is hidden afterwards.
        tree.init(params, 1.0);
        params.missing = id;
        const sy::SplineData profile = circlePath(1.0, 4);
        const SplineNode child(&profile);
        params.objectLink = &child;
        RecordingStream stream;
        std::vector<sy::LinkSegment> segments;
        // The profile is set and all links are asked for, so an empty result can only come from
        // the hidden curve. Even a curve used for links alone must stop the sweep, so the check
        // has to come before any output.
        EXPECT_EQ(tree.evaluate(params, stream, ALL_LINKS, segments, 1.0), 0);
        EXPECT_TRUE(segments.empty());
        EXPECT_TRUE(stream.items.empty());
    }
}

TEST(ClassicTree, MaskAndProfileChoose) {
    Tree swept;
    // The segment placed here must survive: evaluate appends to the list and does not clear it.
    swept.segments.resize(1);
    // The mask governs links only. With 0 the sweep is still written, and the result says that no
    // link type was made.
    EXPECT_EQ(swept.evaluate(0), 0);
    EXPECT_EQ(swept.stream.count("K16"), 1);
    EXPECT_EQ(swept.segments.size(), 1u);

    Tree bare;
    bare.params.objectLink = nullptr;
    // LINK_OBJECT is asked for but missing from the result, which names only the types the tree
    // appended. Without a profile there is no surface, but the frames and their links remain.
    EXPECT_EQ(bare.evaluate(ALL_LINKS | sy::LINK_OBJECT), ALL_LINKS);
    EXPECT_TRUE(bare.stream.items.empty());
    EXPECT_EQ(bare.segments.size(), 3u);

    Tree tipOnly;
    EXPECT_EQ(tipOnly.evaluate(sy::LINK_TIP), sy::LINK_TIP);
    EXPECT_EQ(tipOnly.types(), std::vector<sy::LinkTypeFlag>{sy::LINK_TIP});
}

TEST(ClassicTree, FewerThanThreeFramesStillAppendTheBranchSegment) {
    Tree tree;
    // Count 0 makes one share of the area, so the nodes fall on 0 and 1. With 2 samples no further
    // station is added, and no node lies between the first and last frame to carry a branch.
    tree.params.setFloat(sy::CLASSIC_TREE_NODE_COUNT, 0.0);  // nodes at 0 and at the end
    tree.params.setFloat(sy::CLASSIC_TREE_SAMPLES, 2.0);
    EXPECT_EQ(tree.evaluate(ALL_LINKS), ALL_LINKS);
    ASSERT_EQ(tree.types(), (std::vector<sy::LinkTypeFlag>{sy::LINK_NODES, sy::LINK_TIP, sy::LINK_STANDARD}));
    // The segment is present though empty, so the order of the segments stays the same for
    // readers.
    EXPECT_TRUE(tree.segments[0].links.empty());
    EXPECT_TRUE(nearMatrix(tree.segments[1].links[0].matrix, along(1.0), 1e-6));
    EXPECT_EQ(tree.stream.points.size(), 2u * 5u);
}

TEST(ClassicTree, NoNodesNoTrunkButTheOtherLinks) {
    Tree tree;
    // A density of zero has no area to share out, which gives no nodes, no stations and no frames.
    tree.params.setCurve(sy::CLASSIC_TREE_DENSITY, threeVertices(0.0));
    // No tip segment: there is no last frame to place it at.
    EXPECT_EQ(tree.evaluate(ALL_LINKS), sy::LINK_NODES | sy::LINK_STANDARD);
    ASSERT_EQ(tree.types(), (std::vector<sy::LinkTypeFlag>{sy::LINK_NODES, sy::LINK_STANDARD}));
    EXPECT_TRUE(tree.segments[0].links.empty());
    EXPECT_TRUE(tree.stream.items.empty());
}

TEST(ClassicTree, ModelScaleZeroCollapsesTheOriginsAndKeepsTheAxes) {
    Tree tree;
    tree.params.setFloat(sy::CLASSIC_SCALE, 0.0);
    EXPECT_EQ(tree.evaluate(ALL_LINKS), ALL_LINKS);
    ASSERT_EQ(tree.segments[0].links.size(), branchStations.size());
    const sy::Link& first = tree.segments[0].links[0];
    // The same product as for a full-size tree, without the height: the scale acts on origins and
    // leaves the rotations whole.
    EXPECT_TRUE(nearMatrix(first.matrix, mt::rotationZ(PI) * mt::rotationX(-0.4) * mt::rotationZ(-PI - DEFAULT_SPIN),
                           1e-6));
    EXPECT_TRUE(nearMatrix(tree.segments[1].links[0].matrix, mt::Matrix(), 1e-6));
    ASSERT_FALSE(tree.stream.points.empty());
    for (const mt::Point& p : tree.stream.points) {
        // Guards against a division by the scale on the way to the ring points.
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_EQ(p.z, 0.0);
    }
}

TEST(ClassicTree, ModelScaleCarriesOriginsAndTheProfilePlacement) {
    Tree tree;
    tree.params.setFloat(sy::CLASSIC_SCALE, 2.0);
    // The profile's placement is undone in the model's scale: a shift of 1 moves the ring back by 2.
    const SplineNode shifted(&tree.profile, mt::translation({1, 0, 0}));
    tree.params.objectLink = &shifted;
    tree.params.setFloat(sy::CLASSIC_TREE_GROWTH, 1.0);
    EXPECT_EQ(tree.evaluate(sy::LINK_TIP), sy::LINK_TIP);
    EXPECT_TRUE(nearMatrix(tree.segments[0].links[0].matrix, along(2.0), 1e-6));
    const double r = clamp(tree.curve(sy::CLASSIC_TREE_THICKNESS).evaluate(0.0), 0, 1);
    // With thickness 0.8 at the root the expected point is (-1.6, 0.8, 0).
    EXPECT_TRUE(nearPoint(tree.stream.points[0], {-2 * r, 1 * r, 0}, 1e-12));
}

namespace {

// A component that calls itself a sphere without being a solid.
struct Impostor : sy::Simple {
    // Pruning has to look at what the component is and not at its type name, or this one would be
    // used as a sphere.
    std::string type() const override { return "Sphere"; }
};

// Radius 0 leaves the node's radius parameter untouched, and a null component makes a node without
// an object. The node is created with new and not deleted here, so the caller must hand it to
// insertUnder.
sy::Node* child(sy::Simple* component, double radius = 0.0, const mt::Matrix& placement = mt::Matrix()) {
    sy::Node* node = new sy::Node;
    node->setObject(component);
    if (radius > 0.0) node->params.setFloat(sy::SPHERE_RADIUS, radius);
    // Takes the matrix from parent to object space, so a sphere centred at z = 0.5 needs a
    // translation by -0.5.
    node->setParentToObject(placement);
    return node;
}

}  // namespace

TEST(ClassicTree, PruningKeepsTheFramesInsideTheFirstSolid) {
    struct Case {
        const char* name;
        // Functions instead of nodes, because the nodes are inserted under a prune node that lives
        // for one pass of the loop.
        std::vector<std::function<sy::Node*()>> children;
        std::size_t frames, branches;
        double tipPosition;
    };
    // The expected numbers come from the stations. Six of them, up to 0.4129, lie within 0.45, and
    // the first one outside makes 7 frames; nodes 0.2384, 0.3371 and 0.4129 lie between the ends
    // and branch. The later sphere of radius 0.01 would leave only 2 frames if it counted.
    const Case cases[] = {
        // Frames at 0 ... 0.4129 are inside, the one at 0.4767 is the first outside and stays.
        {"a small sphere", {[] { return child(new sy::Sphere, 0.45); }}, 7, 3, 0.4767},
        {"a non-solid, then the sphere; a later solid is ignored",
         {[] { return child(new sy::ClassicSimple); }, [] { return child(new Impostor); },
          [] { return child(nullptr); }, [] { return child(new sy::Sphere, 0.45); },
          [] { return child(new sy::Sphere, 0.01); }},
         7, 3, 0.4767},
        // The sphere about z = 0.5: frame 0 is outside but never tested, frame 1 is the first outside.
        {"frame 0 is never tested",
         {[] { return child(new sy::Sphere, 0.2, mt::translation({0, 0, -0.5})); }}, 2, 0, 0.1192},
        {"no solid among the children", {[] { return child(new sy::ClassicSimple); }}, 19, 10, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the tree, which keeps only a pointer to it in collision.
        sy::Node prune;
        prune.setObject(new sy::ClassicPrune);
        for (const auto& make : c.children) ASSERT_TRUE(prune.insertUnder(make(), ""));
        Tree tree;
        tree.params.collision = &prune;
        EXPECT_EQ(tree.evaluate(ALL_LINKS), ALL_LINKS);
        EXPECT_EQ(tree.stream.points.size(), c.frames * 5);
        EXPECT_EQ(tree.segments[0].links.size(), c.branches);
        // The tip moves to the last frame kept, so it carries that frame's position and not 1.0.
        EXPECT_NEAR(tree.segments[1].links[0].position, c.tipPosition, 1e-4);
    }

    // A pruning object that is no node with children prunes nothing.
    const SplineNode notANode(nullptr);
    Tree tree;
    tree.params.collision = &notANode;
    EXPECT_EQ(tree.evaluate(ALL_LINKS), ALL_LINKS);
    EXPECT_EQ(tree.segments[0].links.size(), branchStations.size());
}

TEST(ClassicTree, UnderAPruneNodeInASceneGraph) {
    // World > prune > (sphere, tree > profile): the scene hands the prune node down as 1120 and the
    // profile as 1006; the tree keeps the 7 frames inside the sphere (the first outside included).
    struct Counts {
        unsigned int points, polygons;
    };
    // Builds the scene anew for each radius and returns plain counts, since graph and mesh end
    // with the call.
    auto evaluateScene = [](double sphereRadius) {
        sy::SceneGraph graph;
        sy::Node* prune = child(new sy::ClassicPrune);
        // The strength is set to 0 on the prune node and on the tree, so the stations stay on the
        // z axis and the sphere cuts them at their own heights.
        prune->params.setFloat(sy::CLASSIC_TROPISM_STRENGTH, 0.0);
        graph.insertUnder(prune, "");
        prune->insertUnder(child(new sy::Sphere, sphereRadius), "");
        sy::Node* tree = child(new sy::ClassicTree);
        tree->params.setFloat(sy::CLASSIC_TROPISM_STRENGTH, 0.0);
        prune->insertUnder(tree, "");
        sy::Node* profile = new sy::Node;
        auto circle = std::make_unique<sy::SplineData>();
        circle->circle(1.0, 4);
        profile->spline = std::move(circle);
        tree->insertUnder(profile, "");
        sy::MeshData mesh;
        {
            sy::OPolygonStream stream(mesh, true);
            sy::EHierarchyHelp context;
            EXPECT_TRUE(graph.evaluate(context, stream));
            EXPECT_TRUE(stream.flush());
        }
        return Counts{mesh.getPointCount(), mesh.getPolyCount()};
    };
    const Counts pruned = evaluateScene(0.45);
    // Welding leaves 4 points for each of the 7 rows, and the 6 gaps between rows carry 4 polygons
    // each: 28 and 24.
    EXPECT_EQ(pruned.points, 7u * 4u);
    EXPECT_EQ(pruned.polygons, 4u * 6u);
    // A radius of 10 holds the whole tree, so the prune node changes nothing and the counts equal
    // those of the default tree.
    const Counts whole = evaluateScene(10.0);
    EXPECT_EQ(whole.points, 19u * 4u);
    EXPECT_EQ(whole.polygons, 4u * 18u);
}

TEST(ClassicTree, BranchValue3ByNodeMode) {
    // Growth 0.5, so that u = 2 t differs from t; context value 6004 = 0.5.
    struct Case {
        int nodeMode;
        bool atU, timesContext;
    };
    // Mode 2 reads at u and multiplies by the context value, mode 4 reads at u alone, and mode 6
    // reads at t. The station at 0.2384 is thus read at 0.4768 in the first two.
    for (const Case& c : {Case{2, true, true}, Case{4, true, false}, Case{6, false, false}}) {
        SCOPED_TRACE(c.nodeMode);
        Tree tree;
        tree.params.setInt(sy::CLASSIC_TREE_NODE_MODE, c.nodeMode);
        tree.params.linkValue = 0.5;
        tree.params.linkValue3 = 0.5;
        EXPECT_EQ(tree.evaluate(sy::LINK_NODES), sy::LINK_NODES);
        ASSERT_FALSE(tree.segments[0].links.empty());
        for (const sy::Link& link : tree.segments[0].links) {
            const double t = link.position;
            const double v = clamp(tree.curve(20212).evaluate(c.atU ? 2 * t : t), 0.05, 1);
            // The context value is applied after the clamp, so mode 2 may go below the 0.05 bound,
            // down to 0.5 x 0.05 = 0.025.
            EXPECT_DOUBLE_EQ(link.linkValue3, c.timesContext ? 0.5 * v : v) << t;
        }
    }
}

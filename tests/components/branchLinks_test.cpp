// Frames of the Branch. Expected node positions come from the area under the distribution's
// vertex polyline (0, 0), (0.5, 0.5), (1, 0.2), total A = 0.125 + 0.175 = 0.3, solved for the
// areas k A / (count + 1) by hand (python: x = sqrt(2a) for a <= 0.125, else
// 0.5 + (0.5 - sqrt(0.25 - 1.2 (a - 0.125))) / 0.6).

#include <cmath>
#include <vector>

#include "core/components/branch.h"
#include "tests/components/branchScene.h"
#include "tests/support/capturingHandler.h"
#include "tests/support/near.h"

namespace {

const double PI = 3.14159265358979323846;
const double SCREW = 3.883221519818898;
const double NODES_10[] = {0.233549683248, 0.330289129538, 0.404519917478, 0.467099366497, 0.523045941993,
                           0.581231900243, 0.644314121157, 0.713786415144, 0.792103906076, 0.883866758358};
const double NODES_10_5[] = {0.228416096288, 0.323029141235, 0.395628284037, 0.456832192576, 0.510941393675,
                             0.565627673151, 0.624520622572, 0.688772291074, 0.760182030919, 0.84186014615};

mt::Matrix frame(const mt::Vector& x, const mt::Vector& y, const mt::Vector& z, const mt::Point& o) {
    return mt::Matrix(x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, o.x, o.y, o.z, 1);
}
mt::Matrix scaledAt(double s, const mt::Point& o) { return frame({s, 0, 0}, {0, s, 0}, {0, 0, s}, o); }

const sy::LinkSegment* find(const std::vector<sy::LinkSegment>& segments, sy::LinkTypeFlag type, int nth = 0) {
    for (const sy::LinkSegment& s : segments)
        if (s.type == type && nth-- == 0) return &s;
    return nullptr;
}

}  // namespace

using BranchLinks = WithMessages;

TEST_F(BranchLinks, DefaultBranchOnAStraightPath) {
    BranchScene scene;
    std::vector<sy::LinkSegment> segments;
    EXPECT_EQ(scene.branch.linkCSys(scene.ps, 1 | 2 | 4 | 8, segments, 1.0), 13);
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0].type, sy::LINK_OBJECT);
    EXPECT_EQ(segments[1].type, sy::LINK_NODES);
    EXPECT_EQ(segments[2].type, sy::LINK_TIP);
    for (const sy::LinkSegment& s : segments) EXPECT_FALSE(s.closed);

    // Path points: the identity frame at each point, scaled by cos(pi/2 u).
    const std::vector<sy::Link>& points = segments[0].links;
    ASSERT_EQ(points.size(), 3u);
    const double scale[] = {1.0, std::cos(PI / 4), std::cos(PI / 2)};
    for (int i = 0; i < 3; ++i) {
        const sy::Link& l = points[i];
        EXPECT_TRUE(nearMatrix(l.matrix, scaledAt(scale[i], {0, 0, double(i)}), 1e-12)) << i;
        EXPECT_TRUE(l.valid);
        EXPECT_EQ(l.position, 0.5 * i);
        EXPECT_EQ(l.linkIndex, i);
        EXPECT_EQ(l.linkCount, 3);
        EXPECT_EQ(l.linkValue, 1.0);
        EXPECT_EQ(l.linkValue2, 1.0);
        EXPECT_EQ(l.linkValue3, 1.0);
        EXPECT_TRUE(l.points.empty());
    }

    // Nodes: tilted off the path by pi/2 and turned about it by the accumulated screw S.
    const std::vector<sy::Link>& nodes = segments[1].links;
    ASSERT_EQ(nodes.size(), 10u);
    const sy::CurveParam& thickness = scene.curve(1104);
    const sy::CurveParam& growth = scene.curve(1303);
    for (int i = 0; i < 10; ++i) {
        const sy::Link& l = nodes[i];
        const double x = NODES_10[i];
        const double S = PI + (i + 1) * SCREW;
        EXPECT_NEAR(l.position, x, 1e-9) << i;
        // Rz(0) Rx(-pi/2) Rz(-S) applied to the identity frame at (0, 0, 2x).
        EXPECT_TRUE(nearMatrix(l.matrix, frame({std::cos(S), -std::sin(S), 0}, {0, 0, -1},
                                               {std::sin(S), std::cos(S), 0}, {0, 0, 2 * x}),
                               1e-8))
            << i;
        EXPECT_TRUE(l.valid);
        EXPECT_EQ(l.linkIndex, i);
        EXPECT_EQ(l.linkCount, 10);
        EXPECT_NEAR(l.linkValue2, thickness.evaluate(x), 1e-9) << i;
        EXPECT_NEAR(l.linkValue, growth.evaluate(x), 1e-9) << i;
        EXPECT_EQ(l.linkValue3, 1.0);
    }

    // Tip: the unscaled frame at the end.
    ASSERT_EQ(segments[2].links.size(), 1u);
    const sy::Link& tip = segments[2].links[0];
    EXPECT_TRUE(nearMatrix(tip.matrix, scaledAt(1.0, {0, 0, 2}), 1e-12));
    EXPECT_EQ(tip.position, 1.0);
    EXPECT_EQ(tip.linkIndex, 0);
    EXPECT_EQ(tip.linkCount, 1);
    EXPECT_NEAR(tip.linkValue2, 0.0, 1e-15);
    EXPECT_NEAR(tip.linkValue, 0.0, 1e-15);
    EXPECT_EQ(tip.linkValue3, 1.0);
    EXPECT_TRUE(_captured.empty());
}

TEST_F(BranchLinks, ContextValuesScaleAndPassThrough) {
    BranchScene scene;
    scene.setContext(0.5, 2.0, 1.05);  // growth, thickness, density of the link we sit at
    scene.ps.setBool(sy::BRANCH_NODE_THICKNESS, false);
    scene.ps.setBool(sy::PARAM_USE_GROWTH, false);
    scene.ps.setBool(sy::BRANCH_NODE_DENSITY_FROM_CURVE, false);
    std::vector<sy::LinkSegment> segments;
    EXPECT_EQ(scene.branch.linkCSys(scene.ps, 15, segments, 1.0), 13);
    // Growth 1 * 0.5: points at 0 and 0.5; thickness factor 2.
    const sy::LinkSegment& points = *find(segments, sy::LINK_OBJECT);
    ASSERT_EQ(points.links.size(), 2u);
    EXPECT_TRUE(nearMatrix(points.links[0].matrix, scaledAt(2.0, {0, 0, 0}), 1e-12));
    // Node count 10 * 1.05 = 10.5; only those below the growth 0.5 are made.
    const sy::LinkSegment& nodes = *find(segments, sy::LINK_NODES);
    ASSERT_EQ(nodes.links.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(nodes.links[i].position, NODES_10_5[i], 1e-9) << i;
        EXPECT_EQ(nodes.links[i].linkCount, 10);
        EXPECT_EQ(nodes.links[i].linkValue, 0.5);
        EXPECT_EQ(nodes.links[i].linkValue2, 2.0);
        EXPECT_EQ(nodes.links[i].linkValue3, 1.05);
    }
    const sy::Link& tip = find(segments, sy::LINK_TIP)->links.at(0);
    EXPECT_EQ(tip.position, 0.5);
    EXPECT_TRUE(nearPoint(mt::origin(tip.matrix), {0, 0, 1}, 1e-12));
    EXPECT_EQ(tip.linkValue2, 2.0);

    // Without the context switches the growth and the count stay as set.
    scene.ps.setBool(sy::BRANCH_GROWTH_USES_CONTEXT, false);
    scene.ps.setBool(sy::BRANCH_NODE_COUNT_USES_CONTEXT, false);
    segments.clear();
    scene.branch.linkCSys(scene.ps, 15, segments, 1.0);
    EXPECT_EQ(find(segments, sy::LINK_OBJECT)->links.size(), 3u);
    EXPECT_EQ(find(segments, sy::LINK_NODES)->links.size(), 10u);
}

TEST_F(BranchLinks, GrowthEndingBetweenPointsBlendsTheFrames) {
    // A bend: the frame at the middle point is turned by 45 degrees about y, the last by 90.
    BranchScene scene;
    scene.path = polyline<LinearSpline>({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}});
    scene.ps.setCurve(sy::BRANCH_THICKNESS, sy::CurveParam(0, 1, 1.0, 1.0, "id"));
    scene.ps.setFloat(sy::BRANCH_GROWTH, 0.75);
    std::vector<sy::LinkSegment> segments;
    scene.branch.linkCSys(scene.ps, 1, segments, 1.0);
    ASSERT_EQ(segments.size(), 1u);
    const std::vector<sy::Link>& l = segments[0].links;
    ASSERT_EQ(l.size(), 3u);
    const double h = std::sqrt(0.5);
    EXPECT_TRUE(nearMatrix(l[1].matrix, frame({h, 0, -h}, {0, 1, 0}, {h, 0, h}, {0, 0, 1}), 1e-12));
    // Halfway from position 0.5 to 1: the element-wise mean of that frame and the last one,
    // whose axes are (0, 0, -1), (0, 1, 0), (1, 0, 0) at (1, 0, 1); not made orthonormal again.
    EXPECT_TRUE(nearMatrix(l[2].matrix, frame({h / 2, 0, -(h + 1) / 2}, {0, 1, 0}, {(h + 1) / 2, 0, h / 2},
                                              {0.5, 0, 1}),
                           1e-12));
    EXPECT_EQ(l[2].position, 0.75);
    EXPECT_EQ(l[2].linkIndex, 2);
}

TEST_F(BranchLinks, GrowthRunsThroughThePathSegments) {
    BranchScene scene;
    scene.path = makeSpline<LinearSpline>({{{{0, {0, 0, 0}}, {0.5, {0, 0, 1}}, {1, {0, 0, 2}}}, false},
                                           {{{0, {1, 0, 0}}, {0.5, {1, 0, 1}}, {1, {1, 0, 2}}}, false}});
    struct Case {
        double growth;
        std::vector<std::size_t> points;  // type-1 links per grown segment
        std::vector<double> tipPositions;
    } cases[] = {{0.5, {3}, {1.0}}, {0.75, {3, 2}, {1.0, 0.5}}, {1.0, {3, 3}, {1.0, 1.0}}, {0.0, {}, {}}};
    for (const Case& c : cases) {
        scene.ps.setFloat(sy::BRANCH_GROWTH, c.growth);
        std::vector<sy::LinkSegment> segments;
        const int answer = scene.branch.linkCSys(scene.ps, 1 | 8, segments, 1.0);
        EXPECT_EQ(answer, c.points.empty() ? 0 : 9) << c.growth;
        ASSERT_EQ(segments.size(), 2 * c.points.size()) << c.growth;
        for (std::size_t k = 0; k < c.points.size(); ++k) {
            const sy::LinkSegment& p = *find(segments, sy::LINK_OBJECT, int(k));
            ASSERT_EQ(p.links.size(), c.points[k]);
            EXPECT_EQ(p.links[0].linkIndex, int(3 * k));  // indices run over all linear points
            EXPECT_EQ(p.links.back().linkCount, 3);
            const sy::Link& tip = find(segments, sy::LINK_TIP, int(k))->links.at(0);
            EXPECT_EQ(tip.position, c.tipPositions[k]);
            EXPECT_EQ(tip.linkIndex, int(k));
            EXPECT_EQ(tip.linkCount, 2);
        }
    }
}

TEST_F(BranchLinks, ClosedPaths) {
    BranchScene scene;
    scene.path = makeSpline<LinearSpline>(
        {{{{0, {0, 0, 0}}, {0.25, {1, 0, 0}}, {0.5, {1, 1, 0}}, {0.75, {0, 1, 0}}}, true}});
    std::vector<sy::LinkSegment> segments;
    // Fully grown: the four points, the segment marked closed, an empty tip segment.
    EXPECT_EQ(scene.branch.linkCSys(scene.ps, 15, segments, 1.0), 13);
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0].links.size(), 4u);
    EXPECT_TRUE(segments[0].closed);
    EXPECT_TRUE(segments[1].closed);  // nodes on a closed path
    EXPECT_FALSE(segments[2].closed);
    EXPECT_TRUE(segments[2].links.empty());

    // Partly grown: one step more, onto the closing edge back to the first point.
    scene.ps.setFloat(sy::BRANCH_GROWTH, 0.9);
    segments.clear();
    scene.branch.linkCSys(scene.ps, 1, segments, 1.0);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_FALSE(segments[0].closed);
    ASSERT_EQ(segments[0].links.size(), 5u);
    const sy::Link& last = segments[0].links[4];
    EXPECT_EQ(last.position, 0.9);
    EXPECT_EQ(last.linkIndex, 4);
    EXPECT_EQ(last.linkCount, 4);
    // s = (0.9 - 0.75) / (1 - 0.75) = 0.6 of the way from (0, 1, 0) to (0, 0, 0).
    EXPECT_TRUE(nearPoint(mt::origin(last.matrix), {0, 0.4, 0}, 1e-12));

    // Only the tip asked for: empty tip segments still count.
    segments.clear();
    EXPECT_EQ(scene.branch.linkCSys(scene.ps, 8, segments, 1.0), 8);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_TRUE(segments[0].links.empty());
}

TEST_F(BranchLinks, NoPathPointsWalkedWithoutTheirBitOrACollision) {
    BranchScene scene;
    std::vector<sy::LinkSegment> segments;
    EXPECT_EQ(scene.branch.linkCSys(scene.ps, 4 | 8 | 16, segments, 1.0), 12);
    EXPECT_EQ(find(segments, sy::LINK_OBJECT), nullptr);
    EXPECT_EQ(segments.size(), 2u);
}

TEST_F(BranchLinks, CollisionCutsTheGrowth) {
    BranchScene scene;
    PlaneNode plane(1.5);
    scene.useCollision(&plane);
    std::vector<sy::LinkSegment> segments;
    EXPECT_EQ(scene.branch.linkCSys(scene.ps, 15, segments, 1.0), 13);
    // The hit lies halfway along the second edge: g' = 0.5 + 0.5 * 0.5 = 0.75.
    const std::vector<sy::Link>& points = find(segments, sy::LINK_OBJECT)->links;
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[2].position, 0.75);
    EXPECT_TRUE(nearPoint(mt::origin(points[2].matrix), {0, 0, 1.5}, 1e-12));
    // Curves read against the cut growth: u = 0, 2/3, 1.
    const sy::CurveParam& thickness = scene.curve(1104);
    EXPECT_NEAR(points[1].matrix.m[0], thickness.evaluate(0.5 / 0.75), 1e-12);
    EXPECT_NEAR(points[2].matrix.m[0], 0.0, 1e-15);
    // Nodes stop before the cut (8 of the 10 lie below 0.75) but keep their count.
    const std::vector<sy::Link>& nodes = find(segments, sy::LINK_NODES)->links;
    ASSERT_EQ(nodes.size(), 8u);
    EXPECT_EQ(nodes.back().linkCount, 10);
    const sy::Link& tip = find(segments, sy::LINK_TIP)->links.at(0);
    EXPECT_EQ(tip.position, 1.0);  // the growth before the cut
    EXPECT_TRUE(nearPoint(mt::origin(tip.matrix), {0, 0, 1.5}, 1e-12));
    ASSERT_EQ(plane.rays.size(), 2u);
    EXPECT_TRUE(nearPoint(plane.rays[1].first, {0, 0, 1}, 0.0));
    EXPECT_TRUE(nearVector(plane.rays[1].second, {0, 0, 1}, 0.0));

    // Read against the growth before the cut: u = 0, 0.5, 0.75, the baked vertices.
    scene.ps.setInt(sy::BRANCH_NORMALISE_AFTER_CUT, 0);
    segments.clear();
    scene.branch.linkCSys(scene.ps, 1, segments, 1.0);
    EXPECT_NEAR(segments[0].links[1].matrix.m[0], std::cos(PI / 4), 1e-12);
    EXPECT_NEAR(segments[0].links[2].matrix.m[0], std::cos(3 * PI / 8), 1e-12);
}

TEST_F(BranchLinks, CollisionIsTestedInWorldSpace) {
    BranchScene scene;
    PlaneNode plane(1.5);
    scene.useCollision(&plane);
    scene.setWorld(mt::translation({0, 0, 1}));
    std::vector<sy::LinkSegment> segments;
    // Mask without bit 1: the walk still runs for the collision, the tip shows the cut.
    EXPECT_EQ(scene.branch.linkCSys(scene.ps, 8, segments, 1.0), 8);
    ASSERT_EQ(segments.size(), 1u);
    // The world ray from (0, 0, 1) to (0, 0, 2) meets the plane halfway: g' = 0.25.
    EXPECT_TRUE(nearPoint(mt::origin(segments[0].links.at(0).matrix), {0, 0, 0.5}, 1e-12));
    EXPECT_TRUE(nearPoint(plane.rays.at(0).first, {0, 0, 1}, 0.0));
}

TEST_F(BranchLinks, HitAtTheFirstPointStopsThereWithFiniteFrames) {
    BranchScene scene;
    PlaneNode plane(0.00005);  // hit 0.00005 along the first edge: at the first point
    scene.useCollision(&plane);
    std::vector<sy::LinkSegment> segments;
    EXPECT_EQ(scene.branch.linkCSys(scene.ps, 15, segments, 1.0), 9);
    ASSERT_EQ(segments.size(), 2u);
    ASSERT_EQ(segments[0].links.size(), 1u);
    // No grown length to normalise by: the thickness is read at the start, not at 0/0.
    EXPECT_TRUE(nearMatrix(segments[0].links[0].matrix, scaledAt(1.0, {0, 0, 0}), 1e-12));
    EXPECT_EQ(segments[1].type, sy::LINK_TIP);
    EXPECT_TRUE(segments[1].links.empty());
}

TEST_F(BranchLinks, NodeArrangements) {
    struct Case {
        int arrangement, whorl;
        int perNode;
    } cases[] = {{0, 3, 3}, {1, 1, 2}, {0, 0, 1}, {0, -4, 1}, {7, 3, 1}};
    for (const Case& c : cases) {
        BranchScene scene;
        scene.ps.setInt(sy::BRANCH_NODE_ARRANGEMENT, c.arrangement);
        scene.ps.setInt(sy::BRANCH_WHORL_SIZE, c.whorl);
        std::vector<sy::LinkSegment> segments;
        scene.branch.linkCSys(scene.ps, 4, segments, 1.0);
        ASSERT_EQ(segments.size(), 1u);
        const std::vector<sy::Link>& l = segments[0].links;
        ASSERT_EQ(l.size(), 10u * c.perNode) << c.arrangement << " " << c.whorl;
        for (int i = 0; i < 10; ++i) {
            const double S = PI + (i + 1) * SCREW;
            for (int m = 0; m < c.perNode; ++m) {
                const sy::Link& link = l[i * c.perNode + m];
                EXPECT_NEAR(link.position, NODES_10[i], 1e-9);
                mt::Vector z;  // the child's z axis
                if (c.arrangement == 1) {
                    EXPECT_EQ(link.linkIndex, 2 * i + m);
                    EXPECT_EQ(link.linkCount, 20);
                    // The second of a pair is mirrored in the child's y axis: it points away.
                    z = m == 0 ? mt::Vector{std::sin(S), std::cos(S), 0} : mt::Vector{-std::sin(S), -std::cos(S), 0};
                } else if (c.perNode == 3) {
                    EXPECT_EQ(link.linkIndex, i);
                    EXPECT_EQ(link.linkCount, 10);
                    const double b = m * (2 * PI / 3) - S;
                    z = {-std::sin(b), std::cos(b), 0};
                } else {
                    EXPECT_EQ(link.linkIndex, i);
                    z = {0, 0, 1};  // unturned
                }
                EXPECT_TRUE(nearVector(mt::axis(link.matrix, 2), z, 1e-8))
                    << c.arrangement << " " << c.whorl << " node " << i << " member " << m;
                EXPECT_TRUE(nearPoint(mt::origin(link.matrix), {0, 0, 2 * NODES_10[i]}, 1e-8));
            }
        }
    }
}

TEST_F(BranchLinks, NodeCountsAreConvertedSafely) {
    struct Case {
        double count;
        int whorl;
        std::size_t links;
        const char* warning;
    } cases[] = {
        {10.5, 1, 10, ""},
        {0.5, 1, 0, ""},
        {-3.0, 1, 0, ""},
        {std::nan(""), 1, 0, ""},
        {1e12, 1, 100000, "Count capped at 100000: Branch::nodeCount"},
        {10.0, 2000000000, 100000, "Count capped at 10000: Branch::whorlSize"},
    };
    for (const Case& c : cases) {
        _captured.clear();
        BranchScene scene;
        scene.ps.setFloat(sy::BRANCH_NODE_COUNT, c.count);
        scene.ps.setInt(sy::BRANCH_WHORL_SIZE, c.whorl);
        std::vector<sy::LinkSegment> segments;
        scene.branch.linkCSys(scene.ps, 4, segments, 1.0);
        const sy::LinkSegment* nodes = find(segments, sy::LINK_NODES);
        EXPECT_EQ(nodes ? nodes->links.size() : 0u, c.links) << c.count;
        if (*c.warning)
            EXPECT_EQ(_captured.warnings, std::vector<std::string>{c.warning}) << c.count;
        else
            EXPECT_TRUE(_captured.empty()) << c.count;
        if (c.count == 10.5) {
            for (int i = 0; i < 10; ++i) EXPECT_NEAR(nodes->links[i].position, NODES_10_5[i], 1e-9);
        }
    }
}

// The caps per path segment multiply by the segments: a path of 100 segments at the node cap
// would make ten million node links. Together they stay within the total, the node count
// lowered to a hundredth of it with the cap's warning.
TEST_F(BranchLinks, NodeLinksOfAllSegmentsStayWithinTheTotal) {
    BranchScene scene;
    std::vector<SegmentSpec> specs(100);
    for (int k = 0; k < 100; ++k)
        specs[k].points = {{0.0, {double(k), 0, 0}}, {1.0, {double(k), 0, 1}}};
    scene.path = makeSpline<LinearSpline>(specs);
    scene.ps.setFloat(sy::BRANCH_NODE_COUNT, 1e6);
    scene.ps.setInt(sy::BRANCH_WHORL_SIZE, 1);
    std::vector<sy::LinkSegment> segments;
    scene.branch.linkCSys(scene.ps, sy::LINK_NODES, segments, 1.0);
    std::size_t links = 0, nodeSegments = 0;
    for (const sy::LinkSegment& segment : segments)
        if (segment.type == sy::LINK_NODES) {
            links += segment.links.size();
            ++nodeSegments;
        }
    EXPECT_EQ(nodeSegments, 100u);
    EXPECT_EQ(links, static_cast<std::size_t>(sy::BRANCH_LINK_TOTAL_CAP));
    EXPECT_EQ(_captured.warnings, std::vector<std::string>{"Count capped at 10000: Branch::nodeCount"});
}

TEST_F(BranchLinks, DistributionWithoutAreaPlacesNoNode) {
    BranchScene scene;
    scene.ps.setCurve(sy::BRANCH_NODE_DISTRIBUTION, sy::CurveParam(0, 1, 0.0, 0.0, "id"));
    std::vector<sy::LinkSegment> segments;
    EXPECT_EQ(scene.branch.linkCSys(scene.ps, 4 | 8, segments, 1.0), 8);
    EXPECT_EQ(segments.size(), 1u);
    EXPECT_TRUE(_captured.empty());
}

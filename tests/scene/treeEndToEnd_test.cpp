// A classic tree scene loaded through the converting builder and evaluated through the current
// components, against the classic tree model's own evaluation of the same scene.

#include <algorithm>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "core/classic/classicTree.h"
#include "core/components/branch.h"
#include "core/foundation/meshData.h"
#include "core/foundation/parameterSetData.h"
#include "core/foundation/polygonStream.h"
#include "tests/scene/recordingConverter.h"
#include "tests/scene/sceneFiles.h"
#include "tests/support/near.h"
#include "tests/support/sceneNodes.h"

namespace {

// The links of one type, empty when the segment is missing.
std::vector<sy::Link> linksOf(const std::vector<sy::LinkSegment>& segments, sy::LinkTypeFlag type) {
    for (const sy::LinkSegment& segment : segments)
        if (segment.type == type) return segment.links;
    return {};
}

// A converter that also evaluates the classic tree of every tree call as the scene builder fills
// it, so that both sides see the same arguments.
class ComparingConverter : public RecordingConverter {
public:
    std::vector<sy::LinkSegment> classic;
    sy::MeshData classicMesh, branchMesh;
    // The classic tree sizes its profile by its model scale, the import scale; the Branch sweeps
    // its profile as it is, and the profile object that the primitive translation makes is already
    // at the import scale.
    LinearSpline profile = circleProfile(0.1);
    LinearSpline scaledProfile = circleProfile(0.2);

    std::string createClassicTree(const sy::ComponentParams& params, const std::string& profileName, double n1,
                                  double n2, double n3, double n4, bool f1, double n5, const sy::CurveParam& c1,
                                  const sy::CurveParam& c2, double n6, const sy::CurveParam& c3,
                                  const sy::CurveParam& c4, const sy::CurveParam& c5, const sy::CurveParam& c6,
                                  const sy::CurveParam& c7, const sy::CurveParam& c8, const sy::CurveParam& c9,
                                  std::uint16_t k1, const sy::CurveParam& c10, const sy::CurveParam& c11,
                                  std::uint16_t k2, const sy::ClassicSpline& spine, const sy::CurveParam& c12,
                                  bool f2) override {
        sy::ClassicTree model;
        model.shape = spine;
        sy::ParameterSetData ps;
        model.init(ps, 1.0);
        // The struct's simple tropism, as the scene builder writes it (the conversion drops it).
        ps.setInt(sy::CLASSIC_TROPISM_AXIS, params.photoAxis);
        ps.setInt(sy::CLASSIC_TROPISM_MODE, params.photoMode);
        ps.setFloat(sy::CLASSIC_TROPISM_STRENGTH, params.photoStrength);
        ps.setFloat(sy::CLASSIC_SCALE, n1);
        ps.setFloat(sy::CLASSIC_TREE_SAMPLES, n2);
        ps.setFloat(sy::CLASSIC_TREE_LENGTH, n3);
        ps.setFloat(sy::CLASSIC_TREE_GROWTH, n4);
        ps.setBool(sy::CLASSIC_TREE_CLOSE_TIP, f1);
        ps.setFloat(sy::CLASSIC_TREE_NODE_COUNT, n5);
        ps.setCurve(sy::CLASSIC_TREE_THICKNESS, c1);
        ps.setCurve(sy::CLASSIC_TREE_BEND, c2);
        ps.setFloat(sy::CLASSIC_TREE_NODE_SAMPLES, n6);
        const sy::CurveParam* curves[] = {&c3, &c4, &c5, &c6, &c7, &c8, &c9};
        for (long k = 0; k < 7; ++k) ps.setCurve(sy::CLASSIC_TREE_OFFSET + k, *curves[k]);
        ps.setInt(sy::CLASSIC_TREE_ARRANGEMENT, k1);
        ps.setCurve(sy::CLASSIC_TREE_UP_TROPISM, c10);
        ps.setCurve(sy::CLASSIC_TREE_DOWN_TROPISM, c11);
        ps.setInt(sy::CLASSIC_TREE_NODE_MODE, k2);
        ps.setCurve(sy::CLASSIC_PROFILE_SCALE, sy::CurveParam(0.0, 1.0, 1.0, 1.0, "id"));
        const SplineNode profileNode(&profile);
        ps.objectLink = &profileNode;
        {
            sy::OPolygonStream stream(classicMesh, true);
            model.evaluate(ps, stream, sy::LINK_NODES | sy::LINK_TIP, classic, 1.0);
        }
        return RecordingConverter::createClassicTree(params, profileName, n1, n2, n3, n4, f1, n5, c1, c2, n6, c3, c4,
                                                     c5, c6, c7, c8, c9, k1, c10, c11, k2, spine, c12, f2);
    }

    // The recorded Branch evaluated along the recorded path.
    std::vector<sy::LinkSegment> evaluateBranch() {
        const BranchRequest request(branch());
        const std::vector<mt::Point>& points = splines.at(request.call.names[1]);
        LinearSpline path;
        const unsigned n = static_cast<unsigned>(points.size());
        path.init(n, 1);
        path.setSegment(0, n, false);
        for (unsigned i = 0; i < n; ++i) path.setLinearPoint(i, n > 1 ? double(i) / (n - 1) : 0.0, points[i]);
        path.finish();

        sy::Branch component;
        sy::ParameterSetData ps;
        component.init(ps, 1.0);
        ps.setFloat(sy::BRANCH_GROWTH, request.length());
        ps.setBool(sy::BRANCH_GROWTH_USES_CONTEXT, request.growthUsesContext());
        ps.setBool(sy::BRANCH_THICKNESS_USES_CONTEXT, request.thicknessUsesContext());
        ps.setBool(sy::BRANCH_NODE_THICKNESS, request.nodeThickness());
        ps.setCurve(sy::BRANCH_THICKNESS, request.thickness());
        ps.setFloat(sy::BRANCH_NODE_COUNT, request.nodeCount());
        ps.setInt(sy::BRANCH_WHORL_SIZE, request.pairs() ? 2 : 1);
        ps.setBool(sy::BRANCH_NODE_COUNT_USES_CONTEXT, request.nodeCountUsesContext());
        ps.setCurve(sy::BRANCH_NODE_ANGLE, request.angle());
        ps.setBool(sy::PARAM_USE_GROWTH, request.useGrowth());
        ps.setCurve(sy::PARAM_GROWTH, request.growth());
        ps.setCurve(sy::BRANCH_NODE_FLAP, request.flap());
        ps.setCurve(sy::BRANCH_NODE_DISTRIBUTION, request.distribution());
        ps.setCurve(sy::BRANCH_NODE_SCALE, request.nodeScale());
        ps.setCurve(sy::BRANCH_NODE_SCREW, request.screw());
        ps.setBool(sy::BRANCH_NODE_DENSITY_FROM_CURVE, request.useDensity());
        ps.setCurve(sy::BRANCH_NODE_DENSITY, request.density());
        const SplineNode profileNode(&scaledProfile), pathNode(&path);
        ps.objectLink = &profileNode;
        ps.pathLink = &pathNode;
        std::vector<sy::LinkSegment> segments;
        {
            sy::OPolygonStream stream(branchMesh, true);
            component.evaluate(ps, stream, sy::LINK_OBJECT | sy::LINK_PATH | sy::LINK_NODES | sy::LINK_TIP, segments,
                               1.0);
        }
        return segments;
    }

private:
    static LinearSpline circleProfile(double radius) {
        LinearSpline circle;
        circle.circle(radius, 8);
        return circle;
    }
};

const char* const treeScene =
    "Version 0.93\n"
    "Model {\n"
    "Struct {\n"
    "Name \"tree\"\n"
    "Existence 0, 1, \"id\", 0, 1\n"
    "Primitive {\n"
    "Type \"Tube\"\n"
    "Points 8\n"
    "}\n"
    "Tree {\n"
    "Segments {12,1,100}\n"
    "Length {5,0,20}\n"
    "IniScale {1,0,1}\n"
    "Branch_Num {4,1,100}\n"
    "KruschtlKnots {0,0,10}\n"
    "Deviate {\nSize 2\n0,0,0\n1,0,0\n}\n"
    "Branchiness {\nSize 2\n0,1,0\n1,1,0\n}\n"
    "Phototropism {\nSize 2\n0,0,0\n1,0,0\n}\n"
    "Gravitropism {\nSize 2\n0,0,0\n1,0,0\n}\n"
    "}\n"
    "}\n"
    "}\n";

// The box around a mesh's points.
struct Box {
    mt::Point low{1e300, 1e300, 1e300}, high{-1e300, -1e300, -1e300};
};
Box boxOf(const sy::MeshData& mesh) {
    Box box;
    for (unsigned i = 0; i < mesh.getPointCount(); ++i) {
        const mt::Point p = mesh.getPoint(i);
        box.low = {std::min(box.low.x, p.x), std::min(box.low.y, p.y), std::min(box.low.z, p.z)};
        box.high = {std::max(box.high.x, p.x), std::max(box.high.y, p.y), std::max(box.high.z, p.z)};
    }
    return box;
}

TEST(TreeEndToEnd, TheConvertedTreeGrowsAsTheClassicOne) {
    // Length 5 at the import scale 2, four nodes spread evenly, straight and without tropisms.
    ComparingConverter converter;
    const SceneFile file(treeScene);
    ASSERT_TRUE(converter.load(importSettings(2.0), file.path));
    ASSERT_NE(converter.find("createBranch"), nullptr);
    const std::vector<sy::LinkSegment> current = converter.evaluateBranch();

    // As many branches, one per classic node.
    const std::vector<sy::Link> classicNodes = linksOf(converter.classic, sy::LINK_NODES);
    const std::vector<sy::Link> currentNodes = linksOf(current, sy::LINK_NODES);
    ASSERT_EQ(classicNodes.size(), 4u);
    EXPECT_EQ(currentNodes.size(), classicNodes.size());

    // The trunk ends where the classic one does: the path runs through the classic trunk's
    // frames, so the tips agree to rounding.
    const std::vector<sy::Link> classicTip = linksOf(converter.classic, sy::LINK_TIP);
    const std::vector<sy::Link> currentTip = linksOf(current, sy::LINK_TIP);
    ASSERT_EQ(classicTip.size(), 1u);
    ASSERT_EQ(currentTip.size(), 1u);
    EXPECT_TRUE(nearPoint(mt::origin(currentTip[0].matrix), mt::origin(classicTip[0].matrix), 1e-9));
    EXPECT_NEAR(mt::origin(classicTip[0].matrix).z, 10.0, 1e-9);

    // The swept trunks cover the same box: the same profile through the same stations with the
    // same thickness. 1e-9 of the length 10 allows for rounding only.
    const Box classicBox = boxOf(converter.classicMesh), currentBox = boxOf(converter.branchMesh);
    EXPECT_EQ(converter.branchMesh.getPolyCount(), converter.classicMesh.getPolyCount());
    EXPECT_TRUE(nearPoint(currentBox.low, classicBox.low, 1e-9));
    EXPECT_TRUE(nearPoint(currentBox.high, classicBox.high, 1e-9));

    // Node by node: at the same share of the trunk, but at heights that agree only within one
    // trunk step. The classic tree places its nodes by length along the trunk, the Branch by the
    // path's parameter, which the point list spreads evenly over its points while the classic
    // stations crowd towards the tip; so the tolerance is the longest step between two path points.
    const std::vector<mt::Point>& path = converter.splines.at("tree_Path");
    double longestStep = 0.0;
    for (std::size_t k = 1; k < path.size(); ++k)
        longestStep = std::max(longestStep, mt::length(mt::toVector(path[k]) - mt::toVector(path[k - 1])));
    for (std::size_t k = 0; k < classicNodes.size() && k < currentNodes.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(currentNodes[k].position, classicNodes[k].position, 1e-12);
        EXPECT_NEAR(mt::origin(currentNodes[k].matrix).z, mt::origin(classicNodes[k].matrix).z, longestStep);
        EXPECT_NEAR(mt::origin(currentNodes[k].matrix).x, 0.0, 1e-9);
        EXPECT_NEAR(mt::origin(currentNodes[k].matrix).y, 0.0, 1e-9);
    }
}

}  // namespace

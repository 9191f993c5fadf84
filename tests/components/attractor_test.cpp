#include "core/components/attractor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/components/componentNode.h"
#include "core/components/solidIds.h"
#include "core/foundation/meshData.h"
#include "core/foundation/parameterSetData.h"
#include "tests/support/capturingHandler.h"

namespace {

// A node of a component tree as the attractor sees it: parameters, a placement, children.
struct TreeNode : sy::ComponentNode {
    std::string getName() const override { return "node"; }
    mt::Matrix getWorldToObject() const override { return mt::Matrix(); }
    mt::Matrix getParentToObject() const override { return parentToObject; }
    double intersect(const mt::Point&, const mt::Vector&, bool) const override { return -1.0; }
    const sy::Simple* getComponent() const override { return nullptr; }
    const sy::ParameterSet& getParameters() const override { return params; }
    unsigned int getChildCount() const override { return static_cast<unsigned int>(children.size()); }
    const sy::ComponentNode* getChild(unsigned int i) const override {
        return i < children.size() ? &children[i] : nullptr;
    }

    TreeNode& marker(double strength, int mode, const mt::Matrix& placement = mt::Matrix()) {
        children.emplace_back();
        TreeNode& m = children.back();
        m.params.setFloat(sy::ATTRACTOR_VALUE2, strength);
        m.params.setInt(sy::ATTRACTOR_KIND, mode);
        m.parentToObject = placement;
        return m;
    }

    sy::ParameterSetData params;
    mt::Matrix parentToObject;
    std::vector<TreeNode> children;
};

sy::MeshData meshOf(const std::vector<mt::Point>& points) {
    sy::MeshData mesh;
    unsigned first = 0, firstPoly = 0;
    mesh.enlarge(static_cast<unsigned>(points.size()), 0, first, firstPoly);
    for (unsigned i = 0; i < points.size(); ++i) mesh.setPoint(i, points[i]);
    return mesh;
}

// The weight at distance d from a marker of radius 50, computed as the deformer states it.
double weight(double d) {
    const float ratio = static_cast<float>(d) / 50.0f;
    return static_cast<float>((std::cos(3.14159265358979323846 * ratio) + 1.0) / 2.0);
}

class AttractorTest : public WithMessages {
protected:
    std::vector<mt::Point> deformed(const std::vector<mt::Point>& points) {
        sy::MeshData mesh = meshOf(points);
        sy::ParameterSetData unused;
        std::vector<sy::LinkSegment> segments;
        EXPECT_TRUE(attractor.deform(unused, mesh, segments, static_cast<sy::ComponentNode*>(&owner)));
        std::vector<mt::Point> out;
        for (unsigned i = 0; i < mesh.getPointCount(); ++i) out.push_back(mesh.getPoint(i));
        return out;
    }

    sy::Attractor attractor;
    TreeNode owner;
};

void expectPoint(const mt::Point& actual, const mt::Point& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

}  // namespace

TEST_F(AttractorTest, IdentityAndKind) {
    sy::ParameterSetData ps;
    EXPECT_TRUE(attractor.init(ps, 1.0));
    EXPECT_EQ(attractor.type(), "Attractor");
    EXPECT_EQ(attractor.isDeformer(), sy::DEFORM_MESH_LINKS);
    bool found = true;
    ps.getFloat(sy::ATTRACTOR_VALUE2, &found);
    EXPECT_FALSE(found);  // writes nothing
}

TEST_F(AttractorTest, PushesPointsWithinTheRadiusByTheFalloff) {
    owner.marker(0.01, 0);  // a push of 1 at the centre
    struct Case {
        const char* why;
        mt::Point p, expected;
    };
    const double w10 = weight(10);
    EXPECT_NEAR(w10, 0.9045, 1e-4);
    const Case cases[] = {
        {"within: pushed outward", {10, 0, 0}, {10 + w10, 0, 0}},
        {"along another axis", {0, 0, -10}, {0, 0, -10 - w10}},
        {"beyond the radius", {60, 0, 0}, {60, 0, 0}},
        {"exactly at the radius", {50, 0, 0}, {50, 0, 0}},
        {"at the centre: no direction, unmoved", {0, 0, 0}, {0, 0, 0}},
    };
    std::vector<mt::Point> points;
    for (const Case& c : cases) points.push_back(c.p);
    const std::vector<mt::Point> out = deformed(points);
    for (std::size_t k = 0; k < out.size(); ++k) {
        SCOPED_TRACE(cases[k].why);
        expectPoint(out[k], cases[k].expected);
        EXPECT_FALSE(std::isnan(out[k].x));
    }
    EXPECT_EQ(_captured.debugs, (std::vector<std::string>{"Attractor::deform points5", " child: 0"}));
}

TEST_F(AttractorTest, MarkersActInTurnInTheirOwnSpace) {
    const double w10 = weight(10);
    // Negative strength pulls towards the centre; mode 1 puts the centre at (1, 0, 0).
    owner.marker(-0.01, 1);
    // Placed at (100, 0, 0): parent to object takes that point to the marker's origin.
    owner.marker(0.02, 0, mt::translation({-100, 0, 0}));
    // Missing strength and a flattening placement are both skipped.
    owner.children.emplace_back();
    owner.marker(0.5, 0, mt::scaling(1, 1, 0));
    const std::vector<mt::Point> out = deformed({{11, 0, 0}, {110, 0, 0}, {-90, 0, 0}});
    expectPoint(out[0], {11 - w10, 0, 0});
    expectPoint(out[1], {110 + 2 * w10, 0, 0});
    expectPoint(out[2], {-90, 0, 0});  // the mirror image of the marker's place is not near it
    EXPECT_EQ(_captured.debugs.size(), 3u);  // the points line and one per acting marker

    // The second marker sees where the first left a point.
    owner.children.clear();
    owner.marker(0.01, 0);
    owner.marker(0.01, 0);
    // The distance is rounded to single precision before it divides.
    const double x1 = 10 + w10;
    EXPECT_NEAR(deformed({{10, 0, 0}})[0].x, x1 + x1 * (1.0 / static_cast<float>(x1)) * weight(x1), 1e-12);
}

TEST(AttractorKernel, CosineFalloffBetweenTwoRadii) {
    EXPECT_EQ(sy::Kernel(0.5f, 1.0f, 3.0f), 1.0f);
    EXPECT_EQ(sy::Kernel(3.0f, 1.0f, 3.0f), 0.0f);
    EXPECT_EQ(sy::Kernel(1.0f, 1.0f, 3.0f), 1.0f);
    EXPECT_NEAR(sy::Kernel(2.0f, 1.0f, 3.0f), 0.5f, 1e-7);
    EXPECT_EQ(sy::Kernel(1.5f, 1.0f, 3.0f), static_cast<float>(0.5 * (std::cos(3.14159265358979323846 * 0.25f) + 1)));
}

#include "core/scene/node.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/components/sphere.h"
#include "core/foundation/splineData.h"
#include "core/scene/sceneGraph.h"
#include "tests/support/capturingHandler.h"

namespace {

// Counts live instances, so a test sees exactly when a component is freed.
struct CountedComponent : sy::Simple {
    CountedComponent() { ++live; }
    ~CountedComponent() override { --live; }
    bool init(sy::ParameterSet& ps, double unit) override {
        ps.setFloat(1, unit);
        return true;
    }
    std::string type() const override { return "Counted"; }
    static int live;
};
int CountedComponent::live = 0;

// A node whose component is counted, so its deletion shows.
sy::Node* countedNode(const std::string& name) {
    sy::Node* node = new sy::Node;
    node->setName(name);
    node->setObject(new CountedComponent);
    return node;
}

class SceneGraphTest : public WithMessages {
protected:
    void TearDown() override {
        WithMessages::TearDown();
        EXPECT_EQ(CountedComponent::live, 0);
    }
};

}  // namespace

TEST_F(SceneGraphTest, FreshGraphIsWorldWithAPlainComponent) {
    sy::SceneGraph graph;
    EXPECT_EQ(graph.getName(), "World");
    ASSERT_NE(graph.getObject(), nullptr);
    EXPECT_EQ(graph.getObject()->type(), "Simple");
    EXPECT_TRUE(graph.getChildren().empty());
    EXPECT_EQ(graph.getMaterialID(), -1);
    EXPECT_FALSE(graph.isHidden());
    EXPECT_EQ(graph.getWorldToObject(), mt::Matrix());
    EXPECT_EQ(graph.getObjSpline(), nullptr);
    EXPECT_EQ(graph.getObjMesh(), nullptr);
    EXPECT_EQ(graph.intersect({0, 0, 0}, {0, 0, 1}, true), -1.0);
    graph.debugout(0);
    EXPECT_EQ(_captured.verbatims, std::vector<std::string>{"World [Simple]"});
}

TEST_F(SceneGraphTest, InsertUnderFindsTheFirstNodeOfTheNameDepthFirst) {
    sy::SceneGraph graph;
    sy::Node* a = countedNode("A");
    sy::Node* b = countedNode("Twin");
    sy::Node* c = countedNode("Twin");
    ASSERT_TRUE(graph.insertUnder(a, ""));
    ASSERT_TRUE(graph.insertUnder(b, "A"));       // under A
    ASSERT_TRUE(graph.insertUnder(c, "World"));   // the root by its name
    sy::Node* d = countedNode("D");
    ASSERT_TRUE(graph.insertUnder(d, "Twin"));    // b, found below A before c
    EXPECT_EQ(b->getChildren(), std::vector<sy::Node*>{d});
    EXPECT_TRUE(c->getChildren().empty());
    sy::Node* e = countedNode("E");
    ASSERT_TRUE(d->insertUnder(e, ""));           // an empty name: the node itself, whatever its name
    EXPECT_EQ(d->getChildren(), std::vector<sy::Node*>{e});

    sy::Node* orphan = countedNode("Orphan");
    EXPECT_FALSE(graph.insertUnder(orphan, "Nobody"));
    EXPECT_EQ(orphan->getParentCount(), 0u);
    delete orphan;
    EXPECT_FALSE(graph.insertUnder(nullptr, ""));
    EXPECT_EQ(graph.getChildren(), (std::vector<sy::Node*>{a, c}));
}

TEST_F(SceneGraphTest, SharedChildIsPrintedPerAppearance) {
    sy::SceneGraph graph;
    sy::Node* left = countedNode("Left");
    sy::Node* right = countedNode("Right");
    sy::Node* leaf = countedNode("Leaf");
    sy::Node* bare = new sy::Node;  // no component: its name alone
    bare->setName("Bare");
    ASSERT_TRUE(graph.insertUnder(left, ""));
    ASSERT_TRUE(graph.insertUnder(right, ""));
    ASSERT_TRUE(graph.insertUnder(leaf, "Left"));
    ASSERT_TRUE(graph.insertUnder(leaf, "Right"));
    ASSERT_TRUE(leaf->insertUnder(bare, ""));
    EXPECT_EQ(leaf->getParentCount(), 2u);
    graph.debugout(0);
    const std::vector<std::string> lines{"World [Simple]",      "    Left [Counted]", "        Leaf [Counted]",
                                         "            Bare",    "    Right [Counted]", "        Leaf [Counted]",
                                         "            Bare"};
    EXPECT_EQ(_captured.verbatims, lines);
}

TEST_F(SceneGraphTest, SharedChildIsFreedByItsLastParentInEitherOrder) {
    for (bool leftFirst : {true, false}) {
        SCOPED_TRACE(leftFirst);
        sy::Node* left = countedNode("Left");
        sy::Node* right = countedNode("Right");
        sy::Node* leaf = countedNode("Leaf");
        ASSERT_TRUE(leaf->insertUnder(countedNode("Below"), ""));
        ASSERT_TRUE(left->insertUnder(leaf, ""));
        ASSERT_TRUE(right->insertUnder(leaf, ""));
        delete (leftFirst ? left : right);
        EXPECT_EQ(CountedComponent::live, 3);  // the other parent, the leaf and its child
        EXPECT_EQ(leaf->getParentCount(), 1u);
        delete (leftFirst ? right : left);
        EXPECT_EQ(CountedComponent::live, 0);
    }
}

TEST_F(SceneGraphTest, ALinkThatWouldCloseACycleIsRefused) {
    sy::SceneGraph graph;
    sy::Node* a = countedNode("A");
    sy::Node* b = countedNode("B");
    sy::Node* c = countedNode("C");
    ASSERT_TRUE(graph.insertUnder(a, ""));
    ASSERT_TRUE(graph.insertUnder(b, "A"));
    ASSERT_TRUE(graph.insertUnder(c, "B"));
    EXPECT_FALSE(c->insertUnder(c, ""));      // under itself
    EXPECT_FALSE(graph.insertUnder(a, "C"));  // under its own grandchild
    EXPECT_FALSE(b->insertUnder(b, "C"));
    EXPECT_EQ(_captured.errors.size(), 3u);
    EXPECT_TRUE(c->getChildren().empty());
    EXPECT_EQ(a->getParentCount(), 1u);
    // Sharing between unrelated parents stays allowed, also when both lie on one path.
    EXPECT_TRUE(graph.insertUnder(c, "A"));
    EXPECT_EQ(c->getParentCount(), 2u);
    _captured.clear();
    graph.debugout(0);
    EXPECT_EQ(_captured.verbatims.size(), 5u);  // World, A, B, C below B, C below A
}

TEST_F(SceneGraphTest, SetObjectReplacesTheComponentAndForgetsItsParameters) {
    sy::Node node;
    node.params.linkIndex = 7;  // a context field survives
    node.setObject(new CountedComponent);
    EXPECT_EQ(node.params.getFloat(1), 1.0);  // init ran with unit 1.0
    node.params.setFloat(2, 5.0);
    node.setObject(new sy::Sphere);
    EXPECT_EQ(CountedComponent::live, 0);
    bool found = true;
    node.params.getFloat(2, &found);
    EXPECT_FALSE(found);
    node.params.getFloat(1, &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(node.params.getFloat(10100), 0.5);  // the sphere's default radius
    EXPECT_EQ(node.params.linkIndex, 7);
    node.setObject(node.getObject());  // the same component again is kept, not freed
    EXPECT_EQ(node.getObject()->type(), "Sphere");
    node.setObject(nullptr);
    EXPECT_EQ(node.getObject(), nullptr);
}

TEST_F(SceneGraphTest, MaterialsAreOwnedAndFoundByName) {
    sy::SceneGraph graph;
    EXPECT_FALSE(graph.addMaterial(nullptr));
    sy::Material* first = new sy::Material;
    first->name = "Bark";
    sy::Material* second = new sy::Material;
    second->name = "Bark";
    ASSERT_TRUE(graph.addMaterial(first));
    ASSERT_TRUE(graph.addMaterial(second));
    EXPECT_EQ(graph.findMaterial("Bark"), first);
    EXPECT_EQ(graph.findMaterial("Leaf"), nullptr);
    EXPECT_EQ(graph.getMaterials().size(), 2u);
}

TEST_F(SceneGraphTest, ASplineNodeLendsItsSplineAndADeepChainIsFreed) {
    sy::Node root;
    root.spline.reset(new sy::SplineData);
    EXPECT_EQ(root.getObjSpline(), root.spline.get());
    // Far deeper than any recursion could go on a test thread's stack, linked from the root down
    // and from the leaves up: the cycle check must not cost a walk of the whole chain per link.
    sy::Node* tip = &root;
    for (int k = 0; k < 100000; ++k) {
        sy::Node* next = new sy::Node;
        ASSERT_TRUE(tip->insertUnder(next, ""));
        tip = next;
    }
    sy::Node* top = new sy::Node;
    for (int k = 0; k < 100000; ++k) {
        sy::Node* above = new sy::Node;
        ASSERT_TRUE(above->insertUnder(top, ""));
        top = above;
    }
    ASSERT_TRUE(tip->insertUnder(top, ""));
    EXPECT_FALSE(top->insertUnder(&root, ""));  // still seen from either end
}  // the destructor frees both chains without recursing

TEST_F(SceneGraphTest, ADeepChainIsPrintedWhole) {
    sy::Node root;
    sy::Node* tip = &root;
    const unsigned depth = 3000;  // the lines grow with the depth, so the output is quadratic
    for (unsigned k = 0; k < depth; ++k) {
        sy::Node* next = new sy::Node;
        next->setName("n");
        ASSERT_TRUE(tip->insertUnder(next, ""));
        tip = next;
    }
    root.debugout(0);
    ASSERT_EQ(_captured.verbatims.size(), depth + 1);
    EXPECT_EQ(_captured.verbatims.back(), std::string(4 * depth, ' ') + "n");
}

// Sharing multiplies the printed lines: a chain of 40 diamonds (two nodes per level sharing the
// next level's node) would print 3 * 2^40 - 2 of them. The print stops after its bound with one
// line more; a tree of exactly the bound's lines is printed whole.
TEST_F(SceneGraphTest, PrintingStopsAfterItsBoundOfLines) {
    const std::size_t bound = sy::SCENE_MAX_PRINTED_LINES;
    const std::string note = "... the rest of the tree is left out (more than " + std::to_string(bound) + " lines)";
    const auto named = [](const char* name) {
        sy::Node* node = new sy::Node;
        node->setName(name);
        return node;
    };
    {
        sy::Node root;
        root.setName("root");
        sy::Node* tip = &root;
        for (int k = 0; k < 40; ++k) {
            sy::Node* left = named("left");
            sy::Node* right = named("right");
            sy::Node* next = named("next");
            ASSERT_TRUE(tip->insertUnder(left, "") && tip->insertUnder(right, ""));
            ASSERT_TRUE(left->insertUnder(next, "") && right->insertUnder(next, ""));
            tip = next;
        }
        root.debugout(0);
        ASSERT_EQ(_captured.verbatims.size(), bound + 1);
        EXPECT_EQ(_captured.verbatims[1], "    left");
        EXPECT_EQ(_captured.verbatims[2], "        next");
        EXPECT_EQ(_captured.verbatims.back(), note);
    }
    sy::Node root;
    root.setName("root");
    for (std::size_t k = 1; k < bound; ++k) ASSERT_TRUE(root.insertUnder(named("leaf"), ""));
    for (bool over : {false, true}) {
        SCOPED_TRACE(over);
        if (over) {
            ASSERT_TRUE(root.insertUnder(named("leaf"), ""));
        }
        _captured.clear();
        root.debugout(0);
        ASSERT_EQ(_captured.verbatims.size(), bound + over);
        EXPECT_EQ(_captured.verbatims.front(), "root");
        EXPECT_EQ(_captured.verbatims[bound - 1], "    leaf");
        EXPECT_EQ(_captured.verbatims.back(), over ? note : "    leaf");
    }
    EXPECT_TRUE(_captured.errors.empty());
}

/*
 * Calls the scene builder's hooks directly and inspects the nodes, parameters, links and messages
 * that result. A create hook registers its node in builder.nodes and answers the unique name it
 * got; insertUnder then links by these names, with an empty parent standing for the root of the
 * graph. Linking to the root takes the name out of the registry, so children and materials have to
 * be attached before that. Nodes without a parent are released with the builder, linked ones with
 * the graph. The last test evaluates a finished scene into a mesh.
 */
#include "core/scene/sylSceneLoader.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "core/classic/classicHyperpatch.h"
#include "core/classic/classicRevo.h"
#include "core/classic/classicSimple.h"
#include "core/components/solidIds.h"
#include "core/foundation/meshData.h"
#include "core/foundation/polygonStream.h"
#include "core/scene/sceneEvaluation.h"
#include "tests/support/capturingHandler.h"

namespace {

// A node that counts its own deletions, for the release of unlinked nodes.
struct CountedNode : sy::Node {
    // The counter is held by reference and written in the destructor, so it has to outlive the
    // builder and the graph, whichever of them deletes the node.
    explicit CountedNode(int& deleted) : _deleted(deleted) {}
    ~CountedNode() override { ++_deleted; }
    int& _deleted;
};

// Gives each test an empty graph with a builder working on it, while the base class collects the
// messages that the tests compare.
class SceneBuilder : public WithMessages {
protected:
    // Declared before the builder, so that it is constructed first and destroyed last: the builder
    // is made from it and nodes pass from one to the other.
    sy::SceneGraph graph;
    sy::SylSceneLoader builder{graph};

    // Uses find because operator[] would add an entry, and with it a taken name, to the registry
    // under test. The answer is also null for an object already linked to the root.
    sy::Node* node(const std::string& name) {
        const auto it = builder.nodes.find(name);
        return it == builder.nodes.end() ? nullptr : it->second;
    }
    // This and floatParam dereference the node unchecked, so the name has to be in the registry:
    // call them before the object goes to the root.
    int intParam(const std::string& name, long id) { return node(name)->params.getInt(id); }
    double floatParam(const std::string& name, long id) { return node(name)->params.getFloat(id); }

    // Earlier output is cleared first, so the result holds this print alone: one line per visit of
    // a node, indented by four blanks for each level below World.
    std::vector<std::string> printedTree() {
        _captured.verbatims.clear();
        graph.debugout(0);
        return _captured.verbatims;
    }
};

// The offsets sit in elements 12 to 14, which is where a row vector multiplied from the left picks
// them up.
mt::Matrix translation(double x, double y, double z) {
    mt::Matrix m;
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

sy::ComponentParams record(const std::string& name) { return sy::systemParams(name); }

// Stands in wherever a hook wants a curve whose value does not matter to the test. It is static
// because a reference to it is returned.
const sy::CurveParam& curve() {
    static const sy::CurveParam flat;
    return flat;
}

// Fills the long argument list of the tree hook, leaving open what the tests vary. n1 arrives as
// CLASSIC_SCALE, and n2 is the number in the hook's debug line, 19 by default. An empty profile
// asks for the placeholder child.
std::string tree(sy::SylSceneLoader& b, const sy::ComponentParams& p, const std::string& profile, double n1 = 1.0,
                 double n2 = 19.0) {
    const sy::CurveParam& c = curve();
    return b.createClassicTree(p, profile, n1, n2, 1.0, 1.0, false, 3.0, c, c, 2.0, c, c, c, c, c, c, c, 1, c, c, 6,
                               sy::ClassicSpline(), c, false);
}

}  // namespace

// ---- naming and linking ----

TEST_F(SceneBuilder, RegisterMakesNamesUniqueFromTheNameHandedIn) {
    // The number is appended to the whole name handed in and counts up until the result is free:
    // Leaf, Leaf_2, Leaf_3. Leaf_2 is then taken itself, and becomes Leaf_2_2 rather than Leaf_4.
    EXPECT_EQ(builder.registerNode("Leaf", new sy::Node), "Leaf");
    EXPECT_EQ(builder.registerNode("Leaf", new sy::Node), "Leaf_2");
    EXPECT_EQ(builder.registerNode("Leaf", new sy::Node), "Leaf_3");
    EXPECT_EQ(builder.registerNode("Leaf_2", new sy::Node), "Leaf_2_2");
}

TEST_F(SceneBuilder, ARootObjectLeavesTheRegistryAndItsNameIsFreeAgain) {
    const std::string first = builder.createClassicSimple(record("Tree"));
    ASSERT_TRUE(builder.insertUnder(first, ""));
    // Uniqueness covers the registry, not the graph, so the second Tree below needs no suffix and
    // two children of the root carry the same name.
    EXPECT_EQ(node("Tree"), nullptr);
    EXPECT_EQ(builder.createClassicSimple(record("Tree")), "Tree");
    EXPECT_TRUE(builder.insertUnder("Tree", ""));
    EXPECT_EQ(graph.getChildren().size(), 2u);
    EXPECT_EQ(printedTree(), (std::vector<std::string>{"World [Simple]", "    Tree [ClassicSimple]",
                                                       "    Tree [ClassicSimple]"}));
}

TEST_F(SceneBuilder, LinkingReportsUnknownObjectsAndLeavesThemRegistered) {
    builder.createClassicSimple(record("a"));
    // Creating the object has logged a line of its own, which would spoil the exact comparison
    // below.
    _captured.debugs.clear();
    EXPECT_FALSE(builder.insertUnder("a", "b"));
    EXPECT_EQ(_captured.debugs, (std::vector<std::string>{"insertUnder(a, b)", "parent not found in node list"}));
    // A failed link leaves the node where it was, so it can still be linked later or be released
    // with the builder.
    EXPECT_NE(node("a"), nullptr);
    _captured.debugs.clear();
    EXPECT_FALSE(builder.insertUnder("x", ""));
    EXPECT_EQ(_captured.debugs, (std::vector<std::string>{"insertUnder(x, )", "object not found in node list"}));
}

TEST_F(SceneBuilder, ALinkUnderItselfOrADescendantIsRefused) {
    const std::string a = builder.createClassicSimple(record("a"));
    const std::string b = builder.createClassicSimple(record("b"));
    const std::string c = builder.createClassicSimple(record("c"));
    ASSERT_TRUE(builder.insertUnder(b, a));
    ASSERT_TRUE(builder.insertUnder(c, b));
    _captured.debugs.clear();
    EXPECT_FALSE(builder.insertUnder(a, a));
    // c hangs under b and b under a, so this link would close the ring a, b, c, a. The check
    // therefore has to look at the whole line of ancestors and not just at the direct parent.
    EXPECT_FALSE(builder.insertUnder(a, c));
    EXPECT_EQ(_captured.debugs.back(), "insertUnder Error");
    // The refusal has to come before anything is changed; a half-made link would show here as a
    // parent.
    EXPECT_EQ(node("a")->getParentCount(), 0u);
    ASSERT_TRUE(builder.insertUnder(a, ""));
    // The tree stays a tree: printing and evaluating it end.
    EXPECT_EQ(printedTree().size(), 4u);
}

TEST_F(SceneBuilder, ASharedObjectIsPrintedUnderEachParent) {
    const std::string p = builder.createClassicSimple(record("p"));
    const std::string q = builder.createClassicSimple(record("q"));
    const std::string s = builder.createSphere("s", mt::Matrix(), 1.0, 0);
    // A link under an ordinary parent keeps the name registered, which is what lets the same node
    // be linked a second time in the next line. There is one node with two parents, and the print
    // visits it once through each.
    ASSERT_TRUE(builder.insertUnder(s, p));
    ASSERT_TRUE(builder.insertUnder(s, q));
    ASSERT_TRUE(builder.insertUnder(p, ""));
    ASSERT_TRUE(builder.insertUnder(q, ""));
    EXPECT_EQ(printedTree(), (std::vector<std::string>{"World [Simple]", "    p [ClassicSimple]", "        s [Sphere]",
                                                       "    q [ClassicSimple]", "        s [Sphere]"}));
}

// Both objects use index 1. The record map keeps the first material for it, a_bark, while the
// graph receives both in the order of the calls. The call for an unknown object answers false and
// adds to neither.
TEST_F(SceneBuilder, MaterialsKeepTheFirstRecordPerIndexAndGoToTheGraph) {
    builder.createClassicSimple(record("a"));
    builder.createClassicSimple(record("b"));
    sy::SylMaterial bark, moss;
    bark.name = "a_bark";
    bark.textureOffset = {0.25, 0.5, 0.0};
    bark.textureScale = {2.0, 3.0, 1.0};
    moss.name = "b_moss";
    _captured.debugs.clear();
    // The vectors of nines differ from the record's own scale and offset, so the values found in
    // the graph show which source was used.
    EXPECT_TRUE(builder.addMaterial("a", bark, {9, 9, 9}, {9, 9, 9}, 1));
    EXPECT_TRUE(builder.addMaterial("b", moss, {}, {}, 1));
    EXPECT_FALSE(builder.addMaterial("nobody", moss, {}, {}, 2));
    EXPECT_EQ(_captured.debugs[0], "addMaterial(a, a_bark, 1)");
    EXPECT_EQ(node("a")->getMaterialID(), 1);
    EXPECT_EQ(node("b")->getMaterialID(), 1);
    ASSERT_EQ(builder.materialRecords.size(), 1u);
    EXPECT_EQ(builder.materialRecords.at(1).name, "a_bark");
    ASSERT_EQ(graph.getMaterials().size(), 2u);
    // The record's own texture values, not the two vectors handed beside it.
    EXPECT_EQ(graph.getMaterials()[0]->offset.y, 0.5);
    EXPECT_EQ(graph.getMaterials()[0]->scale.x, 2.0);
    EXPECT_EQ(graph.getMaterials()[1]->name, "b_moss");
}

TEST_F(SceneBuilder, FramesAndBackgroundAreAcceptedAndIgnored) {
    EXPECT_TRUE(builder.setNFrames(0));
    EXPECT_TRUE(builder.setBackgroundColor({0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(builder.nodes.empty());
}

// ---- release of nodes that never got a parent ----

TEST(SceneBuilderRelease, UnlinkedNodesGoWithTheBuilderLinkedOnesWithTheGraph) {
    int deleted = 0;
    {
        sy::SceneGraph graph;
        {
            sy::SylSceneLoader builder(graph);
            // x is never linked; its child c is also under y, which is at the root; z alone.
            builder.registerNode("x", new CountedNode(deleted));
            builder.registerNode("y", new CountedNode(deleted));
            builder.registerNode("c", new CountedNode(deleted));
            builder.registerNode("z", new CountedNode(deleted));
            builder.registerNode("only", new CountedNode(deleted));
            ASSERT_TRUE(builder.insertUnder("c", "x"));
            ASSERT_TRUE(builder.insertUnder("only", "x"));
            ASSERT_TRUE(builder.insertUnder("c", "y"));
            ASSERT_TRUE(builder.insertUnder("y", ""));
        }
        // x and z, and only (held by x alone); c stays for y.
        EXPECT_EQ(deleted, 3);
        ASSERT_EQ(graph.getChildren().size(), 1u);
        // The release of x also took x out of c's parents, bringing the count from 2 to 1.
        // Otherwise c would keep a pointer to a deleted node.
        EXPECT_EQ(graph.getChildren()[0]->getChildren()[0]->getParentCount(), 1u);
    }
    // Five nodes were made, and y and c went with the graph, so each was deleted exactly once.
    EXPECT_EQ(deleted, 5);
}

// ---- primitive hooks ----

TEST_F(SceneBuilder, PrimitiveParametersAndTheirCaps) {
    // One row makes an object and checks one of its parameters. The lambdas capture nothing, so
    // they convert to the plain function pointer, and expected is a double that serves integer
    // parameters too.
    struct Case {
        const char* what;
        std::string (*make)(sy::SylSceneLoader&);
        long id;
        bool isInt;
        double expected;
    };
    // A sphere's segments s become s + 4 around and s + 2 up: 0 gives 4 and 2, 8 gives 12 and 10.
    // With -4 the rows come to -2, which is saturated to 0. Cone and cylinder take height and
    // radius in opposite order, so their rows use different numbers for the two and a swap would
    // be noticed.
    const Case cases[] = {
        {"sphere 0: 4 around, 2 up", [](sy::SylSceneLoader& b) { return b.createSphere("s", {}, 2.0, 0); },
         sy::SOLID_SEGMENTS_U, true, 4},
        {"sphere 0 rows", [](sy::SylSceneLoader& b) { return b.createSphere("s", {}, 2.0, 0); }, sy::SOLID_SEGMENTS_V,
         true, 2},
        {"sphere 8", [](sy::SylSceneLoader& b) { return b.createSphere("s", {}, 2.0, 8); }, sy::SOLID_SEGMENTS_U, true,
         12},
        {"sphere 8 rows", [](sy::SylSceneLoader& b) { return b.createSphere("s", {}, 2.0, 8); }, sy::SOLID_SEGMENTS_V,
         true, 10},
        {"sphere radius", [](sy::SylSceneLoader& b) { return b.createSphere("s", {}, 2.0, 8); }, sy::SPHERE_RADIUS,
         false, 2.0},
        // Counts are saturated: a negative one is 0, one near the int range neither overflows
        // (segments + 4) nor asks for an unbounded solid.
        {"sphere -4", [](sy::SylSceneLoader& b) { return b.createSphere("s", {}, 2.0, -4); }, sy::SOLID_SEGMENTS_V,
         true, 0},
        {"sphere INT_MAX", [](sy::SylSceneLoader& b) { return b.createSphere("s", {}, 2.0, INT_MAX); },
         sy::SOLID_SEGMENTS_U, true, sy::SOLID_SEGMENTS_LIMIT},
        {"cone height first", [](sy::SylSceneLoader& b) { return b.createCone("c", {}, 3.0, 1.0, 5, 6, 7); },
         sy::CONE_HEIGHT, false, 3.0},
        {"cone radius second", [](sy::SylSceneLoader& b) { return b.createCone("c", {}, 3.0, 1.0, 5, 6, 7); },
         sy::CONE_RADIUS, false, 1.0},
        {"cone first count", [](sy::SylSceneLoader& b) { return b.createCone("c", {}, 3.0, 1.0, 5, 6, 7); },
         sy::SOLID_SEGMENTS_U, true, 5},
        {"cone second count", [](sy::SylSceneLoader& b) { return b.createCone("c", {}, 3.0, 1.0, 5, 6, 7); },
         sy::SOLID_SEGMENTS_V, true, 6},
        {"cylinder radius first", [](sy::SylSceneLoader& b) { return b.createCylinder("y", {}, 1.0, 3.0, 9); },
         sy::CYLINDER_RADIUS, false, 1.0},
        {"cylinder height second", [](sy::SylSceneLoader& b) { return b.createCylinder("y", {}, 1.0, 3.0, 9); },
         sy::CYLINDER_HEIGHT, false, 3.0},
        {"cylinder rows", [](sy::SylSceneLoader& b) { return b.createCylinder("y", {}, 1.0, 3.0, 9); },
         sy::SOLID_SEGMENTS_V, true, 9},
        {"box subdivisions", [](sy::SylSceneLoader& b) { return b.createBox("b", {}, 2.0, 3); }, sy::BOX_SEGMENTS,
         true, 3},
        {"box huge subdivisions", [](sy::SylSceneLoader& b) { return b.createBox("b", {}, 2.0, 1 << 30); },
         sy::BOX_SEGMENTS, true, sy::SOLID_SEGMENTS_LIMIT},
        {"plane orientation", [](sy::SylSceneLoader& b) { return b.createPlane("p", {}, 5, 2.0, 7); },
         sy::PLANE_ORIENTATION, true, 5},
        {"plane grid u", [](sy::SylSceneLoader& b) { return b.createPlane("p", {}, 5, 2.0, 7); },
         sy::SOLID_SEGMENTS_U, true, 7},
        {"plane grid v", [](sy::SylSceneLoader& b) { return b.createPlane("p", {}, 5, 2.0, 7); },
         sy::SOLID_SEGMENTS_V, true, 7},
        {"plane size", [](sy::SylSceneLoader& b) { return b.createPlane("p", {}, 5, 2.0, 7); }, sy::PLANE_SIZE, false,
         2.0},
        {"disk", [](sy::SylSceneLoader& b) { return b.createDisk("d", {}, 2.0, 6); }, sy::SOLID_SEGMENTS_U, true, 6},
        {"attractor first", [](sy::SylSceneLoader& b) { return b.createAttractorPrim("a", {}, 0.1, 1.5, -1); },
         sy::ATTRACTOR_VALUE, false, 0.1},
        {"attractor second", [](sy::SylSceneLoader& b) { return b.createAttractorPrim("a", {}, 0.1, 1.5, -1); },
         sy::ATTRACTOR_VALUE2, false, 1.5},
        {"attractor mode", [](sy::SylSceneLoader& b) { return b.createAttractorPrim("a", {}, 0.1, 1.5, -1); },
         sy::ATTRACTOR_KIND, true, -1},
        {"variation mode", [](sy::SylSceneLoader& b) { return b.createVariation("v", 3, 4357, 2); }, 1000, true, 3},
        {"variation seed", [](sy::SylSceneLoader& b) { return b.createVariation("v", 3, 4357, 2); }, 1001, true,
         4357},
        {"variation index", [](sy::SylSceneLoader& b) { return b.createVariation("v", 3, 4357, 2); }, 1002, true, 2},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, as the checks below are the same lines for the whole
        // table.
        SCOPED_TRACE(c.what);
        // A new graph and builder for each row, so that names used by several rows get no suffix.
        sy::SceneGraph g;
        sy::SylSceneLoader b(g);
        const std::string name = c.make(b);
        ASSERT_EQ(b.nodes.count(name), 1u);
        const sy::ParameterSetData& params = b.nodes.at(name)->params;
        // Integer and real parameters are read through different getters, so the row has to say
        // which kind its id is.
        if (c.isInt)
            EXPECT_EQ(params.getInt(c.id), static_cast<int>(c.expected));
        else
            EXPECT_EQ(params.getFloat(c.id), c.expected);
    }
}

TEST_F(SceneBuilder, BoxSizeReplacesTheDefaultVectorAndWritesNoGrid) {
    const std::string box = builder.createBox("b", {}, 2.0, 1);
    // Starts as true, so that the false below can only come from the lookup itself.
    bool found = true;
    // The single size handed to the hook fills the vector's components.
    const mt::Vector size = node(box)->params.getVector(sy::BOX_SIZE);
    EXPECT_EQ(size.x, 2.0);
    EXPECT_EQ(size.z, 2.0);
    node(box)->params.getInt(sy::SOLID_SEGMENTS_U, &found);
    EXPECT_FALSE(found);
}

TEST_F(SceneBuilder, PlacementIsStoredInvertedAndVariationsIgnoreIt) {
    const std::string moved = builder.createSphere("s", translation(1, 2, 3), 1.0, 0);
    // The hook takes the object's placement in its parent; the node stores the way back, so a move
    // by (1, 2, 3) is kept as (-1, -2, -3).
    const mt::Matrix back = node(moved)->getParentToObject();
    EXPECT_EQ(back[12], -1.0);
    EXPECT_EQ(back[13], -2.0);
    EXPECT_EQ(back[14], -3.0);
    // A matrix of zeros has no inverse. The node then holds 1 on the diagonal and no offset, as an
    // unplaced object does, and no infinities or NaNs from a division by the determinant.
    mt::Matrix zero;
    for (int k = 0; k < 16; ++k) zero[k] = 0.0;
    const std::string flat = builder.createBox("b", zero, 1.0, 1);
    EXPECT_EQ(node(flat)->getParentToObject()[0], 1.0);
    EXPECT_EQ(node(flat)->getParentToObject()[12], 0.0);
    // The variation hook takes no matrix, so there is no placement to store.
    const std::string v = builder.createVariation("v", 3, 4357, 0);
    EXPECT_FALSE(node(v)->isHidden());
    EXPECT_EQ(node(v)->getParentToObject()[12], 0.0);
}

TEST_F(SceneBuilder, SplineNodesHoldASplineAndNoComponent) {
    // A request for 2 still yields three points, the fewest that enclose an area.
    const std::string small = builder.createCircle("c", {}, 1.0, 2);
    ASSERT_NE(node(small)->getObjSpline(), nullptr);
    // A node carries either a spline or a component, so code that walks the graph has to expect a
    // null object here.
    EXPECT_EQ(node(small)->getObject(), nullptr);
    EXPECT_EQ(node(small)->getObjSpline()->getLinearPointCount(), 3u);
    // A negative count is no request for four billion points.
    const std::string negative = builder.createCircle("c", {}, 1.0, -1);
    EXPECT_EQ(node(negative)->getObjSpline()->getLinearPointCount(), 3u);
    const std::string line = builder.createSpline("l", false, {}, sy::SPLINE_LINEAR, false, 0,
                                                  std::vector<mt::Point>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    ASSERT_NE(node(line)->getObjSpline(), nullptr);
    EXPECT_EQ(node(line)->getObjSpline()->getLinearPointCount(), 3u);
}

TEST_F(SceneBuilder, MeshAndArcAnswerTheirNameAndMakeNothing) {
    sy::MeshData mesh;
    // The hook answers a name, yet registers no node under it, so linking that name afterwards
    // would report an unknown object.
    EXPECT_EQ(builder.createMesh("m", false, {}, mesh, false), "m");
    EXPECT_EQ(builder.createArc("a", 1, 2, 3, 4), "a");
    EXPECT_TRUE(builder.nodes.empty());
    EXPECT_EQ(_captured.debugs, (std::vector<std::string>{"createMesh", "createArc"}));
}

// ---- classic hooks ----

TEST_F(SceneBuilder, ATreeWithoutProfileGetsAPlainPlaceholderAsFirstChild) {
    // Only the tree is hidden. The placeholder is built from a fresh system record, not from a
    // copy of p, which is why it is expected to be visible further down.
    sy::ComponentParams p = record("T");
    p.hide = true;
    EXPECT_EQ(tree(builder, p, "", 2.5), "T");
    // The tree logs before its placeholder does, so the order of these two messages is the order
    // of the work.
    EXPECT_EQ(_captured.debugs[0], "createClassicTree 19");
    EXPECT_EQ(_captured.debugs[1], "createClassicSimple(T_Undefined)");
    sy::Node* t = node("T");
    EXPECT_TRUE(t->isHidden());
    EXPECT_EQ(t->params.getFloat(sy::CLASSIC_SCALE), 2.5);
    ASSERT_EQ(t->getChildren().size(), 1u);
    const sy::Node* placeholder = t->getChildren()[0];
    EXPECT_EQ(placeholder->getName(), "T_Undefined");
    EXPECT_FALSE(placeholder->isHidden());
    // The three tropism values are the system record's defaults for photoAxis, photoMode and
    // photoStrength.
    EXPECT_EQ(placeholder->params.getInt(sy::CLASSIC_TROPISM_AXIS), 1);
    EXPECT_EQ(placeholder->params.getInt(sy::CLASSIC_TROPISM_MODE), 0);
    EXPECT_EQ(placeholder->params.getFloat(sy::CLASSIC_TROPISM_STRENGTH), 0.0);

    // A second T registers as T_2; its placeholder is still named from T and goes under T_2.
    EXPECT_EQ(tree(builder, record("T"), ""), "T_2");
    ASSERT_EQ(node("T_2")->getChildren().size(), 1u);
    // The node's own name is compared here; it stays T_Undefined although the first placeholder
    // already carries that name.
    EXPECT_EQ(node("T_2")->getChildren()[0]->getName(), "T_Undefined");
}

TEST_F(SceneBuilder, AProfileGoesFirstAndAProfileNamedAsTheObjectItselfIsRefused) {
    // Profiles are passed by registered name, so the circle has to be created before the object
    // that uses it.
    const std::string tube = builder.createCircle("R_Tube", {}, 0.5, 8);
    const sy::CurveParam& c = curve();
    const std::string revo = builder.createClassicRevo(record("R"), tube, {{1, 0, 0}, {1, 0, 1}}, c);
    // A single child means that a given profile takes the place of the placeholder instead of
    // joining it.
    ASSERT_EQ(node(revo)->getChildren().size(), 1u);
    EXPECT_EQ(node(revo)->getChildren()[0]->getName(), "R_Tube");
    // The points live in the component, not in the parameter set. The cast is valid because this
    // node was made by the revo hook.
    EXPECT_EQ(static_cast<sy::ClassicRevo*>(node(revo)->getObject())->profilePoints.size(), 2u);
    // The revo hook is given no scale, so the parameter has to be 1.
    EXPECT_EQ(node(revo)->params.getFloat(sy::CLASSIC_SCALE), 1.0);
    // A file may name the object as its own profile: the link is refused, the object still made.
    EXPECT_EQ(builder.createClassicRevo(record("S"), "S", {}, c), "S");
    // The refused link is not made up for with a placeholder: the object simply has no child.
    EXPECT_TRUE(node("S")->getChildren().empty());
}

// Covers where each hook puts its arguments. The values of one object differ from one another
// wherever a mix-up of two ids has to show.
TEST_F(SceneBuilder, ClassicParametersAsTheHooksWriteThem) {
    const sy::CurveParam& c = curve();
    sy::ComponentParams p = record("H");
    p.attractorMode = -1;
    p.attractorCenter = 0.1;
    p.attractorStrength = 1.0;
    p.photoAxis = 2;
    builder.createClassicHorn(p, "", 1.5, 12.0, 0.7, 0.3, true, false, sy::ClassicSpline(), c, c, c, c, c, c, c, c, c,
                              c, c, c, false);
    // The attractor values go to neighbouring ids in an order of their own: center to 5000,
    // strength to 5001, mode to 5002.
    EXPECT_EQ(intParam("H", 5002), -1);
    EXPECT_EQ(floatParam("H", 5000), 0.1);
    EXPECT_EQ(floatParam("H", 5001), 1.0);
    EXPECT_EQ(intParam("H", sy::CLASSIC_TROPISM_AXIS), 2);
    EXPECT_EQ(floatParam("H", 20400), 12.0);
    EXPECT_EQ(floatParam("H", 20401), 0.7);

    builder.createClassicLeaf(record("L"), "", true, 1.0, 8.0, 0.9, true, sy::ClassicSpline(), c, c, c, c, c, c, c, c,
                              c, c, c, c, c);
    // None of the leaf's arguments is 0.05. The horn's 0.7 was passed through to this id, whereas
    // the leaf hook writes a value of its own.
    EXPECT_EQ(floatParam("L", 20401), 0.05);
    EXPECT_FALSE(node("L")->params.getBool(20403));
    EXPECT_TRUE(node("L")->params.getBool(20404));

    // p is still named H, and the horn holds that name, so this tree is registered as H_2.
    tree(builder, p, "");
    bool found = true;
    node("H_2")->params.getFloat(5000, &found);  // the tree writes no attractor values
    EXPECT_FALSE(found);

    builder.createClassicWreath(record("W"), 6.5, 2.0);
    EXPECT_EQ(floatParam("W", sy::CLASSIC_SCALE), 1.0);
    EXPECT_EQ(floatParam("W", 20700), 6.5);  // fractions stay: the angle step uses them
    builder.createClassicHydra(record("Y"), 2.0, 1e12, c, c, c, c);
    EXPECT_EQ(floatParam("Y", 20600), 100000.0);  // capped
    // A NaN compares false with every number, so a mere test against an upper limit would let it
    // through. It has to end as 0 like other unusable counts.
    builder.createClassicPhiball(record("P"), 1.0, std::nan(""), 0.5, 0.0, c, c, c, c);
    EXPECT_EQ(floatParam("P", 20300), 0.0);
    // Like the revo's profile, the patch points are kept in the component, in full number.
    const std::string patch = builder.createClassicHyperpatch(record("X"), std::vector<mt::Point>(8));
    EXPECT_EQ(static_cast<sy::ClassicHyperpatch*>(node(patch)->getObject())->patchPoints.size(), 8u);
}

// ---- evaluation of what the hooks built ----

TEST_F(SceneBuilder, AWreathOfBoxesEvaluatesIntoOneMeshWithItsMaterial) {
    // World / Cam / Ring (wreath of 5) / Box (subdivision 2): 5 boxes of 6 faces of 2 x 2 quads,
    // 3 x 3 points per face; the ring's material reaches every box.
    const std::string cam = builder.createClassicSimple(record("Cam"));
    // The ring comes from a classic hook and the box from a primitive one; the graph evaluates
    // them together.
    const std::string ring = builder.createClassicWreath(record("Ring"), 5.0, 10.0);
    const std::string box = builder.createBox("Box", {}, 1.0, 2);
    sy::SylMaterial m;
    m.name = "Ring_green";
    // The material goes to the ring alone. The box gets none, so the index found on the polygons
    // at the end must have come down from its parent.
    ASSERT_TRUE(builder.addMaterial(ring, m, {}, {}, 1));
    ASSERT_TRUE(builder.insertUnder(box, ring));
    ASSERT_TRUE(builder.insertUnder(ring, cam));
    // Linked to the root last, because afterwards Cam can no longer be named as a parent.
    ASSERT_TRUE(builder.insertUnder(cam, ""));
    EXPECT_EQ(printedTree(), (std::vector<std::string>{"World [Simple]", "    Cam [ClassicSimple]",
                                                       "        Ring [ClassicWreath]", "            Box [Box]"}));
    sy::MeshData mesh;
    {
        // The stream lives in a block of its own and is flushed there, so the mesh is complete
        // before its counts are read.
        sy::OPolygonStream stream(mesh, true);
        sy::EHierarchyHelp context;
        ASSERT_TRUE(graph.evaluate(context, stream));
        ASSERT_TRUE(stream.flush());
    }
    // 5 boxes of 6 faces of 4 quads make 120 polygons.
    EXPECT_EQ(mesh.getPolyCount(), 5u * 6u * 4u);
    // 5 x 6 x 9 makes 270 points: neighbouring faces and boxes do not share the points on their
    // edges.
    EXPECT_EQ(mesh.getPointCount(), 5u * 6u * 9u);
    // ASSERT ends the test at the first wrong polygon instead of reporting up to 120 of them.
    for (unsigned i = 0; i < mesh.getPolyCount(); ++i) ASSERT_EQ(mesh.getPolygon(i).material, 1);
}

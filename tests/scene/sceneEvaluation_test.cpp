/*
 * Exercises the evaluation pass that walks a node graph, places children at the links their
 * parent's component returns, and writes groups to a stream. Most tests plant Scripted components,
 * which return prepared flags and segments and log what they were handed into the fixture's map,
 * so a test can compare placements, link values, materials and masks with hand-computed ones.
 * Others use real components and a polygon stream and inspect the resulting mesh. The later tests
 * cover the limits on depth, placed nodes and written points. A context carries values into a pass
 * and results out of it, so each pass gets a fresh one.
 */
#include "core/scene/sceneEvaluation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/components/attractor.h"
#include "core/components/attractorPrim.h"
#include "core/components/branch.h"
#include "core/components/phyllotaxis.h"
#include "core/components/plane.h"
#include "core/components/solidIds.h"
#include "core/components/sphere.h"
#include "core/foundation/meshData.h"
#include "core/foundation/parameterSetData.h"
#include "core/foundation/polygonStream.h"
#include "core/scene/node.h"
#include "core/scene/sceneGraph.h"
#include "tests/support/capturingHandler.h"
#include "tests/support/recordingStream.h"
#include "tests/support/scenePlant.h"

namespace {

// What a component was handed on one evaluate call.
struct Received {
    mt::Matrix world, parent;
    double value6000 = 0, value6003 = 0, value6004 = 0;
    int index = 0, count = 0, material = 0, mask = 0;
    const sy::BaseNode* objectLink = nullptr;
    const sy::BaseNode* pathLink = nullptr;
    const sy::BaseNode* collision = nullptr;
};

// A component that gives scripted flags and segments and records what it receives.
struct Scripted : sy::Simple {
    std::string type() const override { return name; }
    // The flags are matched to the node's children by position, the first flag to the first child.
    // They are appended to out, so entries already there stay.
    bool getLinkBehaviour(const sy::ParameterSet&, std::vector<sy::LinkTypeFlag>& out, unsigned int) const override {
        out.insert(out.end(), flags.begin(), flags.end());
        return true;
    }
    int evaluate(const sy::ParameterSet& ps, sy::OGeomStream&, int mask, std::vector<sy::LinkSegment>& out,
                 double) override {
        // The material index is read as a field of the concrete parameter class, hence the cast.
        // On a reference a failed dynamic_cast throws, so another kind of parameter set would end
        // the test instead of giving a false reading.
        const auto& data = dynamic_cast<const sy::ParameterSetData&>(ps);
        Received r;
        r.world = ps.getMatrix(sy::CONTEXT_WORLD_PLACEMENT);
        r.parent = ps.getMatrix(sy::CONTEXT_PARENT_PLACEMENT);
        r.value6000 = ps.getFloat(sy::CONTEXT_LINK_VALUE);
        r.value6003 = ps.getFloat(sy::CONTEXT_LINK_VALUE2);
        r.value6004 = ps.getFloat(sy::CONTEXT_LINK_VALUE3);
        r.index = ps.getInt(sy::CONTEXT_LINK_INDEX);
        r.count = ps.getInt(sy::CONTEXT_LINK_COUNT);
        r.material = data.materialIndex;
        r.mask = mask;
        r.objectLink = ps.getObject(sy::CONTEXT_OBJECT_LINK);
        r.pathLink = ps.getObject(sy::CONTEXT_PATH_LINK);
        r.collision = ps.getObject(sy::CONTEXT_COLLISION);
        // One record is added per placement, so the length of the vector tells how often the node
        // was placed. The pointer must be set before evaluation; scripted() does that.
        received->push_back(r);
        // These links are what the pass uses to place the children: a child appears once for each
        // usable link in a segment that matches its flag.
        out.insert(out.end(), segments.begin(), segments.end());
        return 0;
    }
    int isDeformer() const override { return deformerKind; }
    // The mesh is left as it is and only its size is noted, so the output shows the collecting
    // step alone. The method is const, which is why the counter is mutable.
    bool deform(const sy::ParameterSet&, sy::EditableMesh& mesh) const override {
        deformedPoints = mesh.getPointCount();
        return true;
    }

    std::string name = "Scripted";
    std::vector<sy::LinkTypeFlag> flags;
    std::vector<sy::LinkSegment> segments;
    int deformerKind = 0;
    mutable unsigned deformedPoints = 0;
    std::vector<Received>* received = nullptr;
};

// A link is not valid unless asked for. Its frame is still used then, but its value, index and
// count are not passed to the child.
sy::Link linkAt(const mt::Matrix& frame, bool valid = false) {
    sy::Link link;
    link.matrix = frame;
    link.valid = valid;
    return link;
}

sy::LinkSegment segmentOf(sy::LinkTypeFlag type, std::vector<sy::Link> links) {
    sy::LinkSegment segment;
    segment.type = type;
    segment.links = std::move(links);
    return segment;
}

// Records the matrices written to it too.
struct MatrixStream : RecordingStream {
    // Overriding one operator<< hides the inherited overloads, so the using declaration below is
    // needed to keep them callable on a MatrixStream. The call to the base keeps the "m" entry in
    // items.
    sy::OGeomStream& operator<<(const mt::BaseMatrix<double>& m) override {
        matrices.push_back(m);
        return RecordingStream::operator<<(m);
    }
    using RecordingStream::operator<<;
    std::vector<mt::Matrix> matrices;
};

// Compares element by element with an absolute tolerance, for products whose rounding depends on
// the order of multiplication. Matrices handed on unchanged are compared with EXPECT_EQ instead.
bool near(const mt::Matrix& a, const mt::Matrix& b) {
    for (int k = 0; k < 16; ++k)
        if (std::fabs(a.m[k] - b.m[k]) > 1e-12) return false;
    return true;
}

// Ties scripted components to one log per name and, through WithMessages, gives the tests the
// captured errors.
class SceneEvaluation : public WithMessages {
protected:
    // A node of the graph holding a scripted component that records into this fixture.
    Scripted* scripted(sy::Node& node, const std::string& name, std::vector<sy::LinkTypeFlag> flags = {},
                       std::vector<sy::LinkSegment> segments = {}) {
        Scripted* component = new Scripted;
        component->name = name;
        component->flags = std::move(flags);
        component->segments = std::move(segments);
        // The component keeps this address for its whole life. References into a std::map survive
        // later insertions, so adding more nodes does not invalidate it. Two nodes with the same
        // name would share one log.
        component->received = &received[name];
        node.setName(name);
        node.setObject(component);
        return component;
    }
    sy::Node* child(sy::Node& parent, const std::string& name, std::vector<sy::LinkTypeFlag> flags = {},
                    std::vector<sy::LinkSegment> segments = {}) {
        sy::Node* node = new sy::Node;
        scripted(*node, name, std::move(flags), std::move(segments));
        // An ASSERT macro returns without a value and cannot be used in a function that returns a
        // pointer, hence EXPECT_TRUE here.
        EXPECT_TRUE(parent.insertUnder(node, ""));
        return node;
    }

    // Looking up a name that was never placed gives an empty vector, which is what the tests for
    // skipped nodes rely on. Entries must not be erased while a component still points at them.
    std::map<std::string, std::vector<Received>> received;
};

}  // namespace

TEST_F(SceneEvaluation, RootWritesAnEmptyGroupAndPlacesEachChildOnceAtTheIdentity) {
    sy::SceneGraph graph;
    sy::Node* a = child(graph, "A");
    sy::Node* b = child(graph, "B");
    (void)a;
    (void)b;
    sy::EHierarchyHelp context;
    MatrixStream out;
    EXPECT_TRUE(graph.evaluate(context, out));
    // Each group takes eight items, and the number after a declaration equals its own position in
    // the list: 6, then 6 + 8 = 14, then 22. An item added to the group format shifts the later
    // numbers too. K7 is missing because none of the nodes has a material.
    const std::vector<std::string> expected{"K2", "K6", "m", "K8", "T4", "declare:World", "i6", "K3",
                                            "K2", "K6", "m", "K8", "T4", "declare:A",     "i14", "K3",
                                            "K2", "K6", "m", "K8", "T4", "declare:B",     "i22", "K3"};
    EXPECT_EQ(out.items, expected);
    for (const mt::Matrix& m : out.matrices) EXPECT_EQ(m, mt::Matrix());
    ASSERT_EQ(received["A"].size(), 1u);
    // These are the values a child gets when neither the context nor a link sets any: count 1,
    // link value 1 and material -1 for none.
    EXPECT_EQ(received["A"][0].count, 1);
    EXPECT_EQ(received["A"][0].value6000, 1.0);
    EXPECT_EQ(received["A"][0].material, -1);
}

TEST_F(SceneEvaluation, PlacementsAccumulateThroughLinkFramesAndParentMatrices) {
    sy::Node root;
    // Rotation, translation and, further down, scaling are mixed because they do not commute in
    // general. With plain translations a wrong order of multiplication would go unnoticed.
    const mt::Matrix frame = mt::rotationZ(0.3) * mt::translation({1, 2, 3});
    scripted(root, "Root", {sy::LINK_NODES}, {segmentOf(sy::LINK_NODES, {linkAt(frame)})});
    const mt::Matrix rootPlacement = mt::translation({0, 0, -5});
    root.setParentToObject(rootPlacement);
    sy::Node* leaf = child(root, "Leaf");
    const mt::Matrix leafPlacement = mt::scaling(2, 2, 2) * mt::translation({-1, 0, 0});
    leaf->setParentToObject(leafPlacement);

    sy::EHierarchyHelp context;
    MatrixStream out;
    ASSERT_TRUE(root.evaluate(context, out));
    // The matrices handed to components lead from world to object. A link frame points the other
    // way, from object to parent, so it enters inverted, between the parent's placement and the
    // child's own.
    const mt::Matrix leafWorld = rootPlacement * frame.inverted() * leafPlacement;
    ASSERT_EQ(received["Leaf"].size(), 1u);
    EXPECT_TRUE(near(received["Root"][0].world, rootPlacement));
    EXPECT_TRUE(near(received["Leaf"][0].world, leafWorld));
    // The parent placement is the node's own matrix passed on without arithmetic, so exact
    // equality holds.
    EXPECT_EQ(received["Leaf"][0].parent, leafPlacement);
    ASSERT_EQ(out.matrices.size(), 2u);  // each group carries object to world
    EXPECT_TRUE(near(out.matrices[1], leafWorld.inverted()));
    EXPECT_TRUE(near(context.worldToObject, rootPlacement));  // the caller's context holds the root's values
}

TEST_F(SceneEvaluation, ValidLinksHandTheirValuesDownAndDegenerateFramesAreSkipped) {
    sy::Node root;
    sy::Link valued = linkAt(mt::Matrix(), true);
    valued.linkValue = 0.25;
    valued.linkValue2 = 0.5;
    valued.linkValue3 = 0.75;
    valued.linkIndex = 3;
    valued.linkCount = 9;
    mt::Matrix collapsed = mt::scaling(0, 0, 0);
    mt::Matrix nearlyCollapsed = collapsed;
    nearlyCollapsed.m[6] = 2e-6;  // one element above the tolerance: used
    collapsed.m[6] = 1e-6;        // at the tolerance: skipped
    // The middle link is marked valid and still places nothing: a degenerate frame is dropped
    // whatever its flag says. Three links therefore give two leaves.
    scripted(root, "Root", {sy::LINK_NODES},
             {segmentOf(sy::LINK_NODES, {valued, linkAt(collapsed, true), linkAt(nearlyCollapsed)})});
    // The root must see 2.0 from the context, not this 7.0, which shows that the pass writes the
    // context fields before it calls the component.
    root.params.linkValue = 7.0;  // a node's own context fields are overwritten by the context's
    sy::Node* leaf = child(root, "Leaf");
    (void)leaf;

    sy::EHierarchyHelp context;
    context.link.linkValue = 2.0;
    context.link.linkIndex = 4;
    RecordingStream out;
    ASSERT_TRUE(root.evaluate(context, out));
    EXPECT_EQ(received["Root"][0].value6000, 2.0);
    ASSERT_EQ(received["Leaf"].size(), 2u);
    const Received& first = received["Leaf"][0];
    EXPECT_EQ(first.value6000, 0.25);
    EXPECT_EQ(first.value6003, 0.5);
    EXPECT_EQ(first.value6004, 0.75);
    EXPECT_EQ(first.index, 3);
    EXPECT_EQ(first.count, 9);
    const Received& second = received["Leaf"][1];  // not valid: the parent's values stay
    EXPECT_EQ(second.value6000, 2.0);
    EXPECT_EQ(second.index, 4);
    EXPECT_EQ(second.count, 1);
}

TEST_F(SceneEvaluation, ChildrenAreHandedOverAndPlacedByTheirFlags) {
    sy::Node prune;
    // type() returns the name, so this component reports the type ClassicPrune. The node comes
    // back below as the collision object of Root and as the context's pruneNode.
    scripted(prune, "ClassicPrune", {sy::LINK_STANDARD}, {segmentOf(sy::LINK_STANDARD, {linkAt(mt::Matrix())})});
    // Children of root: two object links (the later one counts), a path, a child placed at the
    // tip, one left out, and one beyond the flags the component appended (read as none).
    const std::vector<sy::LinkTypeFlag> flags{sy::LINK_OBJECT, sy::LINK_OBJECT, sy::LINK_PATH, sy::LINK_TIP,
                                              sy::LINK_NONE};
    // The flags cover five children while six follow. The tip segment has two links, so Tip is
    // placed twice. Unused stays out although a segment with its flag exists, so a LINK_NONE
    // segment places nothing.
    sy::Node* root = child(prune, "Root", flags,
                           {segmentOf(sy::LINK_TIP, {linkAt(mt::Matrix()), linkAt(mt::Matrix())}),
                            segmentOf(sy::LINK_NONE, {linkAt(mt::Matrix())})});
    child(*root, "Profile1");
    sy::Node* profile2 = child(*root, "Profile2");
    sy::Node* path = child(*root, "Path");
    child(*root, "Tip");
    child(*root, "Unused");
    child(*root, "Extra");

    sy::EHierarchyHelp context;
    RecordingStream out;
    ASSERT_TRUE(prune.evaluate(context, out));
    ASSERT_EQ(received["Root"].size(), 1u);
    const Received& r = received["Root"][0];
    EXPECT_EQ(r.objectLink, profile2);
    EXPECT_EQ(r.pathLink, nullptr);  // the path is not handed over: a node's own parameters name it
    EXPECT_EQ(r.collision, &prune);  // the pruning node reaches its whole subtree
    // The mask tells the component which kinds of children it has to supply links for. The two
    // object links add nothing to it, as those children are handed over and not placed.
    EXPECT_EQ(r.mask, sy::LINK_PATH | sy::LINK_TIP);
    EXPECT_EQ(received["Tip"].size(), 2u);
    for (const char* name : {"Profile1", "Profile2", "Path", "Unused", "Extra"})
        EXPECT_TRUE(received[name].empty()) << name;
    EXPECT_EQ(context.pruneNode, &prune);

    // With the path named in the node's own parameters, the component does receive it, in contrast
    // to the first pass.
    root->params.pathLink = path;
    // The vectors are emptied but the map entries stay, because each component holds a pointer to
    // its vector. Clearing the map would leave those pointers dangling.
    for (auto& entry : received) entry.second.clear();
    sy::EHierarchyHelp again;
    ASSERT_TRUE(prune.evaluate(again, out));
    EXPECT_EQ(received["Root"][0].pathLink, path);
}

TEST_F(SceneEvaluation, MaterialsPassDownAndHiddenNodesWriteNothing) {
    sy::SceneGraph graph;
    sy::Node* outer = child(graph, "Outer", {sy::LINK_STANDARD}, {segmentOf(sy::LINK_STANDARD, {linkAt(mt::Matrix())})});
    outer->setMaterialID(5);
    sy::Node* inner = child(*outer, "Inner", {sy::LINK_STANDARD, sy::LINK_STANDARD},
                            {segmentOf(sy::LINK_STANDARD, {linkAt(mt::Matrix())})});
    inner->setMaterialID(3);
    child(*inner, "Grandchild");
    // The hidden node has a matching flag, a link and a child of its own, so being hidden is the
    // only reason for it and its subtree to be absent.
    sy::Node* hidden = child(*inner, "Hidden", {sy::LINK_STANDARD}, {segmentOf(sy::LINK_STANDARD, {linkAt(mt::Matrix())})});
    hidden->setHide(true);
    child(*hidden, "BelowHidden");

    CapturingProgress progress;
    // The progress object outlives this test while the handler is a local variable, so the handler
    // has to be released before the function ends.
    sy::progress.setHandler(&progress);
    sy::EHierarchyHelp context;
    RecordingStream out;
    EXPECT_TRUE(graph.evaluate(context, out));
    sy::progress.freeHandler();
    EXPECT_EQ(received["Outer"][0].material, 5);
    EXPECT_EQ(received["Inner"][0].material, 3);
    EXPECT_EQ(received["Grandchild"][0].material, 3);
    EXPECT_TRUE(received["Hidden"].empty());
    EXPECT_TRUE(received["BelowHidden"].empty());
    EXPECT_EQ(out.count("declare:Hidden"), 0);
    // Groups: World without a material, then 5, 3 and 3.
    std::vector<std::string> materials;
    // The loop stops one item early because it reads the item after each K7. Writing the bound as
    // k + 1 also avoids the wrap of size() - 1 on an empty list.
    for (std::size_t k = 0; k + 1 < out.items.size(); ++k)
        if (out.items[k] == "K7") materials.push_back(out.items[k + 1]);
    EXPECT_EQ(materials, (std::vector<std::string>{"i5", "i3", "i3"}));
    EXPECT_EQ(progress.values.size(), 4u);  // World, Outer, Inner, Grandchild: none for the hidden node
}

TEST_F(SceneEvaluation, ProgressIsSharedAmongThePlacedInstances) {
    sy::Node root;
    const mt::Matrix frame;
    scripted(root, "Root", {sy::LINK_NODES},
             {segmentOf(sy::LINK_NODES, {linkAt(frame), linkAt(frame), linkAt(frame), linkAt(frame)})});
    sy::Node* leaf = child(root, "Leaf", {sy::LINK_NODES}, {segmentOf(sy::LINK_NODES, {linkAt(frame)})});
    child(*leaf, "Tip");

    CapturingProgress progress;
    sy::progress.setHandler(&progress);
    sy::EHierarchyHelp context;
    // Starting at 0.2 with a range of 0.4, rather than from 0 to 1, shows that a caller can give
    // the pass just a slice of its own progress bar.
    context.progressStart = 0.2;
    context.progressRange = 0.4;
    RecordingStream out;
    ASSERT_TRUE(root.evaluate(context, out));
    sy::progress.freeHandler();
    // Depth 0: the start itself, a quarter of the range per leaf. Depth 1: start + range/512 of
    // the leaf's share, which its one tip divides by 1 + 1/512 ... only after that base part.
    const double share = 0.4 / 4;
    const double leafBase = 1.0 / 512;
    const double tipShare = share / (leafBase + 1);
    std::vector<double> expected{0.2};
    for (int k = 0; k < 4; ++k) {
        const double leafStart = 0.2 + k * share;
        expected.push_back(leafStart + share * leafBase);
        expected.push_back(leafStart + share * leafBase + tipShare * (2.0 / 512));
    }
    ASSERT_EQ(progress.values.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(progress.values[k], expected[k], 1e-15) << k;
}

TEST_F(SceneEvaluation, AMeshDeformerCollectsItsSubtreeWithoutTheLinkFrames) {
    sy::SceneGraph graph;
    sy::Node* deformer = new sy::Node;
    // A link frame this far off makes a mistake obvious: if it were applied, the ball would land
    // about 100 units away from where it is expected.
    Scripted* component = scripted(*deformer, "Patch", {sy::LINK_NODES},
                                   {segmentOf(sy::LINK_NODES, {linkAt(mt::translation({100, 0, 0}))})});
    component->deformerKind = sy::DEFORM_MESH;
    ASSERT_TRUE(graph.insertUnder(deformer, ""));
    sy::Node* ball = sphereNode("Ball", 4, 2, 1.0);
    // The matrix leads from parent to object, so a translation by -3 puts the ball's centre at x =
    // +3, the point the distances below are measured from.
    ball->setParentToObject(mt::translation({-3, 0, 0}));  // the ball's own placement still counts
    ball->setMaterialID(2);
    ASSERT_TRUE(deformer->insertUnder(ball, ""));

    sy::EHierarchyHelp context;
    sy::MeshData mesh;
    {
        // The block ends the stream's life before the mesh is read. Each test here that fills a
        // mesh through a polygon stream keeps this order.
        sy::OPolygonStream out(mesh, true);
        ASSERT_TRUE(graph.evaluate(context, out));
    }
    // With nu = 4 and nv = 2 this is 4 * 3 = 12. The deformer sees the mesh already welded, not
    // the 5 * 3 = 15 control points the sphere writes.
    EXPECT_EQ(component->deformedPoints, 4u * 3u);  // welded sphere: nu (nv + 1) points
    ASSERT_EQ(mesh.getPointCount(), 12u);
    ASSERT_EQ(mesh.getPolyCount(), 8u);
    for (unsigned i = 0; i < mesh.getPointCount(); ++i) EXPECT_NEAR(mt::length(mesh.getPoint(i) - mt::Point{3, 0, 0}), 1.0, 1e-12);
    for (unsigned i = 0; i < mesh.getPolyCount(); ++i) EXPECT_EQ(mesh.getPolygon(i).material, 2);  // the group's material
}

TEST_F(SceneEvaluation, AMeshDeformerWithoutChildrenWritesAnEmptyNamelessGroup) {
    sy::Node deformer;
    Scripted* component = scripted(deformer, "Patch");
    component->deformerKind = sy::DEFORM_MESH;
    sy::EHierarchyHelp context;
    RecordingStream out;
    ASSERT_TRUE(deformer.evaluate(context, out));
    // Where a named group has its declaration there is i-1 here, and K7 is written with -1
    // although an ordinary group leaves it out when there is no material. The bracketed runs hold
    // no point or polygon data.
    const std::vector<std::string> expected{"K2", "K6", "m", "K8", "T4", "i-1", "K7", "i-1", "K10", "i0",
                                            "c[", "c]", "c[", "T1", "c]", "c[", "T2", "c]", "K3"};
    EXPECT_EQ(out.items, expected);
}

TEST_F(SceneEvaluation, AddToStreamWritesAMeshThePolygonStreamReadsBack) {
    sy::MeshData source;
    unsigned firstPoint = 0, firstPoly = 0;
    // The mesh must be enlarged before points and polygons can be set by index. It starts out
    // empty, so the indices used below begin at 0.
    ASSERT_TRUE(source.enlarge(5, 2, firstPoint, firstPoly));
    for (unsigned i = 0; i < 5; ++i) source.setPoint(i, {double(i), 2.0 * i, -1.0 * i});
    sy::Polygon quad;
    quad.a = 0, quad.b = 1, quad.c = 2, quad.d = 3;
    source.setPolygon(0, quad);
    // The second polygon repeats corner c in d, which makes it a triangle stored with four
    // corners. Reading back d = 2 shows that the repeated corner survives the trip.
    quad.a = 1, quad.b = 4, quad.c = 2, quad.d = 2;
    source.setPolygon(1, quad);
    sy::TexturePolygon uv;
    uv.a = {0.1, 0.2, 0}, uv.b = {0.3, 0.4, 0}, uv.c = {0.5, 0.6, 0}, uv.d = {0.7, 0.8, 0};
    // Only polygon 1 gets texture coordinates, with eight different values, so swapped corners or
    // a shift to the other polygon would show.
    source.setTexturePolygon(1, uv);

    sy::MeshData copy;
    {
        sy::OPolygonStream out(copy, true);
        sy::AddToStream(out, source);
    }
    ASSERT_EQ(copy.getPointCount(), 5u);
    ASSERT_EQ(copy.getPolyCount(), 2u);
    for (unsigned i = 0; i < 5; ++i) EXPECT_EQ(copy.getPoint(i).y, 2.0 * i);
    EXPECT_EQ(copy.getPolygon(1).b, 4u);
    EXPECT_EQ(copy.getPolygon(1).d, 2u);
    EXPECT_EQ(copy.getTexturePolygon(1).c.x, 0.5);
    EXPECT_EQ(copy.getTexturePolygon(1).d.y, 0.8);
}

TEST_F(SceneEvaluation, ANestingDeeperThanTheLimitFailsCleanly) {
    for (unsigned levels : {sy::SCENE_MAX_DEPTH, sy::SCENE_MAX_DEPTH + 1}) {
        SCOPED_TRACE(levels);
        sy::SceneGraph graph;  // level 0
        sy::Node* tip = &graph;
        // The graph is level 0, so the last node added sits at depth levels. The limit itself must
        // still pass and one more must fail, which pins the comparison down to the exact step.
        for (unsigned k = 0; k < levels; ++k) {
            sy::Node* next = new sy::Node;
            next->setObject(new sy::Simple);
            ASSERT_TRUE(tip->insertUnder(next, ""));
            tip = next;
        }
        // Errors from the previous round would otherwise be counted again in this one.
        _captured.clear();
        sy::EHierarchyHelp context;
        RecordingStream out;
        const bool whole = levels <= sy::SCENE_MAX_DEPTH;
        EXPECT_EQ(graph.evaluate(context, out), whole);
        EXPECT_EQ(_captured.errors.size(), whole ? 0u : 1u);
    }
}

// World
//   Tree [Branch]: profile, path, Whorl [Phyllotaxis] (material 1) at its nodes, a hidden tip
//     Whorl: its profile path, Ball [Sphere] at its elements
//   Rock [Sphere] (material 0)
TEST_F(SceneEvaluation, APlantOfComponentsAndSolidsBecomesOneMesh) {
    const PlantShape shape;
    const int nodes = shape.nodes, elements = shape.elements, nu = shape.sphereU, nv = shape.sphereV;
    sy::SceneGraph graph;
    sy::Material* bark = new sy::Material;
    bark->name = "Bark";
    sy::Material* leaf = new sy::Material;
    leaf->name = "Leaf";
    ASSERT_TRUE(graph.addMaterial(bark) && graph.addMaterial(leaf));
    sy::Node* tree = addPlant(graph, shape).tree;

    // The 8 by 8 sphere is the source of the 8 * 9 = 72 extra welded points expected once the node
    // is shown.
    sy::Node* hidden = sphereNode("Hidden", 8, 8, 1.0);
    hidden->setHide(true);
    ASSERT_TRUE(tree->insertUnder(hidden, ""));
    sy::Node* rock = sphereNode("Rock", nu, nv, 1.0);
    rock->setMaterialID(0);
    ASSERT_TRUE(graph.insertUnder(rock, ""));

    sy::EHierarchyHelp context;
    sy::MeshData mesh;
    {
        sy::OPolygonStream out(mesh, true);
        ASSERT_TRUE(graph.evaluate(context, out));
    }
    EXPECT_TRUE(_captured.errors.empty());
    // A closed sphere patch welds its seam: nu (nv + 1) points and nu nv quadrilaterals.
    const int spheres = nodes * elements + 1;
    EXPECT_EQ(mesh.getPointCount(), unsigned(spheres * nu * (nv + 1)));
    ASSERT_EQ(mesh.getPolyCount(), unsigned(spheres * nu * nv));
    std::map<int, int> byMaterial;
    for (unsigned i = 0; i < mesh.getPolyCount(); ++i) ++byMaterial[mesh.getPolygon(i).material];
    // Comparing the whole map also rules out polygons with any other material, including -1. The
    // rock supplies the nu nv polygons of material 0, the balls those of material 1.
    EXPECT_EQ(byMaterial, (std::map<int, int>{{0, nu * nv}, {1, nodes * elements * nu * nv}}));

    // Shown, the tip adds its one sphere, in the tree's (absent) material.
    hidden->setHide(false);
    sy::EHierarchyHelp again;
    sy::MeshData shown;
    {
        sy::OPolygonStream out(shown, true);
        ASSERT_TRUE(graph.evaluate(again, out));
    }
    EXPECT_EQ(shown.getPointCount(), mesh.getPointCount() + 8 * 9);
    // The rock comes after the tree and fills the last nu nv places. One step before them is the
    // last polygon of the tip, which has no material of its own or from the tree.
    EXPECT_EQ(shown.getPolygon(shown.getPolyCount() - 1 - nu * nv).material, -1);
}

TEST_F(SceneEvaluation, AnAttractorPushesThePointsNearItsMarkerOnly) {
    sy::SceneGraph graph;
    sy::Node* attractor = componentNode("Attractor", new sy::Attractor);
    ASSERT_TRUE(graph.insertUnder(attractor, ""));
    sy::Node* ground = componentNode("Ground", new sy::Plane);
    ground->params.setInt(sy::SOLID_SEGMENTS_U, 20);
    ground->params.setInt(sy::SOLID_SEGMENTS_V, 20);
    ground->params.setFloat(sy::PLANE_SIZE, 200.0);  // points every 10 units from -100 to 100
    ASSERT_TRUE(attractor->insertUnder(ground, ""));
    sy::Node* marker = componentNode("Marker", new sy::AttractorPrim);
    marker->params.setFloat(sy::ATTRACTOR_VALUE2, 0.1);  // a push of 10 at the centre
    // The marker stands midway between grid points, the nearest being about 7.07 away. The
    // distance is therefore never zero for this grid, and the direction of the push is always
    // defined.
    marker->setParentToObject(mt::translation({-35, -5, 0}));  // the marker stands at (35, 5, 0)
    ASSERT_TRUE(attractor->insertUnder(marker, ""));

    sy::EHierarchyHelp context;
    sy::MeshData mesh;
    {
        sy::OPolygonStream out(mesh, true);
        ASSERT_TRUE(graph.evaluate(context, out));
    }
    // The count is that of the plane alone, 21 points a side: the marker steers the deformer but
    // adds no geometry.
    ASSERT_EQ(mesh.getPointCount(), 21u * 21u);
    EXPECT_EQ(mesh.getPolyCount(), 20u * 20u);
    int moved = 0;
    for (unsigned i = 0; i < mesh.getPointCount(); ++i) {
        const mt::Point p = mesh.getPoint(i);
        // The plane's grid, row by row from y = -100, each row from x = 100 to -100.
        const mt::Point grid{100.0 - 10.0 * (i % 21), -100.0 + 10.0 * (i / 21), 0};
        const mt::Vector fromMarker = grid - mt::Point{35, 5, 0};
        const double d = mt::length(fromMarker);
        mt::Point expected = grid;
        if (d > 0 && d < 50) {
            const float ratio = static_cast<float>(d) / 50.0f;
            // The weight falls along half a cosine wave from 1 at the marker to 0 at distance 50;
            // at 25 it is 0.5, a push of 5. For the grid point (40, 10), d is about 7.07 and w
            // about 0.951, so it moves 9.51 outwards to about (46.73, 16.73).
            const double w = static_cast<float>((std::cos(3.14159265358979323846 * ratio) + 1) / 2);
            expected = grid + fromMarker * (10.0 * w / d);
            ++moved;
        }
        EXPECT_NEAR(p.x, expected.x, 1e-6);
        EXPECT_NEAR(p.y, expected.y, 1e-6);
        EXPECT_NEAR(p.z, 0.0, 1e-9);
    }
    // By symmetry each quadrant around the marker holds 20 of them. The count guards against a run
    // in which the expected positions were just the undisturbed grid.
    EXPECT_EQ(moved, 80);  // the grid points within 50 of (35, 5)
}

namespace {

// A plain node: its component places each child once at the node's origin.
sy::Node* plainNode(const std::string& name) { return componentNode(name, new sy::Simple); }

// A chain of diamonds below top: each level's two nodes share the next level's node, so the node
// of level k appears 2^k times.
void addDiamonds(sy::Node& top, int levels) {
    sy::Node* tip = &top;
    for (int k = 0; k < levels; ++k) {
        const std::string level = std::to_string(k);
        sy::Node* left = plainNode("L" + level);
        sy::Node* right = plainNode("R" + level);
        sy::Node* next = plainNode("N" + level);
        ASSERT_TRUE(tip->insertUnder(left, "") && tip->insertUnder(right, ""));
        // Inserting the same node under both sides is what creates the sharing; the nodes are not
        // copied.
        ASSERT_TRUE(left->insertUnder(next, "") && right->insertUnder(next, ""));
        tip = next;
    }
}

// The links all sit at the identity, so the arms overlap exactly. That does not matter here, as
// only the numbers of nodes and points are tested.
sy::LinkSegment arms(int count) { return segmentOf(sy::LINK_NODES, std::vector<sy::Link>(count, linkAt(mt::Matrix()))); }

}  // namespace

// Sharing and wide links multiply a small graph into exponentially many placements; the pass
// stops at its bound on placed nodes or on written points, answering false with one error. Each
// graph hangs below a root placing it once (node 1, no points). A sphere of 4 by 2 writes its
// 5 by 3 control points (12 once welded into a mesh).
TEST_F(SceneEvaluation, APassStopsAtItsBoundOnPlacedNodesOrWrittenPoints) {
    enum Bound { NONE, NODES, POINTS };
    struct Case {
        const char* name;
        std::function<void(sy::Node& root)> build;
        std::uint64_t maxInstances, maxPoints;
        Bound hit;
        // The counts include the step that broke the bound, so a stopped pass ends above its
        // limit: maxInstances 5000 gives 5001.
        std::uint64_t instances, points;  // the counts at the end
    };
    // Three spheres: 5 nodes, 45 points.
    const auto hydra = [this](sy::Node& root) {
        sy::Node* hydra = child(root, "Hydra", {sy::LINK_NODES}, {arms(3)});
        ASSERT_TRUE(hydra->insertUnder(sphereNode("Ball", 4, 2, 1.0), ""));
    };
    // Two spheres collected by a mesh deformer: 4 nodes; 30 points written, then the 24 of its mesh.
    const auto deformer = [this](sy::Node& root) {
        sy::Node* patch = child(root, "Patch", {sy::LINK_NODES}, {arms(2)});
        // The cast is valid because child() puts a Scripted into each node it makes.
        static_cast<Scripted*>(patch->getObject())->deformerKind = sy::DEFORM_MESH;
        ASSERT_TRUE(patch->insertUnder(sphereNode("Ball", 4, 2, 1.0), ""));
    };
    // Nested hydras of 1000 arms, 10^9 spheres. After Root, H1 and H2 each H3 takes 1001 nodes with
    // its spheres: sphere k of the first is node 4 + k, node 5001 is sphere 993 of the fifth.
    const auto wide = [this](sy::Node& root) {
        sy::Node* h1 = child(root, "H1", {sy::LINK_NODES}, {arms(1000)});
        sy::Node* h2 = child(*h1, "H2", {sy::LINK_NODES}, {arms(1000)});
        sy::Node* h3 = child(*h2, "H3", {sy::LINK_NODES}, {arms(1000)});
        ASSERT_TRUE(h3->insertUnder(sphereNode("Ball", 4, 2, 1.0), ""));
    };
    const auto diamonds = [](sy::Node& root) { addDiamonds(root, 40); };
    const std::uint64_t manyPoints = sy::SCENE_MAX_POINTS, manyNodes = sy::SCENE_MAX_INSTANCES;
    // Bounds are inclusive: 5 nodes and 45 points pass with limits of 5 and 45. A node is counted
    // before it writes, so with 4 allowed the third ball is node 5 and only 30 points exist.
    // Points are checked after a write: 100 spheres make exactly 1500, and the 101st gives 1515 at
    // node 4 + 101 = 105.
    const Case cases[] = {
        {"hydra within both bounds", hydra, 5, 45, NONE, 5, 45},
        {"hydra one node over", hydra, 4, 45, NODES, 5, 30},
        {"hydra one point over", hydra, 5, 44, POINTS, 5, 45},
        {"deformer within", deformer, 4, 54, NONE, 4, 54},
        {"deformer's mesh over", deformer, 4, 53, POINTS, 4, 54},
        {"nested hydras by nodes", wide, 5000, manyPoints, NODES, 5001, (4 * 1000 + 992) * 15},
        {"nested hydras by points", wide, manyNodes, 1500, POINTS, 105, 1515},
        {"2^40 diamonds", diamonds, 1000, manyPoints, NODES, 1001, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _captured.clear();
        sy::Node root;
        scripted(root, "Root", {sy::LINK_STANDARD}, {segmentOf(sy::LINK_STANDARD, {linkAt(mt::Matrix())})});
        c.build(root);
        sy::EHierarchyHelp context;
        // The limits belong to the context's work record and have to be set before the pass
        // starts. A new context for each case also starts the counts from zero.
        context.work->maxInstances = c.maxInstances;
        context.work->maxPoints = c.maxPoints;
        sy::MeshData mesh;
        bool whole = false;
        {
            sy::OPolygonStream out(mesh, true);
            whole = root.evaluate(context, out);
        }
        EXPECT_EQ(whole, c.hit == NONE);
        EXPECT_EQ(context.work->instances, c.instances);
        EXPECT_EQ(context.work->points, c.points);
        // The message quotes the limit, not the count reached. Comparing the full list shows that
        // unwinding from a deep nesting reports the stop once and that a complete pass reports
        // nothing.
        std::vector<std::string> errors;
        if (c.hit == NODES)
            errors.push_back("Scene evaluation stopped: the scene places more than " + std::to_string(c.maxInstances) +
                             " node instances");
        if (c.hit == POINTS)
            errors.push_back("Scene evaluation stopped: the scene writes more than " + std::to_string(c.maxPoints) +
                             " points");
        EXPECT_EQ(_captured.errors, errors);
    }
}

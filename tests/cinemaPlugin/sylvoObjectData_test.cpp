#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/sylvoIds.h"
#include "cinemaPlugin/sylvoObjectData.h"
#include "cinemaPlugin/sylvoTagData.h"
#include "cinemaPlugin/sylvoUpdateFeedback.h"
#include "host/files/resource.h"
#include "host/geometry/splineObject.h"
#include "host/interface/statusBar.h"
#include "host/nodes/baseDocument.h"
#include "host/nodes/baseMaterial.h"
#include "host/nodes/textureTag.h"
#include "host/standin/console.h"
#include "host/standin/evaluation.h"
#include "host/standin/failureInjection.h"
#include "host/standin/resource.h"
#include "host/standin/statusBar.h"
#include "tests/support/childNames.h"
#include "tests/support/documentFixture.h"
#include "tests/support/hostCubes.h"
#include "tests/support/idTable.h"
#include "tests/support/testGenerator.h"

namespace {

class Rebuild : public WithDocument {
protected:
    void SetUp() override {
        WithDocument::SetUp();
        standin::setString(10008, String("Data"));
        ASSERT_TRUE(RegisterSylvoTag());
        ASSERT_TRUE(registerTestGenerator());
        gen = BaseObject::Alloc(TEST_GENERATOR_ID);
        ASSERT_NE(gen, nullptr);
        gen->SetName(String("gen"));
        doc->InsertObject(gen, nullptr, nullptr);
    }
    BaseObject* evaluate() {
        standin::EvaluateDocument(doc);
        return gen->GetCache();
    }
    BaseObject* addCube(const char* name) {
        BaseObject* cube = makeCube(name);
        cube->InsertUnderLast(gen);
        return cube;
    }
    static LONG pointsBelow(BaseObject* op) {
        LONG n = 0;
        if (PolygonObject* p = ToPoly(op)) n += p->GetPointCount();
        for (BaseObject* c = op->GetDown(); c; c = c->GetNext()) n += pointsBelow(c);
        return n;
    }

    BaseObject* gen = nullptr;
};

}  // namespace

TEST_F(Rebuild, InitWritesTheDefaultsAndMergesByDefault) {
    const BaseContainer* bc = gen->GetDataInstance();
    EXPECT_FALSE(bc->GetBool(SYLVO_MULTIPLY_COPIES, true));
    EXPECT_EQ(bc->GetLong(TEST_GENERATOR_DEFAULT), 100);
}

TEST_F(Rebuild, OwnGeometryAloneIsTheResultAndIsServedFromTheCache) {
    BaseMaterial* mat = BaseMaterial::Alloc(MATERIAL_STANDARD);
    static_cast<TextureTag*>(gen->MakeTag(TAG_TEXTURE))->SetMaterial(mat);

    BaseObject* result = evaluate();
    ASSERT_NE(result, nullptr);
    PolygonObject* poly = ToPoly(result);
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->GetName(), String("gen"));
    // Exactly the one quad written, no room left over.
    EXPECT_EQ(poly->GetPointCount(), 4);
    EXPECT_EQ(poly->GetPolygonCount(), 1);
    EXPECT_EQ(poly->GetTag(TAG_PHONG), nullptr);
    ASSERT_NE(poly->GetTag(TAG_TEXTURE), nullptr);  // the generator's tags come along
    EXPECT_EQ(static_cast<TextureTag*>(poly->GetTag(TAG_TEXTURE))->GetMaterial(), mat);
    EXPECT_EQ(testRecord().evaluations, 1);
    EXPECT_EQ(testRecord().mask, 0);
    EXPECT_DOUBLE_EQ(testRecord().lod, 1.0);

    // Nothing changed: the host's cache, the component not asked again.
    EXPECT_EQ(evaluate(), result);
    EXPECT_EQ(testRecord().evaluations, 1);
    // A parameter changed: rebuilt.
    gen->GetDataInstance()->SetReal(TEST_GENERATOR_QUAD_X, 50.0f);
    gen->SetDirty(DIRTY_DATA);
    BaseObject* rebuilt = evaluate();
    EXPECT_EQ(testRecord().evaluations, 2);
    ASSERT_NE(ToPoly(rebuilt), nullptr);
    // Without a data tag above, the index 6001 reads 1: the quad starts at 50 + 1000.
    EXPECT_FLOAT_EQ(ToPoly(rebuilt)->GetPointR()[0].x, 1050.0f);
    BaseMaterial::Free(mat);
}

TEST_F(Rebuild, NothingToShowIsNull) {
    testScript().writesQuad = false;
    EXPECT_EQ(evaluate(), nullptr);
    EXPECT_EQ(testRecord().evaluations, 1);
}

TEST_F(Rebuild, MultiplyPutsNamedCopiesUnderTheMesh) {
    gen->GetDataInstance()->SetBool(SYLVO_MULTIPLY_COPIES, true);
    testScript().flags = {sy::LINK_NODES};
    addCube("cube");

    BaseObject* result = evaluate();
    ASSERT_NE(ToPoly(result), nullptr);
    EXPECT_EQ(ToPoly(result)->GetPointCount(), 4);
    EXPECT_EQ(childNames(result), (std::vector<std::string>{"cube.0", "cube.1", "cube.2"}));
    EXPECT_EQ(testRecord().mask, sy::LINK_NODES);
    BaseObject* third = result->GetDown()->GetNext()->GetNext();
    EXPECT_EQ(third->GetTag(SYLVO_ID_DATA_TAG)->GetDataInstance()->GetLong(sy::CONTEXT_LINK_INDEX), 2);
    EXPECT_EQ(third->GetTag(SYLVO_ID_DATA_TAG, 1), nullptr);
    // Link 2 sits at core x = 200, host x = 200.
    EXPECT_NEAR(third->GetMl().off.x, 200.0f, 1e-3);
}

TEST_F(Rebuild, MergeFoldsTheCopiesIntoPolygons) {
    testScript().flags = {sy::LINK_NODES};
    addCube("cube");
    BaseObject* result = evaluate();
    ASSERT_NE(ToPoly(result), nullptr);
    // One polygon object, or several split by their tags: the quad and three cubes in all.
    EXPECT_EQ(pointsBelow(result), 4 + 3 * 8);
    for (BaseObject* c = result->GetDown(); c; c = c->GetNext()) {
        EXPECT_NE(ToPoly(c), nullptr);
        EXPECT_EQ(c->GetTag(SYLVO_ID_DATA_TAG), nullptr);
    }
}

// A merge that cannot be completed (here the conversion of the second copy fails) leaves the
// generator without a result, and says so: no partial merge that looks complete.
TEST_F(Rebuild, AMergeThatCannotBeCompletedLeavesNoResultAndSaysWhy) {
    testScript().flags = {sy::LINK_NODES};
    addCube("cube");
    standin::failNext(standin::AllocKind::COMMAND, 1, 1);
    EXPECT_EQ(evaluate(), nullptr);
    EXPECT_EQ(standin::consoleLines(),
              std::vector<std::string>{"Sylvo Warning: gen could not merge cube at every link: nothing is shown"});
    // Once the conversion works again, the whole merge is shown.
    gen->SetDirty(DIRTY_DATA);
    BaseObject* result = evaluate();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(pointsBelow(result), 4 + 3 * 8);
}

// One rebuild places a million copies at most, counting every child: past that it places none
// and says so, rather than filling memory or leaving part of the copies.
TEST_F(Rebuild, CopiesOfOneRebuildStayWithinTheTotal) {
    testScript().flags = {sy::LINK_NODES, sy::LINK_TIP};
    testScript().produces = sy::LINK_NODES | sy::LINK_TIP;
    testScript().links = 500001;  // per child: 1000002 copies in all
    gen->GetDataInstance()->SetBool(SYLVO_MULTIPLY_COPIES, true);
    addCube("a");
    addCube("b");
    EXPECT_EQ(evaluate(), nullptr);
    EXPECT_EQ(standin::consoleLines(),
              std::vector<std::string>{"Sylvo Warning: gen would place 1000002 copies, more than 1000000: nothing is placed"});
}

// No exception crosses into the host: a rebuild that runs out of memory fails alone, with a
// console line, and the next one is made as usual.
TEST_F(Rebuild, ARebuildOutOfMemoryAnswersNullWithoutThrowing) {
    testScript().flags = {sy::LINK_NODES};
    addCube("cube");
    testScript().outOfMemory = true;
    BaseObject* result = nullptr;
    EXPECT_NO_THROW(result = evaluate());
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(standin::consoleLines(), std::vector<std::string>{"Sylvo Error: out of memory in a rebuild"});
    testScript().outOfMemory = false;
    gen->SetDirty(DIRTY_DATA);
    ASSERT_NE(evaluate(), nullptr);
}

TEST_F(Rebuild, WithoutMeshASingleCopyIsTheResult) {
    testScript().writesQuad = false;
    testScript().links = 1;
    testScript().flags = {sy::LINK_NODES};
    gen->GetDataInstance()->RemoveData(SYLVO_MULTIPLY_COPIES);  // absent reads as multiply
    addCube("cube");
    BaseObject* result = evaluate();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetName(), String("cube.0"));
    EXPECT_EQ(result->GetUp(), nullptr);

    // With two copies they stay under a null named after the generator.
    testScript().links = 2;
    gen->SetDirty(DIRTY_DATA);
    result = evaluate();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetType(), OBJECT_NULL);
    EXPECT_EQ(result->GetName(), String("gen"));
    EXPECT_EQ(childNames(result), (std::vector<std::string>{"cube.0", "cube.1"}));

    // A generator with a material keeps the null for a single copy too: the null carries the
    // material down to the copy, which has none of its own.
    BaseMaterial* mat = BaseMaterial::Alloc(MATERIAL_STANDARD);
    ASSERT_NE(mat, nullptr);
    doc->InsertMaterial(mat);
    static_cast<TextureTag*>(gen->MakeTag(TAG_TEXTURE))->SetMaterial(mat);
    testScript().links = 1;
    gen->SetDirty(DIRTY_DATA);
    result = evaluate();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetType(), OBJECT_NULL);
    ASSERT_NE(result->GetTag(TAG_TEXTURE), nullptr);
    EXPECT_EQ(static_cast<TextureTag*>(result->GetTag(TAG_TEXTURE))->GetMaterial(), mat);
    EXPECT_EQ(childNames(result), (std::vector<std::string>{"cube.0"}));
}

TEST_F(Rebuild, ChildrenNotPlacedLeaveNothingBehind) {
    gen->GetDataInstance()->SetBool(SYLVO_MULTIPLY_COPIES, true);
    // Child 0 is unused, child 1's type is not produced, child 2 gets no flag at all.
    testScript().flags = {sy::LINK_NONE, sy::LINK_TIP};
    testScript().produces = sy::LINK_NODES;
    addCube("unused");
    addCube("tip");
    addCube("unflagged");
    const long before = standin::liveNodes();
    BaseObject* result = evaluate();
    ASSERT_NE(ToPoly(result), nullptr);
    EXPECT_EQ(result->GetDown(), nullptr);
    EXPECT_EQ(testRecord().mask, sy::LINK_TIP);
    // Only the result's own nodes are new: the clones were all freed.
    const long resultNodes = 1 + 3;  // the object with its point, polygon and UVW tags
    EXPECT_EQ(standin::liveNodes(), before + resultNodes);
}

TEST_F(Rebuild, ANullThatCannotBeMadeAnswersNull) {
    testScript().writesQuad = false;
    testScript().flags = {sy::LINK_NODES};
    addCube("cube");
    const long before = standin::liveNodes();
    standin::failNext(standin::AllocKind::OBJECT, 1, 1);  // the clone succeeds, the null not
    EXPECT_EQ(evaluate(), nullptr);
    EXPECT_EQ(standin::liveNodes(), before);
}

TEST_F(Rebuild, TheCollisionLinkForcesARebuildOnlyWhenItChanges) {
    BaseObject* other = BaseObject::Alloc(OBJECT_NULL);
    doc->InsertObject(other, nullptr, nullptr);
    gen->GetDataInstance()->SetLink(SYLVO_COLLISION_LINK, other);
    evaluate();
    EXPECT_EQ(testRecord().evaluations, 1);
    EXPECT_TRUE(testRecord().hasCollision);
    evaluate();
    EXPECT_EQ(testRecord().evaluations, 1);

    other->SetMl(MatrixMove(Vector(1, 0, 0)));
    evaluate();
    EXPECT_EQ(testRecord().evaluations, 2);
    evaluate();
    EXPECT_EQ(testRecord().evaluations, 2);

    // Gone: the component sees no node, and no rebuild is forced by that alone.
    BaseObject::Free(other);
    evaluate();
    EXPECT_EQ(testRecord().evaluations, 2);
    gen->SetDirty(DIRTY_DATA);
    evaluate();
    EXPECT_EQ(testRecord().evaluations, 3);
    EXPECT_FALSE(testRecord().hasCollision);
}

TEST_F(Rebuild, AChangedChildRebuildsWithoutLeakingItsCheckClone) {
    gen->GetDataInstance()->SetBool(SYLVO_MULTIPLY_COPIES, true);
    testScript().flags = {sy::LINK_NODES};
    BaseObject* cube = addCube("cube");
    evaluate();
    const long settled = standin::liveNodes();
    EXPECT_EQ(testRecord().evaluations, 1);

    cube->SetMl(MatrixMove(Vector(0, 5, 0)));
    BaseObject* result = evaluate();
    EXPECT_EQ(testRecord().evaluations, 2);
    EXPECT_EQ(standin::liveNodes(), settled);  // the same result again, nothing more
    EXPECT_NEAR(result->GetDown()->GetMl().off.y, 5.0f, 1e-4);
}

namespace {

// An open spline of two points, (10, 20, 30) and (10, 20, 130), placed by (1, 2, 3).
SplineObject* makePath(const char* name) {
    SplineObject* spline = SplineObject::Alloc(2, 0);
    spline->SetName(String(name));
    spline->GetPointW()[0] = Vector(10, 20, 30);
    spline->GetPointW()[1] = Vector(10, 20, 130);
    spline->SetMl(MatrixMove(Vector(1, 2, 3)));
    return spline;
}

void expectPoint(const mt::Point& p, double x, double y, double z) {
    EXPECT_NEAR(p.x, x, 1e-4);
    EXPECT_NEAR(p.y, y, 1e-4);
    EXPECT_NEAR(p.z, z, 1e-4);
}

class RebuildSplines : public Rebuild {
protected:
    // Replaces the generator by one registered as a Branch.
    void becomeBranch() {
        ASSERT_TRUE(RegisterObjectPlugin(SYLVO_ID_BRANCH, String("Branch"), 12, TestGenerator::Alloc, String("Obranch"),
                                         String("branch.tif"), 0));
        BaseObject::Free(gen);
        gen = BaseObject::Alloc(SYLVO_ID_BRANCH);
        ASSERT_NE(gen, nullptr);
        gen->SetName(String("gen"));
        doc->InsertObject(gen, nullptr, nullptr);
    }
};

}  // namespace

TEST_F(RebuildSplines, LinkSplinesReachTheComponentThroughTheirMatrix) {
    testScript().flags = {sy::LINK_OBJECT, sy::LINK_PATH};
    testScript().makesMesh = true;
    makePath("profile")->InsertUnderLast(gen);
    makePath("path")->InsertUnderLast(gen);
    evaluate();
    // Host (11, 22, 33) is core (11, 33, 22), for a generator other than a Branch unturned.
    ASSERT_TRUE(testRecord().hasObject);
    ASSERT_TRUE(testRecord().hasPath);
    expectPoint(testRecord().objectPoint, 11, 33, 22);
    expectPoint(testRecord().pathPoint, 11, 33, 22);
    EXPECT_EQ(testRecord().mask, sy::LINK_OBJECT | sy::LINK_PATH);
}

TEST_F(RebuildSplines, AWrapperThatCannotBeMadeLeavesItsSlotEmpty) {
    BaseObject* other = BaseObject::Alloc(OBJECT_NULL);
    doc->InsertObject(other, nullptr, nullptr);
    gen->GetDataInstance()->SetLink(SYLVO_COLLISION_LINK, other);
    testScript().flags = {sy::LINK_OBJECT, sy::LINK_PATH};
    testScript().makesMesh = true;
    makePath("profile")->InsertUnderLast(gen);
    makePath("path")->InsertUnderLast(gen);
    // The collision's wrapper comes first, then the profile's; the path's is made.
    standin::failNext(standin::AllocKind::MEMORY, 2);
    evaluate();
    EXPECT_EQ(testRecord().evaluations, 1);
    EXPECT_FALSE(testRecord().hasCollision);
    EXPECT_FALSE(testRecord().hasObject);
    ASSERT_TRUE(testRecord().hasPath);
    expectPoint(testRecord().pathPoint, 11, 33, 22);
}

TEST_F(RebuildSplines, ABranchTurnsItsProfileAfterItsOwnMatrix) {
    becomeBranch();
    testScript().flags = {sy::LINK_OBJECT, sy::LINK_PATH};
    testScript().makesMesh = true;
    makePath("profile")->InsertUnderLast(gen);
    makePath("path")->InsertUnderLast(gen);
    evaluate();
    // Turned by -90 degrees about host x: (x, y, z) -> (x, -z, y), so host (11, 22, 33)
    // becomes (11, -33, 22), core (11, 22, -33). The path stays unturned.
    expectPoint(testRecord().objectPoint, 11, 22, -33);
    expectPoint(testRecord().pathPoint, 11, 33, 22);
}

TEST_F(RebuildSplines, ALaterChildWithTheSameFlagDecides) {
    testScript().flags = {sy::LINK_PATH, sy::LINK_PATH, sy::LINK_OBJECT};
    makePath("first")->InsertUnderLast(gen);
    SplineObject* second = makePath("second");
    second->SetMl(MatrixMove(Vector(0, 0, 0)));
    second->InsertUnderLast(gen);
    addCube("not a spline");
    BaseObject* result = evaluate();
    expectPoint(testRecord().pathPoint, 10, 30, 20);
    // A flag-1 child that is no spline leaves the slot empty, and is placed instead.
    EXPECT_FALSE(testRecord().hasObject);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(pointsBelow(result), 4 + 3 * 8);
}

TEST_F(RebuildSplines, AProfilePlacedWithoutMeshIsACopyOfTheHostsLine) {
    gen->GetDataInstance()->SetBool(SYLVO_MULTIPLY_COPIES, true);
    testScript().flags = {sy::LINK_OBJECT};
    testScript().makesMesh = false;
    SplineObject* profile = makePath("profile");
    profile->InsertUnderLast(gen);

    BaseObject* result = evaluate();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(testRecord().hasObject);
    EXPECT_EQ(childNames(result), (std::vector<std::string>{"profile.0", "profile.1", "profile.2"}));
    // The copies are lines of their own; the host's line stays with the spline.
    LineObject* hostLine = gen->GetVirtualLineObject(profile, nullptr, profile->GetMl(), false, false, nullptr, nullptr);
    for (BaseObject* c = result->GetDown(); c; c = c->GetNext()) {
        EXPECT_NE(ToLine(c), nullptr);
        EXPECT_NE(c, hostLine);
    }
    EXPECT_NEAR(result->GetDown()->GetNext()->GetMl().off.x, 101.0f, 1e-3);  // link at 100, the spline at 1

    // Rebuilt after a change: the host's line is still there to be read again.
    profile->GetPointW()[0] = Vector(0, 0, 0);
    profile->Message(MSG_UPDATE);
    evaluate();
    EXPECT_EQ(testRecord().evaluations, 2);
    expectPoint(testRecord().objectPoint, 1, 3, 2);
}

TEST_F(RebuildSplines, AModifierUnderThePathBendsItBeforeTheRebuild) {
    ASSERT_TRUE(registerTestDeformer());
    testScript().flags = {sy::LINK_PATH};
    SplineObject* path = makePath("path");
    path->InsertUnderLast(gen);
    BaseObject* bend = BaseObject::Alloc(TEST_DEFORMER_ID);
    ASSERT_NE(bend, nullptr);
    bend->InsertUnderLast(path);

    evaluate();
    EXPECT_EQ(testDeformerRecord().deforms, 1);
    // Lifted by 10 along core z before the generator read it: core (11, 33, 32).
    expectPoint(testRecord().pathPoint, 11, 33, 32);
    evaluate();
    EXPECT_EQ(testRecord().evaluations, 1);  // served from the cache, not bent again
    EXPECT_EQ(testDeformerRecord().deforms, 1);
}

TEST_F(Rebuild, TheHostsBreakTestEndsEachSegmentEarly) {
    gen->GetDataInstance()->SetBool(SYLVO_MULTIPLY_COPIES, true);
    testScript().flags = {sy::LINK_NODES, sy::LINK_TIP};
    addCube("node");
    addCube("tip");
    standin::EvaluationSettings settings;
    settings.breakAfter = 0;  // the user asks to stop from the start
    standin::EvaluateDocument(doc, settings);
    BaseObject* result = gen->GetCache();
    ASSERT_NE(result, nullptr);
    // One copy per child's segment, each segment cut after its first copy.
    EXPECT_EQ(childNames(result), (std::vector<std::string>{"node.0", "tip.0"}));
}

TEST_F(Rebuild, NestedGeneratorsShowTheirCopysIndex) {
    testScript().flags = {sy::LINK_NODES};
    BaseObject* inner = BaseObject::Alloc(TEST_GENERATOR_ID);
    inner->SetName(String("inner"));
    inner->InsertUnderLast(gen);

    // Separate copies: the host evaluates each copy's generator afterwards, and each reads its
    // own data tag: copy k's quad starts at 1000 k in its own space.
    gen->GetDataInstance()->SetBool(SYLVO_MULTIPLY_COPIES, true);
    BaseObject* result = evaluate();
    ASSERT_NE(result, nullptr);
    int k = 0;
    for (BaseObject* copy = result->GetDown(); copy; copy = copy->GetNext(), ++k) {
        SCOPED_TRACE(k);
        PolygonObject* quad = ToPoly(copy->GetCache());
        ASSERT_NE(quad, nullptr);
        EXPECT_FLOAT_EQ(quad->GetPointR()[0].x, 1000.0f * k);
    }
    EXPECT_EQ(k, 3);

    // Merged: the template is converted anew for each link, with that link's values.
    gen->GetDataInstance()->SetBool(SYLVO_MULTIPLY_COPIES, false);
    gen->SetDirty(DIRTY_DATA);
    result = evaluate();
    std::vector<Real> starts;  // the lowest x of every quad merged, the generator's own first
    std::vector<PolygonObject*> polys{ToPoly(result)};
    for (BaseObject* c = result->GetDown(); c; c = c->GetNext()) polys.push_back(ToPoly(c));
    for (PolygonObject* p : polys) {
        ASSERT_NE(p, nullptr);
        for (LONG q = 0; q < p->GetPolygonCount(); ++q) {
            const CPolygon& poly = p->GetPolygonR()[q];
            const Vector* pt = p->GetPointR();
            starts.push_back(std::min({pt[poly.a].x, pt[poly.b].x, pt[poly.c].x, pt[poly.d].x}));
        }
    }
    std::sort(starts.begin(), starts.end());
    // Copy k sits at link k (host x 100 k) and draws from 1000 k: 0, 1100, 2200; the generator's
    // own quad reads index 1 (no data tag above it) and starts at 1000.
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_NEAR(starts[0], 0.0f, 1e-3);
    EXPECT_NEAR(starts[1], 1000.0f, 1e-3);
    EXPECT_NEAR(starts[2], 1100.0f, 1e-3);
    EXPECT_NEAR(starts[3], 2200.0f, 1e-3);
}

TEST_F(Rebuild, ProgressCountsTheLinksOfThePlacedChildren) {
    standin::setString(10025, String("Building #"));
    // Three links for the nested generator; it and the outer one each take 600 ms to evaluate,
    // so the text appears at the second step, once more than 500 ms have passed.
    testScript().flags = {sy::LINK_NODES};
    testScript().advanceTimer = 600;
    BaseObject* inner = BaseObject::Alloc(TEST_GENERATOR_ID);
    inner->InsertUnderLast(gen);
    evaluate();
    std::vector<std::string> events;
    for (const auto& e : standin::statusEvents()) {
        if (e.kind == standin::StatusKind::TEXT) events.push_back("text " + e.text);
        if (e.kind == standin::StatusKind::BAR) events.push_back("bar " + std::to_string(e.value));
        if (e.kind == standin::StatusKind::CLEAR) events.push_back("clear");
    }
    EXPECT_EQ(events, (std::vector<std::string>{"text Building gen", "bar 66", "bar 100", "clear"}));
}

TEST(SylvoObjectDataIds, KeepTheirNumbers) {
    expectIds({
        ID_CASE(SYLVO_MULTIPLY_COPIES, 1115),
        ID_CASE(SYLVO_COLLISION_LINK, 1120),
    });
}

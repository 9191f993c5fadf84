#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/sylvoIds.h"
#include "cinemaPlugin/sylvoTagData.h"
#include "cinemaPlugin/sylvoUpdateFeedback.h"
#include "host/baseDocument.h"
#include "host/baseMaterial.h"
#include "host/evaluation.h"
#include "host/failureInjection.h"
#include "host/resource.h"
#include "host/textureTag.h"
#include "tests/support/hostCubes.h"
#include "tests/support/standinFixture.h"
#include "tests/support/testGenerator.h"

namespace {

class Rebuild : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        standin::setString(10008, String("Data"));
        ASSERT_TRUE(RegisterSylvoTag());
        ASSERT_TRUE(registerTestGenerator());
        updateFeedback = &feedback;
        doc = BaseDocument::Alloc();
        gen = BaseObject::Alloc(TEST_GENERATOR_ID);
        ASSERT_NE(gen, nullptr);
        gen->SetName(String("gen"));
        doc->InsertObject(gen, nullptr, nullptr);
    }
    void TearDown() override {
        BaseDocument::Free(doc);
        updateFeedback = nullptr;
        WithStandin::TearDown();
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
    static std::vector<std::string> names(BaseObject* first) {
        std::vector<std::string> out;
        for (BaseObject* c = first; c; c = c->GetNext()) out.push_back(standin::text(c->GetName()));
        return out;
    }
    static LONG pointsBelow(BaseObject* op) {
        LONG n = 0;
        if (PolygonObject* p = ToPoly(op)) n += p->GetPointCount();
        for (BaseObject* c = op->GetDown(); c; c = c->GetNext()) n += pointsBelow(c);
        return n;
    }

    SylvoUpdateFeedback feedback;
    BaseDocument* doc = nullptr;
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
    EXPECT_EQ(names(result->GetDown()), (std::vector<std::string>{"cube.0", "cube.1", "cube.2"}));
    EXPECT_EQ(testRecord().mask, sy::LINK_NODES);
    BaseObject* third = result->GetDown()->GetNext()->GetNext();
    EXPECT_EQ(third->GetTag(SYLVO_ID_DATA_TAG)->GetDataInstance()->GetLong(6001), 2);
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
    EXPECT_EQ(names(result->GetDown()), (std::vector<std::string>{"cube.0", "cube.1"}));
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

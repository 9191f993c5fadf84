/*
 * Checks how tags, materials and alias translators behave in the standin host. The fixture
 * registers a tag type that copying must pass over and gives each test a document to hold
 * materials. The tests compare what was copied or linked, then use injected allocation failures to
 * see the calls report them, and one compares live node counts to show that nothing leaks.
 */
#include <gtest/gtest.h>

#include "host/geometry/polygonObject.h"
#include "host/interface/registry.h"
#include "host/nodes/aliasTrans.h"
#include "host/nodes/baseDocument.h"
#include "host/nodes/nodeData.h"
#include "host/nodes/textureTag.h"
#include "host/standin/failureInjection.h"
#include "tests/support/standinFixture.h"
#include "tests/support/testPlugins.h"

namespace {

const LONG HIDDEN_TAG = 1900301;

class Hidden : public TagData {
public:
};

class HostTags : public WithStandin {
protected:
    // The base set-up runs before the registration and the document, and TearDown undoes this in
    // reverse, freeing the document before the base tears down.
    void SetUp() override {
        WithStandin::SetUp();
        ASSERT_TRUE(registerTestTag<Hidden>(HIDDEN_TAG, "Hidden", 0x30000005));
        doc = BaseDocument::Alloc();
    }
    void TearDown() override {
        BaseDocument::Free(doc);
        WithStandin::TearDown();
    }
    BaseDocument* doc = nullptr;
};

}  // namespace

TEST_F(HostTags, CopyTagsToCopiesOrdinaryTagsOnly) {
    BaseMaterial* mat = BaseMaterial::Alloc(MATERIAL_STANDARD);
    doc->InsertMaterial(mat);
    PolygonObject* source = PolygonObject::Alloc(3, 1);
    source->MakeTag(TAG_UVW);
    source->MakeTag(TAG_POLYGONSELECTION);
    source->MakeTag(HIDDEN_TAG);
    TextureTag* texture = static_cast<TextureTag*>(source->MakeTag(TAG_TEXTURE));
    texture->SetMaterial(mat);
    texture->GetDataInstance()->SetReal(1001, 0.5f);
    source->MakeTag(TAG_PHONG);  // first now: phong, texture, hidden, selection, UVW, polygons, points

    BaseObject* dest = BaseObject::Alloc(OBJECT_NULL);
    // The same type as one of the source's tags: dest ends up with two phong tags, because copying
    // adds and does not replace.
    BaseTag* own = dest->MakeTag(TAG_PHONG);
    // With the third argument 0, tags with variable data stay behind, so only phong and texture
    // arrive.
    ASSERT_TRUE(source->CopyTagsTo(dest, 1, 0, 0, nullptr));
    // Appended after dest's own tags, in the source's order.
    BaseTag* t = dest->GetFirstTag();
    ASSERT_EQ(t, own);
    t = t->GetNext();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetType(), TAG_PHONG);
    t = t->GetNext();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->GetType(), TAG_TEXTURE);
    // The copy links to the same material; the material itself is not duplicated.
    EXPECT_EQ(static_cast<TextureTag*>(t)->GetMaterial(), mat);
    EXPECT_TRUE(*t->GetDataInstance() == *texture->GetDataInstance());
    EXPECT_EQ(t->GetInfo(), TAG_INFO_HIERARCHICAL);
    EXPECT_EQ(t->GetNext(), nullptr);

    // With variable data too: UVW, selection, polygons and points, never the hidden tag.
    BaseObject* all = BaseObject::Alloc(OBJECT_NULL);
    ASSERT_TRUE(source->CopyTagsTo(all, 1, 1, 0, nullptr));
    EXPECT_NE(all->GetTag(TAG_UVW), nullptr);
    EXPECT_NE(all->GetTag(TAG_POLYGONSELECTION), nullptr);
    EXPECT_EQ(all->GetTag(HIDDEN_TAG), nullptr);

    // A freed material reads as none.
    BaseMaterial::Free(mat);
    EXPECT_EQ(static_cast<TextureTag*>(dest->GetTag(TAG_TEXTURE))->GetMaterial(), nullptr);

    // Only a tag allocation uses this failure up, so the null object below is still made and the
    // first tag copy fails.
    standin::failNext(standin::AllocKind::TAG);
    BaseObject* failed = BaseObject::Alloc(OBJECT_NULL);
    EXPECT_FALSE(source->CopyTagsTo(failed, 1, 0, 0, nullptr));
    EXPECT_FALSE(source->CopyTagsTo(nullptr, 1, 0, 0, nullptr));
    BaseObject::Free(failed);
    BaseObject::Free(all);
    BaseObject::Free(dest);
    // Free takes its pointer by reference, and a PolygonObject* cannot bind to a BaseObject*&,
    // hence the extra variable.
    BaseObject* sourceObject = source;
    BaseObject::Free(sourceObject);
}

TEST_F(HostTags, MaterialsLiveInTheDocument) {
    // Taken while doc already exists, yet it must match the count after doc is freed, so the
    // document itself is not part of the count.
    const long before = standin::liveNodes();
    BaseMaterial* a = BaseMaterial::Alloc(MATERIAL_STANDARD);
    BaseMaterial* b = BaseMaterial::Alloc(MATERIAL_STANDARD);
    EXPECT_EQ(BaseMaterial::Alloc(5100), nullptr);
    a->SetName(String("bark"));
    doc->InsertMaterial(a);
    // The second argument is the material to insert after, which gives the order a, b.
    doc->InsertMaterial(b, a);
    EXPECT_EQ(doc->GetFirstMaterial(), a);
    EXPECT_EQ(a->GetNext(), b);
    EXPECT_EQ(b->GetDocument(), doc);
    BaseMaterial* copy = a->GetClone(0, nullptr);
    EXPECT_EQ(copy->GetName(), String("bark"));
    // A clone belongs to no document, so the test has to free it.
    EXPECT_EQ(copy->GetDocument(), nullptr);
    BaseMaterial::Free(copy);
    BaseDocument::Free(doc);  // frees its materials
    EXPECT_EQ(standin::liveNodes(), before);
}

TEST_F(HostTags, AliasTranslatorSucceedsUnlessMadeToFail) {
    AliasTrans* trans = AliasTrans::Alloc();
    ASSERT_NE(trans, nullptr);
    EXPECT_TRUE(trans->Init(doc));
    EXPECT_EQ(trans->standinDocument(), doc);
    trans->Translate(true);
    EXPECT_TRUE(trans->standinTranslated());
    AliasTrans::Free(trans);
    EXPECT_EQ(trans, nullptr);

    standin::failNext(standin::AllocKind::ALIAS);
    EXPECT_EQ(AliasTrans::Alloc(), nullptr);
    // Lets one step pass and fails the next: Alloc succeeds and the failure lands in Init.
    standin::failNext(standin::AllocKind::ALIAS, 1, 1);
    trans = AliasTrans::Alloc();
    ASSERT_NE(trans, nullptr);
    EXPECT_FALSE(trans->Init(doc));
    AliasTrans::Free(trans);
}

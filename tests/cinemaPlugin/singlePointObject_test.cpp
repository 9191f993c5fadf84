/*
 * Checks the generator made under SYLVO_ID_POINT, which must answer a single point at the origin
 * with no polygons. The fixture registers the type before it allocates the object, then inserts
 * the object into the document. Two tests read the cache that a document evaluation leaves; the
 * last calls GetVirtualObjects itself, to count nodes around forced failures.
 */
#include <gtest/gtest.h>

#include "cinemaPlugin/singlePointObject.h"
#include "cinemaPlugin/sylvoIds.h"
#include "host/evaluation/hierarchyHelp.h"
#include "host/geometry/polygonObject.h"
#include "host/nodes/baseMaterial.h"
#include "host/nodes/textureTag.h"
#include "host/standin/failureInjection.h"
#include "tests/support/documentFixture.h"

namespace {

class SinglePoint : public WithDocument {
protected:
    void SetUp() override {
        WithDocument::SetUp();
        ASSERT_TRUE(RegisterSinglePointObject());
        op = BaseObject::Alloc(SYLVO_ID_POINT);
        ASSERT_NE(op, nullptr);
        doc->InsertObject(op, nullptr, nullptr);
    }

    BaseObject* op = nullptr;
};

TEST_F(SinglePoint, OnePointWithTheGeneratorsTags) {
    BaseMaterial* mat = BaseMaterial::Alloc(MATERIAL_STANDARD);
    doc->InsertMaterial(mat);
    static_cast<TextureTag*>(op->MakeTag(TAG_TEXTURE))->SetMaterial(mat);
    ASSERT_TRUE(standin::EvaluateDocument(doc));

    PolygonObject* point = ToPoly(op->GetCache());
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetPointCount(), 1);
    EXPECT_EQ(point->GetPolygonCount(), 0);
    EXPECT_EQ(point->GetPointR()[0], Vector(0, 0, 0));
    EXPECT_EQ(point->GetTag(TAG_PHONG), nullptr);
    const TextureTag* texture = static_cast<const TextureTag*>(point->GetTag(TAG_TEXTURE));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetMaterial(), mat);
}

TEST_F(SinglePoint, RebuildsOnlyWhenItsDataChanged) {
    ASSERT_TRUE(standin::EvaluateDocument(doc));
    BaseObject* first = op->GetCache();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(standin::EvaluateDocument(doc));
    // The same pointer means that the second evaluation built nothing, because nothing was marked
    // dirty in between.
    EXPECT_EQ(op->GetCache(), first);
    op->SetDirty(DIRTY_DATA);
    ASSERT_TRUE(standin::EvaluateDocument(doc));
    EXPECT_NE(op->GetCache(), first);
    EXPECT_NE(op->GetCache(), nullptr);
}

TEST_F(SinglePoint, NothingWhenTheObjectOrItsTagsCannotBeMade) {
    // Gives the generator a tag to carry over, so that the TAG failure below has an allocation to
    // hit.
    op->MakeTag(TAG_TEXTURE);
    // Counted with the tag already made: both failed calls must come back to this number, so a
    // point object whose tag fails may not stay alive.
    const long before = standin::liveNodes();
    HierarchyHelp hh(doc, 1.0f, nullptr);
    standin::failNext(standin::AllocKind::OBJECT);
    EXPECT_EQ(static_cast<ObjectData*>(op->GetNodeData())->GetVirtualObjects(op, &hh), nullptr);
    standin::failNext(standin::AllocKind::TAG);
    EXPECT_EQ(static_cast<ObjectData*>(op->GetNodeData())->GetVirtualObjects(op, &hh), nullptr);
    EXPECT_EQ(standin::liveNodes(), before);
}

}  // namespace

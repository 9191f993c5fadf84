/*
 * Checks that cloning an object carries its modes and texture tag along, and that failures can be
 * aimed at a chosen call of an alias translator.
 */
#include <gtest/gtest.h>

#include "host/aliasTrans.h"
#include "host/baseObject.h"
#include "host/failureInjection.h"
#include "host/textureTag.h"
#include "tests/support/standinFixture.h"

namespace {
class HostTextureTags : public WithStandin {};
}  // namespace

TEST_F(HostTextureTags, ClonesKeepMaterialModesAndInfo) {
    BaseMaterial* mat = BaseMaterial::Alloc();
    BaseObject* op = BaseObject::Alloc(OBJECT_NULL);
    EXPECT_EQ(op->GetEditorMode(), MODE_UNDEF);
    op->SetEditorMode(MODE_OFF);
    op->SetRenderMode(MODE_ON);
    TextureTag* tag = static_cast<TextureTag*>(op->MakeTag(TAG_TEXTURE));
    ASSERT_NE(tag, nullptr);
    tag->SetMaterial(mat);
    EXPECT_EQ(tag->GetInfo() & TAG_INFO_HIERARCHICAL, TAG_INFO_HIERARCHICAL);
    EXPECT_EQ(op->MakeTag(TAG_PHONG)->GetInfo(), 0);

    BaseObject* copy = op->GetClone(0, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetEditorMode(), MODE_OFF);
    EXPECT_EQ(copy->GetRenderMode(), MODE_ON);
    // The clone's tag points at the same material, not a copy, so mat is freed once, after both
    // objects.
    EXPECT_EQ(static_cast<TextureTag*>(copy->GetTag(TAG_TEXTURE))->GetMaterial(), mat);
    BaseObject::Free(copy);
    BaseObject::Free(op);
    BaseMaterial::Free(mat);
}

TEST_F(HostTextureTags, AliasTranslatorFailsOnDemand) {
    // Lets one call through and fails the one after it: Alloc succeeds, the first Init fails and
    // the second succeeds.
    standin::failNext(standin::AllocKind::ALIAS, 1, 1);
    AliasTrans* trans = AliasTrans::Alloc();
    ASSERT_NE(trans, nullptr);
    EXPECT_FALSE(trans->Init(nullptr));
    EXPECT_TRUE(trans->Init(nullptr));
    AliasTrans::Free(trans);
    EXPECT_EQ(trans, nullptr);
    standin::failNext(standin::AllocKind::ALIAS);
    EXPECT_EQ(AliasTrans::Alloc(), nullptr);
}

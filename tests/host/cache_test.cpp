/*
 * Covers generator caches, plain nodes that stand in for plug-in types, and reading position and
 * scale from the local matrix. A generator owns the root of its cache and the tree below it:
 * replacing the cache or freeing the generator frees that tree, while Remove gives the root back
 * to the caller. Counts of live nodes confirm who frees what.
 */
#include <gtest/gtest.h>

#include "host/nodes/baseObject.h"
#include "tests/support/standinFixture.h"

namespace {

class HostCaches : public WithStandin {};

}  // namespace

TEST_F(HostCaches, RootKnowsItsGeneratorAndDiesWithIt) {
    const long before = standin::liveNodes();
    BaseObject* gen = BaseObject::Alloc(OBJECT_NULL);
    BaseObject* root = BaseObject::Alloc(OBJECT_NULL);
    BaseObject* child = BaseObject::Alloc(OBJECT_NULL);
    child->InsertUnder(root);
    // From here gen owns root, and child through it, so the test frees neither itself.
    ASSERT_TRUE(gen->standinSetCache(root));
    EXPECT_EQ(gen->GetCache(), root);
    EXPECT_EQ(root->GetCacheParent(), gen);
    EXPECT_EQ(child->GetCacheParent(), nullptr);  // only the root of a cache has one
    EXPECT_EQ(child->GetUp(), root);
    EXPECT_EQ(gen->GetCacheParent(), nullptr);

    // Owning an owner would make a loop: the generator cannot go into its own cache's tree.
    EXPECT_FALSE(child->standinSetCache(gen));
    EXPECT_FALSE(gen->standinSetCache(gen));
    EXPECT_EQ(child->GetCache(), nullptr);

    // A new cache frees the old one with its children.
    BaseObject* next = BaseObject::Alloc(OBJECT_NULL);
    const long withBoth = standin::liveNodes();
    ASSERT_TRUE(gen->standinSetCache(next));
    // Root and child are gone, hence two fewer; next was already counted before the call.
    EXPECT_EQ(standin::liveNodes(), withBoth - 2);
    EXPECT_EQ(next->GetCacheParent(), gen);

    // Taken out, it is the caller's and has no generator.
    next->Remove();
    EXPECT_EQ(gen->GetCache(), nullptr);
    EXPECT_EQ(next->GetCacheParent(), nullptr);
    // Handed back to gen, so freeing gen below takes next with it.
    ASSERT_TRUE(gen->standinSetCache(next));
    BaseObject::Free(gen);
    EXPECT_EQ(standin::liveNodes(), before);
}

TEST_F(HostCaches, PlainStandInsForPlugInNodes) {
    const long before = standin::liveNodes();
    BaseObject* sweep = BaseObject::Alloc(OBJECT_SWEEP);
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(sweep->GetType(), 5118);
    BaseObject* plugin = BaseObject::standinAllocPlain(1009761);
    EXPECT_EQ(plugin->GetType(), 1009761);
    BaseTag* tag = BaseTag::standinMakePlain(1011272);
    tag->GetDataInstance()->SetLong(6001, 3);
    // The object takes over the tag and frees it, so the test has no Free for it.
    plugin->InsertTag(tag);
    EXPECT_EQ(plugin->GetTag(1011272), tag);
    EXPECT_EQ(tag->GetObject(), plugin);
    BaseObject* copy = plugin->GetClone(0, nullptr);
    // A clone keeps the plain node's type, and its tag keeps type and data too.
    EXPECT_EQ(copy->GetType(), 1009761);
    EXPECT_EQ(copy->GetTag(1011272)->GetDataInstance()->GetLong(6001), 3);
    BaseObject::Free(copy);
    BaseObject::Free(plugin);
    BaseObject::Free(sweep);
    EXPECT_EQ(standin::liveNodes(), before);
}

TEST_F(HostCaches, PositionAndScaleComeFromTheLocalMatrix) {
    BaseObject* op = BaseObject::Alloc(OBJECT_NULL);
    // The scale applies first and the move second, so the offset stays (1, 2, 3) unscaled.
    op->SetMl(MatrixMove(Vector(1, 2, 3)) * MatrixScale(Vector(2, -3, 4)));
    EXPECT_EQ(op->GetPos(), Vector(1, 2, 3));
    // The second axis is (0, -3, 0) with length 3, so the sign is lost here while the matrix keeps
    // it.
    EXPECT_EQ(op->GetScale(), Vector(2, 3, 4));  // axis lengths
    // Replaces the offset alone; the axes, mirrored one included, stay as they were.
    op->SetPos(Vector(5, 6, 7));
    EXPECT_EQ(op->GetMl().off, Vector(5, 6, 7));
    EXPECT_EQ(op->GetMl().v2, Vector(0, -3, 0));
    op->SetRot(Vector(0.5f, 0, 0));
    EXPECT_EQ(op->GetRot(), Vector(0.5f, 0, 0));
    EXPECT_EQ(op->GetMl().v2, Vector(0, -3, 0));  // the rotation is only stored
    BaseObject::Free(op);
}

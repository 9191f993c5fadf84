/*
 * Tests the Variation generator alone, as the child of a Hydra, and as the holder of a dependence
 * list. Settings are written straight into an object's container, then the plugin is asked which
 * fields are editable or the document is evaluated and the generated caches are read. The last
 * test covers the two recursive helpers that walk an object tree. Objects that stay outside the
 * document are freed by the test that allocated them.
 */
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/sylvoIds.h"
#include "tests/support/objectPlugins.h"

namespace {

class VariationPlugin : public WithObjectPlugins {};

}  // namespace

TEST_F(VariationPlugin, StartsInTheCopyModeWithTheComponentsDefaults) {
    BaseObject* variation = BaseObject::Alloc(SYLVO_ID_VARIATION);
    BaseObject* hydra = BaseObject::Alloc(SYLVO_ID_HYDRA);
    const BaseContainer* bc = variation->GetDataInstance();
    // The fallback passed to GetBool is the opposite of the expected value here and in the next
    // check, so a missing entry fails the test instead of passing by luck.
    EXPECT_TRUE(bc->GetBool(SYLVO_MULTIPLY_COPIES, false));
    EXPECT_FALSE(hydra->GetDataInstance()->GetBool(SYLVO_MULTIPLY_COPIES, true));
    EXPECT_EQ(bc->GetLong(sy::VARIATION_MODE), 2);
    EXPECT_EQ(bc->GetLong(sy::VARIATION_SEED), 4357);
    EXPECT_EQ(bc->GetReal(sy::VARIATION_RESERVED_B), 100.0f);
    BaseObject::Free(variation);
    BaseObject::Free(hydra);
}

TEST_F(VariationPlugin, SeedAndIndexAreEditableOnlyInTheirModes) {
    BaseObject* variation = BaseObject::Alloc(SYLVO_ID_VARIATION);
    NodeData* data = variation->GetNodeData();
    GeData unused;
    // Asks the plugin about one field at a time, and the answer depends on the mode stored in the
    // object's container at that moment.
    auto enabled = [&](LONG id) { return data->GetDEnabling(variation, DescID(DescLevel(id)), unused, 0, nullptr); };
    const struct {
        LONG mode;
        bool seed, index;
    } cases[] = {{0, false, false}, {1, false, false}, {2, true, false}, {3, false, true}, {7, false, false}};
    // Mode 2 opens the seed and mode 3 the match index. Any other value, such as the out-of-range
    // 7, must leave both closed.
    for (const auto& c : cases) {
        variation->GetDataInstance()->SetLong(sy::VARIATION_MODE, c.mode);
        EXPECT_EQ(enabled(sy::VARIATION_SEED), c.seed) << c.mode;
        EXPECT_EQ(enabled(sy::VARIATION_MATCH_INDEX), c.index) << c.mode;
        // The mode field stays editable in each case, otherwise a user could not switch to another
        // mode.
        EXPECT_TRUE(enabled(sy::VARIATION_MODE)) << c.mode;
    }
    BaseObject::Free(variation);
}

// A Hydra made from the menu takes the selected Variation; each of its four copies then
// chooses its own leaf, cyclically by the copy's index.
TEST_F(VariationPlugin, EachPlacedCopyChoosesItsChild) {
    BaseObject* variation = createFromMenu(SYLVO_ID_VARIATION);
    ASSERT_NE(variation, nullptr);
    EXPECT_EQ(variation->GetDown(), nullptr);  // no set-up of its own on creation
    variation->GetDataInstance()->SetLong(sy::VARIATION_MODE, sy::VARIATION_CYCLIC);
    BaseObject* cube = BaseObject::Alloc(OBJECT_CUBE);
    cube->SetName(String("Cube"));
    cube->InsertUnderLast(variation);
    BaseObject* sphere = BaseObject::Alloc(OBJECT_SPHERE);
    sphere->SetName(String("Sphere"));
    sphere->InsertUnderLast(variation);

    BaseObject* hydra = createFromMenu(SYLVO_ID_HYDRA);
    ASSERT_EQ(hydra->GetDown(), variation);
    hydra->GetDataInstance()->SetReal(sy::PARAM_ELEMENT_COUNT, 4.0f);
    hydra->GetDataInstance()->SetBool(SYLVO_MULTIPLY_COPIES, true);
    standin::EvaluateDocument(doc);

    BaseObject* result = hydra->GetCache();
    ASSERT_NE(result, nullptr);
    std::vector<LONG> chosen;
    // There are two levels of cache: the Hydra's result holds the copies as children, and each
    // copy is itself a Variation whose own cache holds the leaf it chose.
    for (BaseObject* copy = result->GetDown(); copy; copy = copy->GetNext()) {
        ASSERT_EQ(copy->GetType(), SYLVO_ID_VARIATION);
        BaseObject* leaf = copy->GetCache();
        ASSERT_NE(leaf, nullptr);
        chosen.push_back(leaf->GetType());
    }
    // With two children the choice is the index modulo 2: copies 0 and 2 take the cube, 1 and 3
    // the sphere.
    EXPECT_EQ(chosen, (std::vector<LONG>{OBJECT_CUBE, OBJECT_SPHERE, OBJECT_CUBE, OBJECT_SPHERE}));
    EXPECT_EQ(standin::text(result->GetDown()->GetName()), "Variation.0");
}

TEST_F(VariationPlugin, HierarchyWalksVisitEveryObjectOnceParentsFirst) {
    BaseObject* root = BaseObject::Alloc(OBJECT_NULL);
    doc->InsertObject(root, nullptr, nullptr);
    BaseObject* beside = BaseObject::Alloc(OBJECT_NULL);
    // Placed next to root rather than under it, to show that a walk from root does not run on into
    // root's siblings.
    doc->InsertObject(beside, nullptr, root);
    BaseObject* a = BaseObject::Alloc(OBJECT_NULL);
    a->InsertUnderLast(root);
    BaseObject* a1 = BaseObject::Alloc(OBJECT_NULL);
    a1->InsertUnderLast(a);
    BaseObject* a2 = BaseObject::Alloc(OBJECT_NULL);
    a2->InsertUnderLast(a);
    BaseObject* b = BaseObject::Alloc(OBJECT_NULL);
    b->InsertUnderLast(root);

    BaseObject* generator = BaseObject::Alloc(SYLVO_ID_VARIATION);
    doc->InsertObject(generator, nullptr, nullptr);
    // The list has to be opened first, since the recursive call adds its entries to the one being
    // built.
    generator->NewDependenceList();
    AddDependenceRecursive(generator, nullptr, root);
    std::vector<unsigned long long> order;
    for (const standin::Dependence& d : generator->standinEvaluation().building) order.push_back(d.serial);
    // Each parent is followed by its whole subtree before the next sibling, so a1 and a2 come
    // before b.
    EXPECT_EQ(order, (std::vector<unsigned long long>{root->standinSerial(), a->standinSerial(), a1->standinSerial(),
                                                      a2->standinSerial(), b->standinSerial()}));

    // This leaf has a parent and a following sibling, and neither may be touched when the walk
    // starts here.
    TouchRecursive(a1);
    EXPECT_TRUE(a1->standinIsTouched());
    EXPECT_FALSE(a->standinIsTouched());
    EXPECT_FALSE(a2->standinIsTouched());
    TouchRecursive(root);
    for (BaseObject* op : {root, a, a1, a2, b}) EXPECT_TRUE(op->standinIsTouched());
    EXPECT_FALSE(beside->standinIsTouched());
}

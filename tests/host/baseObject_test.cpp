#include <vector>

#include <gtest/gtest.h>

#include "host/geometry/polygonObject.h"
#include "host/nodes/baseDocument.h"
#include "host/nodes/baseObject.h"
#include "host/nodes/selectionTag.h"
#include "host/nodes/uvwTag.h"
#include "host/standin/failureInjection.h"
#include "tests/support/standinFixture.h"

namespace {

class HostObjects : public WithStandin {};

// The caller owns the result until it inserts it. The allocation is not checked, so call this with
// no object failure planned.
BaseObject* named(const char* name) {
    BaseObject* op = BaseObject::Alloc(OBJECT_NULL);
    op->SetName(String(name));
    return op;
}

// Walks the direct children from first to last; deeper descendants are left out.
std::vector<std::string> childNames(const BaseObject* op) {
    std::vector<std::string> names;
    for (BaseObject* c = op->GetDown(); c; c = c->GetNext()) names.push_back(standin::text(c->GetName()));
    return names;
}

std::vector<LONG> tagTypes(const BaseObject* op) {
    std::vector<LONG> types;
    for (BaseTag* t = op->GetFirstTag(); t; t = t->GetNext()) types.push_back(t->GetType());
    return types;
}

}  // namespace

TEST_F(HostObjects, HierarchyInsertsFirstOrLast) {
    BaseObject* root = named("root");
    // InsertUnder puts the object first, so b followed by a gives a, b.
    named("b")->InsertUnder(root);
    named("a")->InsertUnder(root);
    BaseObject* c = named("c");
    c->InsertUnderLast(root);
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(c->GetUp(), root);
    EXPECT_EQ(root->GetDownLast(), c);
    EXPECT_EQ(c->GetPred()->GetName(), String("b"));

    // Moving re-links; a node never goes under itself or its own descendant.
    root->GetDown()->InsertAfter(c);
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"b", "c", "a"}));
    // c is a child of root, so this would close a loop. The call changes nothing and root stays
    // without a parent.
    root->InsertUnder(c);
    EXPECT_EQ(root->GetUp(), nullptr);
    // Once removed, c is no longer freed with root and needs its own Free.
    c->Remove();
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"b", "a"}));
    BaseObject::Free(c);
    BaseObject::Free(root);
    // Free takes the pointer by reference and clears it.
    EXPECT_EQ(root, nullptr);
}

TEST_F(HostObjects, GlobalMatrixAppliesTheOwnLocalFirst) {
    BaseObject* parent = named("parent");
    BaseObject* child = named("child");
    child->InsertUnder(parent);
    parent->SetMl(MatrixScale(Vector(2, 2, 2)));
    child->SetMl(MatrixMove(Vector(1, 0, 0)));
    // Child point (0,0,0) -> (1,0,0) in the parent -> (2,0,0) in the world.
    EXPECT_EQ(child->GetMg() * Vector(), Vector(2, 0, 0));
    EXPECT_EQ(child->GetUpMg(), parent->GetMg());
    // The local matrix is worked out from the global one: undoing the parent's scale of 2 turns
    // (4, 6, 8) into (2, 3, 4).
    child->SetMg(MatrixMove(Vector(4, 6, 8)));
    EXPECT_EQ(child->GetMl().off, Vector(2, 3, 4));
    EXPECT_EQ(parent->GetUpMg(), Matrix());
    // The count rises once for SetMl and once for SetMg.
    EXPECT_EQ(child->GetDirty(DIRTY_MATRIX), 2u);
    BaseObject::Free(parent);
}

TEST_F(HostObjects, TagsKeepTheirOrder) {
    BaseObject* op = BaseObject::Alloc(OBJECT_POLYGON);
    // Read before any tag is added, so that the expected order below can end with whatever tags
    // the object came with.
    const std::vector<LONG> data = tagTypes(op);  // its point and polygon tags
    BaseTag* phong = op->MakeTag(TAG_PHONG);      // without a predecessor: first
    // The second argument is the predecessor: each new tag goes right behind it, ahead of the
    // object's own data tags.
    BaseTag* s1 = op->MakeTag(TAG_POLYGONSELECTION, phong);
    BaseTag* s2 = op->MakeTag(TAG_POLYGONSELECTION, s1);
    std::vector<LONG> expected = {TAG_PHONG, TAG_POLYGONSELECTION, TAG_POLYGONSELECTION};
    expected.insert(expected.end(), data.begin(), data.end());
    EXPECT_EQ(tagTypes(op), expected);
    // The index counts tags of the given kind alone, so the phong tag in front does not shift it.
    EXPECT_EQ(op->GetTag(TAG_POLYGONSELECTION, 1), s2);
    EXPECT_EQ(op->GetTag(TAG_POLYGONSELECTION, 2), nullptr);
    EXPECT_EQ(s2->GetObject(), op);
    EXPECT_EQ(op->MakeTag(123456), nullptr);  // a kind the stand-in does not know

    op->KillTag(TAG_POLYGONSELECTION, 0);
    // With s1 gone, s2 moves up to index 0 of its kind.
    EXPECT_EQ(op->GetTag(TAG_POLYGONSELECTION), s2);
    op->KillTag(TAG_PHONG);
    op->KillTag(TAG_PHONG);  // none left: nothing happens
    EXPECT_EQ(op->GetFirstTag(), s2);
    BaseObject::Free(op);
}

TEST_F(HostObjects, CloneIsDeepAndFreeTakesEverything) {
    const long before = standin::liveNodes();
    BaseObject* root = named("root");
    root->GetDataInstance()->SetReal(1103, 0.5f);
    BaseObject* child = named("child");
    child->InsertUnder(root);
    SelectionTag* sel = static_cast<SelectionTag*>(root->MakeTag(TAG_POLYGONSELECTION));
    sel->SetName(String("leaf"));
    sel->GetBaseSelect()->Select(3);
    const long built = standin::liveNodes();
    // Root, child and tag make three; the selection inside the tag is not counted as a node.
    EXPECT_EQ(built - before, 3);

    BaseObject* copy = root->GetClone(0, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(standin::liveNodes() - built, 3);
    EXPECT_EQ(copy->GetName(), String("root"));
    EXPECT_EQ(copy->GetDataInstance()->GetReal(1103), 0.5f);
    EXPECT_EQ(childNames(copy), std::vector<std::string>{"child"});
    SelectionTag* copiedSel = static_cast<SelectionTag*>(copy->GetTag(TAG_POLYGONSELECTION));
    ASSERT_NE(copiedSel, sel);
    EXPECT_EQ(copiedSel->GetName(), String("leaf"));
    EXPECT_TRUE(copiedSel->GetBaseSelect()->IsSelected(3));
    // The copy is independent of the original.
    copiedSel->GetBaseSelect()->DeselectAll();
    copy->GetDataInstance()->SetReal(1103, 2.0f);
    EXPECT_TRUE(sel->GetBaseSelect()->IsSelected(3));
    EXPECT_EQ(root->GetDataInstance()->GetReal(1103), 0.5f);

    // This flag leaves out the children but still copies the tags.
    BaseObject* flat = root->GetClone(COPY_NO_HIERARCHY, nullptr);
    EXPECT_EQ(flat->GetDown(), nullptr);
    EXPECT_NE(flat->GetTag(TAG_POLYGONSELECTION), nullptr);

    BaseObject::Free(flat);
    BaseObject::Free(copy);
    BaseObject::Free(root);  // with its child and tag
    EXPECT_EQ(standin::liveNodes(), before);
    BaseObject* none = nullptr;
    // Freeing a null pointer is allowed and does nothing.
    BaseObject::Free(none);
}

TEST_F(HostObjects, DocumentOwnsItsObjects) {
    const long before = standin::liveNodes();
    BaseDocument* doc = BaseDocument::Alloc();
    ASSERT_NE(doc, nullptr);
    BaseObject* a = named("a");
    BaseObject* b = named("b");
    doc->InsertObject(a, nullptr, nullptr);
    // The arguments are object, parent, predecessor: b goes behind a at the top level, and c below
    // goes under b.
    doc->InsertObject(b, nullptr, a);
    BaseObject* c = named("c");
    doc->InsertObject(c, b, nullptr);
    EXPECT_EQ(doc->GetFirstObject(), a);
    EXPECT_EQ(a->GetNext(), b);
    EXPECT_EQ(c->GetDocument(), doc);
    EXPECT_EQ(b->GetDocument(), doc);
    BaseObject* front = named("front");
    front->InsertBefore(a);  // the new first object takes over the document's list
    EXPECT_EQ(doc->GetFirstObject(), front);
    EXPECT_EQ(a->GetDocument(), doc);
    EXPECT_EQ(front->GetDocument(), doc);
    front->Remove();
    BaseObject::Free(front);
    a->Remove();  // a is the caller's again
    EXPECT_EQ(doc->GetFirstObject(), b);
    EXPECT_EQ(a->GetDocument(), nullptr);
    BaseObject::Free(a);
    BaseDocument::Free(doc);  // frees b and c
    EXPECT_EQ(doc, nullptr);
    EXPECT_EQ(standin::liveNodes(), before);
}

// Every object below a top-level object is in that object's document, however it got there,
// and leaves it with its top.
TEST_F(HostObjects, ObjectsBelowFollowTheirTopIntoAndOutOfDocuments) {
    const long before = standin::liveNodes();
    BaseDocument* doc = BaseDocument::Alloc();
    BaseDocument* other = BaseDocument::Alloc();
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(other, nullptr);
    // top > middle > (leaf, sibling), built before it enters any document.
    BaseObject* top = named("top");
    BaseObject* middle = named("middle");
    BaseObject* leaf = named("leaf");
    BaseObject* sibling = named("sibling");
    middle->InsertUnder(top);
    leaf->InsertUnder(middle);
    sibling->InsertUnderLast(middle);
    BaseTag* tag = leaf->MakeTag(TAG_POLYGONSELECTION);
    ASSERT_NE(tag, nullptr);
    // Captures by reference and asks the objects anew on each call, in the order top, middle,
    // leaf, sibling.
    const auto documents = [&] {
        return std::vector<BaseDocument*>{top->GetDocument(), middle->GetDocument(), leaf->GetDocument(),
                                          sibling->GetDocument()};
    };
    using Docs = std::vector<BaseDocument*>;
    EXPECT_EQ(documents(), Docs(4, nullptr));

    BaseObject* first = named("first");
    doc->InsertObject(first, nullptr, nullptr);
    doc->InsertObject(top, nullptr, first);  // second at the top level
    EXPECT_EQ(documents(), Docs(4, doc));
    EXPECT_EQ(tag->GetObject(), leaf);

    other->InsertObject(named("there"), nullptr, nullptr);
    // No Remove is needed first: inserting unlinks middle from top, and leaf and sibling come
    // along.
    middle->InsertUnder(other->GetFirstObject());  // a branch moves to the other document
    EXPECT_EQ(documents(), (Docs{doc, other, other, other}));
    leaf->InsertBefore(first);  // a leaf becomes the document's first object
    EXPECT_EQ(doc->GetFirstObject(), leaf);
    EXPECT_EQ(documents(), (Docs{doc, other, doc, other}));
    // Leaf leaves doc and returns to the branch under middle, now one level deeper, below sibling.
    leaf->InsertUnderLast(sibling);
    middle->Remove();  // the caller's again, with everything below it
    EXPECT_EQ(documents(), (Docs{doc, nullptr, nullptr, nullptr}));
    EXPECT_EQ(tag->GetObject(), leaf);
    top->Remove();
    first->Remove();
    EXPECT_EQ(doc->GetFirstObject(), nullptr);
    EXPECT_EQ(first->GetDocument(), nullptr);
    // The old order is turned round: top now hangs under middle, so inserting middle alone brings
    // all four into doc.
    top->InsertUnder(middle);
    doc->InsertObject(middle, nullptr, nullptr);
    EXPECT_EQ(documents(), Docs(4, doc));

    // First was removed above and belongs to the test; everything else still in a document is
    // freed with it.
    BaseObject::Free(first);
    BaseDocument::Free(doc);
    BaseDocument::Free(other);
    EXPECT_EQ(standin::liveNodes(), before);
}

TEST_F(HostObjects, APlaceInAnotherDocumentLeavesTheObjectWhereItWas) {
    const long before = standin::liveNodes();
    BaseDocument* doc = BaseDocument::Alloc();
    BaseDocument* other = BaseDocument::Alloc();
    BaseObject* top = named("top");
    doc->InsertObject(top, nullptr, nullptr);
    BaseObject* there = named("there");
    other->InsertObject(there, nullptr, nullptr);

    BaseObject* loose = named("loose");
    // The predecessor is in other, so the call on doc is refused as a whole and loose stays with
    // the caller, who frees it at the end.
    doc->InsertObject(loose, nullptr, there);  // a predecessor from elsewhere
    EXPECT_EQ(loose->GetDocument(), nullptr);
    EXPECT_EQ(doc->GetFirstObject(), top);
    EXPECT_EQ(top->GetNext(), nullptr);
    doc->InsertObject(loose, there, nullptr);  // a parent from elsewhere
    EXPECT_EQ(loose->GetDocument(), nullptr);
    EXPECT_EQ(there->GetDown(), nullptr);

    BaseObject* child = named("child");
    child->InsertUnder(top);
    // A refused move must not unlink the object first: child keeps its parent, and neither
    // top-level list gains an entry.
    doc->InsertObject(child, nullptr, there);
    EXPECT_EQ(child->GetUp(), top);
    EXPECT_EQ(top->GetNext(), nullptr);
    EXPECT_EQ(other->GetFirstObject(), there);
    EXPECT_EQ(there->GetNext(), nullptr);

    BaseObject::Free(loose);
    BaseDocument::Free(other);
    BaseDocument::Free(doc);
    EXPECT_EQ(standin::liveNodes(), before);
}

TEST_F(HostObjects, InjectedFailuresAnswerNull) {
    // Two failures after one skipped call: the first Alloc succeeds, the polygon object and the
    // first clone fail, and the second clone succeeds. That makes the four calls counted below,
    // failed ones included.
    standin::failNext(standin::AllocKind::OBJECT, 2, 1);
    BaseObject* first = BaseObject::Alloc(OBJECT_NULL);  // the skipped call succeeds
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(PolygonObject::Alloc(3, 1), nullptr);
    EXPECT_EQ(first->GetClone(0, nullptr), nullptr);
    BaseObject* clone = first->GetClone(0, nullptr);
    EXPECT_NE(clone, nullptr);
    EXPECT_EQ(standin::allocationCalls(standin::AllocKind::OBJECT), 4);

    // Without further arguments, a single call fails and the next one works again.
    standin::failNext(standin::AllocKind::TAG);
    EXPECT_EQ(first->MakeTag(TAG_PHONG), nullptr);
    EXPECT_NE(first->MakeTag(TAG_PHONG), nullptr);
    standin::failNext(standin::AllocKind::DOCUMENT);
    EXPECT_EQ(BaseDocument::Alloc(), nullptr);

    // Five failures are planned and none used, so without the reset the next MakeTag would answer
    // null.
    standin::failNext(standin::AllocKind::TAG, 5);
    standin::reset();  // drops the plan
    EXPECT_NE(first->MakeTag(TAG_PHONG), nullptr);
    BaseObject::Free(clone);
    BaseObject::Free(first);
}

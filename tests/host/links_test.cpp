/*
 * Tests links held in containers and in single GeData values. A link is resolved at the time of
 * reading against a document the caller names, and it yields the target only if that is where the
 * target lives. The fixture supplies a document with one object in it and a second, empty document
 * to ask in vain.
 */
#include <gtest/gtest.h>

#include "host/nodes/baseDocument.h"
#include "host/nodes/baseObject.h"
#include "host/values/baseContainer.h"
#include "tests/support/standinFixture.h"

class HostLinks : public WithStandin {
protected:
    // Inserting hands the target to doc, so TearDown frees the two documents and not the target.
    void SetUp() override {
        WithStandin::SetUp();
        doc = BaseDocument::Alloc();
        other = BaseDocument::Alloc();
        target = BaseObject::Alloc(OBJECT_NULL);
        doc->InsertObject(target, nullptr, nullptr);
    }
    void TearDown() override {
        BaseDocument::Free(doc);
        BaseDocument::Free(other);
        WithStandin::TearDown();
    }
    BaseDocument* doc = nullptr;
    BaseDocument* other = nullptr;
    BaseObject* target = nullptr;
};

TEST_F(HostLinks, ResolveOnlyInTheTargetsDocumentAndByType) {
    BaseContainer bc;
    bc.SetLink(1120, target);
    EXPECT_EQ(bc.GetData(1120).GetType(), DA_LINK);
    EXPECT_EQ(bc.GetLink(1120, doc), target);
    EXPECT_EQ(bc.GetObjectLink(1120, doc), target);
    // The optional type is a filter on the answer: the target is a null object, so asking for a
    // polygon gives null.
    EXPECT_EQ(bc.GetLink(1120, doc, OBJECT_NULL), target);
    EXPECT_EQ(bc.GetLink(1120, doc, OBJECT_POLYGON), nullptr);
    EXPECT_EQ(bc.GetLink(1120, other), nullptr);
    EXPECT_EQ(bc.GetLink(1120, nullptr), nullptr);  // the target sits in a document
    EXPECT_EQ(bc.GetLink(7002, doc), nullptr);      // no entry
    bc.SetLink(1001, nullptr);                      // an empty link is a link to nothing
    EXPECT_EQ(bc.GetData(1001).GetType(), DA_LINK);
    EXPECT_EQ(bc.GetLink(1001, doc), nullptr);
    bc.SetLong(5, 1);
    EXPECT_EQ(bc.GetLink(5, doc), nullptr);  // not a link
}

TEST_F(HostLinks, AFreedTargetReadsAsNullEvenWhenItsMemoryIsReused) {
    BaseContainer bc;
    bc.SetLink(1120, target);
    const BaseContainer copy = bc;
    // The target still sits in doc here, so freeing it must also take it out of the list that
    // TearDown frees later. The copy was made before, so both links have to notice.
    BaseObject::Free(target);
    EXPECT_EQ(bc.GetLink(1120, doc), nullptr);
    EXPECT_EQ(copy.GetLink(1120, doc), nullptr);
    // New objects may take the freed address; the link still names the old one.
    for (int i = 0; i < 8; ++i) doc->InsertObject(BaseObject::Alloc(OBJECT_NULL), nullptr, nullptr);
    EXPECT_EQ(bc.GetLink(1120, doc), nullptr);
}

TEST_F(HostLinks, TagsResolveThroughTheirObjectAndAreNoObjectLinks) {
    BaseTag* tag = target->MakeTag(TAG_PHONG);
    ASSERT_NE(tag, nullptr);
    GeData d;
    d.SetBaseList2D(tag);
    // A tag is not inserted in a document itself; its object's document counts.
    EXPECT_EQ(d.GetLink(doc), tag);
    EXPECT_EQ(d.GetObjectLink(doc), nullptr);
    // A free object resolves without a document only.
    BaseObject* loose = BaseObject::Alloc(OBJECT_NULL);
    d.SetBaseList2D(loose);
    EXPECT_EQ(d.GetLink(nullptr), loose);
    EXPECT_EQ(d.GetLink(doc), nullptr);
    BaseObject::Free(loose);
}

TEST_F(HostLinks, CompareByTarget) {
    BaseObject* second = BaseObject::Alloc(OBJECT_NULL);
    doc->InsertObject(second, nullptr, nullptr);
    GeData a, b, c;
    a.SetBaseList2D(target);
    b.SetBaseList2D(target);
    c.SetBaseList2D(second);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // An empty GeData is no link, so it differs from one.
    EXPECT_NE(a, GeData());
}

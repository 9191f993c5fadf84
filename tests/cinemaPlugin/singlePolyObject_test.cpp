/*
 * Checks that the generator made under SYLVO_ID_TEST_OBJECT merges its children into one polygon
 * object with a polygon selection for each child. The fixture registers the type and puts one such
 * object into the document; each test hangs children under it and then evaluates the document or
 * calls GetVirtualObjects directly. An evaluated result is read from the object's cache, while a
 * directly requested one is freed by the test.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/singlePolyObject.h"
#include "cinemaPlugin/sylvoIds.h"
#include "host/evaluation/hierarchyHelp.h"
#include "host/geometry/polygonObject.h"
#include "host/nodes/selectionTag.h"
#include "host/standin/console.h"
#include "host/standin/failureInjection.h"
#include "tests/support/documentFixture.h"

namespace {

class TestObject : public WithDocument {
protected:
    void SetUp() override {
        WithDocument::SetUp();
        ASSERT_TRUE(RegisterSinglePolyObject());
        op = BaseObject::Alloc(SYLVO_ID_TEST_OBJECT);
        ASSERT_NE(op, nullptr);
        doc->InsertObject(op, nullptr, nullptr);
    }

    // Children keep the order of the calls, so the first one added is what GetDown answers. The
    // child hangs under op from then on and is not freed by the tests.
    BaseObject* addChild(LONG type, const Matrix& ml) {
        BaseObject* child = BaseObject::Alloc(type);
        child->SetMl(ml);
        child->InsertUnderLast(op);
        return child;
    }
    std::vector<LONG> selectionSizes(BaseObject* result) const {
        std::vector<LONG> out;
        // Asks for the selections by index until GetTag answers null, which ends the loop.
        for (LONG nr = 0; BaseTag* t = result->GetTag(TAG_POLYGONSELECTION, nr); ++nr)
            out.push_back(static_cast<SelectionTag*>(t)->GetBaseSelect()->GetCount());
        return out;
    }

    BaseObject* op = nullptr;
};

TEST_F(TestObject, ACubeBecomesOneObjectWithOneSelection) {
    addChild(OBJECT_CUBE, MatrixMove(Vector(0, 50, 0)));
    ASSERT_TRUE(standin::EvaluateDocument(doc));
    PolygonObject* result = ToPoly(op->GetCache());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetPointCount(), 8);
    EXPECT_EQ(result->GetPolygonCount(), 6);
    EXPECT_EQ(selectionSizes(result), (std::vector<LONG>{6}));
    // The cube's own matrix is carried into the points: its 200-unit edges around y = 50.
    std::set<Real> ys;
    for (LONG i = 0; i < 8; ++i) ys.insert(result->GetPointR()[i].y);
    // The heights are 50 - 100 and 50 + 100; the set folds the eight points into these two.
    EXPECT_EQ(ys, (std::set<Real>{-50.0f, 150.0f}));
    EXPECT_EQ(standin::consoleLines(), (std::vector<std::string>{"0ms"}));
}

TEST_F(TestObject, TheChildrenAfterTheFirstAreMergedToo) {
    addChild(OBJECT_CUBE, Matrix());
    addChild(OBJECT_PLANE, Matrix());
    ASSERT_TRUE(standin::EvaluateDocument(doc));
    PolygonObject* result = ToPoly(op->GetCache());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetPointCount(), 8 + 4);
    EXPECT_EQ(result->GetPolygonCount(), 6 + 1);
    // A multiset, so that the order of the selection tags does not matter.
    std::multiset<LONG> sizes;
    for (LONG n : selectionSizes(result)) sizes.insert(n);
    EXPECT_EQ(sizes, (std::multiset<LONG>{6, 1}));
}

TEST_F(TestObject, KeepsItsCacheAndPrintsTheTimeOnEveryRebuild) {
    addChild(OBJECT_CUBE, Matrix());
    ASSERT_TRUE(standin::EvaluateDocument(doc));
    BaseObject* first = op->GetCache();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(standin::EvaluateDocument(doc));
    EXPECT_EQ(op->GetCache(), first);
    // One line for each evaluation: the second still prints, though it answers with the same
    // object.
    EXPECT_EQ(standin::consoleLines().size(), 2u);
}

TEST_F(TestObject, NothingWithoutAChild) {
    ASSERT_TRUE(standin::EvaluateDocument(doc));
    EXPECT_EQ(op->GetCache(), nullptr);
    EXPECT_TRUE(standin::consoleLines().empty());
}

TEST_F(TestObject, SetsTheHierarchyHelpFlag) {
    addChild(OBJECT_CUBE, Matrix());
    HierarchyHelp hh(doc, 1.0f, nullptr);
    BaseObject* result = static_cast<ObjectData*>(op->GetNodeData())->GetVirtualObjects(op, &hh);
    EXPECT_EQ(hh.GetFlags(), 16);
    // Called outside an evaluation, so no cache takes the result.
    BaseObject::Free(result);
}

TEST_F(TestObject, AFailedMergeLeavesNothingBehind) {
    addChild(OBJECT_CUBE, Matrix());
    ObjectData* data = static_cast<ObjectData*>(op->GetNodeData());
    // The result, its growth and its selection are each the last call of their kind in a
    // rebuild; failing that call leaves the conversion before it intact.
    const struct {
        const char* why;
        standin::AllocKind kind;
    } cases[] = {
        {"the result cannot be made", standin::AllocKind::OBJECT},
        {"the result cannot grow", standin::AllocKind::RESIZE},
        {"its selection cannot be made", standin::AllocKind::TAG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        HierarchyHelp hh(doc, 1.0f, nullptr);
        op->GetDown()->SetDirty(DIRTY_DATA);  // the child changed: a new clone
        // A successful rebuild first measures how many allocations of this kind are made. If it
        // makes 3, the second rebuild lets 2 pass and fails the third.
        const long callsBefore = standin::allocationCalls(c.kind);
        BaseObject* whole = data->GetVirtualObjects(op, &hh);
        ASSERT_NE(whole, nullptr);
        BaseObject::Free(whole);
        const long calls = standin::allocationCalls(c.kind) - callsBefore;
        ASSERT_GT(calls, 0);

        const long before = standin::liveNodes();
        // Without a new change the second rebuild could reuse the converted child, make fewer
        // calls and never reach the one set to fail.
        op->GetDown()->SetDirty(DIRTY_DATA);
        standin::failNext(c.kind, 1, static_cast<int>(calls - 1));
        EXPECT_EQ(data->GetVirtualObjects(op, &hh), nullptr);
        // Twice the measured count shows that the failing rebuild got as far as its last call and
        // tried no further one of that kind.
        EXPECT_EQ(standin::allocationCalls(c.kind) - callsBefore, 2 * calls);
        EXPECT_EQ(standin::liveNodes(), before);
    }
}

}  // namespace

// Hierarchies as deep as a real host holds them: a chain of 100,000 nulls, each the one child
// of the one before, is evaluated, cloned, converted, checksummed and freed without a walk
// that takes stack for every level.
#include <gtest/gtest.h>

#include "host/geometry/modelingCommand.h"
#include "host/nodes/baseDocument.h"
#include "host/standin/evaluation.h"
#include "host/standin/evaluationState.h"
#include "tests/support/standinFixture.h"

namespace {

const int DEPTH = 100000;

// The chain's top; null when an allocation failed.
BaseObject* nullChain(int depth) {
    BaseObject* top = BaseObject::Alloc(OBJECT_NULL);
    BaseObject* last = top;
    for (int i = 1; last && i < depth; ++i) {
        BaseObject* next = BaseObject::Alloc(OBJECT_NULL);
        if (next) next->InsertUnder(last);
        last = next;
    }
    if (!last) BaseObject::Free(top);
    return top;
}

// Levels below and including op, following first children.
int depthOf(const BaseObject* op) {
    int n = 0;
    for (; op; op = op->GetDown()) ++n;
    return n;
}

class HierarchyDepth : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        doc = BaseDocument::Alloc();
        ASSERT_NE(doc, nullptr);
        top = nullChain(DEPTH);
        ASSERT_NE(top, nullptr);
        doc->InsertObject(top, nullptr, nullptr);
    }
    void TearDown() override {
        BaseDocument::Free(doc);
        EXPECT_EQ(standin::liveNodes(), 0);
        WithStandin::TearDown();
    }
    BaseDocument* doc = nullptr;
    BaseObject* top = nullptr;
};

}  // namespace

TEST_F(HierarchyDepth, AChainOfNullsIsEvaluatedTwiceAndChecksummed) {
    EXPECT_TRUE(standin::EvaluateDocument(doc));
    EXPECT_TRUE(standin::EvaluateDocument(doc));
    const unsigned long long before = standin::hierarchyChecksum(top);
    BaseObject* deepest = top;
    while (deepest->GetDown()) deepest = deepest->GetDown();
    deepest->SetDirty(DIRTY_DATA);
    EXPECT_NE(standin::hierarchyChecksum(top), before);
}

TEST_F(HierarchyDepth, AChainOfNullsIsClonedAndConverted) {
    BaseObject* clone = top->GetClone(0, nullptr);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(depthOf(clone), DEPTH);
    BaseObject::Free(clone);

    ModelingCommandData command;
    command.doc = doc;
    command.op = top;
    ASSERT_TRUE(SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, command));
    EXPECT_EQ(depthOf(command.result), DEPTH);
    BaseObject::Free(command.result);
}

// Built through the document, one level under the last: every level is in the document (each
// insertion asks the parent's document, which must not walk up the levels above it).
class DocumentDepth : public WithStandin {};

TEST_F(DocumentDepth, AChainBuiltThroughTheDocumentIsInIt) {
    BaseDocument* doc = BaseDocument::Alloc();
    ASSERT_NE(doc, nullptr);
    BaseObject* last = nullptr;
    for (int i = 0; i < DEPTH; ++i) {
        BaseObject* next = BaseObject::Alloc(OBJECT_NULL);
        ASSERT_NE(next, nullptr);
        doc->InsertObject(next, last, nullptr);
        ASSERT_EQ(next->GetUp(), last);
        last = next;
    }
    EXPECT_EQ(last->GetDocument(), doc);
    EXPECT_EQ(depthOf(doc->GetFirstObject()), DEPTH);
    BaseDocument::Free(doc);
    EXPECT_EQ(standin::liveNodes(), 0);
}

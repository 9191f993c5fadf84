#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/evaluation/hierarchyHelp.h"
#include "host/geometry/modelingCommand.h"
#include "host/interface/registry.h"
#include "host/nodes/baseDocument.h"
#include "host/nodes/nodeData.h"
#include "host/standin/console.h"
#include "host/standin/evaluation.h"
#include "host/standin/failureInjection.h"
#include "tests/support/standinFixture.h"
#include "tests/support/testPlugins.h"

namespace {

const LONG GROUP_GENERATOR = 1900201;  // generator with inputs: a null holding clones of its children
const LONG PLAIN_GENERATOR = 1900202;  // generator without inputs: one null, rebuilt when dirty
const LONG WATCH_MODIFIER = 1900203;   // modifier that follows its grandparent's data
const LONG LINK_ID = 1120;

// Calls of the test plug-ins in order: "check <name>", "build <name>", "break <0|1>".
std::vector<std::string> log;

std::string nameOf(BaseObject* op) { return standin::text(op->GetName()); }

// Clones its children under a null, reusing its cache while neither it, its children nor
// the object linked under LINK_ID changed. Asks the break test once per build.
class GroupGenerator : public ObjectData {
public:
    BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) override {
        BaseObject* link = op->GetDataInstance()->GetObjectLink(LINK_ID, hh->GetDocument());
        if (!op->CheckCache(hh) && !op->IsDirty(DIRTY_DATA)) {
            Bool dirty = false;
            op->NewDependenceList();
            for (BaseObject* c = op->GetDown(); c; c = c->GetNext()) {
                BaseObject* probe = op->GetHierarchyClone(hh, c, HIERARCHYCLONE_ASIS, &dirty, nullptr);
                BaseObject::Free(probe);
            }
            if (link) op->AddDependence(hh, link);
            if (!dirty && op->CompareDependenceList()) {
                op->TouchDependenceList();
                return op->GetCache(hh);
            }
        }
        log.push_back("build " + nameOf(op));
        BaseThread* thread = hh->GetThread();
        log.push_back(std::string("break ") + (thread && thread->TestBreak() ? "1" : "0"));
        op->NewDependenceList();
        if (link) op->AddDependence(hh, link);
        BaseObject* result = BaseObject::Alloc(OBJECT_NULL);
        result->SetName(op->GetName());
        for (BaseObject* c = op->GetDown(); c; c = c->GetNext()) {
            BaseObject* copy = op->GetHierarchyClone(hh, c, HIERARCHYCLONE_ASIS, nullptr, nullptr);
            if (copy) copy->InsertUnderLast(result);
        }
        return result;
    }
};

class PlainGenerator : public ObjectData {
public:
    BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) override {
        if (!op->CheckCache(hh) && !op->IsDirty(DIRTY_DATA)) return op->GetCache(hh);
        log.push_back("build " + nameOf(op));
        // Where it sits: a copy inside a cache finds its generator through the cache parent.
        BaseObject* top = op;
        while (top->GetUp()) top = top->GetUp();
        BaseObject* owner = top->GetCacheParent();
        BaseObject* result = BaseObject::Alloc(OBJECT_NULL);
        result->SetName(String("made by ") + op->GetName() + String(owner ? " in " : "") +
                        (owner ? owner->GetName() : String()));
        return result;
    }
};

// Marks itself changed when the generator two levels up changed its data, as a deformer
// that depends on the generator above its path does.
class WatchModifier : public ObjectData {
public:
    void CheckDirty(BaseObject* op, BaseDocument* /*doc*/) override {
        log.push_back("check " + nameOf(op));
        BaseObject* up = op->GetUp();
        BaseObject* generator = up ? up->GetUp() : nullptr;
        if (generator && generator->IsDirty(DIRTY_DATA)) op->SetDirty(DIRTY_DATA);
    }
};

class HostEvaluation : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        log.clear();
        ASSERT_TRUE(registerTestObject<GroupGenerator>(GROUP_GENERATOR, "Group", OBJECT_INFO_GENERATOR | OBJECT_INFO_INPUT));
        ASSERT_TRUE(registerTestObject<PlainGenerator>(PLAIN_GENERATOR, "Plain", OBJECT_INFO_GENERATOR));
        ASSERT_TRUE(registerTestObject<WatchModifier>(WATCH_MODIFIER, "Watch", OBJECT_INFO_MODIFIER));
        doc = BaseDocument::Alloc();
    }
    void TearDown() override {
        BaseDocument::Free(doc);
        WithStandin::TearDown();
    }
    BaseObject* make(LONG type, const char* name, BaseObject* parent = nullptr) {
        BaseObject* op = makeNamed(type, name, parent);
        if (!parent) doc->InsertObject(op, nullptr, nullptr);
        return op;
    }
    std::vector<std::string> evaluate(const standin::EvaluationSettings& settings = standin::EvaluationSettings()) {
        log.clear();
        EXPECT_TRUE(standin::EvaluateDocument(doc, settings));
        return log;
    }
    BaseDocument* doc = nullptr;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(HostEvaluation, SecondPassAnswersTheCacheUntouched) {
    BaseObject* gen = make(GROUP_GENERATOR, "g");
    BaseObject* child = make(OBJECT_NULL, "c", gen);
    make(OBJECT_NULL, "d", child);

    EXPECT_EQ(evaluate(), (Log{"build g", "break 0"}));
    BaseObject* cache = gen->GetCache();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->GetCacheParent(), gen);
    ASSERT_NE(cache->GetDown(), nullptr);
    EXPECT_EQ(nameOf(cache->GetDown()), "c");
    EXPECT_EQ(nameOf(cache->GetDown()->GetDown()), "d");
    EXPECT_TRUE(child->standinIsTouched());

    const long nodes = standin::liveNodes();
    EXPECT_EQ(evaluate(), Log{});
    EXPECT_EQ(gen->GetCache(), cache);
    EXPECT_EQ(standin::liveNodes(), nodes);
    // Registering the child for the change test touches it too.
    EXPECT_TRUE(child->standinIsTouched());
}

TEST_F(HostEvaluation, ChangesBelowOrOfTheGeneratorForceARebuild) {
    BaseObject* gen = make(GROUP_GENERATOR, "g");
    BaseObject* child = make(OBJECT_NULL, "c", gen);
    BaseObject* grandchild = make(OBJECT_NULL, "d", child);
    const Log rebuilt{"build g", "break 0"};
    evaluate();

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"grandchild moved", [&] { grandchild->SetMl(MatrixMove(Vector(1, 0, 0))); }},
        {"child updated", [&] { child->Message(MSG_UPDATE); }},
        {"object added below", [&] { make(OBJECT_NULL, "e", grandchild); }},
        {"tag added below", [&] { grandchild->MakeTag(TAG_PHONG); }},
        {"generator's data", [&] { gen->SetDirty(DIRTY_DATA); }},
        {"generator moved", [&] { gen->SetMl(MatrixMove(Vector(0, 1, 0))); }},
        {"second child", [&] { make(OBJECT_NULL, "f", gen); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const unsigned long long oldCache = gen->GetCache()->standinSerial();
        c.change();
        EXPECT_EQ(evaluate(), rebuilt);
        // The replaced cache is gone.
        EXPECT_EQ(BaseList2D::standinFind(oldCache), nullptr);
        EXPECT_EQ(gen->GetCache()->GetCacheParent(), gen);
        EXPECT_EQ(evaluate(), Log{});
    }
    // A different level of detail is a different cache.
    standin::EvaluationSettings coarse;
    coarse.lod = 0.5f;
    EXPECT_EQ(evaluate(coarse), rebuilt);
    EXPECT_EQ(evaluate(coarse), Log{});
}

TEST_F(HostEvaluation, ChangedLinkedObjectForcesARebuild) {
    BaseObject* target = make(OBJECT_NULL, "target");
    BaseObject* gen = make(GROUP_GENERATOR, "g");
    make(OBJECT_NULL, "c", gen);
    gen->GetDataInstance()->SetLink(LINK_ID, target);
    evaluate();
    EXPECT_EQ(evaluate(), Log{});
    target->SetMl(MatrixMove(Vector(0, 0, 5)));
    EXPECT_EQ(evaluate(), (Log{"build g", "break 0"}));
    EXPECT_EQ(evaluate(), Log{});
    target->Message(MSG_UPDATE);
    EXPECT_EQ(evaluate(), (Log{"build g", "break 0"}));
    // The dependence list touched the link when the cache was reused.
    EXPECT_EQ(evaluate(), Log{});
    EXPECT_TRUE(target->standinIsTouched());
}

TEST_F(HostEvaluation, ModifiersAreCheckedFirstAndCanForceTheRebuild) {
    // gen > path > watch: the modifier follows the generator two levels up.
    BaseObject* gen = make(GROUP_GENERATOR, "g");
    BaseObject* path = make(OBJECT_NULL, "path", gen);
    make(WATCH_MODIFIER, "watch", path);
    BaseObject* other = make(GROUP_GENERATOR, "h");
    make(OBJECT_NULL, "c", other);

    // Every modifier's check comes before any build, once per pass; the copy of the
    // modifier in g's cache is checked after the cache is stored, before its contents
    // are evaluated.
    const Log unchanged{"check watch", "check watch"};
    const Log rebuilt{"check watch", "build g", "break 0", "check watch"};
    EXPECT_EQ(evaluate(), (Log{"check watch", "build h", "break 0", "build g", "break 0", "check watch"}));
    EXPECT_EQ(evaluate(), unchanged);
    // The modifier's parent changed: the generator above rebuilds.
    path->SetMl(MatrixMove(Vector(2, 0, 0)));
    EXPECT_EQ(evaluate(), rebuilt);
    // The generator's data changed: seen by the modifier before the generator rebuilds.
    gen->SetDirty(DIRTY_DATA);
    EXPECT_TRUE(gen->IsDirty(DIRTY_DATA));
    EXPECT_EQ(evaluate(), rebuilt);
    EXPECT_FALSE(gen->IsDirty(DIRTY_DATA));
    EXPECT_EQ(evaluate(), unchanged);
}

TEST_F(HostEvaluation, InputsAreNotEvaluatedAloneButCopiesInCachesAre) {
    // g (input generator) > p (generator): p itself is an input and never built; its copy
    // in g's cache is, and finds g through the cache parent.
    BaseObject* gen = make(GROUP_GENERATOR, "g");
    BaseObject* inner = make(PLAIN_GENERATOR, "p", gen);
    // A generator without inputs has its children evaluated: q is built on its own.
    BaseObject* plain = make(PLAIN_GENERATOR, "r");
    make(PLAIN_GENERATOR, "q", plain);

    EXPECT_EQ(evaluate(), (Log{"build r", "build q", "build g", "break 0", "build p"}));
    EXPECT_EQ(inner->GetCache(), nullptr);
    BaseObject* copy = gen->GetCache()->GetDown();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->GetCache(), nullptr);
    EXPECT_EQ(nameOf(copy->GetCache()), "made by p in g");
    EXPECT_EQ(copy->GetCache()->GetCacheParent(), copy);

    // Unchanged, every cache is kept, the nested one too.
    BaseObject* nested = copy->GetCache();
    EXPECT_EQ(evaluate(), Log{});
    EXPECT_EQ(copy->GetCache(), nested);

    // A change of the input makes new copies, which are built again.
    inner->SetDirty(DIRTY_DATA);
    EXPECT_EQ(evaluate(), (Log{"build g", "break 0", "build p"}));
}

TEST_F(HostEvaluation, BreakTestIsScripted) {
    make(GROUP_GENERATOR, "a");
    make(GROUP_GENERATOR, "b");
    make(GROUP_GENERATOR, "c");
    standin::EvaluationSettings settings;
    settings.breakAfter = 1;
    // Insertion first puts c first.
    EXPECT_EQ(evaluate(settings), (Log{"build c", "break 0", "build b", "break 1", "build a", "break 1"}));

    BaseThread never;
    BaseThread atOnce(0);
    EXPECT_FALSE(never.TestBreak());
    EXPECT_TRUE(atOnce.TestBreak());
    EXPECT_EQ(atOnce.standinBreakTests(), 1);
}

TEST_F(HostEvaluation, CacheCheckDirtyTestsAndDependenceLists) {
    BaseObject* gen = make(PLAIN_GENERATOR, "g");
    BaseObject* a = make(OBJECT_NULL, "a");
    BaseThread thread;
    HierarchyHelp hh(doc, 1.0f, &thread);
    EXPECT_TRUE(gen->CheckCache(&hh));  // no cache yet
    evaluate();
    EXPECT_FALSE(gen->CheckCache(&hh));
    HierarchyHelp coarse(doc, 0.25f, &thread);
    EXPECT_TRUE(gen->CheckCache(&coarse));
    gen->SetDirty(DIRTY_MATRIX);
    EXPECT_TRUE(gen->IsDirty(DIRTY_MATRIX));
    EXPECT_FALSE(gen->IsDirty(DIRTY_DATA));
    EXPECT_TRUE(gen->CheckCache(&hh));
    // Counters of objects without a cache count as seen after a pass.
    a->SetDirty(DIRTY_DATA);
    EXPECT_TRUE(a->IsDirty(DIRTY_DATA));
    evaluate();
    EXPECT_FALSE(a->IsDirty(DIRTY_DATA));

    // Lists are compared with the one the last build completed, in order and state.
    BaseObject* b = make(OBJECT_NULL, "b");
    gen->NewDependenceList();
    gen->AddDependence(&hh, a);
    gen->AddDependence(&hh, b);
    EXPECT_FALSE(gen->CompareDependenceList());  // the last build added none
    gen->NewDependenceList();
    EXPECT_TRUE(gen->CompareDependenceList());
}

TEST_F(HostEvaluation, HierarchyClonesAnsweredOnlyWhenChanged) {
    BaseObject* gen = make(PLAIN_GENERATOR, "g");
    BaseObject* child = make(OBJECT_NULL, "c", gen);
    make(OBJECT_NULL, "d", child);
    BaseThread thread;
    HierarchyHelp hh(doc, 1.0f, &thread);
    const long nodes = standin::liveNodes();

    BaseObject* copy = gen->GetHierarchyClone(&hh, child, HIERARCHYCLONE_ASIS, nullptr, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(nameOf(copy->GetDown()), "d");
    EXPECT_EQ(copy->GetUp(), nullptr);
    BaseObject::Free(copy);
    EXPECT_TRUE(child->standinIsTouched());

    Bool dirty = false;
    EXPECT_EQ(gen->GetHierarchyClone(&hh, child, HIERARCHYCLONE_ASIS, &dirty, nullptr), nullptr);
    EXPECT_FALSE(dirty);
    child->GetDown()->SetDirty(DIRTY_DATA);
    copy = gen->GetHierarchyClone(&hh, child, HIERARCHYCLONE_ASIS, &dirty, nullptr);
    EXPECT_TRUE(dirty);
    ASSERT_NE(copy, nullptr);
    BaseObject::Free(copy);
    // Dirty stays set: it collects over the children.
    EXPECT_EQ(gen->GetHierarchyClone(&hh, child, HIERARCHYCLONE_ASIS, &dirty, nullptr), nullptr);
    EXPECT_TRUE(dirty);
    // Each generator keeps its own record.
    BaseObject* other = make(PLAIN_GENERATOR, "h");
    Bool otherDirty = false;
    copy = other->GetHierarchyClone(&hh, child, HIERARCHYCLONE_ASIS, &otherDirty, nullptr);
    EXPECT_TRUE(otherDirty);
    BaseObject::Free(copy);
    EXPECT_EQ(gen->GetHierarchyClone(&hh, nullptr, HIERARCHYCLONE_ASIS, nullptr, nullptr), nullptr);
    EXPECT_EQ(standin::liveNodes(), nodes + 1);  // only h
}

TEST_F(HostEvaluation, AFailedHierarchyCloneIsAskedForAgain) {
    BaseObject* gen = make(PLAIN_GENERATOR, "g");
    BaseObject* a = make(OBJECT_NULL, "a", gen);
    make(OBJECT_NULL, "b", gen);
    BaseThread thread;
    HierarchyHelp hh(doc, 1.0f, &thread);
    const long nodes = standin::liveNodes();

    Bool dirty = false;
    standin::failNext(standin::AllocKind::OBJECT);
    EXPECT_EQ(gen->GetHierarchyClone(&hh, a, HIERARCHYCLONE_ASIS, &dirty, nullptr), nullptr);
    dirty = false;
    BaseObject* copy = gen->GetHierarchyClone(&hh, a, HIERARCHYCLONE_ASIS, &dirty, nullptr);
    EXPECT_TRUE(dirty);
    EXPECT_NE(copy, nullptr);
    BaseObject::Free(copy);
    dirty = false;
    EXPECT_EQ(gen->GetHierarchyClone(&hh, a, HIERARCHYCLONE_ASIS, &dirty, nullptr), nullptr);  // now seen
    EXPECT_FALSE(dirty);

    // All children under one null: the null is made, then a's clone fails.
    BaseObject* other = make(PLAIN_GENERATOR, "h");
    BaseObject* c = make(OBJECT_NULL, "c", other);
    make(OBJECT_NULL, "d", other);
    const long withOther = standin::liveNodes();
    standin::failNext(standin::AllocKind::OBJECT, 1, 1);
    EXPECT_EQ(other->GetAndCheckHierarchyClone(&hh, c, HIERARCHYCLONE_ASIS, &dirty, nullptr, true), nullptr);
    EXPECT_EQ(standin::liveNodes(), withOther);
    dirty = false;
    BaseObject* group = other->GetAndCheckHierarchyClone(&hh, c, HIERARCHYCLONE_ASIS, &dirty, nullptr, true);
    EXPECT_TRUE(dirty);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(nameOf(group->GetDown()), "c");
    EXPECT_EQ(nameOf(group->GetDownLast()), "d");
    BaseObject::Free(group);
    EXPECT_EQ(other->GetAndCheckHierarchyClone(&hh, c, HIERARCHYCLONE_ASIS, &dirty, nullptr, true), nullptr);
    EXPECT_FALSE(dirty);
    BaseObject::Free(other);
    EXPECT_EQ(standin::liveNodes(), nodes);
}

TEST_F(HostEvaluation, NoDocumentIsNoEvaluation) {
    EXPECT_FALSE(standin::EvaluateDocument(nullptr));
    EXPECT_FALSE(standin::EvaluateHierarchy(nullptr, doc));
}

namespace {

const LONG SELF_COPY = 1900204;   // answers a copy of itself: its cache holds a generator like it
const LONG SELF_CONVERT = 1900205;  // converts a copy of itself through the conversion command

class SelfConvert : public ObjectData {
public:
    BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) override {
        ++calls;
        ModelingCommandData data;
        data.doc = hh->GetDocument();
        data.op = op;
        SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, data);
        return data.result;
    }
    static int calls;
};
int SelfConvert::calls = 0;

const LONG TWIN_COPY = 1900206;     // a null holding two copies of itself, long 1000 levels deep
const LONG TWIN_CONVERT = 1900207;  // converts itself twice through the conversion command
const LONG LEVELS = 1000;

class TwinCopy : public ObjectData {
public:
    BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp* /*hh*/) override {
        ++calls;
        const LONG levels = op->GetDataInstance()->GetLong(LEVELS);
        if (levels <= 0) return nullptr;  // nothing to show: no failure
        BaseObject* result = BaseObject::Alloc(OBJECT_NULL);
        for (int i = 0; i < 2; ++i) {
            BaseObject* copy = op->GetClone(COPY_NO_HIERARCHY, nullptr);
            copy->GetDataInstance()->SetLong(LEVELS, levels - 1);
            copy->InsertUnderLast(result);
        }
        return result;
    }
    static long calls;
};
long TwinCopy::calls = 0;

class TwinConvert : public ObjectData {
public:
    BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) override {
        ++calls;
        for (int i = 0; i < 2; ++i) {
            ModelingCommandData data;
            data.doc = hh->GetDocument();
            data.op = op;
            SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, data);
            BaseObject::Free(data.result);
        }
        return nullptr;
    }
    static long calls;
};
long TwinConvert::calls = 0;

}  // namespace

TEST_F(HostEvaluation, SelfReproducingGeneratorsEnd) {
    ASSERT_TRUE(registerTestObject<SelfCopyGenerator>(SELF_COPY, "Self", OBJECT_INFO_GENERATOR));
    ASSERT_TRUE(registerTestObject<SelfConvert>(SELF_CONVERT, "Convert", OBJECT_INFO_GENERATOR));
    SelfCopyGenerator::calls = 0;
    SelfConvert::calls = 0;
    // One conversion inside each build: passes 0 to 15 build once each, the 17th is refused.
    // The refusal fails that conversion only, not the document's pass.
    make(SELF_CONVERT, "t");
    EXPECT_TRUE(standin::EvaluateDocument(doc));
    EXPECT_EQ(SelfConvert::calls, 16);

    // A copy of itself in every cache: built at cache depths 0 to 64, the last cache left
    // unevaluated, which fails the pass.
    make(SELF_COPY, "s");
    const long before = standin::liveNodes();
    EXPECT_FALSE(standin::EvaluateDocument(doc));
    EXPECT_EQ(SelfCopyGenerator::calls, 65);
    EXPECT_GT(standin::liveNodes(), before);
    BaseDocument::Free(doc);  // with every nested cache
    EXPECT_LT(standin::liveNodes(), before);
}

namespace {

// The real budget lies far above what these documents can reach in a test's time; they run
// against a budget of 100000 builds.
const long SMALL_BUDGET = 100000;
struct SmallBudget {
    SmallBudget() : previous(standin::setEvaluationBuildBudget(SMALL_BUDGET)) {}
    ~SmallBudget() { standin::setEvaluationBuildBudget(previous); }
    long previous;
};

}  // namespace

TEST_F(HostEvaluation, ResetRestoresTheBuildBudget) {
    standin::setEvaluationBuildBudget(3);
    standin::reset();
    EXPECT_EQ(standin::setEvaluationBuildBudget(standin::EVALUATION_BUILD_BUDGET), standin::EVALUATION_BUILD_BUDGET);
}

TEST_F(HostEvaluation, BuildsOfAPassAreBounded) {
    ASSERT_TRUE(registerTestObject<TwinCopy>(TWIN_COPY, "Twin", OBJECT_INFO_GENERATOR));
    struct Case {
        LONG levels;
        bool ok;
        long builds;
    };
    // levels L: 2^(L+1) - 1 builds, the ones at level 0 answering null. 17 levels would take
    // 262143 builds, past the budget; 10^9 levels would double until the depth limit of 64.
    const Case cases[] = {{5, true, 63}, {17, false, SMALL_BUDGET}, {1000000000, false, SMALL_BUDGET}};
    const SmallBudget budget;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        TwinCopy::calls = 0;
        BaseObject* twin = make(TWIN_COPY, "twin");
        twin->GetDataInstance()->SetLong(LEVELS, c.levels);
        EXPECT_EQ(standin::EvaluateDocument(doc), c.ok);
        EXPECT_EQ(TwinCopy::calls, c.builds);
        BaseObject::Free(twin);
    }
}

TEST_F(HostEvaluation, NestedPassesShareTheBudget) {
    ASSERT_TRUE(registerTestObject<TwinConvert>(TWIN_CONVERT, "Twins", OBJECT_INFO_GENERATOR));
    const SmallBudget budget;
    TwinConvert::calls = 0;
    make(TWIN_CONVERT, "t");
    // Unbounded, passes 0 to 15 would build 2^16 - 1 times with 2^16 - 2 nested passes:
    // 131069, past the budget. Every nested pass builds just after it starts, and the top
    // build has none, so the budget ends as 50000 builds and 50000 passes.
    EXPECT_FALSE(standin::EvaluateDocument(doc));
    EXPECT_EQ(TwinConvert::calls, SMALL_BUDGET / 2);
    // The next pass has a budget of its own.
    TwinConvert::calls = 0;
    EXPECT_FALSE(standin::EvaluateDocument(doc));
    EXPECT_EQ(TwinConvert::calls, SMALL_BUDGET / 2);
}


TEST_F(HostEvaluation, TheConsoleSaysWhichBoundStoppedAPass) {
    ASSERT_TRUE(registerTestObject<SelfConvert>(SELF_CONVERT, "Convert", OBJECT_INFO_GENERATOR));
    ASSERT_TRUE(registerTestObject<SelfCopyGenerator>(SELF_COPY, "Self", OBJECT_INFO_GENERATOR));
    ASSERT_TRUE(registerTestObject<TwinCopy>(TWIN_COPY, "Twin", OBJECT_INFO_GENERATOR));
    const SmallBudget budget;
    struct Case {
        LONG type;
        const char* line;
    };
    const Case cases[] = {
        {SELF_CONVERT, "Evaluation stopped: conversions nested deeper than 16 levels"},
        {SELF_COPY, "Evaluation stopped: caches nested deeper than 64 levels"},
        {TWIN_COPY, "Evaluation stopped: more than 100000 builds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        BaseObject* op = make(c.type, "runaway");
        op->GetDataInstance()->SetLong(LEVELS, 17);
        standin::clearConsole();
        standin::EvaluateDocument(doc);
        // Said once, however often the bound was met.
        EXPECT_EQ(standin::consoleLines(), std::vector<std::string>{c.line});
        BaseObject::Free(op);
    }
}

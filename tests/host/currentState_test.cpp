#include <gtest/gtest.h>

#include "host/evaluation/hierarchyHelp.h"
#include "host/geometry/modelingCommand.h"
#include "host/geometry/polygonObject.h"
#include "host/interface/registry.h"
#include "host/nodes/baseDocument.h"
#include "host/nodes/nodeData.h"
#include "host/nodes/uvwTag.h"
#include "host/standin/failureInjection.h"
#include "tests/support/standinFixture.h"
#include "tests/support/testPlugins.h"

namespace {

const LONG READER = 1900501;      // generator: one point at x = the nearest value tag's real 6000
const LONG GROUP = 1900502;       // generator + input: a null holding copies of its children
const LONG VALUE_TAG = 1900503;   // tag plug-in holding real 6000
const LONG NOTHING_MOD = 1900504;  // modifier that changes nothing
const LONG SELF_COPY = 1900505;    // generator answering a copy of itself: caches without end

// The nearest value tag on op or above it, through parents and cache parents.
Real nearestValue(BaseObject* op) {
    for (BaseObject* o = op; o; o = o->GetUp() ? o->GetUp() : o->GetCacheParent())
        if (BaseTag* t = o->GetTag(VALUE_TAG)) return t->GetDataInstance()->GetReal(6000);
    return -1.0f;
}

class Reader : public ObjectData {
public:
    BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp* /*hh*/) override {
        PolygonObject* poly = PolygonObject::Alloc(1, 0);
        if (!poly) return nullptr;
        const Real v = nearestValue(op);
        poly->GetPointW()[0] = Vector(v, 0, 0);
        poly->SetName(String("read ") + RealToString(v));
        return poly;
    }
};

class Group : public ObjectData {
public:
    BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) override {
        BaseObject* result = BaseObject::Alloc(OBJECT_NULL);
        if (!result) return nullptr;
        result->SetName(op->GetName());
        for (BaseObject* c = op->GetDown(); c; c = c->GetNext())
            if (BaseObject* copy = op->GetHierarchyClone(hh, c, HIERARCHYCLONE_ASIS, nullptr, nullptr))
                copy->InsertUnderLast(result);
        return result;
    }
};

class ValueTag : public TagData {
public:
};

class NothingModifier : public ObjectData {
public:
};

class HostCurrentState : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        ASSERT_TRUE(registerTestObject<Reader>(READER, "Reader", OBJECT_INFO_GENERATOR));
        ASSERT_TRUE(registerTestObject<Group>(GROUP, "Group", OBJECT_INFO_GENERATOR | OBJECT_INFO_INPUT));
        ASSERT_TRUE(registerTestTag<ValueTag>(VALUE_TAG, "Value", 0));
        ASSERT_TRUE(registerTestObject<SelfCopyGenerator>(SELF_COPY, "Self", OBJECT_INFO_GENERATOR));
        ASSERT_TRUE(registerTestObject<NothingModifier>(NOTHING_MOD, "Nothing", OBJECT_INFO_MODIFIER));
        doc = BaseDocument::Alloc();
        before = standin::liveNodes();
    }
    void TearDown() override {
        BaseDocument::Free(doc);
        WithStandin::TearDown();
    }
    BaseObject* make(LONG type, const char* name, BaseObject* parent = nullptr) { return makeNamed(type, name, parent); }
    static void tag(BaseObject* op, Real value) { op->MakeTag(VALUE_TAG)->GetDataInstance()->SetReal(6000, value); }
    // The command's result for op, owned by the caller; null when it failed.
    BaseObject* convert(BaseObject* op) {
        ModelingCommandData data;
        data.doc = doc;
        data.op = op;
        const Bool ok = SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, data);
        EXPECT_EQ(ok, data.result != nullptr);
        return data.result;
    }
    static std::string nameOf(const BaseObject* op) { return op ? standin::text(op->GetName()) : "(none)"; }
    BaseDocument* doc = nullptr;
    long before = 0;
};

}  // namespace

TEST_F(HostCurrentState, FreeStandingCopyIsEvaluatedWithItsTags) {
    // A copy being placed: not in a document, a value tag on its root.
    BaseObject* copy = make(OBJECT_NULL, "copy");
    tag(copy, 3.0f);
    BaseObject* reader = make(READER, "r", copy);
    reader->SetMl(MatrixMove(Vector(0, 2, 0)));

    BaseObject* result = convert(copy);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(nameOf(result), "copy");
    EXPECT_NE(result->GetTag(VALUE_TAG), nullptr);
    PolygonObject* poly = ToPoly(result->GetDown());
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(nameOf(poly), "read 3");
    EXPECT_EQ(poly->GetPointR()[0], Vector(3, 0, 0));
    EXPECT_EQ(poly->GetMl(), MatrixMove(Vector(0, 2, 0)));  // the generator's place
    EXPECT_EQ(poly->GetNext(), nullptr);
    // The clone was evaluated, not the original.
    EXPECT_EQ(reader->GetCache(), nullptr);
    BaseObject::Free(result);
    BaseObject::Free(copy);
    EXPECT_EQ(standin::liveNodes(), before);
}

TEST_F(HostCurrentState, ObjectInADocumentSeesWhatIsAboveIt) {
    BaseObject* holder = make(OBJECT_NULL, "holder");
    doc->InsertObject(holder, nullptr, nullptr);
    tag(holder, 5.0f);
    BaseObject* reader = make(READER, "r", holder);

    BaseObject* result = convert(reader);
    EXPECT_EQ(nameOf(result), "read 5");
    // The clone stood next to the reader only while it was converted.
    EXPECT_EQ(holder->GetDown(), reader);
    EXPECT_EQ(reader->GetNext(), nullptr);
    BaseObject::Free(result);

    // In another document: refused.
    BaseDocument* other = BaseDocument::Alloc();
    ModelingCommandData data;
    data.doc = other;
    data.op = reader;
    EXPECT_FALSE(SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, data));
    EXPECT_EQ(data.result, nullptr);
    BaseDocument::Free(other);
}

TEST_F(HostCurrentState, GeneratorsBecomeTheirConvertedOutput) {
    // g (input generator, value 7) > cube, reader, n > modifier: g's output holds copies of
    // all three; the reader's copy finds g's tag through the cache parent.
    BaseObject* group = make(GROUP, "g");
    doc->InsertObject(group, nullptr, nullptr);
    group->SetMl(MatrixMove(Vector(1, 0, 0)));
    tag(group, 7.0f);
    make(OBJECT_CUBE, "box", group);
    make(READER, "r", group);
    BaseObject* n = make(OBJECT_NULL, "n", group);
    make(NOTHING_MOD, "m", n);

    BaseObject* result = convert(group);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(nameOf(result), "g");
    EXPECT_EQ(result->GetType(), OBJECT_NULL);
    EXPECT_EQ(result->GetMl(), MatrixMove(Vector(1, 0, 0)));
    BaseObject* box = result->GetDown();
    ASSERT_NE(ToPoly(box), nullptr);
    EXPECT_EQ(ToPoly(box)->GetPointCount(), 8);
    EXPECT_NE(box->GetTag(TAG_UVW), nullptr);
    BaseObject* read = box->GetNext();
    EXPECT_EQ(nameOf(read), "read 7");
    ASSERT_NE(read, nullptr);
    BaseObject* null = read->GetNext();
    EXPECT_EQ(nameOf(null), "n");
    ASSERT_NE(null, nullptr);
    EXPECT_EQ(null->GetDown(), nullptr);  // the modifier is gone
    EXPECT_EQ(null->GetNext(), nullptr);  // g's own children are not there twice
    EXPECT_EQ(group->GetCache(), nullptr);
    BaseObject::Free(result);

    // A generator that makes nothing leaves a null named like it.
    BaseObject* empty = make(GROUP, "empty");
    doc->InsertObject(empty, nullptr, nullptr);
    result = convert(empty);
    EXPECT_EQ(nameOf(result), "empty");
    EXPECT_EQ(result->GetDown(), nullptr);
    BaseObject::Free(result);
}

TEST_F(HostCurrentState, ConvertingLeavesTheOriginalWhole) {
    // g > mesh (three points, one triangle with its UVW entry): the command converts a copy,
    // so the mesh keeps its points and tags however often it or g is converted.
    BaseObject* group = make(GROUP, "g");
    doc->InsertObject(group, nullptr, nullptr);
    PolygonObject* mesh = PolygonObject::Alloc(3, 1);
    ASSERT_NE(mesh, nullptr);
    mesh->SetName(String("mesh"));
    mesh->InsertUnderLast(group);
    Vector* p = mesh->GetPointW();
    p[0] = Vector(1, 0, 0);
    p[1] = Vector(0, 2, 0);
    p[2] = Vector(0, 0, 3);
    mesh->GetPolygonW()[0] = CPolygon(0, 1, 2);
    UVWTag* uvw = static_cast<UVWTag*>(mesh->MakeTag(TAG_UVW));
    ASSERT_NE(uvw, nullptr);
    uvw->Set(0, UVWStruct{Vector(0, 0, 0), Vector(1, 0, 0), Vector(0, 1, 0), Vector(0, 1, 0)});

    for (BaseObject* source : {static_cast<BaseObject*>(mesh), group, static_cast<BaseObject*>(mesh)}) {
        SCOPED_TRACE(nameOf(source));
        BaseObject* result = convert(source);
        ASSERT_NE(result, nullptr);
        PolygonObject* copy = ToPoly(source == group ? result->GetDown() : result);
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(copy->GetPointCount(), 3);
        EXPECT_EQ(copy->GetPointR()[2], Vector(0, 0, 3));
        ASSERT_EQ(copy->GetPolygonCount(), 1);
        EXPECT_EQ(copy->GetPolygonR()[0].c, 2);
        const UVWTag* copied = static_cast<const UVWTag*>(copy->GetTag(TAG_UVW));
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(copied->Get(0).b, Vector(1, 0, 0));
        BaseObject::Free(result);
    }
    ASSERT_EQ(mesh->GetPointCount(), 3);
    EXPECT_EQ(mesh->GetPointR()[1], Vector(0, 2, 0));
    EXPECT_EQ(mesh->GetPolygonCount(), 1);
    EXPECT_EQ(uvw->Get(0).c, Vector(0, 1, 0));
    EXPECT_EQ(mesh->GetTag(TAG_UVW), uvw);
}

TEST_F(HostCurrentState, FailuresLeaveNothingBehind) {
    BaseObject* group = make(GROUP, "g");
    make(OBJECT_CUBE, "box", group);
    make(READER, "r", group);
    doc->InsertObject(group, nullptr, nullptr);
    const long nodes = standin::liveNodes();
    for (int skip = 0; skip < 6; ++skip) {
        SCOPED_TRACE(skip);
        standin::failNext(standin::AllocKind::OBJECT, 1, skip);
        BaseObject* result = convert(group);
        BaseObject::Free(result);
        EXPECT_EQ(standin::liveNodes(), nodes);
    }
    standin::failNext(standin::AllocKind::OBJECT, 0);
    EXPECT_EQ(convert(nullptr), nullptr);

    // A failed evaluation of the copy (caches deeper than the evaluation follows) fails the
    // command rather than converting what was left unevaluated.
    BaseObject* self = make(SELF_COPY, "self", group);
    const long withSelf = standin::liveNodes();
    EXPECT_EQ(convert(self), nullptr);
    EXPECT_EQ(convert(group), nullptr);
    EXPECT_EQ(standin::liveNodes(), withSelf);
    EXPECT_EQ(self->GetNext(), nullptr);  // the copy left where it stood
}

TEST_F(HostCurrentState, CheckedPolygonClonesOfChildren) {
    BaseObject* gen = make(READER, "gen");
    doc->InsertObject(gen, nullptr, nullptr);
    tag(gen, 2.0f);
    BaseObject* cube = make(OBJECT_CUBE, "box", gen);
    make(READER, "r", gen);
    BaseThread thread;
    HierarchyHelp hh(doc, 1.0f, &thread);

    Bool dirty = false;
    BaseObject* both = gen->GetAndCheckHierarchyClone(&hh, cube, HIERARCHYCLONE_POLYGONS, &dirty, nullptr, true);
    EXPECT_TRUE(dirty);
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->GetType(), OBJECT_NULL);
    EXPECT_EQ(ToPoly(both->GetDown())->GetPointCount(), 8);
    EXPECT_EQ(nameOf(both->GetDown()->GetNext()), "read 2");
    EXPECT_TRUE(cube->standinIsTouched());

    // Unchanged: the generator's own cache comes back.
    BaseObject* cache = BaseObject::Alloc(OBJECT_NULL);
    gen->standinSetCache(cache);
    EXPECT_EQ(gen->GetAndCheckHierarchyClone(&hh, cube, HIERARCHYCLONE_POLYGONS, &dirty, nullptr, true), cache);
    EXPECT_FALSE(dirty);

    // Only the child itself.
    cube->SetDirty(DIRTY_DATA);
    BaseObject* one = gen->GetAndCheckHierarchyClone(&hh, cube, HIERARCHYCLONE_POLYGONS, &dirty, nullptr, false);
    EXPECT_TRUE(dirty);
    ASSERT_NE(ToPoly(one), nullptr);
    EXPECT_EQ(one->GetNext(), nullptr);
    EXPECT_EQ(one->GetUp(), nullptr);
    BaseObject::Free(one);
    BaseObject::Free(both);
}

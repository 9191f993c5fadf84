/*
 * Tests how nodes of registered plug-ins are made, cloned, messaged and freed. Alloc looks up the
 * id, has the registered function make an instance, and calls its Init with the new node; a
 * failure on the way gives null and leaves no node behind. The probe classes note what reaches
 * them in two shared lists, which the fixture empties before each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/interface/registry.h"
#include "host/nodes/baseDocument.h"
#include "host/nodes/baseMaterial.h"
#include "host/nodes/baseObject.h"
#include "host/nodes/nodeData.h"
#include "host/nodes/textureTag.h"
#include "host/standin/failureInjection.h"
#include "tests/support/standinFixture.h"
#include "tests/support/testPlugins.h"

namespace {

const LONG PROBE_OBJECT = 1900101;
const LONG PROBE_TAG = 1900102;
const LONG REFUSING_OBJECT = 1900103;
const LONG EMPTY_OBJECT = 1900104;
const LONG MATERIAL_WATCH = 1900105;

// What the probes saw, in order.
std::vector<const char*> calls;
// Notes instances without owning them; an entry may be used only while its node lives.
std::vector<NodeData*> instances;

// Records the calls it gets, so that a test can check their order and arguments.
class ProbeObject : public ObjectData {
public:
    // The instance is noted before Init runs, so the list also tells whether this function was
    // called at all.
    static NodeData* Alloc() {
        NodeData* d = new ProbeObject;
        instances.push_back(d);
        return d;
    }
    Bool Init(GeListNode* node) override {
        calls.push_back("init");
        initNode = node;
        // The node already has its container when Init runs. The 7 is a default that a clone must
        // overwrite.
        static_cast<BaseObject*>(node)->GetDataInstance()->SetLong(1000, 7);
        return true;
    }
    void Free(GeListNode* /*node*/) override { calls.push_back("free"); }
    Bool Message(GeListNode* /*node*/, LONG type, void* /*data*/) override {
        lastMessage = type;
        // One type is refused to show that the instance's answer is passed on to the sender.
        return type != 99;
    }
    // Called on the source's instance, with the clone's as dest, so the values noted below end up
    // in the source's probe.
    Bool CopyTo(NodeData* dest, GeListNode* snode, GeListNode* dnode, LONG /*flags*/, AliasTrans* /*trans*/) override {
        calls.push_back("copy");
        // The clone's container is already copied when this runs.
        copiedValue = static_cast<BaseObject*>(dnode)->GetDataInstance()->GetLong(1000);
        copySource = snode;
        copyDest = dest;
        return true;
    }
    GeListNode* initNode = nullptr;
    LONG lastMessage = 0;
    LONG copiedValue = 0;
    GeListNode* copySource = nullptr;
    NodeData* copyDest = nullptr;
};

class ProbeTag : public TagData {
public:
    static NodeData* Alloc() { return new ProbeTag; }
    Bool Init(GeListNode* node) override {
        // The default 1 lets the clone test tell a copied value from a fresh one.
        static_cast<BaseTag*>(node)->GetDataInstance()->SetReal(6000, 1.0f);
        return true;
    }
};

// Its instance is made but Init refuses, so the half-built node has to be taken down again.
class RefusingObject : public ObjectData {
public:
    Bool Init(GeListNode* /*node*/) override { return false; }
};

NodeData* allocNothing() { return nullptr; }

// Looks, as it goes, at the material its texture tag names.
class MaterialWatch : public ObjectData {
public:
    void Free(GeListNode* node) override {
        // The object's tags must still be there when Free runs. Without a texture tag the result
        // is false.
        BaseTag* tag = static_cast<BaseObject*>(node)->GetTag(TAG_TEXTURE);
        materialSeen = tag && static_cast<TextureTag*>(tag)->GetMaterial();
    }
    // Static because the instance is gone by the time the test reads the result.
    static bool materialSeen;
};
bool MaterialWatch::materialSeen = false;

class HostNodeFactory : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        calls.clear();
        instances.clear();
        ASSERT_TRUE(RegisterObjectPlugin(PROBE_OBJECT, String("Probe"), OBJECT_INFO_GENERATOR | OBJECT_INFO_INPUT,
                                         ProbeObject::Alloc, String("Oprobe"), String("probe.tif"), 0));
        ASSERT_TRUE(RegisterTagPlugin(PROBE_TAG, String("Probe tag"), 0x30000005, ProbeTag::Alloc, String("Tprobe"),
                                      String("probe.tif"), 0));
        ASSERT_TRUE(registerTestObject<RefusingObject>(REFUSING_OBJECT, "Refusing", 4));
        // Registers without trouble; the null instance shows only when an object is allocated.
        ASSERT_TRUE(RegisterObjectPlugin(EMPTY_OBJECT, String("Empty"), 4, allocNothing, String(), String(), 0));
    }
};

}  // namespace

TEST_F(HostNodeFactory, AllocatesARegisteredObjectAndInitialisesIt) {
    const long before = standin::liveNodes();
    BaseObject* op = BaseObject::Alloc(PROBE_OBJECT);
    ASSERT_NE(op, nullptr);
    ASSERT_EQ(instances.size(), 1u);
    EXPECT_EQ(op->GetNodeData(), instances[0]);
    EXPECT_EQ(static_cast<ProbeObject*>(instances[0])->initNode, op);
    EXPECT_EQ(op->GetType(), PROBE_OBJECT);
    EXPECT_EQ(op->GetInfo(), OBJECT_INFO_GENERATOR | OBJECT_INFO_INPUT);
    EXPECT_EQ(op->GetDataInstance()->GetLong(1000), 7);

    // Messages reach the instance, whose answer is the node's.
    EXPECT_TRUE(op->Message(MSG_UPDATE));
    EXPECT_EQ(static_cast<ProbeObject*>(instances[0])->lastMessage, MSG_UPDATE);
    // Stands at exactly 1 after the container write in Init and one update message.
    EXPECT_EQ(op->GetDirty(DIRTY_DATA), 1u);
    EXPECT_FALSE(op->Message(99));

    BaseObject::Free(op);
    EXPECT_EQ(calls, (std::vector<const char*>{"init", "free"}));
    EXPECT_EQ(standin::liveNodes(), before);
}

TEST_F(HostNodeFactory, UnknownFailingOrRefusingPlugInsGiveNull) {
    const long before = standin::liveNodes();
    EXPECT_EQ(BaseObject::Alloc(1900199), nullptr);  // not registered
    EXPECT_EQ(BaseObject::Alloc(EMPTY_OBJECT), nullptr);
    EXPECT_EQ(BaseObject::Alloc(REFUSING_OBJECT), nullptr);
    EXPECT_EQ(BaseObject::Alloc(PROBE_TAG), nullptr);  // a tag id is no object
    // The failure strikes before the plug-in's function is called, which is why no instance is
    // noted below.
    standin::failNext(standin::AllocKind::OBJECT);
    EXPECT_EQ(BaseObject::Alloc(PROBE_OBJECT), nullptr);
    EXPECT_TRUE(instances.empty());
    EXPECT_EQ(standin::liveNodes(), before);
}

TEST_F(HostNodeFactory, CloneGetsAFreshInstanceAndTheContainer) {
    BaseObject* op = BaseObject::Alloc(PROBE_OBJECT);
    ASSERT_NE(op, nullptr);
    // Differs from the 7 that Init writes, so a 42 in the clone can only have been copied.
    op->GetDataInstance()->SetLong(1000, 42);
    op->SetEditorMode(MODE_OFF);
    BaseObject* copy = op->GetClone(0, nullptr);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(instances.size(), 2u);
    EXPECT_EQ(copy->GetNodeData(), instances[1]);
    EXPECT_NE(copy->GetNodeData(), op->GetNodeData());
    // The source's instance copies into the clone's after the clone's Init.
    const ProbeObject* source = static_cast<const ProbeObject*>(instances[0]);
    EXPECT_EQ(source->copySource, op);
    EXPECT_EQ(source->copyDest, instances[1]);
    EXPECT_EQ(source->copiedValue, 42);
    // The clone goes through Init like any new node, and only then is the source copied into it.
    EXPECT_EQ(calls, (std::vector<const char*>{"init", "init", "copy"}));
    EXPECT_EQ(copy->GetDataInstance()->GetLong(1000), 42);
    EXPECT_EQ(copy->GetInfo(), op->GetInfo());
    EXPECT_EQ(copy->GetEditorMode(), MODE_OFF);
    // Was not set on the source, so the clone keeps the undefined mode.
    EXPECT_EQ(copy->GetRenderMode(), MODE_UNDEF);
    BaseObject::Free(copy);
    BaseObject::Free(op);
}

TEST_F(HostNodeFactory, PlugInTagsThroughMakeTagAndClones) {
    const long before = standin::liveNodes();
    BaseObject* op = BaseObject::Alloc(OBJECT_NULL);
    BaseTag* tag = op->MakeTag(PROBE_TAG);
    ASSERT_NE(tag, nullptr);
    EXPECT_NE(dynamic_cast<ProbeTag*>(tag->GetNodeData()), nullptr);
    EXPECT_EQ(tag->GetInfo(), 0x30000005);
    EXPECT_EQ(tag->GetDataInstance()->GetReal(6000), 1.0f);
    EXPECT_EQ(op->MakeTag(PROBE_OBJECT), nullptr);  // an object id is no tag

    // Changed from the 1 of Init, so that the clone's tag must take its value from the container
    // copy.
    tag->GetDataInstance()->SetReal(6000, 2.5f);
    BaseObject* copy = op->GetClone(0, nullptr);
    BaseTag* copiedTag = copy->GetTag(PROBE_TAG);
    ASSERT_NE(copiedTag, nullptr);
    EXPECT_NE(copiedTag->GetNodeData(), tag->GetNodeData());
    EXPECT_NE(dynamic_cast<ProbeTag*>(copiedTag->GetNodeData()), nullptr);
    EXPECT_EQ(copiedTag->GetDataInstance()->GetReal(6000), 2.5f);
    BaseObject::Free(copy);
    BaseObject::Free(op);
    EXPECT_EQ(standin::liveNodes(), before);
}

TEST_F(HostNodeFactory, DefaultParameterCalls) {
    BaseObject* op = BaseObject::Alloc(PROBE_OBJECT);
    // ProbeObject overrides none of the calls below, so the answers are those of the base classes.
    NodeData* data = op->GetNodeData();
    LONG flags = 0;
    // The default writes the value into the node's container under the id of the description
    // level.
    EXPECT_TRUE(data->SetDParameter(op, DescID(DescLevel(1501)), GeData(2.5f), flags));
    EXPECT_EQ(op->GetDataInstance()->GetReal(1501), 2.5f);
    GeData value;
    EXPECT_TRUE(data->GetDEnabling(op, DescID(DescLevel(1501)), value, 0, nullptr));
    // Succeeds without filling value, although 1501 holds 2.5 by now: a caller must check the type
    // before using it.
    EXPECT_TRUE(data->GetDParameter(op, DescID(DescLevel(1501)), value, flags));
    EXPECT_EQ(value.GetType(), DA_NIL);  // nothing read by the default
    ObjectData* object = static_cast<ObjectData*>(data);
    EXPECT_EQ(object->GetVirtualObjects(op, nullptr), nullptr);
    EXPECT_EQ(object->GetContour(op, nullptr, 1.0f, nullptr), nullptr);
    EXPECT_EQ(object->GetHandleCount(op), 0);
    BaseObject::Free(op);
}

TEST_F(HostNodeFactory, AFreedDocumentsObjectsGoBeforeItsMaterials) {
    ASSERT_TRUE(registerTestObject<MaterialWatch>(MATERIAL_WATCH, "Watch", 0));
    BaseDocument* doc = BaseDocument::Alloc();
    BaseMaterial* mat = BaseMaterial::Alloc(MATERIAL_STANDARD);
    doc->InsertMaterial(mat);
    BaseObject* op = BaseObject::Alloc(MATERIAL_WATCH);
    doc->InsertObject(op, nullptr, nullptr);
    static_cast<TextureTag*>(op->MakeTag(TAG_TEXTURE))->SetMaterial(mat);
    // Cleared first, so that true can come only from the free below.
    MaterialWatch::materialSeen = false;
    // Runs MaterialWatch::Free for the object. A link to a freed material reads as null, so true
    // proves that the material was still alive then.
    BaseDocument::Free(doc);
    EXPECT_TRUE(MaterialWatch::materialSeen);
}

#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "host/interface/registry.h"
#include "host/nodes/activeDocument.h"
#include "host/nodes/baseDocument.h"
#include "host/nodes/nodeData.h"
#include "host/nodes/phongTag.h"
#include "host/standin/activeDocument.h"
#include "host/standin/failureInjection.h"
#include "tests/support/standinFixture.h"

namespace {

// A plug-in that records the messages it receives and whether it sat in the active document.
struct MenuProbe : ObjectData {
    // One list shared by all probes, since the host makes the instances itself through Alloc. It
    // outlives them, so a test has to clear it first.
    static std::vector<LONG>& messages() {
        static std::vector<LONG> list;
        return list;
    }
    static NodeData* Alloc() { return new (std::nothrow) MenuProbe(); }
    Bool Message(GeListNode* node, LONG type, void* data) override {
        BaseObject* op = dynamic_cast<BaseObject*>(node);
        // Compared when the message arrives: a probe already inserted into a document that is not
        // yet the active one goes unrecorded. The cast gives null for a node that is no object,
        // hence the check on op.
        if (type == MSG_MENUPREPARE && op && op->GetDocument() == GetActiveDocument()) messages().push_back(type);
        return ObjectData::Message(node, type, data);
    }
};

enum : LONG { PROBE_ID = 1990101 };

class ActiveDocument : public WithStandin {};

}  // namespace

TEST_F(ActiveDocument, TheActiveObjectIsAWeakReferenceIntoTheDocument) {
    BaseDocument* doc = BaseDocument::Alloc();
    BaseObject* a = BaseObject::Alloc(OBJECT_NULL);
    doc->InsertObject(a, nullptr, nullptr);
    BaseObject* outside = BaseObject::Alloc(OBJECT_NULL);
    EXPECT_EQ(doc->GetActiveObject(), nullptr);

    doc->SetActiveObject(a);
    EXPECT_EQ(doc->GetActiveObject(), a);
    // An object that sits in no document cannot be selected; the attempt clears the selection
    // instead of keeping a.
    doc->SetActiveObject(outside);
    EXPECT_EQ(doc->GetActiveObject(), nullptr);
    doc->SetActiveObject(a);
    a->Remove();
    EXPECT_EQ(doc->GetActiveObject(), nullptr);
    // No new SetActiveObject is needed: the document still remembers a and answers null just while
    // a is out of it.
    doc->InsertObject(a, nullptr, nullptr);
    EXPECT_EQ(doc->GetActiveObject(), a);
    BaseObject::Free(a);
    EXPECT_EQ(doc->GetActiveObject(), nullptr);

    standin::setActiveDocument(doc);
    EXPECT_EQ(GetActiveDocument(), doc);
    BaseDocument::Free(doc);
    EXPECT_EQ(GetActiveDocument(), nullptr);
    BaseObject::Free(outside);
}

TEST_F(ActiveDocument, MenuCreationNamesInsertsPreparesAndSelects) {
    ASSERT_TRUE(RegisterObjectPlugin(PROBE_ID, String("#$42Probe"), OBJECT_INFO_GENERATOR, MenuProbe::Alloc,
                                     String("Oprobe"), String("probe.tif"), 0));
    MenuProbe::messages().clear();
    BaseDocument* doc = BaseDocument::Alloc();
    BaseObject* cube = standin::createFromMenu(doc, OBJECT_CUBE);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(standin::text(cube->GetName()), "Cube");
    BaseObject* probe = standin::createFromMenu(doc, PROBE_ID);
    ASSERT_NE(probe, nullptr);
    // The "#$42" in front of the registered name does not reach the object's name.
    EXPECT_EQ(standin::text(probe->GetName()), "Probe");
    EXPECT_EQ(MenuProbe::messages(), std::vector<LONG>{MSG_MENUPREPARE});
    // Each new object goes in front, so the probe made second comes before the cube.
    EXPECT_EQ(doc->GetFirstObject(), probe);
    EXPECT_EQ(probe->GetNext(), cube);
    EXPECT_EQ(doc->GetActiveObject(), probe);
    EXPECT_EQ(GetActiveDocument(), doc);

    standin::failNext(standin::AllocKind::OBJECT);
    EXPECT_EQ(standin::createFromMenu(doc, OBJECT_CUBE), nullptr);
    EXPECT_EQ(doc->GetActiveObject(), probe);
    EXPECT_EQ(standin::createFromMenu(nullptr, OBJECT_CUBE), nullptr);
    BaseDocument::Free(doc);
}

TEST_F(ActiveDocument, SetPhongMakesUpdatesAndRemovesTheTag) {
    BaseObject* op = BaseObject::Alloc(OBJECT_NULL);
    EXPECT_TRUE(op->SetPhong(true, true, 1.5f));
    EXPECT_TRUE(op->SetPhong(true, false, 0.25f));
    ASSERT_NE(op->GetTag(TAG_PHONG), nullptr);
    // Index 1 would be a second phong tag; null shows that the second call updated the first one.
    EXPECT_EQ(op->GetTag(TAG_PHONG, 1), nullptr);
    // The preset is true, so a value that was never stored would fail here.
    EXPECT_FALSE(op->GetTag(TAG_PHONG)->GetDataInstance()->GetBool(PHONGTAG_PHONG_ANGLELIMIT, true));
    EXPECT_EQ(op->GetTag(TAG_PHONG)->GetDataInstance()->GetReal(PHONGTAG_PHONG_ANGLE), 0.25f);
    EXPECT_TRUE(op->SetPhong(false, false, 0.0f));
    EXPECT_EQ(op->GetTag(TAG_PHONG), nullptr);
    standin::failNext(standin::AllocKind::TAG);
    EXPECT_FALSE(op->SetPhong(true, true, 1.0f));
    BaseObject::Free(op);
}

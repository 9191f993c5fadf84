// No exception crosses into the host: the plug-in's entries the host calls, run out of memory at
// each allocation of a kind they make in turn, answer their failure with one console line instead.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "cinemaPlugin/about.h"
#include "cinemaPlugin/curveDataType.h"
#include "cinemaPlugin/swardoTagData.h"
#include "cinemaPlugin/sylImport.h"
#include "cinemaPlugin/toolbar.h"
#include "cinemaPlugin/website.h"
#include "host/files/hyperFile.h"
#include "host/geometry/hairObject.h"
#include "host/nodes/sceneLoaderData.h"
#include "host/standin/sceneImport.h"
#include "tests/support/objectPlugins.h"
#include "tests/support/thrownAllocation.h"

namespace {

class OutOfMemory : public WithObjectPlugins {
protected:
    // A bare object of the type with its plug-in data, freed at the end.
    ObjectData* objectData(LONG type, BaseObject*& op) {
        op = BaseObject::Alloc(type);
        owned.push_back(op);
        return op ? dynamic_cast<ObjectData*>(op->GetNodeData()) : nullptr;
    }
    void TearDown() override {
        for (BaseObject* op : owned) BaseObject::Free(op);
        WithObjectPlugins::TearDown();
    }
    std::vector<BaseObject*> owned;
};

const auto isFalse = [](Bool answer) { return !answer; };

}  // namespace

TEST_F(OutOfMemory, ObjectMessagesFailAlone) {
    standin::setActiveDocument(doc);  // where a new Hydra finds its default child
    for (LONG type : {LONG(SYLVO_ID_BRANCH), LONG(PLUGIN_PHYLLOTAXIS), LONG(SYLVO_ID_HYDRA)}) {
        SCOPED_TRACE(type);
        BaseObject* op = nullptr;
        ObjectData* data = objectData(type, op);
        ASSERT_NE(data, nullptr);
        // The new object's default children, as the menu asks for them.
        expectOutOfMemoryCaught(
            "a message", standin::AllocKind::OBJECT, [&] { return data->Message(op, MSG_MENUPREPARE, nullptr); },
            isFalse);
    }
}

TEST_F(OutOfMemory, CommandsFailAlone) {
    standin::setPluginPath(Filename(SYLVO_SOURCE_DIR));
    Toolbar toolbar;
    expectOutOfMemoryCaught("a command", standin::AllocKind::STRING, [&] { return toolbar.Execute(nullptr); }, isFalse);
    Website website;
    expectOutOfMemoryCaught("a command", standin::AllocKind::STRING, [&] { return website.Execute(nullptr); }, isFalse);
    // The About dialog's layout fails inside the command, which then opens nothing.
    About about;
    expectOutOfMemoryCaught("a dialog", standin::AllocKind::STRING, [&] { return about.Execute(nullptr); }, isFalse);
}

TEST_F(OutOfMemory, TheGrassTagFailsItsExecution) {
    ASSERT_TRUE(RegisterSwardoTag());
    HairObject* hair = HairObject::Alloc();
    ASSERT_NE(hair, nullptr);
    doc->InsertObject(hair, nullptr, nullptr);
    BaseTag* tag = hair->MakeTag(SYLVO_ID_GRASS_TAG);
    ASSERT_NE(tag, nullptr);
    auto* grass = dynamic_cast<SwardoTagData*>(tag->GetNodeData());
    ASSERT_NE(grass, nullptr);
    // On a hair object the tag warns; the warning's text is what runs out.
    expectOutOfMemoryCaught(
        "a tag", standin::AllocKind::STRING, [&] { return grass->Execute(tag, doc, hair, nullptr, 0, 0); },
        [](LONG answer) { return answer != 0; });
}

TEST_F(OutOfMemory, TheCurveDataTypeFailsEachCallAndKeepsTheValue) {
    CurveDataTypeClass cls;
    const CurveDataType original(0.0f, 2.0f, 0.5f, 1.5f, String("x*2"));
    const String expression("sin(x)");
    // A level-3 record of a straight curve with its own expression.
    const auto record = [&](HyperFile& hf) {
        hf.WriteLong(2);
        for (LONG id : {0, 1}) {
            hf.WriteLong(id);
            for (int k = 0; k < 6; ++k) hf.WriteReal(static_cast<Real>(id));
            hf.WriteLong(0);
        }
        hf.WriteString(expression);
        hf.WriteReal(1.0f);
        hf.WriteReal(0.0f);
        hf.WriteLong(0);
    };
    CurveDataType value = original;
    expectOutOfMemoryCaught(
        "a curve", standin::AllocKind::STRING,
        [&] {
            value = original;
            HyperFile hf;
            record(hf);
            const Bool read = cls.ReadData(&value, &hf, 3);
            // A read that failed leaves the value as it was.
            if (!read) {
                EXPECT_EQ(cls.Compare(&value, &original), 0);
            }
            return read;
        },
        isFalse);
    GeData data;
    LONG flags = 0;
    expectOutOfMemoryCaught(
        "a curve", standin::AllocKind::STRING,
        [&] { return cls.GetParameter(&original, DescID(DescLevel(CURVE_SUB_EXPRESSION)), data, flags); }, isFalse);
}

TEST_F(OutOfMemory, ASceneImportFailsWithTheFailureCode) {
    ASSERT_TRUE(RegisterSylLoader());
    PluginSceneLoader* node = standin::sceneLoaderNode(ID_SYLIMPORT);
    ASSERT_NE(node, nullptr);
    auto* loader = dynamic_cast<SceneLoaderData*>(node->GetNodeData());
    ASSERT_NE(loader, nullptr);
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "outOfMemoryBox.syl";
    // A box under a camera, with a material.
    std::ofstream(file, std::ios::binary)
        << "Version 0.93\nModel {\n"
           "Struct {\nName \"Cam\"\nExistence 0, 1, \"id\", 0, 1\nChildren {\n\"Blue\"\n}\nCamera {\n}\n}\n"
           "Struct {\nName \"Blue\"\nExistence 0, 1, \"id\", 0, 1\nPrimitive {\nType \"Box\"\nColor \"blue\"\n"
           "Use_GFXColor\nGFXColor {\nDIFFUSE 0, 0, 1\n}\n}\n}\n}\n";
    const Filename name(file.string().c_str());
    // The mesh import: what it made so far is freed with the failure.
    node->GetDataInstance()->SetLong(SYLIMPORT_MODE, SYLIMPORT_MODE_MESH);
    expectOutOfMemoryCaught(
        "an import", standin::AllocKind::STRING,
        [&] {
            BaseDocument* into = BaseDocument::Alloc();
            const LONG answer = loader->Load(node, name, into, SCENEFILTER_OBJECTS, nullptr, nullptr);
            BaseDocument::Free(into);
            return answer;
        },
        [](LONG answer) { return answer == FILEERROR_FAILED; });
    // The object import: what it made is freed, what it inserted taken out again, and the
    // user's own object stays alone in the document.
    node->GetDataInstance()->SetLong(SYLIMPORT_MODE, SYLIMPORT_MODE_OBJECTS);
    BaseDocument* into = BaseDocument::Alloc();
    BaseObject* own = BaseObject::Alloc(OBJECT_NULL);
    into->InsertObject(own, nullptr, nullptr);
    // What a successful run imported goes again, so that every run starts from the user's object.
    const auto takeImported = [&] {
        while (BaseObject* op = into->GetFirstObject()) {
            if (op == own) break;
            op->Remove();
            BaseObject::Free(op);
        }
        while (BaseMaterial* mat = into->GetFirstMaterial()) {
            mat->Remove();
            BaseMaterial::Free(mat);
        }
    };
    for (standin::AllocKind kind : {standin::AllocKind::STRING, standin::AllocKind::OBJECT}) {
        expectOutOfMemoryCaught(
            "an import", kind,
            [&] {
                const LONG answer =
                    loader->Load(node, name, into, SCENEFILTER_OBJECTS | SCENEFILTER_MATERIALS, nullptr, nullptr);
                if (answer == FILEERROR_NONE) {
                    takeImported();
                } else {
                    EXPECT_EQ(into->GetFirstObject(), own);
                    EXPECT_EQ(own->GetNext(), nullptr);
                    EXPECT_EQ(into->GetFirstMaterial(), nullptr);
                }
                return answer;
            },
            [](LONG answer) { return answer == FILEERROR_FAILED; });
    }
    BaseDocument::Free(into);
    std::filesystem::remove(file);
}

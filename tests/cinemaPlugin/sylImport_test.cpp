// The scene loader through the host's file import: registration, the companion hand-over and
// the file test, the mesh import of a scene with its materials (selections renamed, UVWs
// rescaled, a texture tag per selection), the mode written back, and failures answered as
// failures.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "cinemaPlugin/c4dParameterSet.h"
#include "cinemaPlugin/curveDataType.h"
#include "cinemaPlugin/hostText.h"
#include "cinemaPlugin/hydraObject.h"
#include "cinemaPlugin/sylvoIds.h"
#include "cinemaPlugin/pluginMain.h"
#include "cinemaPlugin/sylImport.h"
#include "host/files/description.h"
#include "host/geometry/polygonObject.h"
#include "host/values/hostIds.h"
#include "host/interface/pluginMessage.h"
#include "host/nodes/baseDocument.h"
#include "host/nodes/selectionTag.h"
#include "host/nodes/textureTag.h"
#include "host/nodes/uvwTag.h"
#include "host/standin/console.h"
#include "host/standin/hostString.h"
#include "host/standin/pluginMessage.h"
#include "host/standin/registry.h"
#include "host/standin/sceneImport.h"
#include "tests/support/childNames.h"
#include "tests/support/standinFixture.h"

namespace {

namespace fs = std::filesystem;

// Fixture in which each test gets its own document and scratch folder. The tests mostly import
// through the host's merge call, so the loader is picked and run by the host; settings written
// between two imports of one test carry over to the second.
class SceneImport : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        // The flag is a global that tests change, so it is cleared here and again in TearDown;
        // left at 1, it could make a later test hand its import to the companion.
        classicSylvoPluginLoaded = 0;
        ASSERT_TRUE(loadProjectResources());
        ASSERT_TRUE(RegisterSylLoader());
        doc = BaseDocument::Alloc();
        folder = fs::path(::testing::TempDir()) /
                 (std::string("sylImport_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run of the same test left, so a file meant to be missing really
        // is.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        BaseDocument::Free(doc);
        classicSylvoPluginLoaded = 0;
        WithStandin::TearDown();
    }
    // Binary mode keeps each "\n" as a single byte on every platform. The unnamed stream is
    // destroyed at the end of its statement, so the text is on disk before the path is returned. A
    // second call with the same name replaces the file.
    std::string write(const std::string& name, const std::string& text) {
        const fs::path p = folder / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    LONG import(const std::string& path) { return MergeDocument(doc, Filename(path.c_str()), 3); }
    // Gives the registered loader's own container, not a copy: a value set through it is what the
    // next import reads, and a mode the import writes back shows up here.
    BaseContainer* settings() { return standin::sceneLoaderNode(ID_SYLIMPORT)->GetDataInstance(); }
    BaseDocument* doc = nullptr;
    fs::path folder;
};

// Two boxes under a camera, each with a material of its own: index 1 named "2" (the struct's
// name, no colour name), its texture scaled 2 x 2 and shifted 0.5 along u when textured, and
// index 2 named "Blue_blue".
std::string twoBoxes(bool textured) {
    // The first number of each triple is the one the UVW arithmetic in the mesh test rests on: 2
    // and 2 for the scale, 0.5 for the shift along u.
    std::string texture = textured ? "Texture_Handler 1\nTexture_File \"None\"\nTexture_ScaleS {2,0.01,10}\n"
                                     "Texture_ScaleT {2,0.01,10}\nTexture_ShiftS {0.5,-10,10}\n"
                                   : "";
    // The camera names its two children, which are defined as structs after it. The texture lines
    // go into struct "2" alone, so the other box serves as the untouched one when the UVWs are
    // compared.
    return "Version 0.93\nModel {\n"
           "Struct {\nName \"Cam\"\nExistence 0, 1, \"id\", 0, 1\nChildren {\n\"2\"\n\"Blue\"\n}\nCamera {\n}\n}\n"
           "Struct {\nName \"2\"\nExistence 0, 1, \"id\", 0, 1\nPrimitive {\nType \"Box\"\nUse_GFXColor\n"
           "GFXColor {\nDIFFUSE 1, 0, 0\n}\n" + texture + "}\n}\n"
           "Struct {\nName \"Blue\"\nExistence 0, 1, \"id\", 0, 1\nPrimitive {\nType \"Box\"\nColor \"blue\"\n"
           "Use_GFXColor\nGFXColor {\nDIFFUSE 0, 0, 1\n}\n}\n}\n}\n";
}

TEST_F(SceneImport, RegistrationComesWithTheTitleAndTheDefaults) {
    const standin::Registration* r = standin::findRegistration(standin::PluginKind::SCENE_LOADER, ID_SYLIMPORT);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->info, 0);
    EXPECT_NE(standin::findRegistration(standin::PluginKind::DESCRIPTION, ID_SYLIMPORT_DESCRIPTION), nullptr);
    EXPECT_EQ(settings()->GetLong(SYLIMPORT_MODE), 2);
    EXPECT_EQ(settings()->GetReal(SYLIMPORT_SCALE), 100.0f);
    EXPECT_TRUE(settings()->GetBool(1003));
    EXPECT_TRUE(settings()->GetBool(2005));
}

TEST_F(SceneImport, TheDescriptionOffersTheCompanionsModesOnlyWhenItIsThere) {
    PluginSceneLoader* node = standin::sceneLoaderNode(ID_SYLIMPORT);
    // The description and enabling calls are made on the loader directly, so its concrete type is
    // needed; the node is still passed along because both calls take it.
    auto* loader = dynamic_cast<SylLoader*>(node->GetNodeData());
    ASSERT_NE(loader, nullptr);
    for (int companion : {0, 1}) {
        // The same loader instance is asked twice, which shows that the flag is read at each call
        // and not fixed at registration.
        classicSylvoPluginLoaded = companion;
        Description description;
        // Starts at zero so that the loaded bit checked below can only have been set by the call.
        LONG flags = 0;
        ASSERT_TRUE(loader->GetDDescription(node, &description, flags));
        EXPECT_EQ(flags & DESCFLAGS_LOADED, DESCFLAGS_LOADED);
        EXPECT_EQ(description.standinLoaded(), ID_SYLIMPORT_DESCRIPTION);
        const auto& entries = description.standinEntries();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].id[0].id, SYLIMPORT_MODE);
        EXPECT_EQ(entries[0].group[0].id, 3003);
        const BaseContainer cycle = entries[0].props.GetContainer(DESC_CYCLE);
        std::vector<LONG> offered;
        // The ids in the cycle container are the mode values themselves, so collecting them in
        // order checks both which modes are offered and their sequence.
        for (LONG i = 0; i < cycle.GetCount(); ++i) offered.push_back(cycle.GetIndexId(i));
        EXPECT_EQ(offered, companion ? (std::vector<LONG>{0, 1, 2, 3}) : (std::vector<LONG>{2, 3})) << companion;
        EXPECT_EQ(entries[1].id[0].id, SYLIMPORT_SCALE);
        EXPECT_EQ(entries[1].props.GetReal(DESC_MAX), 10000.0f);
        EXPECT_EQ(entries[1].props.GetReal(DESC_STEP), 1.0f);
    }
    // The enabling by mode: the object switches in mode 3 only, the scale in 2 and 3.
    struct Case {
        LONG mode;
        bool objects, scale;
    };
    // The companion still counts as loaded here, since the loop above leaves the flag at 1.
    for (const Case& c : {Case{1, false, false}, Case{2, false, true}, Case{3, true, true}}) {
        settings()->SetLong(SYLIMPORT_MODE, c.mode);
        GeData data;
        for (LONG id : {2002, 2005, 2008, 2010})
            EXPECT_EQ(loader->GetDEnabling(node, DescID(DescLevel(id)), data, 0, nullptr), c.objects) << id;
        EXPECT_EQ(loader->GetDEnabling(node, DescID(DescLevel(SYLIMPORT_SCALE)), data, 0, nullptr), c.scale);
        for (LONG id : {1000, 1003, 1004})
            EXPECT_TRUE(loader->GetDEnabling(node, DescID(DescLevel(id)), data, 0, nullptr)) << id;
    }
}

TEST_F(SceneImport, OnlyScenesAreTakenAndTheCompanionGetsItsModes) {
    const std::string header = "Version 0.93\n";
    // A valid header under the wrong file ending is refused, so the content alone is not enough.
    EXPECT_EQ(import(write("notScene.txt", header)), FILEERROR_UNKNOWN_TYPE);
    // One character shorter than "Version 0.93", so the header cannot match in full; the next case
    // has the full length and differs only in its last digit.
    EXPECT_EQ(import(write("short.syl", "Version 0.9")), FILEERROR_UNKNOWN_TYPE);
    EXPECT_EQ(import(write("other.syl", "Version 0.94\n")), FILEERROR_UNKNOWN_TYPE);
    // The ending is right but there is no file, which is answered as an open error and not as an
    // unknown type.
    EXPECT_EQ(import((folder / "missing.syl").string()), FILEERROR_OPEN);
    // The companion loaded and a mode of its own: it is handed the settings, whatever the file.
    classicSylvoPluginLoaded = 1;
    settings()->SetLong(SYLIMPORT_MODE, 1);
    EXPECT_EQ(import(write("any.txt", "anything")), FILEERROR_UNKNOWN_TYPE);
    ASSERT_FALSE(standin::sentPluginMessages().empty());
    EXPECT_EQ(standin::sentPluginMessages().back().id, MSG_CLASSIC_SYLIMPORT);
    // Compares pointers: the message must carry the loader's own container, not a copy of it.
    EXPECT_EQ(standin::sentPluginMessages().back().data, settings());
}

TEST_F(SceneImport, AMeshImportBringsTheSceneWithItsMaterials) {
    settings()->SetLong(SYLIMPORT_MODE, 0);  // no companion: the mesh mode is written back
    ASSERT_EQ(import(write("boxes.syl", twoBoxes(true))), FILEERROR_NONE);
    EXPECT_EQ(settings()->GetLong(SYLIMPORT_MODE), 2);
    auto* poly = dynamic_cast<PolygonObject*>(doc->GetFirstObject());
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(standin::text(poly->GetName()), "boxes.syl");
    // No second object beside the first: both boxes are merged into one mesh, told apart only by
    // their selections.
    EXPECT_EQ(poly->GetNext(), nullptr);
    // Both selections named for their materials, though the second material's name is the
    // first one's index.
    std::vector<std::string> selections, textures;
    for (BaseTag* t = poly->GetFirstTag(); t; t = t->GetNext()) {
        if (t->GetType() == TAG_POLYGONSELECTION) selections.push_back(standin::text(t->GetName()));
        if (t->GetType() == TAG_TEXTURE)
            textures.push_back(standin::text(t->GetDataInstance()->GetString(TEXTURETAG_RESTRICTION)));
    }
    // Sorted so that the comparison does not depend on the order in which the tags were made.
    std::sort(selections.begin(), selections.end());
    std::sort(textures.begin(), textures.end());
    // Renaming by lookup could go wrong here: once selection 1 is called "2", a search for
    // material 2's selection could find it again. Finding both names shows that neither selection
    // was renamed twice.
    EXPECT_EQ(selections, (std::vector<std::string>{"2", "Blue_blue"}));
    // A texture tag finds its polygons by the selection's name, so each restriction has to match a
    // renamed selection exactly.
    EXPECT_EQ(textures, (std::vector<std::string>{"2", "Blue_blue"}));
    std::vector<std::string> materials;
    for (BaseMaterial* m = doc->GetFirstMaterial(); m; m = m->GetNext()) materials.push_back(standin::text(m->GetName()));
    std::sort(materials.begin(), materials.end());
    EXPECT_EQ(materials, (std::vector<std::string>{"2", "Blue_blue"}));

    // The same scene untextured gives the UVWs before the rescale: u / 2 - 0.5, v / 2, w as it
    // was (its scale's third component is 0, which leaves it).
    BaseDocument* plain = BaseDocument::Alloc();
    ASSERT_EQ(MergeDocument(plain, Filename(write("plain.syl", twoBoxes(false)).c_str()), 3), FILEERROR_NONE);
    auto* reference = static_cast<PolygonObject*>(plain->GetFirstObject());
    // The comparison below pairs polygon i of one mesh with polygon i of the other, which needs
    // equal counts.
    ASSERT_EQ(reference->GetPolygonCount(), poly->GetPolygonCount());
    const auto* uvw = static_cast<UVWTag*>(poly->GetTag(TAG_UVW));
    const auto* before = static_cast<UVWTag*>(reference->GetTag(TAG_UVW));
    BaseSelect* first = nullptr;
    for (BaseTag* t = poly->GetFirstTag(); t; t = t->GetNext())
        if (t->GetType() == TAG_POLYGONSELECTION && standin::text(t->GetName()) == "2")
            first = static_cast<SelectionTag*>(t)->GetBaseSelect();
    // Guards the IsSelected calls in the loop from a null selection.
    ASSERT_NE(first, nullptr);
    int rescaled = 0;
    for (LONG i = 0; i < poly->GetPolygonCount(); ++i) {
        const UVWStruct a = uvw->Get(i), b = before->Get(i);
        const bool moved = first->IsSelected(i);
        rescaled += moved;
        // For example, a corner at u = 1 moves to 1 / 2 - 0.5 = 0 and one at u = 0 to -0.5.
        // Polygons outside the selection must keep their value.
        EXPECT_FLOAT_EQ(a.a.x, moved ? b.a.x / 2 - 0.5f : b.a.x) << i;
        EXPECT_FLOAT_EQ(a.c.y, moved ? b.c.y / 2 : b.c.y) << i;
        EXPECT_FLOAT_EQ(a.c.z, b.c.z) << i;
    }
    // Six faces make one box. Without this count, an empty selection on a mesh that was never
    // rescaled would pass the loop.
    EXPECT_EQ(rescaled, 6);
    BaseDocument::Free(plain);
}

TEST_F(SceneImport, FailuresAnswerTheFailureCode) {
    const std::string scene = write("boxes.syl", twoBoxes(false));
    // The scene file is valid and 7 is none of the modes on offer, so the failure can only come
    // from the mode.
    settings()->SetLong(SYLIMPORT_MODE, 7);
    EXPECT_EQ(import(scene), FILEERROR_FAILED);
    EXPECT_EQ(standin::consoleLines().back(), "Sylvo Import Error: Unknown Import Mode");
    EXPECT_EQ(doc->GetFirstObject(), nullptr);

    // A scene without a model, in either mode: nothing to import is a failure.
    for (LONG mode : {SYLIMPORT_MODE_OBJECTS, SYLIMPORT_MODE_MESH}) {
        settings()->SetLong(SYLIMPORT_MODE, mode);
        // The header is right, so the file test accepts it and the import itself fails: the answer
        // is FAILED, not UNKNOWN_TYPE.
        EXPECT_EQ(import(write("empty.syl", "Version 0.93\n")), FILEERROR_FAILED) << mode;
        EXPECT_EQ(doc->GetFirstObject(), nullptr) << mode;
    }
    EXPECT_EQ(standin::consoleLines().back(), "Sylvo Import Error: The scene could not be loaded; nothing was imported");

    // A mesh evaluation stopped at a bound keeps nothing of the part it made. The scene places
    // 6 nodes (the root, the camera, two structs and their boxes) and each box has 8 corners
    // at least, so 3 nodes or 12 points stop it.
    C4dParameterSet set;
    set.InitContainer(settings(), doc);
    struct Bound {
        std::uint64_t instances, points;
        LONG answer;
    };
    // Each of the first two cases tightens one bound and leaves the other at its full value, so
    // each bound is shown to stop the import alone: 3 is below the 6 nodes, and 12 below the 16 or
    // more points of two boxes. The third case shows that the same scene passes with both at full
    // value.
    for (const Bound& b : {Bound{3, sy::SCENE_MAX_POINTS, FILEERROR_FAILED}, Bound{sy::SCENE_MAX_INSTANCES, 12, FILEERROR_FAILED},
                           Bound{sy::SCENE_MAX_INSTANCES, sy::SCENE_MAX_POINTS, FILEERROR_NONE}}) {
        sy::SceneWork bounds;
        bounds.maxInstances = b.instances;
        bounds.maxPoints = b.points;
        // A new document per case, so whatever is found in it was left by that run.
        BaseDocument* fresh = BaseDocument::Alloc();
        EXPECT_EQ(meshImport(Filename(scene.c_str()), fresh, settings(), set, bounds), b.answer) << b.instances;
        EXPECT_EQ(fresh->GetFirstObject() != nullptr, b.answer == FILEERROR_NONE) << b.instances;
        // Materials are checked as well as objects, since a stopped import must not leave either
        // behind.
        EXPECT_EQ(fresh->GetFirstMaterial() != nullptr, b.answer == FILEERROR_NONE) << b.instances;
        if (b.answer != FILEERROR_NONE) {
            EXPECT_EQ(standin::consoleLines().back(), "Sylvo Import Error: The scene's evaluation stopped; nothing was imported");
        }
        BaseDocument::Free(fresh);
    }
}

}  // namespace

namespace {

// The records' hierarchy: the camera's group, the wreath as a Hydra of 6 arms, the bead's group
// and its box.
TEST_F(SceneImport, ObjectImportBuildsTheHierarchyOfTheRecords) {
    // The wreath becomes a Hydra object, so that type and its curve data type are registered here;
    // the fixture's own SetUp registers only the loader.
    ASSERT_TRUE(RegisterCurveDataType());
    ASSERT_TRUE(RegisterHydraObject());
    settings()->SetLong(SYLIMPORT_MODE, SYLIMPORT_MODE_OBJECTS);
    ASSERT_EQ(import(std::string(SYLVO_SOURCE_DIR) + "/examples/wreath.syl"), FILEERROR_NONE);
    // Brackets enclose an object's children, so this is a single chain four levels deep.
    EXPECT_EQ(treeOfNames(doc->GetFirstObject()), "Cam[Ring[Bead[Bead_Box]]]");
    const BaseObject* cam = doc->GetFirstObject();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->GetType(), OBJECT_NULL);
    const BaseObject* ring = cam->GetDown();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->GetType(), SYLVO_ID_HYDRA);
    EXPECT_FLOAT_EQ(ring->GetDataInstance()->GetReal(1500), 6.0f);
    // Each level is asserted before the next is followed, so a missing child ends the test instead
    // of dereferencing null.
    ASSERT_NE(ring->GetDown(), nullptr);
    ASSERT_NE(ring->GetDown()->GetDown(), nullptr);
    EXPECT_EQ(ring->GetDown()->GetDown()->GetType(), OBJECT_CUBE);
    // The object mode stays as it was set, unlike mode 0 without the companion, which the import
    // replaces by the mesh mode.
    EXPECT_EQ(settings()->GetLong(SYLIMPORT_MODE), SYLIMPORT_MODE_OBJECTS);
}

TEST_F(SceneImport, ObjectImportGoesFirstLeavesTheUsersLatticeAndAnswersFailures) {
    BaseObject* lattice = BaseObject::Alloc(OBJECT_FFD);
    BaseObject* inside = BaseObject::Alloc(OBJECT_CUBE);
    ASSERT_TRUE(lattice && inside);
    lattice->SetName(String("Lattice"));
    inside->SetName(String("Inside"));
    doc->InsertObject(lattice, nullptr, nullptr);
    inside->InsertUnder(lattice);
    auto* points = static_cast<PointObject*>(lattice);
    // Copied before the import, because the lattice's own array would show any change on both
    // sides of the comparison.
    const std::vector<Vector> before(points->GetPointR(), points->GetPointR() + points->GetPointCount());
    settings()->SetLong(SYLIMPORT_MODE, SYLIMPORT_MODE_OBJECTS);
    ASSERT_EQ(import(write("boxes.syl", twoBoxes(false))), FILEERROR_NONE);
    // The comma separates siblings at the top level: the imported camera stands before the
    // lattice, which keeps its child.
    EXPECT_EQ(treeOfNames(doc->GetFirstObject()), "Cam[2[2_Box],Blue[Blue_Box]],Lattice[Inside]");
    // Keeps the loop's index within the copy taken before the import.
    ASSERT_EQ(points->GetPointCount(), static_cast<LONG>(before.size()));
    for (LONG i = 0; i < points->GetPointCount(); ++i) {
        // Compared exactly, without a tolerance: the points must be untouched, not merely close.
        EXPECT_EQ(points->GetPointR()[i].x, before[i].x) << i;
        EXPECT_EQ(points->GetPointR()[i].y, before[i].y) << i;
        EXPECT_EQ(points->GetPointR()[i].z, before[i].z) << i;
    }
    // A scene without a model fails; what was there stays.
    EXPECT_EQ(import(write("empty.syl", "Version 0.93\n")), FILEERROR_FAILED);
    EXPECT_EQ(treeOfNames(doc->GetFirstObject()), "Cam[2[2_Box],Blue[Blue_Box]],Lattice[Inside]");
}

}  // namespace

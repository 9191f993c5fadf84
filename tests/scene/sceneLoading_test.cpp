// A whole file into a builder: top-level lines and containers, the key-frame choice, the roots,
// progress, console lines and the opening of the file.

#include <cstdio>

#include <gtest/gtest.h>

#include "core/scene/sceneLoading.h"
#include "tests/scene/sceneFiles.h"
#include "tests/support/capturingHandler.h"

namespace {

using Lines = std::vector<std::string>;

// Puts the body in unchanged after the Name line, so each body line has to bring its own line
// break: named("A", "Hide\n") closes with a brace on a line of its own, while a body without the
// last "\n" would run into that brace.
std::string named(const char* name, const std::string& body = "") {
    return std::string("Struct {\nName \"") + name + "\"\n" + body + "}\n";
}

class Loading : public WithMessages {};

// A false result does not imply an error message: here the version is still printed, the error
// list stays empty and the builder is never called.
TEST_F(Loading, VersionAloneIsNoScene) {
    RecordingLoader loader;
    EXPECT_FALSE(loadText(loader, "Version 0.93\n"));
    EXPECT_EQ(_captured.verbatims, (Lines{"Sylvo File Version : 0.93"}));
    EXPECT_TRUE(_captured.errors.empty());
    EXPECT_TRUE(loader.calls.empty());
}

// The version is cut after its second number, so 1.2.3 shows as 1.2. Colours are divided by 255
// (128 / 255 = 0.501961), and the second Background line has no green or blue, which become 0. The
// Model sits two blocks deep, in a Unit of the Queue, and is still built; a root is inserted under
// the empty name.
TEST_F(Loading, TopLevelLinesAndQueue) {
    RecordingLoader loader;
    ASSERT_TRUE(loadText(loader, "Version 1.2.3\nBackground 255,128,0\nBackground 255\nQueue {\nFrames 90\nUnit {\nModel {\n" +
                                     named("A") + "}\n}\n}\n"));
    EXPECT_EQ(_captured.verbatims, (Lines{"Sylvo File Version : 1.2"}));
    EXPECT_EQ(loader.lines(), (Lines{"setBackgroundColor(1, 0.501961, 0)", "setBackgroundColor(1, 0, 0)", "setNFrames(90)",
                                     "createClassicSimple(A, hidden)", "insertUnder(A, )"}));
}

// One frame's objects are built per file. A KeyFrame without a Time line counts as time 0, as the
// third row shows. Each row leaves one object, so its name tells which block was chosen.
TEST_F(Loading, FirstKeyFrameByTime) {
    const struct {
        const char* why;
        std::string file;
        const char* built;
    } cases[] = {
        {"smallest time wins, whatever the order",
         "KeyFrame {\nTime 2\nModel {\n" + named("Two") + "}\n}\nKeyFrame {\nName \"k\"\nTime 1\nModel {\n" + named("One") +
             "}\n}\n",
         "createClassicSimple(One, hidden)"},
        {"a later Model replaces a frame at time 0",
         "KeyFrame {\nTime 0\nModel {\n" + named("Frame") + "}\n}\nModel {\n" + named("Model") + "}\n",
         "createClassicSimple(Model, hidden)"},
        {"a later KeyFrame at time 0 replaces the Model",
         "Model {\n" + named("Model") + "}\nKeyFrame {\nModel {\n" + named("Frame") + "}\n}\n",
         "createClassicSimple(Frame, hidden)"},
        {"several Model blocks of a frame add up; a repeated name takes the later struct",
         "KeyFrame {\nModel {\n" + named("A", "Hide\n") + "}\nModel {\n" + named("A", "Photo_Dir X\n") + "}\n}\n",
         "createClassicSimple(A, hidden)"},
    };
    // Two calls are one creation and one insertUnder. An object left over from a losing frame or
    // from a replaced Model would add calls of its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        RecordingLoader loader;
        ASSERT_TRUE(loadText(loader, c.file));
        EXPECT_EQ(loader.lines().at(0), c.built);
        EXPECT_EQ(loader.calls.size(), 2u);
    }
    // A root without a camera is built hidden whether or not it has a Hide line, so the last row's
    // text does not show which A was used. The parameters do: the later Photo_Dir X gives axis 0.
    RecordingLoader repeated;
    ASSERT_TRUE(loadText(repeated, "Model {\n" + named("A", "Photo_Dir Z\n") + named("A", "Photo_Dir X\n") + "}\n"));
    EXPECT_EQ(repeated.calls.at(0).params.photoAxis, 0);
}

TEST_F(Loading, RootsInByteOrderHiddenUnlessCamera) {
    RecordingLoader loader;
    // The file order is b, a, B, c, d, e, but the roots come out as B, a, b, d, since capital
    // letters sort before small ones. c is a child of B and e a rib of d, so neither is a root. B
    // has a Camera, which also keeps its child c from being hidden.
    const std::string file = "Model {\n" + named("b") + named("a") + named("B", "Camera {\n}\nChildren {\n\"c\"\n}\n") +
                             named("c") + named("d", "Tree {\nRibs {\n\"e\"\n}\n}\n") + named("e") + "}\n";
    ASSERT_TRUE(loadText(loader, file));
    // A parent is created first, then its children are created and inserted under it, and the
    // parent itself is inserted last. That is why insertUnder(c, B) comes before insertUnder(B, ).
    EXPECT_EQ(loader.lines(),
              (Lines{"createClassicSimple(B)", "createClassicSimple(c)", "insertUnder(c, B)", "insertUnder(B, )",
                     "createClassicSimple(a, hidden)", "insertUnder(a, )", "createClassicSimple(b, hidden)",
                     "insertUnder(b, )",
                     "createClassicTree(d, hidden, , 100, 20, 1, 1, true, 10, 2, 0, 6, spine 0, false)",
                     "createClassicSimple(e, hidden)", "insertUnder(e, d)", "insertUnder(d, )"}));
    EXPECT_EQ(loader.materials.size(), 4u);  // the default material once per root
}

// A and B name each other as child, so neither is left as a root. The load ends with an error
// before anything is built, and the loop between them is not followed.
TEST_F(Loading, NoRootIsAnError) {
    RecordingLoader loader;
    EXPECT_FALSE(loadText(loader, "Model {\n" + named("A", "Children {\n\"B\"\n}\n") + named("B", "Children {\n\"A\"\n}\n") +
                                      "}\n"));
    EXPECT_EQ(_captured.errors, (Lines{"IMPORT: No Root Object(s) found!"}));
    EXPECT_TRUE(loader.calls.empty());
    // An empty Model has no candidates for a root either and fails in the same way as the loop.
    RecordingLoader empty;
    EXPECT_FALSE(loadText(empty, "Model {\n}\n"));
}

TEST_F(Loading, AFailedRootStopsTheLoad) {
    RecordingLoader loader;
    // The empty name answered for b counts as a failed creation.
    loader.answers["b"] = "";
    EXPECT_FALSE(loadText(loader, "Model {\n" + named("a") + named("b") + named("c") + "}\n"));
    // b is not inserted and c is not tried, but a, already inserted, stays: a failed load does not
    // take back what it has built.
    EXPECT_EQ(loader.lines(), (Lines{"createClassicSimple(a, hidden)", "insertUnder(a, )", "createClassicSimple(b, hidden)"}));
}

TEST_F(Loading, ProgressAndMaterialsPerLoad) {
    CapturingProgress shown;
    // The progress object is shared by the program while the handler is a local of this test. It
    // is detached right after the load, before the checks, so that no later load reports to a
    // handler that is gone.
    sy::progress.setHandler(&shown);
    RecordingLoader loader;
    // Five materials are there before the load and one after it, which shows that a load starts a
    // new list instead of adding to the old one.
    loader.materials.resize(5);
    const bool loaded = loadText(loader, "Model {\n" + named("a") + "}\n");
    sy::progress.freeHandler();
    EXPECT_TRUE(loaded);
    EXPECT_EQ(shown.events, (Lines{"init Loading...", "clear"}));
    EXPECT_EQ(shown.values, (std::vector<double>{0.0, 0.1, 1.0}));
    EXPECT_EQ(loader.materials.size(), 1u);
    // The registry stays between loads: a second load answers the object without making it.
    loader.calls.clear();
    EXPECT_TRUE(loadText(loader, "Model {\n" + named("a") + "}\n"));
    EXPECT_EQ(loader.lines(), (Lines{"insertUnder(a, )"}));
}

TEST_F(Loading, OnlyAClassicColonPathIsRewritten) {
    const SceneFile file("Model {\n" + named("a") + "}\n", "colonScene.syl");
    // Builds the colon form of a real path: /tmp/a.syl becomes Volume:tmp:a.syl. The loader has to
    // drop the volume name and turn the colons back into slashes to reach the file, which relies
    // on the temporary path starting with a slash.
    std::string classic = "Volume" + file.path;
    for (char& c : classic) {
        if (c == '/') c = ':';
    }
    RecordingLoader loader;
    EXPECT_TRUE(loader.load(importSettings(), classic));
    EXPECT_EQ(_captured.debugs.at(0), file.path);
    EXPECT_EQ(_captured.warnings, (Lines{"Opened \"" + file.path + "\" for the scene file \"" + classic + "\""}));

    // A path with a slash or a backslash is never rewritten into another file.
    const struct {
        const char* why;
        std::string path;
    } refused[] = {
        {"slash path", "Volume:" + file.path},
        {"backslash path", "Volume:x\\colonScene.syl"},
        {"no colon", "nowhere.syl"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.why);
        // Messages pile up in the fixture, and each row compares the whole debug list, so the list
        // has to start empty.
        _captured.clear();
        RecordingLoader other;
        EXPECT_FALSE(other.load(importSettings(), c.path));
        EXPECT_EQ(_captured.debugs, (Lines{"The file can't be opened!!!"}));
        EXPECT_TRUE(other.calls.empty());
    }
    _captured.clear();
    RecordingLoader missing;
    // The rewritten path is logged even when it leads to no file, ahead of the message about the
    // failed opening.
    EXPECT_FALSE(missing.load(importSettings(), "Volume:no:such:file.syl"));
    EXPECT_EQ(_captured.debugs, (Lines{"/no/such/file.syl", "The file can't be opened!!!"}));
}

TEST_F(Loading, ExponentFormImportScales) {
    // Default stream output writes both scales with an exponent. A reader that stopped at the e
    // would take 2e+06 as 2 and miss the size by a factor of a million.
    for (double scale : {1e-05, 2e+06}) {
        SCOPED_TRACE(scale);
        RecordingLoader loader;
        const std::string file = "Model {\n" +
                                 named("W", "Transform {\nTranslation {3,-5,5} {0,-5,5} {0,-5,5}\n}\n"
                                            "Wreath {\nTranslation {2,0,10}\n}\n") +
                                 "}\n";
        ASSERT_TRUE(loadText(loader, file, scale));
        const RecordedCall* wreath = loader.find("createClassicWreath");
        ASSERT_NE(wreath, nullptr);
        // The first number of a Translation group is its value, and it is multiplied by the scale:
        // at 2e+06 the wreath's 2 becomes 4e+06, and the 3 of the Transform becomes 6e+06 in the
        // matrix.
        EXPECT_EQ(wreath->line, "createClassicWreath(W, hidden, 10, " + num(2 * scale) + ")");
        EXPECT_EQ(wreath->params.matrix[12], 3 * scale);
        EXPECT_EQ(wreath->params.matrix[0], 1.0);  // the scale moves only the translation
    }
}

TEST(RootObjects, ChildrenAndRibsAreNoRoots) {
    std::map<std::string, sy::StructData> objects;
    // x is listed as a child but has no entry in the map; b stays a root all the same. d drops out
    // because the Horn of a lists it as a rib.
    objects["b"] = structFrom({"Name \"b\"", "Children {", "\"x\"", "\"c\"", "}"});
    objects["c"] = structFrom({"Name \"c\""});
    objects["a"] = structFrom({"Name \"a\"", "Horn {", "Ribs {", "\"d\"", "}", "}"});
    objects["d"] = structFrom({"Name \"d\""});
    objects["B"] = structFrom({"Name \"B\""});
    EXPECT_EQ(sy::rootObjects(objects), (Lines{"B", "a", "b"}));
}

// Only a backslash separates here: a path with forward slashes comes back whole.
TEST(ExtractFilename, AfterTheLastBackslash) {
    EXPECT_EQ(sy::extractFilename("C:\\scenes\\tree.syl"), "tree.syl");
    EXPECT_EQ(sy::extractFilename("/scenes/tree.syl"), "/scenes/tree.syl");
}

}  // namespace

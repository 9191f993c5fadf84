// Objects and subtrees replayed in the exact order builders rely on for child indices: materials,
// link groups, switch groups, shared children, the rib error and the refused loop.

#include <gtest/gtest.h>

#include "core/scene/hierarchyTranslation.h"
#include "tests/scene/sceneFiles.h"
#include "tests/support/capturingHandler.h"

namespace {

using Lines = std::vector<std::string>;

// A Model of a visible camera root "Cam" over the given structs.
std::string cameraScene(const std::string& camChildren, const std::string& structs) {
    // camChildren is pasted into an open Children block, so each entry needs its quotes and a
    // newline of its own. The structs must be complete blocks, since the last brace added here
    // closes the Model.
    return "Version 0.93\nModel {\nStruct {\nName \"Cam\"\nChildren {\n" + camChildren + "}\nCamera {\n}\n}\n" + structs +
           "}\n";
}

// The body goes between the name and the closing brace, so it must balance its own braces and end
// in a newline. With an empty body the object is built by a bare createClassicSimple call.
std::string plain(const char* name, const std::string& body = "") {
    return std::string("Struct {\nName \"") + name + "\"\n" + body + "}\n";
}

// Supplies _captured, in which the tests read the errors and warnings that a load reported.
class Hierarchy : public WithMessages {};

// The file lists B before A, yet A is made and linked first: children are taken in byte order of
// their names, not in file order. With two children below a tree, the standard group is made and
// linked even though it stays empty, so that the group holding the children is always the second
// of the two links under Tree1.
TEST_F(Hierarchy, TreeGroupsItsChildrenAtTheTipAndTakesItsOwnMaterial) {
    RecordingLoader loader;
    const std::string tree = plain("Tree1",
                                   "Children {\n\"B\"\n\"A\"\n}\nPrimitive {\nType \"Tube\"\nPoints 8\nColor \"bark\"\n"
                                   "Use_GFXColor\nGFXColor {\nDIFFUSE 0.45, 0.3, 0.15\n}\n}\nTree {\n}\n");
    ASSERT_TRUE(loadText(loader, cameraScene("\"Tree1\"\n", tree + plain("A") + plain("B"))));
    // A parent is made before its children, but is linked under its own parent only when its whole
    // subtree is done. That is why the link of Tree1 under Cam comes near the end, and the link of
    // Cam under the empty name last.
    EXPECT_EQ(loader.lines(), (Lines{
                                  "createClassicSimple(Cam)",
                                  "createCircle(Tree1_Tube, I, 50, 8)",
                                  "createClassicTree(Tree1, Tree1_Tube, 100, 20, 1, 1, true, 10, 2, 0, 6, spine 0, false)",
                                  // W = 20 - 1 segments of a tree; the default texture scale 1.
                                  "addMaterial(Tree1, Tree1_bark, scale (1, -0.0526316, 1), offset (0, 0, 0), 1)",
                                  "createClassicSimple(A)",
                                  "createClassicSimple(B)",
                                  "createClassicSimple(Standard_Link)",
                                  "insertUnder(Standard_Link, Tree1)",
                                  "createClassicSimple(Special_Link)",
                                  "insertUnder(A, Special_Link)",
                                  "insertUnder(B, Special_Link)",
                                  "insertUnder(Special_Link, Tree1)",
                                  "insertUnder(Tree1, Cam)",
                                  "insertUnder(Cam, )",
                              }));
    // The list starts with Default at index 0, so the first material of a scene gets index 1, the
    // last number in the addMaterial line above.
    ASSERT_EQ(loader.materials.size(), 2u);
    EXPECT_EQ(loader.materials[0].name, "Default");
    EXPECT_EQ(loader.materials[1].name, "Tree1_bark");
    // The colour is compared with a float literal because it went through a float; the double 0.45
    // would not compare equal.
    EXPECT_EQ(loader.materials[1].diffuse.r, 0.45f);
    // materialsAdded follows the addMaterial calls and has no entry for Default, so position 0
    // here is the material that has index 1 in the other list.
    EXPECT_EQ(loader.materialsAdded.at(0).diffuse.b, 0.15f);
}

// Each case puts an object P below the camera and compares only the calls that come after P's own
// creation and before P is linked. The position of a link decides the child index, so the order of
// the lines matters as much as their content. Ribs and branches take the place of the standard
// children where both kinds occur, and the ordinary children then move to the special group.
TEST_F(Hierarchy, GroupsByKind) {
    const struct {
        const char* why;
        std::string structs;
        Lines tail;  // the calls after the parent's own
    } cases[] = {
        {"tree with one child: an empty standard group, the child at the tip",
         plain("P", "Children {\n\"A\"\n}\nTree {\n}\n") + plain("A"),
         {"createClassicSimple(A)", "createClassicSimple(Standard_Link)", "insertUnder(Standard_Link, P)",
          "insertUnder(A, P)"}},
        {"plain object with one child: linked directly", plain("P", "Children {\n\"A\"\n}\n") + plain("A"),
         {"createClassicSimple(A)", "insertUnder(A, P)"}},
        {"hydra with three children: one standard group",
         plain("P", "Children {\n\"A\"\n\"B\"\n\"C\"\n}\nHydra {\n}\n") + plain("A") + plain("B") + plain("C"),
         {"createClassicSimple(A)", "createClassicSimple(B)", "createClassicSimple(C)", "createClassicSimple(Standard_Link)",
          "insertUnder(A, Standard_Link)", "insertUnder(B, Standard_Link)", "insertUnder(C, Standard_Link)",
          "insertUnder(Standard_Link, P)"}},
        {"phi-ball gets no standard group",
         plain("P", "Children {\n\"A\"\n\"B\"\n}\nPhiBall {\n}\n") + plain("A") + plain("B"),
         {"createClassicSimple(A)", "createClassicSimple(B)", "insertUnder(A, P)", "insertUnder(B, P)"}},
        {"leaf of a square with a rib: primitive and rib directly below",
         plain("P", "Primitive {\nType \"Square\"\n}\nLeaf {\nRibs {\n\"R\"\n}\n}\n") + plain("R"),
         {"createClassicSimple(R)", "insertUnder(P_Square, P)", "insertUnder(R, P)"}},
        {"horn with ribs and children: ribs grouped as standard, children as special",
         plain("P", "Children {\n\"C\"\n\"D\"\n}\nHorn {\nBranches {\n\"R\"\n\"S\"\n}\n}\n") + plain("C") + plain("D") +
             plain("R") + plain("S"),
         {"createClassicSimple(C)", "createClassicSimple(D)", "createClassicSimple(R)", "createClassicSimple(S)",
          "createClassicSimple(Standard_Link)", "insertUnder(R, Standard_Link)", "insertUnder(S, Standard_Link)",
          "insertUnder(Standard_Link, P)", "createClassicSimple(Special_Link)", "insertUnder(C, Special_Link)",
          "insertUnder(D, Special_Link)", "insertUnder(Special_Link, P)"}},
        {"names that name no object are skipped", plain("P", "Children {\n\"Nobody\"\n\"A\"\n}\n") + plain("A"),
         {"createClassicSimple(A)", "insertUnder(A, P)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A new recorder for every case, because the calls of an earlier load would otherwise stay
        // in the list.
        RecordingLoader loader;
        ASSERT_TRUE(loadText(loader, cameraScene("\"P\"\n", c.structs)));
        Lines lines = loader.lines();
        // Cam, then P's primitive and component, then the tail, then P and Cam linked.
        const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
            // Finds P's own creation call. Lines with an underscore are passed over, so that the
            // creation of a primitive such as P_Square is not taken for that of P.
            return l.find("(P") != std::string::npos && l.compare(0, 6, "create") == 0 && l.find("_") == std::string::npos;
        });
        // Must stop the test here: with no match, first + 1 below would step past the end.
        ASSERT_NE(first, lines.end());
        const Lines tail(first + 1, lines.end() - 2);
        EXPECT_EQ(tail, c.tail);
        EXPECT_EQ(lines[lines.size() - 2], "insertUnder(P, Cam)");
    }
}

// S is made while P is worked on. When Q reaches it later, the object already exists and only a
// second link is added, so both parents point to the same S.
TEST_F(Hierarchy, SharedChildIsBuiltOnceAndLinkedTwice) {
    RecordingLoader loader;
    ASSERT_TRUE(loadText(loader, cameraScene("\"P\"\n\"Q\"\n", plain("P", "Children {\n\"S\"\n}\n") +
                                                                  plain("Q", "Children {\n\"S\"\n}\n") + plain("S"))));
    EXPECT_EQ(loader.lines(),
              (Lines{"createClassicSimple(Cam)", "createClassicSimple(P)", "createClassicSimple(S)", "insertUnder(S, P)",
                     "createClassicSimple(Q)", "insertUnder(S, Q)", "insertUnder(P, Cam)", "insertUnder(Q, Cam)",
                     "insertUnder(Cam, )"}));
}

// A hydra is neither a tree nor a horn, so its Ribs entry is an error and not just a warning. It
// is found after the ordinary child A was made but before R is made or anything is linked, which
// is why the recorded calls end with A. The failure goes all the way up and makes the load return
// false.
TEST_F(Hierarchy, RibBelowAPlainObjectFailsIt) {
    RecordingLoader loader;
    const std::string file =
        "Model {\n" + plain("P", "Children {\n\"A\"\n}\nHydra {\nRibs {\n\"R\"\n}\n}\n") + plain("A") + plain("R") + "}\n";
    EXPECT_FALSE(loadText(loader, file));
    EXPECT_EQ(loader.lines(), (Lines{"createClassicHydra(P, hidden, 100, 10)", "createClassicSimple(A, hidden)"}));
    EXPECT_EQ(_captured.errors, (Lines{"Found Branch/Rib Link in non Tree/Horn Object \"P\""}));
}

TEST_F(Hierarchy, ALoopIsRefused) {
    // A lists B, B lists A and itself: each back link is skipped with a warning.
    RecordingLoader loader;
    // The load still succeeds, because a loop costs only the link that would close it. Without the
    // refusal, walking from A to B and back would never end.
    ASSERT_TRUE(loadText(loader, cameraScene("\"A\"\n", plain("A", "Children {\n\"B\"\n}\n") +
                                                            plain("B", "Children {\n\"A\"\n\"B\"\n}\n"))));
    // A and B are made once each, and the only link between them is the first one found, B below
    // A.
    EXPECT_EQ(loader.lines(), (Lines{"createClassicSimple(Cam)", "createClassicSimple(A)", "createClassicSimple(B)",
                                     "insertUnder(B, A)", "insertUnder(A, Cam)", "insertUnder(Cam, )"}));
    EXPECT_EQ(_captured.warnings, (Lines{"Skipped \"A\" below \"B\": it would become its own ancestor",
                                         "Skipped \"B\" below \"B\": it would become its own ancestor"}));
}

TEST_F(Hierarchy, DepthIsCapped) {
    // A chain of 300 objects below the camera: the levels beyond the limit are cut with one error.
    std::string structs;
    // Each object names the next one as its only child, and the last has no Children block, so the
    // chain ends without an unknown name that could affect the messages.
    for (int k = 0; k < 300; ++k) {
        structs += "Struct {\nName \"N" + std::to_string(k) + "\"\n";
        if (k + 1 < 300) structs += "Children {\n\"N" + std::to_string(k + 1) + "\"\n}\n";
        structs += "}\n";
    }
    RecordingLoader loader;
    ASSERT_TRUE(loadText(loader, cameraScene("\"N0\"\n", structs)));
    std::size_t made = 0;
    // The first 19 characters are the whole word createClassicSimple, so link lines are not
    // counted.
    for (const std::string& line : loader.lines()) made += line.compare(0, 19, "createClassicSimple") == 0;
    EXPECT_EQ(made, sy::SCENE_HIERARCHY_DEPTH_LIMIT);  // Cam at level 0 and N0 to N254
    // There is one error and not one for each of the 45 objects cut: N255 is never entered, so
    // nothing below it is looked at.
    EXPECT_EQ(_captured.errors, (Lines{"Skipped \"N255\" below \"N254\": the hierarchy is nested deeper than 256 levels"}));
}

// A material is named after its object and its colour, so the same colour name bark on a and b
// gives two materials, a_bark and b_bark. The object Default has a texture but no colour, takes
// its bare object name, and so meets the entry that already stands at index 0.
TEST_F(Hierarchy, MaterialsByNameAndIndex) {
    RecordingLoader loader;
    const std::string structs =
        plain("a", "Children {\n\"k\"\n}\nPrimitive {\nColor \"bark\"\nUse_GFXColor\nAlpha {0.5,0,1}\n}\n") +
        plain("b", "Primitive {\nColor \"bark\"\nUse_GFXColor\n}\n") +
        plain("k", "Primitive {\nColor \"leaf\"\n}\n") +  // a colour name alone is no material
        // A texture without a colour is named after the object, and found at index 0 by that name.
        plain("Default", "Primitive {\nTexture_Handler 1\nTexture \"wood\"\nTexture_File \"None\"\n"
                         "Texture_ScaleS {2,0,9}\nTexture_ShiftT {3,0,9}\n}\n");
    // Makes every addMaterial call report failure. The load must still succeed with one warning
    // for each object, and the indices must go on counting 0, 1, 2 as if the calls had worked.
    loader.materialAnswer = false;
    ASSERT_TRUE(loadText(loader, cameraScene("\"a\"\n\"b\"\n\"Default\"\n", structs)));
    // Default comes before a and b because upper case sorts first byte-wise. Its line shows scale
    // 1 and offset 0 although its texture has values of its own: those travel inside the material,
    // as checked further down, and not in the arguments of the call.
    EXPECT_EQ(loader.lines(),
              (Lines{"createClassicSimple(Cam)", "createClassicSimple(Default)",
                     "addMaterial(Default, Default, scale (1, 1, 1), offset (0, 0, 0), 0)", "createClassicSimple(a)",
                     "addMaterial(a, a_bark, scale (1, 1, 1), offset (0, 0, 0), 1)", "createClassicSimple(k)",
                     "insertUnder(k, a)", "createClassicSimple(b)",
                     "addMaterial(b, b_bark, scale (1, 1, 1), offset (0, 0, 0), 2)", "insertUnder(Default, Cam)",
                     "insertUnder(a, Cam)", "insertUnder(b, Cam)", "insertUnder(Cam, )"}));
    // Three entries, not four: Default was reused, and k added none.
    ASSERT_EQ(loader.materials.size(), 3u);
    // Alpha is given as three numbers, of which the first one is the value; the same holds for the
    // texture scale and shift below.
    EXPECT_EQ(loader.materials[1].alpha, 0.5);
    const sy::SylMaterial& texture = loader.materialsAdded.at(0);
    EXPECT_EQ(texture.texture, "wood");
    // The file name None stands for no file and is turned into an empty string.
    EXPECT_EQ(texture.textureFile, "");
    // S was given as 2, while T was not given and stays at 1. For the offset only T was given, so
    // S stays at 0.
    EXPECT_EQ(texture.textureScale, (mt::Vector{2, 1, 0}));
    EXPECT_EQ(texture.textureOffset, (mt::Vector{0, 3, 0}));
    EXPECT_EQ(_captured.warnings, (Lines{"Could not create Material for Object \"Default\"",
                                         "Could not create Material for Object \"a\"",
                                         "Could not create Material for Object \"b\""}));
}

// The T scale of 2 is divided by the segment count and negated, and the offset is the shift of 2
// times the size of that result. With 4 segments the horn gets -2 / 4 = -0.5 and 2 x 0.5 = 1. A
// tree counts one segment less than it states, so 1 becomes 0, and the leaf states 0 outright;
// both divide by 1 instead and get -2 and 2 x 2 = 4.
TEST_F(Hierarchy, TextureOverSegmentsWithoutDivisionByZero) {
    const struct {
        const char* component;
        const char* expected;
    } cases[] = {
        {"Horn {\nSegments {4,1,100}\n}\n", "addMaterial(P, P, scale (1, -0.5, 1), offset (0, 1, 0), 1)"},
        {"Tree {\nSegments {1,1,100}\n}\n", "addMaterial(P, P, scale (1, -2, 1), offset (0, 4, 0), 1)"},
        {"Leaf {\nSegments 0\n}\n", "addMaterial(P, P, scale (1, -2, 1), offset (0, 4, 0), 1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        RecordingLoader loader;
        const std::string p = plain("P", std::string("Primitive {\nType \"Area\"\nTexture_Handler 1\n"
                                                     "Texture_ScaleT {2,0,9}\nTexture_ShiftT {2,0,9}\n}\n") +
                                             c.component);
        ASSERT_TRUE(loadText(loader, cameraScene("\"P\"\n", p)));
        const RecordedCall* call = loader.find("addMaterial");
        // The pointer is null when no addMaterial call was recorded, so this has to end the test
        // before the next line reads through it.
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->line, c.expected);
    }
}

// A cleared bit puts a switch group between the child and its parent. The group's number is the
// mask's index times 16 plus the bit, so bit 15 of the second mask gives 16 + 15 = 31. Every group
// gets the real child first and an empty Null object second; swapping the two would swap what the
// switch selects.
TEST(InsertWithSwitchRec, OneNestedGroupPerClearedBit) {
    const struct {
        const char* why;
        std::vector<std::bitset<16>> masks;
        Lines calls;
    } cases[] = {
        {"no masks", {}, {"insertUnder(C, P)"}},
        {"all bits set", {0xFFFF}, {"insertUnder(C, P)"}},
        {"bit 0 clear", {0xFFFE},
         {"createVariation(Switch_0, 3, 4357, 0)", "insertUnder(Switch_0, P)", "insertUnder(C, Switch_0)",
          "createClassicSimple(Switch_0_Null)", "insertUnder(Switch_0_Null, Switch_0)"}},
        {"bit 15 of the second mask", {0xFFFF, 0x7FFF},
         {"createVariation(Switch_31, 3, 4357, 31)", "insertUnder(Switch_31, P)", "insertUnder(C, Switch_31)",
          "createClassicSimple(Switch_31_Null)", "insertUnder(Switch_31_Null, Switch_31)"}},
        {"two bits: linked outside in, alternatives inside out", {0xFFFC},
         {"createVariation(Switch_0, 3, 4357, 0)", "insertUnder(Switch_0, P)", "createVariation(Switch_1, 3, 4357, 1)",
          "insertUnder(Switch_1, Switch_0)", "insertUnder(C, Switch_1)", "createClassicSimple(Switch_1_Null)",
          "insertUnder(Switch_1_Null, Switch_1)", "createClassicSimple(Switch_0_Null)",
          "insertUnder(Switch_0_Null, Switch_0)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        RecordingLoader loader;
        EXPECT_TRUE(sy::insertWithSwitchRec(loader, "C", "P", c.masks, -1));
        EXPECT_EQ(loader.lines(), c.calls);
    }
    RecordingLoader failing;
    // An empty answer is how the recorder reports that an object could not be made.
    failing.answers["Switch_1"] = "";
    EXPECT_FALSE(sy::insertWithSwitchRec(failing, "C", "P", {0xFFFC}, -1));
    // The work stops at the failed call: C is not linked, no Null object is made, and the link of
    // Switch_0 made before it stays.
    EXPECT_EQ(failing.lines(), (Lines{"createVariation(Switch_0, 3, 4357, 0)", "insertUnder(Switch_0, P)",
                                      "createVariation(Switch_1, 3, 4357, 1)"}));
    // A file's masks may clear thousands of bits: the groups are capped, with a warning.
    CapturingHandler captured;
    // This test does not use the fixture, so it installs the handler itself. The handler is a
    // local object and must be released before the test ends, or the global would be left pointing
    // at a destroyed one.
    sy::msg.setHandler(&captured);
    RecordingLoader many;
    // A default bitset has all its bits clear, so 100 masks ask for 1600 groups, far more than the
    // limit of 256.
    EXPECT_TRUE(sy::insertWithSwitchRec(many, "C", "P", std::vector<std::bitset<16>>(100), -1));
    sy::msg.freeHandler();
    std::size_t groups = 0;
    for (const std::string& line : many.lines()) groups += line.compare(0, 15, "createVariation") == 0;
    EXPECT_EQ(groups, sy::SCENE_SWITCH_GROUP_LIMIT);
    // Going inwards, each group writes two lines, its creation and its link. The line after 2 x
    // 256 = 512 of them, at index 512, is therefore the link of C under the innermost group.
    EXPECT_EQ(many.lines().at(2 * sy::SCENE_SWITCH_GROUP_LIMIT), "insertUnder(C, Switch_255)");
    EXPECT_EQ(captured.warnings, (Lines{"Linked \"C\" through its first 256 switch groups; its masks clear more bits"}));
    RecordingLoader noAlternative;
    // Here C is already linked when the alternative fails, and the result must be false all the
    // same.
    noAlternative.answers["Switch_0_Null"] = "";
    EXPECT_FALSE(sy::insertWithSwitchRec(noAlternative, "C", "P", {0xFFFE}, -1));
}

// C and D carry the same mask, so the only difference is the name the builder gave back. Masks are
// found by that name: C matches its struct and gets Switch_0, while D_2 matches none and is linked
// to P directly.
TEST_F(Hierarchy, SwitchGroupsOnlyForTheStructsOwnName) {
    const std::string structs = plain("P", "Children {\n\"C\"\n\"D\"\n}\n") + plain("C", "Switch {\n0xFFFE\n}\n") +
                                plain("D", "Switch {\n0xFFFE\n}\n");
    RecordingLoader loader;
    loader.answers["D"] = "D_2";  // a name the builder made unique is no struct's name
    ASSERT_TRUE(loadText(loader, cameraScene("\"P\"\n", structs)));
    EXPECT_EQ(loader.lines(),
              (Lines{"createClassicSimple(Cam)", "createClassicSimple(P)", "createClassicSimple(C)",
                     "createClassicSimple(D)", "createVariation(Switch_0, 3, 4357, 0)", "insertUnder(Switch_0, P)",
                     "insertUnder(C, Switch_0)", "createClassicSimple(Switch_0_Null)",
                     "insertUnder(Switch_0_Null, Switch_0)", "insertUnder(D_2, P)", "insertUnder(P, Cam)",
                     "insertUnder(Cam, )"}));
}

// The cancel takes effect once Cam has been made. Its child P is never started, Cam is not linked,
// and the load returns false.
TEST_F(Hierarchy, CancelAnswersEmptyAfterTheObjectIsMade) {
    CapturingProgress cancelling;
    cancelling.cancel = true;
    sy::progress.setHandler(&cancelling);
    RecordingLoader loader;
    EXPECT_FALSE(loadText(loader, cameraScene("\"P\"\n", plain("P"))));
    // Released before the checks, because the handler is a local object and the progress it is
    // attached to is shared with other tests.
    sy::progress.freeHandler();
    EXPECT_EQ(loader.lines(), (Lines{"createClassicSimple(Cam)"}));
}

}  // namespace

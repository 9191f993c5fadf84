/*
 * Checks how component blocks of a scene file end up in the fields of sy::ComponentData, by
 * comparing the printed text of a field with an expected string. One table holds the default text
 * of the fields; the other pairs a component type and some lines of input with the field they
 * should change. Input text goes through ParsedText, then sy::readComponentBlock or sy::StructData
 * fills the record, and show prints the field under test. Text lets fields of different types
 * share one table, but ties the expectations to the exact format of show. Each key row reads into
 * a fresh record, so rows don't affect each other.
 */
#include "core/scene/componentData.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/scene/structData.h"
#include "tests/scene/recordText.h"
#include "tests/scene/sceneText.h"

namespace {

using C = sy::ComponentData;
using Get = std::function<std::string(const C&)>;

// Expands to two initializers, the field's name as text and a lambda that prints the field, so one
// FIELD entry fills both the field and get members of a row. Those two members must therefore stay
// next to each other and in this order in FieldCase and KeyCase. A misspelt field name fails to
// compile instead of giving a wrong label.
#define FIELD(name) #name, [](const C& c) { return show(c.name); }

// The expected text must match show to the last character, including the digits of widened
// single-precision values: 1.57f prints as 1.5700000524520874, not 1.57.
struct FieldCase {
    const char* field;
    Get get;
    const char* expected;
};

// Every field with its default; single-precision constants widened exactly.
const FieldCase defaults[] = {
    {FIELD(type), "\"Simple\""},
    {FIELD(segments), "{20 1 100}"},
    {FIELD(top), "true"},
    {FIELD(scaleRange), "1,1,\"id\",0,5"},
    {FIELD(shape), "0,1.5700000524520874,\"cos\",-3.141590118408203,3.141590118408203"},
    {FIELD(dense), "0,0,\"cos\",-3.141590118408203,3.141590118408203"},
    {FIELD(steps), "1,1,\"id\",1,200"},
    {FIELD(flap), "0,0,\"id\",-7,7"},
    {FIELD(screw), "0,0,\"id\",-50,50"},
    {FIELD(rotX), "0,0,\"id\",-1,1"},
    {FIELD(rotY), "0,0,\"id\",-1,1"},
    {FIELD(rotZ), "0,0,\"id\",-1,1"},
    {FIELD(trX), "0,0,\"id\",-20,20"},
    {FIELD(trY), "0,0,\"id\",-20,20"},
    {FIELD(trZ), "0,0,\"cos\",-3.141590118408203,3.141590118408203"},
    {FIELD(scale), "{(1,1,1) (0,0,0) (10,10,10)}"},
    {FIELD(smooth), "false"},
    {FIELD(characteristic), "5"},
    {FIELD(spline), "false"},
    {FIELD(knots), "[]"},
    {FIELD(shapeKnots), "[(0,0.9,0)(0.5,0.6,0)(1,0,0)]"},
    {FIELD(applyShape), "false"},
    {FIELD(moveScale), "20"},
    {FIELD(length), "{1 0.0010000000474974513 20}"},
    {FIELD(ribs), "{}"},
    {FIELD(pairs), "0"},
    {FIELD(branchNum), "{10 1 100}"},
    {FIELD(kruschtlKnots), "{2 0 10}"},
    {FIELD(iniScale), "{1 0 1}"},
    {FIELD(version), "6"},
    {FIELD(branchiness), "[]"},
    {FIELD(scaleProfile), "[(0,0.5,0)(0.5,0.5,0)(1,0,0)]"},
    {FIELD(geomScale), "[]"},
    {FIELD(deviate), "[(0,0,0)(0.5,0,0)(1,0,0)]"},
    {FIELD(screwProfile), "[]"},
    {FIELD(angleProfile), "[(0,0.4,0)(0.5,0.4,0)(1,0.6,0)]"},
    {FIELD(phototropism), "[]"},
    {FIELD(gravitropism), "[]"},
    {FIELD(kruschtl), "[]"},
    {FIELD(denseProfile), "[(0,0,0)(0.5,0.5,0)(1,0.2,0)]"},
    {FIELD(number), "{10 1 500}"},
    {FIELD(radius), "{0.5 0 10}"},
    {FIELD(influence), "{1 0 1}"},
    {FIELD(fan), "0,3.141590118408203,\"id\",0,3.141590118408203"},
    {FIELD(trans), "0,0,\"id\",-10,10"},
    {FIELD(angle), "1,1,\"phi\",-10,10"},
    {FIELD(twist), "0,0,\"id\",-3.141590118408203,3.141590118408203"},
    {FIELD(spin), "0,0,\"id\",-3.141590118408203,3.141590118408203"},
    {FIELD(translation), "{0 0 0}"},
    {FIELD(basis), "0"},
    {FIELD(deformPoints), "false"},
    {FIELD(separator), "false"},
    {FIELD(patchPoints), "[]"},
    {FIELD(method), "1"},
    {FIELD(operation), "1"},
};

// A component block of the given type holding the given lines, read as a Struct reads it.
C read(const char* type, const std::string& body) {
    // The body is pasted between the braces as it stands, so a non-empty body has to end with a
    // newline to leave the closing brace on a line of its own. For "Tree" and "Pairs -2\n" the
    // parsed text is "Tree {\nPairs -2\n}\n".
    ParsedText file(std::string(type) + " {\n" + body + "}\n");
    C component;
    // Has to come before the block is read, because the same key means different things for
    // different types: a Scale line of four numbers and a name fills scaleRange for a Horn but
    // leaves scale at its default for a PhiBall. Left at the default "Simple", the record would
    // not test the row's type.
    component.type = type;
    // The text holds one top-level block, so it is child 0; at throws if parsing produced no
    // block, which fails the test instead of reading past the end.
    sy::readComponentBlock(1, *file.root.children.at(0).second, component);
    return component;
}

// The body is a std::string, unlike the other text members, because many rows join P2 into it at
// run time. It may hold several lines or blocks, which are read into the same record, so a row can
// also show what a repeated key does: the second Top wins, while a second Ribs block adds to the
// first.
struct KeyCase {
    const char* type;
    std::string body;
    const char* field;
    Get get;
    const char* expected;
};

// Two knots in the form a profile block expects, a Size line and then one line per knot. It must
// stay above keyCases: both are initialized at run time in the order they are defined, and rows
// that join P2 would otherwise use a string not yet constructed.
const std::string P2 = "Size 2\n0,1,0\n1,0.5,0\n";
const char* const P2_SHOWN = "[(0,1,0)(1,0.5,0)]";

// One row per key: the line or block, and what it makes of its field.
const KeyCase keyCases[] = {
    {"Tree", "Segments {12,2,50}\n", FIELD(segments), "{12 2 50}"},
    {"Tree", "Segments 12\n", FIELD(segments), "{0 0 0}"},  // not a bracket triple
    {"Leaf", "Segments 12\n", FIELD(segments), "{12 12 12}"},  // a leaf's one real stands for all three
    {"Tree", "Top\n", FIELD(top), "false"},  // a bare Top is no TRUE
    {"Tree", "Top FALSE\nTop TRUE\n", FIELD(top), "true"},
    {"Hydra", "Scale 1, 2, \"id\", 0, 5\n", FIELD(scaleRange), "1,2,\"id\",0,5"},
    {"Horn", "Scale 3, 4, \"x\", 1, 6\n", FIELD(scaleRange), "3,4,\"x\",1,6"},
    {"PhiBall", "Scale 3, 4, \"x\", 1, 6\n", FIELD(scale), "{(1,1,1) (0,0,0) (10,10,10)}"},
    {"Tree", "Scale {2,0,10} {3,0,10} {4,0,10}\n", FIELD(scale), "{(2,3,4) (0,0,0) (10,10,10)}"},
    {"Tree", "Scale {2,0,10} {3,0,10} {4,0,10}\n", FIELD(scaleRange), "1,1,\"id\",0,5"},
    {"Horn", "Shape 1, 2, \"sin\", 0, 3\n", FIELD(shape), "1,2,\"sin\",0,3"},
    {"Tree", "Shape 1, 2, \"sin\", 0, 3\n", FIELD(shape), "0,1.5700000524520874,\"cos\",-3.141590118408203,3.141590118408203"},
    {"Leaf", "Dense 1, 2, \"sin\", 0, 3\n", FIELD(dense), "1,2,\"sin\",0,3"},
    {"Tree", "Dense 1, 2, \"sin\", 0, 3\n", FIELD(dense), "0,0,\"cos\",-3.141590118408203,3.141590118408203"},
    {"Horn", "Steps 2, 3\n", FIELD(steps), "2,3,\"id\",1,200"},  // a short range sets only its fields
    {"Horn", "Flap 1, 2, \"a\", 3, 4\n", FIELD(flap), "1,2,\"a\",3,4"},
    {"Horn", "Screw 1, 2, \"a\", 3, 4\n", FIELD(screw), "1,2,\"a\",3,4"},
    {"Horn", "RotX 1, 2, \"a\", 3, 4\n", FIELD(rotX), "1,2,\"a\",3,4"},
    {"Horn", "RotY 1, 2, \"a\", 3, 4\n", FIELD(rotY), "1,2,\"a\",3,4"},
    {"Horn", "RotZ 1, 2, \"a\", 3, 4\n", FIELD(rotZ), "1,2,\"a\",3,4"},
    {"Horn", "TrX 1, 2, \"a\", 3, 4\n", FIELD(trX), "1,2,\"a\",3,4"},
    {"Horn", "TrY 1, 2, \"a\", 3, 4\n", FIELD(trY), "1,2,\"a\",3,4"},
    {"Horn", "TrZ 1, 2, \"a\", 3, 4\n", FIELD(trZ), "1,2,\"a\",3,4"},
    {"Horn", "Smooth FALSE\n", FIELD(smooth), "true"},
    {"Tree", "Characteristic 7\n", FIELD(characteristic), "7"},
    {"Horn", "Spline\n", FIELD(spline), "true"},
    {"Horn", "Knots {\n" + P2 + "}\n", FIELD(knots), P2_SHOWN},
    {"Horn", "Shape {\n" + P2 + "}\n", FIELD(shapeKnots), P2_SHOWN},
    {"Tree", "Shape {\n" + P2 + "}\n", FIELD(shapeKnots), P2_SHOWN},  // the block counts for a tree
    {"Revo", "ShapeKnots {\n" + P2 + "}\n", FIELD(shapeKnots), P2_SHOWN},
    {"Horn", "ApplyShape\n", FIELD(applyShape), "true"},
    {"Horn", "MoveScale 7.5\n", FIELD(moveScale), "7.5"},
    {"Horn", "Length {3,0.5,9}\n", FIELD(length), "{3 0.5 9}"},
    {"Horn", "Len {2,0.5,9}\n", FIELD(length), "{2 0.5 9}"},
    {"Tree", "Ribs {\n\"B\"\n\"A\"\n}\nRibs {\n\"C\"\n}\nBranches {\n\"A\"\n}\n", FIELD(ribs), "{\"A\"\"B\"\"C\"}"},
    {"Tree", "Pairs -2\n", FIELD(pairs), "-2"},
    {"Tree", "Branch_Num {6,1,100}\n", FIELD(branchNum), "{6 1 100}"},
    {"Tree", "KruschtlKnots {3,0,10}\n", FIELD(kruschtlKnots), "{3 0 10}"},
    {"Tree", "IniScale {0.5,0,1}\n", FIELD(iniScale), "{0.5 0 1}"},
    {"Tree", "Version 7\n", FIELD(version), "7"},
    {"Tree", "Version 70000\n", FIELD(version), "4464"},  // the low 16 bits
    {"Tree", "Branchiness {\n" + P2 + "}\n", FIELD(branchiness), P2_SHOWN},
    {"Tree", "Scale {\n" + P2 + "}\n", FIELD(scaleProfile), P2_SHOWN},
    {"Tree", "GeomScale {\n" + P2 + "}\n", FIELD(geomScale), P2_SHOWN},
    {"Tree", "Deviate {\n" + P2 + "}\n", FIELD(deviate), P2_SHOWN},
    {"Tree", "Screw {\n" + P2 + "}\n", FIELD(screwProfile), P2_SHOWN},
    {"Tree", "Angle {\n" + P2 + "}\n", FIELD(angleProfile), P2_SHOWN},
    {"Tree", "Angle {\n}\n", FIELD(angleProfile), "[]"},  // an empty block empties the profile
    {"Leaf", "Phototropism {\n" + P2 + "}\n", FIELD(phototropism), P2_SHOWN},
    {"Leaf", "Gravitropism {\n" + P2 + "}\n", FIELD(gravitropism), P2_SHOWN},
    {"Tree", "Kruschtl {\n" + P2 + "}\n", FIELD(kruschtl), P2_SHOWN},
    {"Tree", "Dense {\n" + P2 + "}\n", FIELD(denseProfile), P2_SHOWN},
    {"PhiBall", "Number {50,1,500}\n", FIELD(number), "{50 1 500}"},
    {"PhiBall", "Radius {2,0,10}\n", FIELD(radius), "{2 0 10}"},
    {"PhiBall", "Influence {0.5,0,1}\n", FIELD(influence), "{0.5 0 1}"},
    {"Hydra", "Fan 1, 2, \"a\", 3, 4\n", FIELD(fan), "1,2,\"a\",3,4"},
    {"PhiBall", "Trans 1, 2, \"a\", 3, 4\n", FIELD(trans), "1,2,\"a\",3,4"},
    {"PhiBall", "Angle 1, 2, \"a\", 3, 4\n", FIELD(angle), "1,2,\"a\",3,4"},
    {"Hydra", "Twist 1, 2, \"a\", 3, 4\n", FIELD(twist), "1,2,\"a\",3,4"},
    {"Hydra", "Spin 1, 2, \"a\", 3, 4\n", FIELD(spin), "1,2,\"a\",3,4"},
    {"Wreath", "Translation {4,0,10}\n", FIELD(translation), "{4 0 10}"},
    {"Wreath", "Basis 3\n", FIELD(basis), "3"},
    {"HyperPatch", "Deform_Points TRUE\n", FIELD(deformPoints), "true"},
    {"HyperPatch", "Separator TRUE\nSeparator no\n", FIELD(separator), "false"},
    {"HyperPatch", "Patch_Points {\n" + P2 + "}\n", FIELD(patchPoints), P2_SHOWN},
    {"Prune", "Method -1\n", FIELD(method), "65535"},
    {"Prune", "Operation 2\n", FIELD(operation), "2"},
    // Counts from the file keep their sign within the components' bound.
    {"PhiBall", "Number {1e9,-1e9,5}\n", FIELD(number), "{100000 -100000 5}"},
    {"Tree", "Segments {1e12,1,100}\n", FIELD(segments), "{100000 1 100}"},
    {"Leaf", "Segments -1e12\n", FIELD(segments), "{-100000 -100000 -100000}"},
    {"Tree", "Branch_Num {200000,1,100}\n", FIELD(branchNum), "{100000 1 100}"},
};

#undef FIELD

}  // namespace

// The struct does hold two blocks with a Segments line, but neither "Simple" nor the lower-case
// "tree" is taken as a component block. If either were, segments would print as {1 1 1} instead of
// the default {20 1 100}, and type might change too.
TEST(ComponentRecord, AStructWithoutAComponentBlockHasEveryDefault) {
    ParsedText file(joined({"Struct {", "Name \"A\"", "Simple {", "Segments {1,1,1}", "}", "tree {", "Segments {1,1,1}", "}", "}"}));
    const sy::StructData object(1, *file.root.children.at(0).second);
    // The getter returns a std::string, so the comparison with the const char* is by content and
    // not by address.
    for (const FieldCase& c : defaults) EXPECT_EQ(c.get(object.component), c.expected) << c.field;
}

// Flags follow two rules that are easy to mix up. Smooth, Spline and ApplyShape are set by the
// mere presence of their line, so even "Smooth FALSE" gives true, while Top, Deform_Points and
// Separator depend on the word after the key. Numbers narrowed to 16 bits wrap around: Version
// 70000 becomes 70000 - 65536 = 4464, and Method -1 becomes 65535.
TEST(ComponentRecord, EveryKeySetsItsField) {
    for (const KeyCase& c : keyCases) {
        // Puts the whole input in the failure message, since the field name alone does not
        // identify a row: segments appears in several of them.
        SCOPED_TRACE(std::string(c.type) + " { " + c.body + "}");
        EXPECT_EQ(c.get(read(c.type, c.body)), c.expected) << c.field;
    }
}

// A key followed by a brace and the same key followed by values are separate settings, so the
// later line must not overwrite what the block stored. The single knot also shows that a block
// replaces the default profile, which has three knots, and does not append to it.
TEST(ComponentRecord, ALineAndABlockOfOneKeySetTwoFields) {
    const C tree = read("Tree", "Scale {\nSize 1\n5,5,5\n}\nScale {2,0,10} {3,0,10} {4,0,10}\n");
    EXPECT_EQ(show(tree.scaleProfile), "[(5,5,5)]");
    EXPECT_EQ(show(tree.scale), "{(2,3,4) (0,0,0) (10,10,10)}");
    // The same split for a Horn, where the line form is a range and not three bracket triples; the
    // line replaces the default angle range 1,1,"phi",-10,10.
    const C horn = read("Horn", "Angle {\nSize 1\n5,5,5\n}\nAngle 1, 2, \"a\", 3, 4\n");
    EXPECT_EQ(show(horn.angleProfile), "[(5,5,5)]");
    EXPECT_EQ(show(horn.angle), "1,2,\"a\",3,4");
}

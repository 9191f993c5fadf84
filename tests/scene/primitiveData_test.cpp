/*
 * Checks how a Primitive block is read into a record, from the defaults through the keys to the
 * bound on segment counts. The tests hand short blocks as lists of lines to read, which parses
 * them and fills a new record from the first block found. Many fields are compared as the texts
 * that show makes of them, so one table can hold expectations for strings, numbers, lists and
 * vectors alike. The later tests fix what order does: a repeated key overwrites, and a second
 * block read into the same record changes only what it names.
 */
#include "core/scene/primitiveData.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/scene/recordText.h"
#include "tests/scene/sceneText.h"

namespace {

using P = sy::PrimitiveData;

// One row per field: a getter that turns the field into text, and the text it should give. Because
// get takes the record as an argument, the same row can be run against records made in different
// ways. The comparison is by content, as one side is a std::string.
struct FieldCase {
    const char* field;
    std::function<std::string(const P&)> get;
    const char* expected;
};

// Every field with the default the record gives it; single-precision constants widened exactly.
const FieldCase defaults[] = {
    {"type", [](const P& p) { return show(p.type); }, "\"Undefined\""},
    {"points", [](const P& p) { return show(p.points); }, "3"},
    {"separator", [](const P& p) { return show(p.separator); }, "false"},
    {"deformable", [](const P& p) { return show(p.deformable); }, "true"},
    {"torusMinor", [](const P& p) { return show(p.torusMinor); }, "{0.20000000298023224 0 1}"},
    {"resolution", [](const P& p) { return show(p.resolution); }, "1"},
    {"displace", [](const P& p) { return show(p.displace); }, "0,0,\"rnd\",-0.5,0.5"},
    {"color", [](const P& p) { return show(p.color); }, "\"\""},
    {"texture", [](const P& p) { return show(p.texture); }, "\"\""},
    {"textureFile", [](const P& p) { return show(p.textureFile); }, "\"Default\""},
    {"textureHandler", [](const P& p) { return show(p.textureHandler); }, "2"},
    {"textureScaleS", [](const P& p) { return show(p.textureScaleS); }, "{1 0.009999999776482582 10}"},
    {"textureScaleT", [](const P& p) { return show(p.textureScaleT); }, "{1 0.009999999776482582 10}"},
    {"textureShiftS", [](const P& p) { return show(p.textureShiftS); }, "{0 -10 10}"},
    {"textureShiftT", [](const P& p) { return show(p.textureShiftT); }, "{0 -10 10}"},
    {"textureSpeed", [](const P& p) { return show(p.textureSpeed); }, "{1 0 1}"},
    {"alpha", [](const P& p) { return show(p.alpha); }, "{1 0 1}"},
    {"attractorCenter", [](const P& p) { return show(p.attractorCenter); }, "0.10000000149011612"},
    {"attractorStrength", [](const P& p) { return show(p.attractorStrength); }, "{1 -5 5}"},
    {"attractorMode", [](const P& p) { return show(p.attractorMode); }, "-1"},
    {"scale", [](const P& p) { return show(p.scale); }, "{(1,1,1) (-1,-1,-1) (20,20,20)}"},
    {"rotation", [](const P& p) { return show(p.rotation); }, "{(0,0,0) (-3.14159,-3.14159,-3.14159) (3.14159,3.14159,3.14159)}"},
    {"translation", [](const P& p) { return show(p.translation); }, "{(0,0,0) (-50,-50,-50) (50,50,50)}"},
    {"useGfxColor", [](const P& p) { return show(p.useGfxColor); }, "false"},
    {"ambient", [](const P& p) { return show(p.ambient); }, "(0.10000000149011612,0.10000000149011612,0.10000000149011612)"},
    {"diffuse", [](const P& p) { return show(p.diffuse); }, "(0.5,0.5,0.5)"},
    {"specular", [](const P& p) { return show(p.specular); }, "(0,0,0)"},
    {"emission", [](const P& p) { return show(p.emission); }, "(0,0,0)"},
    {"gfxAlpha", [](const P& p) { return show(p.gfxAlpha); }, "1"},
    {"flat", [](const P& p) { return show(p.flat); }, "false"},
    {"profile", [](const P& p) { return show(p.profile); }, "[]"},
    {"applyProfil3D", [](const P& p) { return show(p.applyProfil3D); }, "false"},
    {"applyProfil", [](const P& p) { return show(p.applyProfil); }, "false"},
};

// Reads the first top-level block into a record that starts at its defaults. When the lines hold
// no block, at(0) throws and the test fails there. A getFromChunk that answers false is reported
// too, but the record is still returned, so the caller's own comparisons run as well.
P read(std::initializer_list<const char*> lines) {
    ParsedText file(joined(lines));
    P primitive;
    EXPECT_TRUE(primitive.getFromChunk(1, *file.root.children.at(0).second));
    return primitive;
}

}  // namespace

// An untouched record and one read from an empty block must give the same texts: an empty block is
// accepted, and reading changes nothing that the block does not name.
TEST(PrimitiveRecord, Defaults) {
    const P fresh;
    const P empty = read({"Primitive {", "}"});
    for (const FieldCase& c : defaults) {
        EXPECT_EQ(c.get(fresh), c.expected) << c.field;
        EXPECT_EQ(c.get(empty), c.expected) << c.field;
    }
}

TEST(PrimitiveRecord, EveryKeySetsItsField) {
    // The values differ from the defaults, so a key that had no effect would show: Deformable
    // FALSE and Separator TRUE both flip theirs. The word after the closing quote of Type is
    // dropped, and Unknown 5 and Other 1 must be passed over without stopping the lines that
    // follow them.
    const P p = read({"Primitive {", "Type \"Sphere\" tail", "Points 7.5", "Separator TRUE", "Deformable FALSE",
                      "TorusMinor {0.3,0.1,2}", "Resolution 12", "Displace 1, 2, \"id\", -1, 1", "Color \"bark\"",
                      "Texture \"wood\"", "Texture_File \"wood.tif\"", "Texture_Handler 1", "Texture_ScaleS {2,0,9}",
                      "Texture_ScaleT {3,0,9}", "Texture_ShiftS {0.5,-1,1}", "Texture_ShiftT {0.25,-1,1}",
                      "Texture_Speed {0.5,0,1}", "Alpha {0.5,0,1}", "Attractor_Center 0.75",
                      "Attractor_Strength {2,-5,5}", "Attractor_Mode 3", "Use_GFXColor FALSE", "Flat no",
                      "ApplyProfil3D", "ApplyProfil", "Unknown 5", "GFXColor {", "AMBIENT 2, 2, 2", "DIFFUSE 0.2, 0.4",
                      "SPECULAR 1,1,1", "EMISSION 0.5,0.25,0.125", "ALPHA 0.5", "Other 1", "}",
                      "Transform {", "Scale {2,-1,20} {3,-1,20} {4,-1,20}", "}",
                      "Profil {", "Size 2", "0,1,0", "1,0.5,0", "}", "}"});
    EXPECT_EQ(p.type, "Sphere");
    // The fraction survives reading; turning the number into a whole count is left to whoever uses
    // it.
    EXPECT_EQ(p.points, 7.5);
    EXPECT_TRUE(p.separator);
    EXPECT_FALSE(p.deformable);
    // Kept in double precision: a value that had passed through float would show as about
    // 0.3000000119 instead of 0.3.
    EXPECT_EQ(show(p.torusMinor), "{0.3 0.1 2}");
    EXPECT_EQ(p.resolution, 12.0);
    EXPECT_EQ(show(p.displace), "1,2,\"id\",-1,1");
    EXPECT_EQ(p.color, "bark");
    EXPECT_EQ(p.texture, "wood");
    EXPECT_EQ(p.textureFile, "wood.tif");
    EXPECT_EQ(p.textureHandler, 1);
    EXPECT_EQ(show(p.textureScaleS), "{2 0 9}");
    EXPECT_EQ(show(p.textureScaleT), "{3 0 9}");
    EXPECT_EQ(show(p.textureShiftS), "{0.5 -1 1}");
    EXPECT_EQ(show(p.textureShiftT), "{0.25 -1 1}");
    EXPECT_EQ(show(p.textureSpeed), "{0.5 0 1}");
    EXPECT_EQ(show(p.alpha), "{0.5 0 1}");
    EXPECT_EQ(p.attractorCenter, 0.75);
    EXPECT_EQ(show(p.attractorStrength), "{2 -5 5}");
    EXPECT_EQ(p.attractorMode, 3);
    EXPECT_TRUE(p.useGfxColor);  // presence flags look at no value
    EXPECT_TRUE(p.flat);
    EXPECT_TRUE(p.applyProfil3D);
    EXPECT_TRUE(p.applyProfil);
    EXPECT_EQ(show(p.ambient), "(2,2,2)");  // not clamped
    // The 0.2 of the block is held as 0.2f, which widens to 0.20000000298023224, so the expected
    // text is built from floats as well and not from the decimals in the block.
    EXPECT_EQ(show(p.diffuse), show(mt::Color{0.2f, 0.4f, 0.0f}));  // floats, a missing channel 0
    EXPECT_EQ(show(p.specular), "(1,1,1)");
    EXPECT_EQ(show(p.emission), "(0.5,0.25,0.125)");
    EXPECT_EQ(p.gfxAlpha, 0.5);
    // The block gives one {value, min, max} group per axis, while the record keeps one vector per
    // role: the values 2, 3 and 4 make the first vector, the three -1 the second and the three 20
    // the third.
    EXPECT_EQ(show(p.scale), "{(2,3,4) (-1,-1,-1) (20,20,20)}");
    // The Transform block names only Scale, so the rotation must still be the default.
    EXPECT_EQ(show(p.rotation), "{(0,0,0) (-3.14159,-3.14159,-3.14159) (3.14159,3.14159,3.14159)}");
    EXPECT_EQ(show(p.profile), "[(0,1,0)(1,0.5,0)]");
}

// Texture_Mode and Texture_Handler write the same field, so the later of the two holds: mode 3
// turns a handler of 1 into 0, while handler 1 after mode 3 gives 1.
TEST(PrimitiveRecord, LaterLinesDecide) {
    EXPECT_EQ(read({"Primitive {", "Texture_Handler 1", "Texture_Mode 3", "}"}).textureHandler, 0);
    EXPECT_EQ(read({"Primitive {", "Texture_Mode 3", "Texture_Handler 1", "}"}).textureHandler, 1);
    EXPECT_EQ(read({"Primitive {", "Type Box", "}"}).type, "");  // neither "Undefined" nor a primitive
    EXPECT_EQ(read({"Primitive {", "Type \"Box\"", "Type \"Cone\"", "}"}).type, "Cone");
    // The field is true by default and set to true again, so the false can come only from the last
    // line: yes does not count as true.
    EXPECT_FALSE(read({"Primitive {", "Deformable TRUE", "Deformable yes", "}"}).deformable);
}

TEST(PrimitiveRecord, ALaterProfileReplacesTheFirstAndAnInvalidOneEmptiesIt) {
    // Two points followed by one: appending would show three, replacing shows the last one alone.
    EXPECT_EQ(show(read({"Primitive {", "Profil {", "Size 2", "0,1,0", "1,0.5,0", "}", "Profil {", "Size 1", "7,7,7", "}", "}"}).profile),
              "[(7,7,7)]");
    // The second profile has no Size line. It still clears what the first one read, so the list
    // ends empty instead of keeping (1,1,1).
    EXPECT_EQ(show(read({"Primitive {", "Profil {", "Size 1", "1,1,1", "}", "Profil {", "1,1,1", "}", "}"}).profile), "[]");
}

// The record is filled twice with no reset in between. Block B names only Resolution, so 5 becomes
// 8 and Cone stays from A; a reader that restored the defaults first would bring back "Undefined".
TEST(PrimitiveRecord, ReadingOverARecordKeepsWhatTheBlockDoesNotName) {
    ParsedText file(joined({"A {", "Type \"Cone\"", "Resolution 5", "}", "B {", "Resolution 8", "}"}));
    P p;
    p.getFromChunk(1, *file.root.children[0].second);
    p.getFromChunk(1, *file.root.children[1].second);
    EXPECT_EQ(p.type, "Cone");
    EXPECT_EQ(p.resolution, 8.0);
}

// Points is cut at 1024 and Resolution at 1024 on either side of zero. Within the bound the number
// is left as it is: 2.7 keeps its fraction, and 1024 itself passes.
TEST(PrimitiveRecord, SegmentCountsKeepTheirSignWithinTheSolidsBound) {
    // A row states both fields, because the one its line does not name has to stay at its default,
    // 1 for resolution and 3 for points.
    struct Case {
        const char* line;
        double resolution;
        double points;
    } cases[] = {
        {"Resolution 2.7", 2.7, 3.0},
        {"Resolution -0.5", -0.5, 3.0},  // the translations give a negative count its own meaning
        {"Resolution 1e9", 1024.0, 3.0},
        {"Resolution -1e300", -1024.0, 3.0},
        {"Points 5000", 1.0, 1024.0},
        {"Points 1024", 1.0, 1024.0},
    };
    for (const Case& c : cases) {
        const P p = read({"Primitive {", c.line, "}"});
        EXPECT_EQ(p.resolution, c.resolution) << c.line;
        EXPECT_EQ(p.points, c.points) << c.line;
    }
}

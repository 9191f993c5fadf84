/*
 * Builds a structure record from a few lines of text and compares its fields, directly or printed
 * through show, with what those lines should leave. The helper read parses the lines and hands the
 * first block to the record's constructor. The tests go from a block with nothing but a name, over
 * single lines, to nested blocks, where a repeated block may add to, replace or read over the
 * earlier one.
 */
#include "core/scene/structData.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/scene/recordText.h"
#include "tests/scene/sceneText.h"

namespace {

// The parsed text dies when this returns, so the record may not refer back to it. at(0) throws if
// the lines parse to no block.
sy::StructData read(std::initializer_list<const char*> lines) {
    ParsedText file(joined(lines));
    return sy::StructData(2, *file.root.children.at(0).second);
}

}  // namespace

TEST(StructRecord, ANameAloneLeavesEveryDefault) {
    const sy::StructData fresh;
    const sy::StructData s = read({"Struct {", "Name \"A\"", "}"});
    EXPECT_EQ(fresh.name, "");
    for (const sy::StructData* o : {&fresh, &s}) {
        EXPECT_FALSE(o->reference);
        EXPECT_FALSE(o->hide);
        EXPECT_EQ(o->photoDir, "Y");
        EXPECT_EQ(o->photoMode, "Vector");
        EXPECT_EQ(show(o->photo), "{0 -1 1}");
        EXPECT_EQ(show(o->existence), "0,0,\"id\",0,1");
        EXPECT_TRUE(o->switchMasks.empty());
        EXPECT_TRUE(o->children.empty());
        EXPECT_EQ(show(o->scale), "{(1,1,1) (-1,-1,-1) (20,20,20)}");
        EXPECT_EQ(show(o->rotation), "{(0,0,0) (-3.14159,-3.14159,-3.14159) (3.14159,3.14159,3.14159)}");
        EXPECT_EQ(show(o->translation), "{(0,0,0) (-50,-50,-50) (50,50,50)}");
        EXPECT_EQ(o->primitive.type, "Undefined");
        EXPECT_EQ(o->component.type, "Simple");
    }
    EXPECT_EQ(s.name, "A");
}

// The text after the closing quote of the name is dropped, and so are the blanks around Other.
TEST(StructRecord, LinesByTheirKinds) {
    const sy::StructData s = read({"Struct {", "Name \"Tree 1\" tail", "Hide FALSE", "Reference", "Photo_Dir X",
                                   "Photo_Mode  Other ", "Photo {0.5,-1,1}", "Existence 2, 3", "Unknown 1", "}"});
    EXPECT_EQ(s.name, "Tree 1");
    EXPECT_TRUE(s.hide);  // the key alone decides
    EXPECT_TRUE(s.reference);
    EXPECT_EQ(s.photoDir, "X");
    EXPECT_EQ(s.photoMode, "Other");
    EXPECT_EQ(show(s.photo), "{0.5 -1 1}");
    EXPECT_EQ(show(s.existence), "2,3,\"id\",0,1");  // a short range sets only what it holds
    // A name without quotes reads as empty.
    EXPECT_EQ(read({"Struct {", "Name A", "}"}).name, "");
    EXPECT_EQ(read({"Struct {", "Name \"A\"", "Name \"B\"", "}"}).name, "B");
}

TEST(StructRecord, ChildrenAccumulateSorted) {
    const sy::StructData s = read({"Struct {", "Children {", "\"B\"", "\"A\"", "}", "Children {", "\"A\"", "C", "}", "}"});
    // The two "A" lines merge into one entry, and C, having no quotes, leaves the empty one.
    EXPECT_EQ(show(s.children), "{\"\"\"A\"\"B\"}");
}

TEST(StructRecord, SwitchMasksInFileOrderAndALaterBlockReplacesThem) {
    const sy::StructData s = read({"Struct {", "Switch {", "0x1, 0x8000,0xffff", "0x2", "}", "}"});
    // Masks are hexadecimal in the text and print as decimals: 0x8000 is 32768, 0xffff is 65535.
    EXPECT_EQ(show(s.switchMasks), "[#1#32768#65535#2]");
    const sy::StructData t = read({"Struct {", "Switch {", "0x1", "0x2", "}", "Switch {", "0xFF", "}", "}"});
    EXPECT_EQ(show(t.switchMasks), "[#255]");
}

TEST(StructRecord, TransformWithMissingAxes) {
    const sy::StructData s = read({"Struct {", "Transform {", "Rotation {1.5,-3,3}", "}", "}"});
    // The three numbers are value, minimum and maximum of x. The y and z limits become 0 instead
    // of keeping the default half turns.
    EXPECT_EQ(show(s.rotation), "{(1.5,0,0) (-3,0,0) (3,0,0)}");
    EXPECT_EQ(show(s.scale), "{(1,1,1) (-1,-1,-1) (20,20,20)}");
}

TEST(StructRecord, APrimitiveReadsOverAnEarlierOne) {
    const sy::StructData s = read({"Struct {", "Primitive {", "Type \"Cone\"", "Resolution 5", "}", "Primitive {",
                                   "Resolution 8", "}", "}"});
    // The second block has no Type line, so the first one's stays.
    EXPECT_EQ(s.primitive.type, "Cone");
    EXPECT_EQ(s.primitive.resolution, 8.0);
}

TEST(StructRecord, ComponentBlocksAreReadLastIntoOneRecord) {
    // The leaf's Segments line is one real because the type is known before the block's lines.
    const sy::StructData s = read({"Struct {", "Tree {", "Steps 2, 3, \"a\", 4, 5", "Segments 12", "}", "Primitive {",
                                   "Type \"Tube\"", "}", "Leaf {", "Segments 12", "}", "}"});
    EXPECT_EQ(s.component.type, "Leaf");
    // The Steps come from the Tree block, since the Leaf block has none to replace them.
    EXPECT_EQ(show(s.component.steps), "2,3,\"a\",4,5");
    EXPECT_EQ(show(s.component.segments), "{12 12 12}");
    EXPECT_EQ(s.primitive.type, "Tube");
    for (const char* type : {"Camera", "Horn", "Hydra", "HyperPatch", "Leaf", "PhiBall", "Prune", "Revo", "Tree", "Wreath"}) {
        // Named so that the text outlives the c_str pointer handed to read.
        const std::string open = std::string(type) + " {";
        EXPECT_EQ(read({"Struct {", open.c_str(), "}", "}"}).component.type, type);
    }
    EXPECT_EQ(read({"Struct {", "Simple {", "}", "}"}).component.type, "Simple");
    // Block keywords are case-sensitive.
    EXPECT_EQ(read({"Struct {", "tree {", "}", "}"}).component.type, "Simple");
}

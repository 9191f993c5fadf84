/*
 * Checks the readers that turn a block's lines into ranges, vectors, points, names, flags and
 * masks. Most tests run a table of texts with the exact result for each, malformed texts included,
 * since the readers answer these with defaults or zeros. Readers of whole blocks get their input
 * through the parser: Block parses the text and hands over its first block. Several outputs are
 * filled with 9 beforehand, so that a value the reader failed to write would show.
 */
#include "core/scene/sceneValues.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/scene/rangeData.h"
#include "tests/scene/sceneText.h"
#include "tests/support/printers.h"

namespace {

// The first block of a text.
struct Block {
    explicit Block(const std::string& text) : file(text) {}
    // The reference points into file, so the Block has to outlive its use. A text without any
    // block makes at(0) throw.
    const sy::Chunk& chunk() const { return *file.root.children.at(0).second; }
    ParsedText file;
};

}  // namespace

// The fields are min, max, function, lower and upper, and the result is true once all five are
// there. The line is split at commas before quotes are looked at: "max(x,1)" falls into two
// fields, the first has a single quote and gives an empty function, lower reads 1 from the second
// half, and upper takes the 0 that follows.
TEST(SceneRange, FieldsByTheLineTable) {
    struct Case {
        const char* text;
        bool complete;
        sy::RangeData expected;
    } cases[] = {
        {"1, 2, \"cos\", -1, 1", true, {1, 2, "cos", -1, 1}},
        {"0, 1.57, \"cos\", -3.14159, 3.14159, 9", true, {0, 1.57, "cos", -3.14159, 3.14159}},  // a sixth field is ignored
        {"1, 2", false, {1, 2, "id", 0, 1}},  // the fields before the first missing one
        {"1, 2, cos, 0, 1", true, {1, 2, "", 0, 1}},  // a function without quotes is empty
        {"1, , \"phi\", 5, 6", false, {1, 0, "id", 0, 1}},  // an empty field stops the reading
        {"0, 1, \"max(x,1)\", 0, 1", true, {0, 1, "", 1, 0}},  // split inside the quotes
        {"0, 1, \" a b \"x, 0, 1", true, {0, 1, " a b ", 0, 1}},  // the function as written
        {"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        sy::RangeData range;
        const std::string text = c.text;
        EXPECT_EQ(range.getFromString(text), c.complete);
        // Reading must leave the caller's text as it was.
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(range.min, c.expected.min);
        EXPECT_EQ(range.max, c.expected.max);
        EXPECT_EQ(range.function, c.expected.function);
        EXPECT_EQ(range.lower, c.expected.lower);
        EXPECT_EQ(range.upper, c.expected.upper);
    }
}

// The defaults matter to the table above: a line that breaks off after two fields keeps the
// function "id" and the bounds 0 and 1.
TEST(SceneRange, DefaultAndLineOrderConstructor) {
    const sy::RangeData none;
    EXPECT_EQ(none.min, 0.0);
    EXPECT_EQ(none.max, 0.0);
    EXPECT_EQ(none.function, "id");
    EXPECT_EQ(none.lower, 0.0);
    EXPECT_EQ(none.upper, 1.0);
    const sy::RangeData range(1, 2, "f", 3, 4);
    EXPECT_EQ(range.min, 1.0);
    EXPECT_EQ(range.max, 2.0);
    EXPECT_EQ(range.function, "f");
    EXPECT_EQ(range.lower, 3.0);
    EXPECT_EQ(range.upper, 4.0);
}

// The first closed pair of braces counts, and a closing brace ahead of it is skipped. Without such
// a pair, as in "x{7,8", all three values are 0.
TEST(SceneValues, BracketTripleTable) {
    struct Case {
        const char* text;
        double expected[3];
    } cases[] = {
        {"{1,2,3}", {1, 2, 3}},        {"{1,2}", {1, 2, 0}},       {"{1,2,3,4}", {1, 2, 3}},
        {"{ 1 , 2 , 3 }", {1, 2, 3}},  {"{4}", {4, 0, 0}},         {"12", {0, 0, 0}},
        {"(1,2,3)", {0, 0, 0}},        {"{1,2,3} {4,5,6}", {1, 2, 3}}, {"x{7,8", {0, 0, 0}},
        {"}{1,2,3}", {1, 2, 3}},       {"{}", {0, 0, 0}},          {"{,5,}", {0, 5, 0}},
    };
    for (const Case& c : cases) {
        double values[3] = {9, 9, 9};
        // The result is true even for a text without a triple, so it cannot be used to tell
        // whether one was found.
        EXPECT_TRUE(sy::getBracketArray3(c.text, values));
        EXPECT_EQ(std::vector<double>(values, values + 3), std::vector<double>(c.expected, c.expected + 3)) << c.text;
    }
}

// The text is grouped by axis, each group holding value, minimum and maximum, while the result is
// grouped by kind. {1,-1,20} {2,-2,30} {3,-3,40} gives the values (1, 2, 3), the minima (-1, -2,
// -3) and the maxima (20, 30, 40). A last group without its closing brace counts as missing.
TEST(SceneValues, ThreeAxisTable) {
    struct Case {
        const char* text;
        mt::Vector value, minimum, maximum;
    } cases[] = {
        {"{1,-1,20} {2,-2,30} {3,-3,40}", {1, 2, 3}, {-1, -2, -3}, {20, 30, 40}},
        {"{2,0,10}", {2, 0, 0}, {0, 0, 0}, {10, 0, 0}},  // a missing group zeroes its axis
        {"{1} {2}", {1, 2, 0}, {0, 0, 0}, {0, 0, 0}},
        {"{1,2,3} {4,5", {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},
        {"", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        mt::Vector axes[3] = {{9, 9, 9}, {9, 9, 9}, {9, 9, 9}};
        sy::readThreeAxis(c.text, axes);
        EXPECT_EQ(axes[0], c.value);
        EXPECT_EQ(axes[1], c.minimum);
        EXPECT_EQ(axes[2], c.maximum);
    }
}

TEST(SceneValues, TransformBlockReadsItsThreeLinesOverTheArrays) {
    // The inner Scale block shares its key with the Scale line but is a child, so it changes
    // neither the scale nor, through its Rotation line, the rotation. The Other line matches no
    // known key and is skipped.
    Block block(joined({"Transform {", "Rotation {1.5,-3,3}", "Scale {1,-1,20} {2,-2,20} {3,-3,20}", "Other {7,7,7}",
                        "Translation {4,-50,50} {5,-50,50} {6,-50,50}", "Translation {7,0,1} {8,0,1} {9,0,1}",
                        "Scale {", "Rotation {9,9,9} {9,9,9} {9,9,9}", "}", "}"}));
    mt::Vector scale[3], rotation[3];
    mt::Point translation[3];
    EXPECT_TRUE(sy::processTransformationChunk(1, block.chunk(), scale, rotation, translation));
    EXPECT_EQ(scale[0], (mt::Vector{1, 2, 3}));
    EXPECT_EQ(scale[1], (mt::Vector{-1, -2, -3}));
    // The Rotation line has one group, which fills x only; y and z become 0 in all three vectors.
    EXPECT_EQ(rotation[0], (mt::Vector{1.5, 0, 0}));  // the child block's line is not read
    EXPECT_EQ(rotation[1], (mt::Vector{-3, 0, 0}));
    EXPECT_EQ(rotation[2], (mt::Vector{3, 0, 0}));
    EXPECT_EQ(translation[0], (mt::Point{7, 8, 9}));  // the later line reads again
    EXPECT_EQ(translation[2], (mt::Point{1, 1, 1}));
}

// Points are read only after a Size line with exactly that spelling and a positive count. Its
// number follows the prefix rule, so "Size 1 point" means 1.
TEST(SceneValues, ProfileTable) {
    struct Case {
        const char* why;
        std::string text;
        std::vector<mt::Point> expected;
    } cases[] = {
        {"three points", joined({"P {", "Size 3", "0,0.9,0", "0.5,0.6,0", "1,0,0", "}"}), {{0, 0.9, 0}, {0.5, 0.6, 0}, {1, 0, 0}}},
        {"missing coordinates are 0", joined({"P {", "Size 2", "1,2,3", "4,5", "}"}), {{1, 2, 3}, {4, 5, 0}}},
        {"lines after the last point are ignored", joined({"P {", "Size 1", "1,2,3", "4,5,6", "}"}), {{1, 2, 3}}},
        {"blanks around the numbers", joined({"P {", "Size 1 point", " 1 , 2 ,3 ", "}"}), {{1, 2, 3}}},
        {"child blocks are ignored", joined({"P {", "Size 1", "Q {", "5,5,5", "}", "1,1,1", "}"}), {{1, 1, 1}}},
        {"a Size of 0", joined({"P {", "Size 0", "1,2,3", "}"}), {}},
        {"a negative Size", joined({"P {", "Size -3", "1,2,3", "}"}), {}},
        {"Size in lower case", joined({"P {", "size 2", "1,2,3", "4,5,6", "}"}), {}},
        {"Size without a count", joined({"P {", "Size", "1,2,3", "}"}), {}},
        {"no lines", joined({"P {", "}"}), {}},
        // The lines that follow bound the points, never the count the file claims.
        {"a Size beyond the lines", joined({"P {", "Size 2000000000", "1,0,0", "2,0,0", "3,0,0", "}"}), {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Block block(c.text);
        const std::vector<mt::Point> points = sy::processProfileChunk(2, block.chunk());
        EXPECT_EQ(points, c.expected);
        // Checking the length alone would not notice memory reserved for the two billion points a
        // file claims. The capacity may not exceed the points found, so an empty profile may
        // reserve nothing.
        EXPECT_LE(points.capacity(), c.expected.size());
    }
}

TEST(SceneValues, NameListsAccumulateSortedWithoutDuplicates) {
    Block block(joined({"Children {", "\"B\"", "\"A\"", " \"A\" tail", "C", "}", "More {", "\"D\"", "\"A\"", "}"}));
    std::set<std::string> names;
    sy::readNameList(block.chunk(), names);
    // The second call adds to the same set without clearing it: D is new, and the repeated A
    // changes nothing.
    sy::readNameList(*block.file.root.children.at(1).second, names);
    EXPECT_EQ(names, (std::set<std::string>{"", "A", "B", "D"}));  // a line without quotes adds the empty name
}

// A flag is on only for TRUE in capitals, with blanks around it allowed. A quoted text is what
// stands between the first two quotes; with one quote or none the result is empty, the same as for
// an empty pair.
TEST(SceneValues, FlagsAndQuotedTexts) {
    EXPECT_TRUE(sy::readFlag("TRUE"));
    EXPECT_TRUE(sy::readFlag(" TRUE\t"));
    for (const char* off : {"True", "1", "", "TRUE1", "FALSE"}) EXPECT_FALSE(sy::readFlag(off)) << off;
    EXPECT_EQ(sy::quotedText("\"A\""), "A");
    EXPECT_EQ(sy::quotedText("x \"a b\" \"c\""), "a b");
    EXPECT_EQ(sy::quotedText("\"A"), "");
    EXPECT_EQ(sy::quotedText("A"), "");
    EXPECT_EQ(sy::quotedText("\"\""), "");
}

// A mask needs the prefix 0x with a small x; other fields give 0 but keep their place in the list.
// Digits are read up to the first that is not hexadecimal, so 0x1g is 1. The 17-digit row would
// give 0xFFFF if the number were held at the largest 64-bit value; dropping the high bits gives
// 0xFFF1.
TEST(SceneValues, SwitchMaskTable) {
    struct Case {
        std::string text;
        std::vector<unsigned long> masks;
    } cases[] = {
        {joined({"S {", "0x1, 0x8000,0xffff", "}"}), {1, 32768, 65535}},
        {joined({"S {", "0X1, 1, 0x", "}"}), {0, 0, 0}},
        {joined({"S {", "0x12345", "}"}), {0x2345}},  // the low 16 bits
        {joined({"S {", "0xFF,0xff", "0x1g", "}"}), {255, 255, 1}},  // masks in file order across lines
        {joined({"S {", "0x1,,0x2,", "}"}), {1, 0, 2}},  // an empty field is 0, a final comma adds nothing
        {joined({"S {", "0xFFFFFFFFFFFFFFFF1", "}"}), {0xFFF1}},  // long runs keep their low bits
        {joined({"S {", "}"}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Block block(c.text);
        std::vector<unsigned long> masks;
        // The masks are turned into plain numbers so that they compare directly with the table.
        for (const std::bitset<16>& mask : sy::readSwitchMasks(block.chunk())) masks.push_back(mask.to_ulong());
        EXPECT_EQ(masks, c.masks);
    }
}

// The bound limits the size and not the sign: -1e300 with a bound of 100 becomes -100. Within the
// bound the number passes unchanged, fraction included, so 12.5 is not rounded.
TEST(SceneValues, CountsKeepTheirSignWithinTheirBound) {
    EXPECT_EQ(sy::boundedCount(12.5, 100), 12.5);
    EXPECT_EQ(sy::boundedCount(-0.5, 100), -0.5);
    EXPECT_EQ(sy::boundedCount(1e300, 100), 100.0);
    EXPECT_EQ(sy::boundedCount(-1e300, 100), -100.0);
}

/*
 * Feeds short scene texts to the chunk parser and compares the tree it builds, written out as one
 * string, with the expected one; the line helpers get tables of their own. A chunk collects its
 * lines, passes a nested block to a child one level deeper and stops at its closing line or the
 * end of the input. When a limit or a stray closing line cuts the reading short, parse still
 * succeeds with what was read, and a debug message gathered in _captured names the line.
 */
#include "core/scene/chunk.h"

#include <sstream>
#include <string>

#include "tests/scene/sceneText.h"
#include "tests/support/capturingHandler.h"

using ChunkParse = WithMessages;

namespace {

// In the tree notation [line] is a line and (key){...} a block; a chunk's lines come before its
// blocks, whatever their order in the file. text is a std::string since some cases hold a NUL.
struct TreeCase {
    const char* why;
    std::string text;
    const char* tree;
};

// A line closes a block here when closing braces outnumber opening ones; one brace is taken off
// and the rest stays as a line. So }} closes a single block and leaves }, and x{}} leaves x{},
// while {{} closes nothing. The cases with a NUL give their length, because a plain literal would
// end at it.
const TreeCase treeCases[] = {
    {"an empty file", "", ""},
    {"top-level lines and a block", "Version 0.93\nModel {\nStruct {\nHide\n}\n}\n", "[Version 0.93](Model){(Struct){[Hide]}}"},
    {"the key is the text before the first blank", "Struct extra text {\n}\n", "(Struct){}"},
    {"without a blank the key keeps its brace", "Struct{\n}\n", "(Struct{){}"},
    {"a leading blank makes the key empty", "  Struct {\n}\n", "(){}"},
    {"a leading tab stays in the key", "\tStruct {\n}\n", "(\tStruct){}"},
    {"a lone opening brace is its own key", "{\n}\n", "({){}"},
    {"blanks before a closing brace stay a line", "B {\n  }\n", "(B){[  ]}"},
    {"text before a closing brace stays a line", "B {\nx}\ny\n", "[y](B){[x]}"},
    {"two closing braces close one block", "B {\nC {\n}}\nd\n", "(B){[d](C){[}]}}"},
    {"balanced braces make a plain line", "Scale {1,1,1} {0,0,0} {2,2,2}\n", "[Scale {1,1,1} {0,0,0} {2,2,2}]"},
    {"more opening braces make a plain line", "{{}\n", "[{{}]"},
    {"a closing line may hold balanced braces", "B {\nx{}}\n", "(B){[x{}]}"},
    {"carriage returns and line feeds", "a\r\nB {\r\nc\r\n}\r\n", "[a](B){[c]}"},
    {"one carriage return off each end only", "\r\rx\r\r\n", "[\rx\r]"},
    {"a lone carriage return is an empty line", "B {\n\r\n}\n", "(B){[]}"},
    {"empty lines are skipped", "\n\na\n\n", "[a]"},
    {"a NUL cuts its line", std::string("ab\0cd\nx\n", 8), "[ab][x]"},
    {"a line that begins with NUL is skipped", std::string("\0abc\nx\n", 7), "[x]"},
    {"a last line without a line feed", "a\nb", "[a][b]"},
    {"a missing final brace", "Model {\nStruct {\nName \"A\"\n}\n", "(Model){(Struct){[Name \"A\"]}}"},
    {"repeated keys are all kept, in order", "B {\n1\n}\nB {\n2\n}\nA {\n}\n", "(B){[1]}(B){[2]}(A){}"},
    {"lines and blocks apart", "a\nB {\n}\nc\n", "[a][c](B){}"},
    {"a closing line at the end of the file", "a\n}", "[a]"},
    {"text before a closing line at the top level", "a\nx}\n", "[a][x]"},
};

}  // namespace

TEST_F(ChunkParse, TreeTable) {
    for (const TreeCase& c : treeCases) {
        SCOPED_TRACE(c.why);
        ParsedText file(c.text);
        EXPECT_TRUE(file.parsed);
        EXPECT_EQ(shown(file.root), c.tree);
    }
    // Silence is expected even for a missing final brace and for a closing line at the top level
    // with nothing after it.
    EXPECT_TRUE(_captured.empty());
}

TEST_F(ChunkParse, DepthsCountFromTheRoot) {
    ParsedText file("A {\nB {\n}\n}\nC {\n}\n");
    ASSERT_EQ(file.root.children.size(), 2u);
    EXPECT_EQ(file.root.depth, 0u);
    const sy::Chunk& a = *file.root.children[0].second;
    EXPECT_EQ(a.depth, 1u);
    ASSERT_EQ(a.children.size(), 1u);
    EXPECT_EQ(a.children[0].second->depth, 2u);
    EXPECT_EQ(file.root.children[1].second->depth, 1u);
}

TEST_F(ChunkParse, ALineOfMaximalLengthIsReadWholeAndALongerOneEndsTheFile) {
    const std::string longest(sy::CHUNK_LINE_LIMIT, 'x');
    ParsedText whole("a\n" + longest + "\nb\n");
    EXPECT_EQ(asStrings(whole.root.lines), (std::vector<std::string>{"a", longest, "b"}));
    EXPECT_TRUE(_captured.empty());

    ParsedText last("a\n" + longest);  // the same at the end of the file, without a line feed
    EXPECT_EQ(asStrings(last.root.lines), (std::vector<std::string>{"a", longest}));

    ParsedText cut("a\nB {\nc\n" + longest + "y\nd\n}\ne\n");
    EXPECT_TRUE(cut.parsed);
    EXPECT_EQ(shown(cut.root), "[a](B){[c]}");
    ASSERT_EQ(_captured.debugs.size(), 1u);
    EXPECT_EQ(_captured.debugs[0], "Scene file: line 4 is longer than 1023 characters; the file is read up to the line before it");
}

TEST_F(ChunkParse, AClosingLineAtTheTopLevelEndsTheFile) {
    ParsedText file("a\nB {\n}\n}\nc\nD {\n}\n");
    EXPECT_EQ(shown(file.root), "[a](B){}");
    ASSERT_EQ(_captured.debugs.size(), 1u);
    EXPECT_EQ(_captured.debugs[0], "Scene file: line 4 closes a block where none is open; the lines after it are not read");
}

TEST_F(ChunkParse, NestingIsCappedAndTheDeepestBlocksKeepTheirLines) {
    std::string text;
    for (unsigned level = 1; level <= sy::CHUNK_DEPTH_LIMIT; ++level) text += "B {\nx\n";
    {
        ParsedText file(text + "y\n");
        EXPECT_TRUE(_captured.empty());
        const sy::Chunk* deepest = &file.root;
        while (!deepest->children.empty()) deepest = deepest->children[0].second.get();
        EXPECT_EQ(deepest->depth, sy::CHUNK_DEPTH_LIMIT);
        EXPECT_EQ(asStrings(deepest->lines), (std::vector<std::string>{"x", "y"}));
    }
    ParsedText tooDeep(text + "C {\ny\n}\nz\n");
    const sy::Chunk* deepest = &tooDeep.root;
    while (!deepest->children.empty()) deepest = deepest->children[0].second.get();
    EXPECT_EQ(deepest->depth, sy::CHUNK_DEPTH_LIMIT);
    // y and z are both missing: reading ends for the whole file, not just for the block that was
    // too deep.
    EXPECT_EQ(asStrings(deepest->lines), (std::vector<std::string>{"x"}));
    ASSERT_EQ(_captured.debugs.size(), 1u);
    EXPECT_EQ(_captured.debugs[0], "Scene file: line 513 opens a block nested deeper than 256 levels; the file is read up to the line before it");
}

// Descending one call per block would go 200000 deep here; the depth limit ends the reading long
// before that, with a single message.
TEST_F(ChunkParse, AFileOfOpeningLinesOnlyIsReadWithoutExhaustingAnything) {
    std::string text;
    for (int k = 0; k < 200000; ++k) text += "{\n";
    ParsedText file(text);
    EXPECT_TRUE(file.parsed);
    ASSERT_EQ(_captured.debugs.size(), 1u);
}

TEST_F(ChunkParse, AFailedStreamIsRefusedUnread) {
    std::istringstream in("a\nb\n");
    in.setstate(std::ios::failbit);
    sy::Chunk root;
    EXPECT_FALSE(root.parse(in));
    EXPECT_TRUE(root.lines.empty());
    in.clear();
    EXPECT_TRUE(root.parse(in));  // nothing was consumed
    EXPECT_EQ(root.lines.size(), 2u);
}

TEST_F(ChunkParse, AChildChunkEndsAtItsOwnClosingLine) {
    std::istringstream in("a\n}\nb\n");
    // Built with depth 3, so it counts as a nested block whose closing line is expected; in a root
    // chunk the same line, with b after it, would bring a message.
    sy::Chunk block(3);
    EXPECT_TRUE(block.parse(in));
    EXPECT_EQ(shown(block), "[a]");
    EXPECT_TRUE(_captured.empty());  // the ordinary end of a block, nothing left out
}

// tokenize returns the text before the first delimiter and leaves the trimmed rest in its
// argument: from "1, 2" it returns 1 and s becomes 2. Without a delimiter the whole text is the
// field and s ends up empty.
TEST(SceneStrings, TokenizeTable) {
    struct Case {
        std::string text;
        char delimiter;
        const char* field;
        const char* rest;
    } cases[] = {
        {"a b  c", ' ', "a", "b  c"},
        {"abc", ',', "abc", ""},
        {"1, 2", ',', "1", "2"},
        {" a ,  b , ", ',', " a ", "b ,"},  // the field as it is, the rest trimmed
        {",x", ',', "", "x"},
        {"x,", ',', "x", ""},
        {"", ',', "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string s = c.text;
        EXPECT_EQ(tokenize(s, static_cast<unsigned char>(c.delimiter)), c.field);
        EXPECT_EQ(s, c.rest);
    }
}

// In some single-byte locales isspace accepts 0xA0 and 0x85, which would cut a UTF-8 character in
// two; NUL is not white space either.
TEST(SceneStrings, TrimTable) {
    struct Case {
        std::string text;
        std::string expected;
    } cases[] = {
        {" \t x y\r\n", "x y"}, {"", ""}, {" \t\n", ""}, {"\v\fx\v\f", "x"},
        {"\xA0x\x85", "\xA0x\x85"},  // bytes from 128 up are never white space
        {std::string("\0x", 2), std::string("\0x", 2)},
    };
    for (const Case& c : cases) EXPECT_EQ(trim(c.text), c.expected) << c.text;
}

// The key ends at the first blank and the value is trimmed, so a leading blank gives an empty key.
TEST(SceneStrings, SplitLineTable) {
    struct Case {
        const char* line;
        const char* key;
        const char* value;
    } cases[] = {
        {"Hide", "Hide", ""},
        {"Name  \"A\" \t", "Name", "\"A\""},
        {" x", "", "x"},
        {"Scale {1,-1,20} {1,-1,20}", "Scale", "{1,-1,20} {1,-1,20}"},
        {"Top\tTRUE", "Top\tTRUE", ""},  // only a blank splits
    };
    for (const Case& c : cases) {
        const sy::KeyValue kv = sy::splitLine(c.line);
        EXPECT_EQ(kv.key, c.key) << c.line;
        EXPECT_EQ(kv.value, c.value) << c.line;
    }
}

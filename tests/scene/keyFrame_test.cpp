/*
 * Checks reading a key frame from parsed text. The text is parsed into a tree first, and the frame
 * is then built from the tree's first block or extended by a Model block. Its objects are kept by
 * name in sorted order.
 */
#include "core/scene/keyFrame.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/scene/sceneText.h"

namespace {

std::vector<std::string> names(const sy::KeyFrame& frame) {
    std::vector<std::string> out;
    for (const auto& entry : frame.structs) out.push_back(entry.first);
    return out;
}

}  // namespace

TEST(KeyFrameRecord, Default) {
    const sy::KeyFrame frame;
    EXPECT_EQ(frame.name, "Key 1");
    EXPECT_EQ(frame.time, 0.0);
    EXPECT_TRUE(frame.structs.empty());
}

TEST(KeyFrameRecord, ModelsAddUpAndALaterObjectReplacesOneOfItsName) {
    ParsedText file(joined({"KeyFrame {", "Name \"Spring\"", "Time 2.5", "Time 1.5", "Model {", "Struct {", "Name \"a\"",
                            "Hide", "}", "Struct {", "Name \"B\"", "}", "Other {", "Name \"C\"", "}", "}", "Model {",
                            "Struct {", "Name \"a\"", "}", "}", "Struct {", "Name \"D\"", "}", "}"}));
    const sy::KeyFrame frame(1, *file.root.children.at(0).second);
    EXPECT_EQ(frame.name, "Spring");
    // Time occurs twice in the block, and the later value wins.
    EXPECT_EQ(frame.time, 1.5);
    // C is missing because its block is not a Struct, and D because its Struct stands outside a
    // Model.
    EXPECT_EQ(names(frame), (std::vector<std::string>{"B", "a"}));  // byte-wise: upper case first
    EXPECT_FALSE(frame.structs.at("a").hide);  // the later "a"
}

TEST(KeyFrameRecord, ANameWithoutQuotesIsEmpty) {
    ParsedText file(joined({"KeyFrame {", "Name Spring", "}"}));
    EXPECT_EQ(sy::KeyFrame(1, *file.root.children.at(0).second).name, "");
}

TEST(KeyFrameRecord, AModelAddsToAFrame) {
    ParsedText file(joined({"Model {", "Struct {", "Name \"x\"", "}", "Struct {", "}", "}"}));
    sy::KeyFrame frame;
    frame.addModel(1, *file.root.children.at(0).second);
    // A Struct without a name is kept under the empty name, which sorts first.
    EXPECT_EQ(names(frame), (std::vector<std::string>{"", "x"}));
    EXPECT_EQ(frame.name, "Key 1");
}

#pragma once
// Scene files written by hand for the reader's tests: the text parsed into a root chunk, and a
// chunk tree shown as one line, so that a table row can state the whole tree it expects.

#include <sstream>
#include <string>
#include <vector>

#include "core/scene/chunk.h"

// Lines as [text], then children as (key){...}, each list in file order.
inline std::string shown(const sy::Chunk& chunk) {
    std::string out;
    for (std::string_view line : chunk.lines) out += "[" + std::string(line) + "]";
    for (const auto& child : chunk.children) out += "(" + child.first + "){" + shown(*child.second) + "}";
    return out;
}

inline std::vector<std::string> asStrings(const sy::ChunkLines& lines) {
    return std::vector<std::string>(lines.begin(), lines.end());
}

inline std::string joined(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* line : lines) out += std::string(line) + "\n";
    return out;
}

// The root chunk of a file's text.
struct ParsedText {
    explicit ParsedText(const std::string& text) : in(text) { parsed = root.parse(in); }
    std::istringstream in;
    sy::Chunk root;
    bool parsed = false;
};

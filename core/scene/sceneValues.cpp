/*
 * Reads the value forms found in scene blocks: quoted names, flags, braced number groups, point
 * lists and hexadecimal masks. The block readers split lines into keys and fields and pass the
 * pieces to small parsers that work on views of the text. Malformed input raises no error; it
 * gives zeros, empty text or fewer entries.
 */
#include "core/scene/sceneValues.h"

#include <algorithm>
#include <cstdint>

#include "core/scene/sceneNumber.h"

namespace sy {

namespace {

// The text inside the first "{...}" group of a work text, which moves past that group; empty,
// leaving the work text as it was, when there is none.
std::string_view takeGroup(std::string_view& work) {
    // Both braces are found before the work text moves, so an unclosed group leaves it unchanged.
    const std::size_t open = work.find('{');
    if (open == std::string_view::npos) return {};
    const std::size_t close = work.find('}', open + 1);
    if (close == std::string_view::npos) return {};
    const std::string_view inner = work.substr(open + 1, close - open - 1);
    work.remove_prefix(close + 1);
    return inner;
}

// Each group holds one coordinate of all three axes, not one axis: "{1,2,3}{4,5,6}{7,8,9}" makes
// the first axis (1,4,7) and the second (2,5,8). The pointer must address three elements.
template <class Axes>
void readAxes(std::string_view value, Axes* axes) {
    double Axes::*const component[3] = {&Axes::x, &Axes::y, &Axes::z};
    for (int axis = 0; axis < 3; ++axis) {
        std::string_view inner = takeGroup(value);
        for (int part = 0; part < 3; ++part) axes[part].*component[axis] = readReal(nextField(inner, ','));
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Needs a lowercase "0x" and at least one more character, else no bit is set. "0x1F" gives 1 * 16
// + 15 = 31, so bits 0 to 4 are set. Of a longer number the low 16 bits remain: "0x12345" keeps
// 0x2345.
std::bitset<16> switchMask(std::string_view field) {
    if (field.size() < 3 || field[0] != '0' || field[1] != 'x') return {};
    std::uint32_t value = 0;  // unsigned, so that long digit runs wrap instead of overflowing
    for (char c : field.substr(2)) {
        const int digit = hexDigit(c);
        if (digit < 0) break;
        value = value * 16u + static_cast<std::uint32_t>(digit);
    }
    return std::bitset<16>(value & 0xFFFFu);
}

}  // namespace

// The result is a view into the given text and is valid only as long as that text.
std::string_view quotedText(std::string_view value) {
    const std::size_t open = value.find('"');
    if (open == std::string_view::npos) return {};
    const std::size_t close = value.find('"', open + 1);
    if (close == std::string_view::npos) return {};
    return value.substr(open + 1, close - open - 1);
}

bool readFlag(std::string_view value) { return trimmed(value) == "TRUE"; }

bool getBracketArray3(std::string_view text, double* values) {
    std::string_view inner = takeGroup(text);
    for (int k = 0; k < 3; ++k) values[k] = readReal(nextField(inner, ','));
    return true;
}

void readThreeAxis(std::string_view value, mt::Vector* axes) { readAxes(value, axes); }

void readThreeAxis(std::string_view value, mt::Point* axes) { readAxes(value, axes); }

bool processTransformationChunk(unsigned, const Chunk& chunk, mt::Vector* scale, mt::Vector* rotation,
                                mt::Point* translation) {
    // An array whose key is absent keeps the caller's values, and a repeated key overwrites the
    // earlier reading.
    for (std::string_view line : chunk.lines) {
        const KeyValue kv = splitLine(line);
        if (kv.key == "Scale")
            readThreeAxis(kv.value, scale);
        else if (kv.key == "Rotation")
            readThreeAxis(kv.value, rotation);
        else if (kv.key == "Translation")
            readThreeAxis(kv.value, translation);
    }
    return true;
}

std::vector<mt::Point> processProfileChunk(unsigned, const Chunk& chunk) {
    std::vector<mt::Point> points;
    // This check also keeps the later lines.size() - 1 from wrapping below zero.
    if (chunk.lines.empty()) return points;
    const KeyValue size = splitLine(chunk.lines.front());
    if (size.key != "Size") return points;
    const int asked = readInt(size.value);
    if (asked <= 0) return points;
    // The lines that are there bound the points, not the count the file claims.
    const std::size_t count = std::min({static_cast<std::size_t>(asked), static_cast<std::size_t>(SCENE_PROFILE_POINT_LIMIT),
                                        chunk.lines.size() - 1});
    points.reserve(count);
    for (std::size_t k = 1; k <= count; ++k) {
        std::string_view rest = chunk.lines[k];
        mt::Point p;
        p.x = readReal(nextField(rest, ','));
        p.y = readReal(nextField(rest, ','));
        p.z = readReal(nextField(rest, ','));
        points.push_back(p);
    }
    return points;
}

void readNameList(const Chunk& chunk, std::set<std::string>& names) {
    // The set merges duplicates, and a line without a quoted part contributes an empty name.
    for (std::string_view line : chunk.lines) names.emplace(quotedText(line));
}

// The masks of all lines form one flat list in reading order, so line boundaries are lost.
std::vector<std::bitset<16>> readSwitchMasks(const Chunk& chunk) {
    std::vector<std::bitset<16>> masks;
    for (std::string_view line : chunk.lines) {
        std::string_view rest = line;
        while (!rest.empty()) masks.push_back(switchMask(nextField(rest, ',')));
    }
    return masks;
}

}  // namespace sy

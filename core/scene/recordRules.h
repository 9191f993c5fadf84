#pragma once
// The common reading rules of the scene records, as tables: a record names, per line key and per
// block key, the reader of the field it sets. Every line of a block is taken apart at its first
// blank and looked up among the line rules, every child block among the block rules; keys
// compare exactly, unknown ones are skipped, and a key found again is read again, so that for a
// plain value the last line decides. Lines are read before blocks, each in file order.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/foundation/mathTypes.h"
#include "core/scene/chunk.h"
#include "core/scene/rangeData.h"
#include "core/scene/sceneNumber.h"
#include "core/scene/sceneValues.h"

namespace sy {

template <class Record>
struct LineRule {
    std::string_view key;
    void (*read)(Record& record, std::string_view value);
};

template <class Record>
struct BlockRule {
    std::string_view key;
    void (*read)(Record& record, const Chunk& block, unsigned depth);
};

template <class Record, std::size_t N>
void readLines(const Chunk& chunk, Record& record, const LineRule<Record> (&rules)[N]) {
    for (std::string_view line : chunk.lines) {
        const KeyValue kv = splitLine(line);
        for (const LineRule<Record>& rule : rules) {
            if (rule.key == kv.key) {
                rule.read(record, kv.value);
                break;
            }
        }
    }
}

template <class Record, std::size_t N>
void readBlocks(const Chunk& chunk, Record& record, const BlockRule<Record> (&rules)[N]) {
    for (const auto& child : chunk.children) {
        for (const BlockRule<Record>& rule : rules) {
            if (rule.key == child.first) {
                rule.read(record, *child.second, child.second->depth);
                break;
            }
        }
    }
}

// Readers of one field by its value kind, for the tables.
namespace field {

template <class R, std::string R::*F>
void text(R& r, std::string_view v) { r.*F = std::string(quotedText(v)); }
template <class R, std::string R::*F>
void asWritten(R& r, std::string_view v) { r.*F = std::string(v); }
template <class R, double R::*F>
void real(R& r, std::string_view v) { r.*F = readReal(v); }
template <class R, int R::*F>
void integer(R& r, std::string_view v) { r.*F = readInt(v); }
// A 16-bit field keeps the low 16 bits of the integer.
template <class R, std::uint16_t R::*F>
void word(R& r, std::string_view v) { r.*F = static_cast<std::uint16_t>(static_cast<std::uint32_t>(readInt(v))); }
template <class R, bool R::*F>
void flag(R& r, std::string_view v) { r.*F = readFlag(v); }
// Set by the key alone, whatever the value.
template <class R, bool R::*F>
void present(R& r, std::string_view) { r.*F = true; }
template <class R, std::array<double, 3> R::*F>
void triple(R& r, std::string_view v) { getBracketArray3(v, (r.*F).data()); }
template <class R, RangeData R::*F>
void range(R& r, std::string_view v) { (r.*F).getFromString(v); }
// A profile block replaces the whole list, so one without a valid Size line empties it.
template <class R, std::vector<mt::Point> R::*F>
void profile(R& r, const Chunk& block, unsigned depth) { r.*F = processProfileChunk(depth, block); }

}  // namespace field

}  // namespace sy

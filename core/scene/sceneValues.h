#pragma once
// The value forms that the records of a scene file share beyond plain numbers: quoted texts,
// flags, bracket triples "{value,min,max}", three-axis values (one bracket group per axis), the
// Transform block made of them, point profiles, name lists and switch masks. No reader prints or
// fails: a malformed value reads as zeros or leaves its fields as each rule says.

#include <array>
#include <bitset>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/components/solidIds.h"
#include "core/foundation/mathTypes.h"
#include "core/scene/chunk.h"

namespace sy {

// Counts a file gives are kept within these magnitudes before anything uses them; the sign
// stays, since the translations give a negative count a meaning of its own. Segment counts of
// primitives (Resolution, Points) keep the solids' own bound.
constexpr double SCENE_SEGMENT_LIMIT = SOLID_SEGMENTS_LIMIT;
// Element, segment and node counts of components (Number, Segments, Branch_Num).
constexpr double SCENE_COUNT_LIMIT = 100000.0;
// A profile block holds at most this many points, and never more than the lines that follow its
// Size line, whatever that line says.
constexpr int SCENE_PROFILE_POINT_LIMIT = 1000000;

inline double boundedCount(double value, double limit) {
    return value < -limit ? -limit : (value > limit ? limit : value);
}
inline void boundCounts(double* triple, double limit) {
    for (int k = 0; k < 3; ++k) triple[k] = boundedCount(triple[k], limit);
}

// The transform of an object and of a primitive when the file gives none: value, minimum and
// maximum per array; the rotation limits are the double 3.14159, not pi.
inline std::array<mt::Vector, 3> defaultScale() { return {{{1, 1, 1}, {-1, -1, -1}, {20, 20, 20}}}; }
inline std::array<mt::Vector, 3> defaultRotation() {
    return {{{0, 0, 0}, {-3.14159, -3.14159, -3.14159}, {3.14159, 3.14159, 3.14159}}};
}
inline std::array<mt::Point, 3> defaultTranslation() { return {{{0, 0, 0}, {-50, -50, -50}, {50, 50, 50}}}; }

// The text between the first double quote of a value and the next one; empty without two.
std::string_view quotedText(std::string_view value);
// A flag is set by the value "TRUE" alone (after trimming), and cleared by any other.
bool readFlag(std::string_view value);

// The three numbers between the first "{" and the first "}" after it, missing ones 0; without
// both braces all three are 0. Always true.
bool getBracketArray3(std::string_view text, double* values);

// One bracket group per axis, x first, each holding value, minimum and maximum of its axis, into
// axes[0] (values), axes[1] (minima) and axes[2] (maxima). A missing group zeroes its axis.
void readThreeAxis(std::string_view value, mt::Vector* axes);
void readThreeAxis(std::string_view value, mt::Point* axes);

// A Transform block: its lines "Scale", "Rotation" and "Translation" as three-axis values into
// the arrays of three (value, minimum, maximum). Always true.
bool processTransformationChunk(unsigned depth, const Chunk& chunk, mt::Vector* scale, mt::Vector* rotation,
                                mt::Point* translation);

// A profile block: a first line "Size N" with N > 0, then one "x,y,z" line per point (missing
// coordinates 0). Any other first line gives the empty list.
std::vector<mt::Point> processProfileChunk(unsigned depth, const Chunk& chunk);

// A name list block: the quoted name of every line joins the set (the empty name for a line
// without two quotes).
void readNameList(const Chunk& chunk, std::set<std::string>& names);

// A Switch block: one 16-bit mask per comma-separated field "0x..." of its lines, in file order.
// A field shorter than 3 characters or not beginning with "0x" is the mask 0; the hexadecimal
// digits are read up to the first other character and their low 16 bits kept.
std::vector<std::bitset<16>> readSwitchMasks(const Chunk& chunk);

}  // namespace sy

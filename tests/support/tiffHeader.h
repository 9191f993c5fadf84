#pragma once
// A little-endian TIFF header of a 4 x 4 image: its directory holds the size and, when extra
// is above 0, an ExtraSamples entry of that many (alpha) samples. The stand-in's bitmap reads
// nothing more.

#include <string>

inline std::string tiffHeader(unsigned extra) {
    auto u16 = [](unsigned v) { return std::string{char(v & 0xFF), char(v >> 8)}; };
    auto u32 = [&](unsigned v) { return u16(v & 0xFFFF) + u16(v >> 16); };
    std::string s = "II" + u16(42) + u32(8) + u16(extra ? 3 : 2);
    s += u16(256) + u16(3) + u32(1) + u16(4) + u16(0);
    s += u16(257) + u16(3) + u32(1) + u16(4) + u16(0);
    if (extra) s += u16(338) + u16(3) + u32(extra) + u16(2) + u16(0);
    return s + u32(0);
}

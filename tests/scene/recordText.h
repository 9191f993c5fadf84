#pragma once
// Scene record fields shown as short texts, so that a table row can state what it expects of a
// field of any kind: numbers as the shortest text that reads back the same, lists in order.

#include <array>
#include <bitset>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/foundation/mathTypes.h"
#include "core/scene/rangeData.h"

inline std::string show(double v) {
    std::ostringstream out;
    out << std::setprecision(17) << v;
    std::string text = out.str();
    // The shortest of 15 to 17 digits that reads back as the same double.
    for (int digits = 15; digits < 17; ++digits) {
        std::ostringstream shorter;
        shorter << std::setprecision(digits) << v;
        if (std::stod(shorter.str()) == v) return shorter.str();
    }
    return text;
}
inline std::string show(float v) { return show(static_cast<double>(v)); }
inline std::string show(bool v) { return v ? "true" : "false"; }
inline std::string show(int v) { return std::to_string(v); }
inline std::string show(std::uint16_t v) { return std::to_string(v); }
inline std::string show(const std::string& v) { return "\"" + v + "\""; }
inline std::string show(const mt::Vector& v) { return "(" + show(v.x) + "," + show(v.y) + "," + show(v.z) + ")"; }
inline std::string show(const mt::Point& v) { return "(" + show(v.x) + "," + show(v.y) + "," + show(v.z) + ")"; }
inline std::string show(const mt::Color& c) { return "(" + show(c.r) + "," + show(c.g) + "," + show(c.b) + ")"; }
inline std::string show(const sy::RangeData& r) {
    return show(r.min) + "," + show(r.max) + ",\"" + r.function + "\"," + show(r.lower) + "," + show(r.upper);
}
inline std::string show(const std::bitset<16>& mask) { return "#" + std::to_string(mask.to_ulong()); }
template <class T, std::size_t N>
std::string show(const std::array<T, N>& a) {
    std::string out;
    for (const T& v : a) out += (out.empty() ? "" : " ") + show(v);
    return "{" + out + "}";
}
template <class T>
std::string show(const std::vector<T>& list) {
    std::string out;
    for (const T& v : list) out += show(v);
    return "[" + out + "]";
}
inline std::string show(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += show(n);
    return "{" + out + "}";
}

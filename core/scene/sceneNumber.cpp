#include "core/scene/sceneNumber.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace sy {

namespace {

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Leading white space and an optional sign off the text; true for a minus.
bool takeSign(std::string_view& text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    if (text.empty() || (text.front() != '+' && text.front() != '-')) return false;
    const bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

// The unsigned magnitude of a real's longest valid prefix; 0 without one or when out of range.
double magnitude(std::string_view text) {
    std::chars_format format = std::chars_format::general;
    // "0x" counts only when a hexadecimal digit follows, else the prefix is the "0" alone.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
        (isHexDigit(text[2]) || (text[2] == '.' && text.size() > 3 && isHexDigit(text[3])))) {
        text.remove_prefix(2);
        format = std::chars_format::hex;
    }
    // from_chars takes no sign of its own here: a second sign makes the prefix empty, as in atof.
    if (text.empty() || text.front() == '-' || text.front() == '+') return 0.0;
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), value, format);
    if (read.ec != std::errc()) return 0.0;  // no number, or beyond the doubles (infinite or lost)
    return std::isfinite(value) ? value : 0.0;  // "inf" and "nan" read as words
}

}  // namespace

int readInt(std::string_view text) {
    const bool negative = takeSign(text);
    // Accumulated one past the largest magnitude, so that the minimum itself is reached.
    const std::int64_t cap = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > cap) value = cap;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max()) value = std::numeric_limits<std::int32_t>::max();
    return static_cast<int>(value);
}

double readReal(std::string_view text) {
    const bool negative = takeSign(text);
    const double value = magnitude(text);
    return negative ? -value : value;
}

}  // namespace sy

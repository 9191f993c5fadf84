#pragma once
// Counts taken from parameters arrive as doubles that may be negative, NaN or far beyond anything
// a scene needs; converting such a value to int directly is undefined. saturatedCount converts
// safely and caps generously, saying so when the cap applies.

#include <cmath>
#include <string>

#include "core/foundation/message.h"

namespace sy {

// floor(value) as an int within [0, cap]: NaN and values below 0 give 0, values above cap give
// cap with the warning "Count capped at " + cap + ": " + what. A negative cap counts as 0.
inline int saturatedCount(double value, int cap, const char* what) {
    if (cap < 0) cap = 0;
    if (!(value >= 0.0)) return 0;  // NaN included
    if (value >= static_cast<double>(cap) + 1.0) {
        msg.warning("Count capped at " + std::to_string(cap) + ": " + (what ? what : ""));
        return cap;
    }
    const int count = static_cast<int>(std::floor(value));
    return count < cap ? count : cap;
}

}  // namespace sy

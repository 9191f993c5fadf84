#pragma once
// Numbers in a scene file are read by the C library's prefix rules (leading white space skipped,
// an optional sign, the longest valid prefix, 0 when there is none; a malformed number is no
// error), but the same in every locale: a decimal point is always ".". What the C library would
// make infinite or not a number ("inf", "nan", 1e999) reads as 0, and integers beyond 32 bits
// hold at the nearest 32-bit value.

#include <string_view>

namespace sy {

// A decimal integer, as atoi would read it.
int readInt(std::string_view text);
// A decimal (or "0x" hexadecimal) floating-point number, as atof would read it; always finite.
double readReal(std::string_view text);

}  // namespace sy

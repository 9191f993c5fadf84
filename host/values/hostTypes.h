#pragma once
// The host's scalar types. Every host number is single precision: a double handed to the
// host comes back narrowed.

#include <cstdint>

using Real = float;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using Bool = bool;
using CHAR = char;
using UCHAR = unsigned char;

// The host's "no such index" answer.
constexpr LONG NOTOK = -1;

#pragma once
// GoogleTest printers for the host's value types, so failures show the numbers and texts.
// Header-only: only suites that link the stand-in include it.

#include <ostream>

#include "host/standin/hostString.h"
#include "host/values/hostString.h"
#include "host/values/matrix.h"

inline void PrintTo(const Vector& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }

inline void PrintTo(const Matrix& m, std::ostream* os) {
    *os << "{off ";
    PrintTo(m.off, os);
    *os << " v1 ";
    PrintTo(m.v1, os);
    *os << " v2 ";
    PrintTo(m.v2, os);
    *os << " v3 ";
    PrintTo(m.v3, os);
    *os << "}";
}

inline void PrintTo(const String& s, std::ostream* os) { *os << '"' << standin::text(s) << '"'; }

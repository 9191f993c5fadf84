/*
 * Writes each value on one line with its components in storage order.
 */
#include "tests/support/printers.h"

namespace mt {

void PrintTo(const Vector& v, std::ostream* os) { *os << "Vector(" << v.x << ", " << v.y << ", " << v.z << ")"; }

void PrintTo(const Point& p, std::ostream* os) { *os << "Point(" << p.x << ", " << p.y << ", " << p.z << ")"; }

void PrintTo(const Matrix& m, std::ostream* os) {
    *os << "Matrix(";
    // A bar precedes m[4], m[8] and m[12], a comma the others.
    for (int k = 0; k < 16; ++k) *os << (k ? (k % 4 ? ", " : " | ") : "") << m.m[k];
    *os << ")";
}

}  // namespace mt

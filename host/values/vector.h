/*
 * Supplies a plain three-float value type and the inline arithmetic on it. The compound
 * assignments go through the binary operators, and Len and Normalize build on Dot, so rounding
 * follows from those few formulas.
 */
#pragma once
// The host's Vector: three floats; all arithmetic in single precision.

#include <cmath>

#include "host/values/hostTypes.h"

struct Vector {
    Vector() = default;
    Vector(Real px, Real py, Real pz) : x(px), y(py), z(pz) {}
    Real x = 0.0f, y = 0.0f, z = 0.0f;
};

inline Vector operator+(const Vector& a, const Vector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector operator-(const Vector& a, const Vector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector operator-(const Vector& a) { return {-a.x, -a.y, -a.z}; }
inline Vector operator*(const Vector& a, Real s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vector operator*(Real s, const Vector& a) { return {a.x * s, a.y * s, a.z * s}; }
inline Vector operator/(const Vector& a, Real s) { return {a.x / s, a.y / s, a.z / s}; }
inline Vector& operator+=(Vector& a, const Vector& b) { a = a + b; return a; }
inline Vector& operator-=(Vector& a, const Vector& b) { a = a - b; return a; }
inline Vector& operator*=(Vector& a, Real s) { a = a * s; return a; }
// Exact comparison without tolerance: 0 equals -0, and a vector with a not-a-number component is
// unequal even to itself.
inline bool operator==(const Vector& a, const Vector& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline bool operator!=(const Vector& a, const Vector& b) { return !(a == b); }

inline Real Dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector Cross(const Vector& a, const Vector& b) {
    // Order matters, as swapping the operands flips the sign: x cross y gives (0, 0, 1), y cross x
    // gives (0, 0, -1).
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Real Len(const Vector& a) { return std::sqrt(Dot(a, a)); }
// The unit vector along a; a zero vector stays zero.
inline Vector Normalize(const Vector& a) {
    const Real l = Len(a);
    // A not-a-number length also fails the test, returning a unchanged. For (3, 0, 4) the length
    // is 5 and the result (0.6, 0, 0.8).
    return l > 0.0f ? a / l : a;
}

/*
 * Vector carries most of the arithmetic, and the overloads keep the kinds apart: the difference of
 * two points is a Vector, and a point moved by a Vector is again a Point. Normal, Hpoint and Color
 * have no operators here, so a Normal is calculated with by way of toVector and toNormal.
 * Everything works component by component, and of the divisions only the one in normalized is
 * guarded.
 */
#pragma once
// The core's small value types: positions, directions, normals, homogeneous points and colours.
// Plain aggregates in core space (doubles; the host's y and z exchanged), copied freely.

#include <algorithm>
#include <cmath>

namespace mt {

constexpr double PI = 3.14159265358979323846;
constexpr double HALF_PI = PI / 2;

// v limited to [0, 1]; not a number gives 1.
inline double clamp01(double v) { return std::max(0.0, std::min(1.0, v)); }

struct Vector {
    double x = 0.0, y = 0.0, z = 0.0;
};

struct Point {
    double x = 0.0, y = 0.0, z = 0.0;
};

struct Normal {
    double x = 0.0, y = 0.0, z = 0.0;
};

struct Hpoint {
    double x = 0.0, y = 0.0, z = 0.0, w = 0.0;
};

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f;
};

// Explicit conversions between the three-double types.
inline Vector toVector(const Point& p) { return {p.x, p.y, p.z}; }
inline Vector toVector(const Normal& n) { return {n.x, n.y, n.z}; }
inline Point toPoint(const Vector& v) { return {v.x, v.y, v.z}; }
// Only relabels the components: a vector of length 2 gives a Normal of length 2, so call
// normalized first where unit length matters.
inline Normal toNormal(const Vector& v) { return {v.x, v.y, v.z}; }

inline Vector operator+(const Vector& a, const Vector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector operator-(const Vector& a, const Vector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector operator-(const Vector& a) { return {-a.x, -a.y, -a.z}; }
inline Vector operator*(const Vector& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vector operator*(double s, const Vector& a) { return {a.x * s, a.y * s, a.z * s}; }
// Divides without a test, so s == 0 yields infinities or NaNs; normalized checks the length before
// it comes here.
inline Vector operator/(const Vector& a, double s) { return {a.x / s, a.y / s, a.z / s}; }
inline Vector& operator+=(Vector& a, const Vector& b) { a = a + b; return a; }
inline Vector& operator-=(Vector& a, const Vector& b) { a = a - b; return a; }
inline Vector& operator*=(Vector& a, double s) { a = a * s; return a; }

inline Vector operator-(const Point& a, const Point& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Point operator+(const Point& a, const Vector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Point operator-(const Point& a, const Vector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Point& operator+=(Point& a, const Vector& b) { a = a + b; return a; }
// Weighted sums of points (interpolation, averages).
inline Point operator+(const Point& a, const Point& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Point operator*(const Point& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline Point operator*(double s, const Point& a) { return {a.x * s, a.y * s, a.z * s}; }

inline double dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order matters: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapping the arguments flips
// the sign.
inline Vector cross(const Vector& a, const Vector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double lengthSquared(const Vector& a) { return dot(a, a); }
inline double length(const Vector& a) { return std::sqrt(dot(a, a)); }
// The unit vector along a; the zero vector stays zero.
inline Vector normalized(const Vector& a) {
    const double l = length(a);
    // A NaN length fails this test as well, and a then comes back unchanged.
    return l > 0.0 ? a / l : a;
}

// Exact, with no tolerance: results that differ by rounding are unequal, and a NaN component makes
// a vector unequal to itself.
inline bool operator==(const Vector& a, const Vector& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline bool operator!=(const Vector& a, const Vector& b) { return !(a == b); }
inline bool operator==(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline bool operator!=(const Point& a, const Point& b) { return !(a == b); }

}  // namespace mt

#pragma once
// The host's Matrix: a 3x4 affine map in floats. off is the translation, v1 to v3 the images
// of the x, y and z axes; a point p maps to off + v1*p.x + v2*p.y + v3*p.z.
// In a * b, b is applied first.

#include "host/values/vector.h"

struct Matrix {
    // The identity.
    Matrix() = default;
    Matrix(const Vector& o, const Vector& a, const Vector& b, const Vector& c) : off(o), v1(a), v2(b), v3(c) {}
    Vector off{0.0f, 0.0f, 0.0f};
    Vector v1{1.0f, 0.0f, 0.0f};
    Vector v2{0.0f, 1.0f, 0.0f};
    Vector v3{0.0f, 0.0f, 1.0f};
};

// A point through the matrix, summed left to right.
inline Vector operator*(const Matrix& m, const Vector& p) { return m.off + m.v1 * p.x + m.v2 * p.y + m.v3 * p.z; }
// A direction through the matrix: the translation is left out.
inline Vector TransformVector(const Matrix& m, const Vector& d) { return m.v1 * d.x + m.v2 * d.y + m.v3 * d.z; }

Matrix operator*(const Matrix& a, const Matrix& b);
// The affine inverse; the identity when the axes are singular (determinant 0 or not a number).
Matrix operator!(const Matrix& m);
bool operator==(const Matrix& a, const Matrix& b);
inline bool operator!=(const Matrix& a, const Matrix& b) { return !(a == b); }

// off 0, v1 (1,0,0), v2 (0, cos w, -sin w), v3 (0, sin w, cos w), all in float.
Matrix MatrixRotX(Real w);
// The diagonal s.x, s.y, s.z with no translation.
Matrix MatrixScale(const Vector& s);
// The identity axes with translation t.
Matrix MatrixMove(const Vector& t);

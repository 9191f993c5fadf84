#pragma once
// mt::BaseMatrix: a 4x4 matrix stored row by row, translation in elements 12 to 14.
// Points are row vectors, so A*B maps a point by A first, then by B.

#include "core/foundation/mathTypes.h"

namespace mt {

template <class T>
class BaseMatrix {
public:
    // The identity.
    BaseMatrix() : m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}
    BaseMatrix(T m0, T m1, T m2, T m3, T m4, T m5, T m6, T m7, T m8, T m9, T m10, T m11, T m12, T m13,
               T m14, T m15)
        : m{m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15} {}

    T& operator[](int k) { return m[k]; }
    const T& operator[](int k) const { return m[k]; }
    T& at(int row, int column) { return m[row * 4 + column]; }
    const T& at(int row, int column) const { return m[row * 4 + column]; }

    // The ordinary product of all sixteen elements.
    BaseMatrix operator*(const BaseMatrix& b) const;
    // The full 4x4 inverse; the identity when the determinant is exactly 0 or NaN.
    BaseMatrix inverted() const;

    bool operator==(const BaseMatrix& b) const {
        for (int k = 0; k < 16; ++k)
            if (m[k] != b.m[k]) return false;
        return true;
    }
    bool operator!=(const BaseMatrix& b) const { return !(*this == b); }

    T m[16];
};

using Matrix = BaseMatrix<double>;

// Frame access: rows 0 to 2 are the images of the X, Y and Z directions, row 3 the origin.
inline Vector axis(const Matrix& a, int row) { return {a.m[row * 4], a.m[row * 4 + 1], a.m[row * 4 + 2]}; }
inline void setAxis(Matrix& a, int row, const Vector& v) {
    a.m[row * 4] = v.x;
    a.m[row * 4 + 1] = v.y;
    a.m[row * 4 + 2] = v.z;
}
inline Point origin(const Matrix& a) { return {a.m[12], a.m[13], a.m[14]}; }
inline void setOrigin(Matrix& a, const Point& p) {
    a.m[12] = p.x;
    a.m[13] = p.y;
    a.m[14] = p.z;
}

// A point as a row vector times the matrix (no division by w).
inline Point operator*(const Point& p, const Matrix& a) {
    return {p.x * a.m[0] + p.y * a.m[4] + p.z * a.m[8] + a.m[12],
            p.x * a.m[1] + p.y * a.m[5] + p.z * a.m[9] + a.m[13],
            p.x * a.m[2] + p.y * a.m[6] + p.z * a.m[10] + a.m[14]};
}
// A direction: the 3x3 part only.
inline Vector operator*(const Vector& v, const Matrix& a) {
    return {v.x * a.m[0] + v.y * a.m[4] + v.z * a.m[8], v.x * a.m[1] + v.y * a.m[5] + v.z * a.m[9],
            v.x * a.m[2] + v.y * a.m[6] + v.z * a.m[10]};
}

// Right-handed rotations acting on row vectors: rotationX takes +y toward +z,
// rotationY +z toward +x, rotationZ +x toward +y.
Matrix rotationX(double angle);
Matrix rotationY(double angle);
Matrix rotationZ(double angle);
// The rotation by angle about the unit axis a (right-handed, for row vectors as above).
Matrix rotationAbout(const Vector& a, double angle);
// diag(a, b, c) with 1 in the fourth diagonal element.
Matrix scaling(double a, double b, double c);
Matrix translation(const Vector& offset);

}  // namespace mt

/*
 * Implements the product and inverse of 4x4 matrices and builds the basic transforms. All of it
 * follows the row vector convention, with the images of the axes in rows 0 to 2 and the offset in
 * row 3, so products read from left to right.
 */
#include "core/foundation/baseMatrix.h"

#include <cmath>

namespace mt {

template <class T>
BaseMatrix<T> BaseMatrix<T>::operator*(const BaseMatrix& b) const {
    // A separate result lets an operand be assigned its own product. Order matters: a translation
    // by x = 1 times a scaling by 2 has 2 in element 12, the reverse order 1.
    BaseMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            T sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[i * 4 + k] * b.m[k * 4 + j];
            r.m[i * 4 + j] = sum;
        }
    return r;
}

namespace {

// The determinant of the 3x3 minor that leaves out the given row and column.
template <class T>
T minor3(const T* m, int row, int column) {
    // Lists the kept indices in ascending order; leaving out row 1 gives rows 0, 2, 3.
    int rows[3], columns[3];
    for (int i = 0, r = 0, c = 0; i < 4; ++i) {
        if (i != row) rows[r++] = i;
        if (i != column) columns[c++] = i;
    }
    auto e = [&](int r, int c) { return m[rows[r] * 4 + columns[c]]; };
    return e(0, 0) * (e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1)) - e(0, 1) * (e(1, 0) * e(2, 2) - e(1, 2) * e(2, 0)) +
           e(0, 2) * (e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0));
}

}  // namespace

template <class T>
BaseMatrix<T> BaseMatrix<T>::inverted() const {
    // Expanded along column 0: m0 C0 - m4 C4 + m8 C8 - m12 C12.
    const T det = m[0] * minor3(m, 0, 0) - m[4] * minor3(m, 1, 0) + m[8] * minor3(m, 2, 0) -
                  m[12] * minor3(m, 3, 0);
    // Only an exact 0 or NaN is caught; a tiny determinant still gives an inverse, with very large
    // elements.
    if (det == 0 || std::isnan(det)) return BaseMatrix();
    const T inv = T(1) / det;
    BaseMatrix r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            const T sign = ((row + column) % 2 == 0) ? T(1) : T(-1);
            // The adjugate is the transposed cofactor matrix.
            r.m[row * 4 + column] = sign * minor3(m, column, row) * inv;
        }
    return r;
}

// The member templates are defined in this source file, so another element type needs its own
// instantiation here to link.
template class BaseMatrix<double>;

// In these three, each row is the image of an axis: rotationZ by a quarter turn has row 0 near (0,
// 1, 0), so +x goes to +y.
Matrix rotationX(double a) {
    const double c = std::cos(a), s = std::sin(a);
    return Matrix(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1);
}

Matrix rotationY(double a) {
    const double c = std::cos(a), s = std::sin(a);
    return Matrix(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1);
}

Matrix rotationZ(double a) {
    const double c = std::cos(a), s = std::sin(a);
    return Matrix(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
}

// The axis must have length 1, otherwise the result also scales. With a = (0, 0, 1), row 0 becomes
// (c, s, 0), as in rotationZ.
Matrix rotationAbout(const Vector& a, double angle) {
    const double c = std::cos(angle), s = std::sin(angle), q = 1.0 - c;
    return Matrix(a.x * a.x * q + c, a.x * a.y * q + s * a.z, a.x * a.z * q - s * a.y, 0,  //
                  a.x * a.y * q - s * a.z, a.y * a.y * q + c, a.y * a.z * q + s * a.x, 0,  //
                  a.x * a.z * q + s * a.y, a.y * a.z * q - s * a.x, a.z * a.z * q + c, 0,  //
                  0, 0, 0, 1);
}

// A factor of 0 makes the matrix singular, and inverted() then answers the identity.
Matrix scaling(double a, double b, double c) { return Matrix(a, 0, 0, 0, 0, b, 0, 0, 0, 0, c, 0, 0, 0, 0, 1); }

Matrix translation(const Vector& v) { return Matrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, v.x, v.y, v.z, 1); }

}  // namespace mt

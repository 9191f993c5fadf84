/*
 * Composes, inverts and compares affine maps and builds simple rotations, scales and moves. Axes
 * are transformed as directions and offsets as points, so translation enters a product only once.
 */
#include "host/values/matrix.h"

#include <cmath>

Matrix operator*(const Matrix& a, const Matrix& b) {
    return {a * b.off, TransformVector(a, b.v1), TransformVector(a, b.v2), TransformVector(a, b.v3)};
}

Matrix operator!(const Matrix& m) {
    const Vector r1 = Cross(m.v2, m.v3);
    const Real det = Dot(m.v1, r1);
    // Dividing by a zero determinant would fill the result with infinities or not-a-numbers.
    if (det == 0.0f || std::isnan(det)) return Matrix();
    // The rows of the inverse 3x3 part are the cofactor vectors over the determinant.
    const Vector a = r1 / det;
    const Vector b = Cross(m.v3, m.v1) / det;
    const Vector c = Cross(m.v1, m.v2) / det;
    // The constructor takes columns, so the rows a, b and c are spread across the three axes.
    Matrix inv({}, {a.x, b.x, c.x}, {a.y, b.y, c.y}, {a.z, b.z, c.z});
    // Undoes the translation in the inverted axes: a pure move by (5, 0, 0) inverts to (-5, 0, 0).
    inv.off = -TransformVector(inv, m.off);
    return inv;
}

bool operator==(const Matrix& a, const Matrix& b) {
    return a.off == b.off && a.v1 == b.v1 && a.v2 == b.v2 && a.v3 == b.v3;
}

Matrix MatrixRotX(Real w) {
    const Real c = std::cos(w);
    const Real s = std::sin(w);
    return {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, c, -s}, {0.0f, s, c}};
}

Matrix MatrixScale(const Vector& s) {
    return {{0.0f, 0.0f, 0.0f}, {s.x, 0.0f, 0.0f}, {0.0f, s.y, 0.0f}, {0.0f, 0.0f, s.z}};
}

Matrix MatrixMove(const Vector& t) {
    Matrix m;
    m.off = t;
    return m;
}

/*
 * Carries matrices and colours between the host's floats and the core's doubles, and measures
 * polygon areas. C4dToSylvo multiplies by the inverses of mat0 and mat1, SylvoToC4d by the
 * matrices themselves with their places exchanged, so the two undo each other, rounding aside,
 * only while mat0 and mat1 are equal.
 */
#include "cinemaPlugin/axisConversion.h"

#include <cfloat>
#include <cmath>

const Matrix mat0 = MatrixRotX(-HOST_HALF_PI) * MatrixScale(Vector(1.0f, 1.0f, -1.0f));
const Matrix mat1 = MatrixRotX(-HOST_HALF_PI) * MatrixScale(Vector(1.0f, 1.0f, -1.0f));

namespace {

void setRow(mt::BaseMatrix<double>& b, int row, const Vector& v) {
    b.m[row * 4] = v.x;
    b.m[row * 4 + 1] = v.y;
    b.m[row * 4 + 2] = v.z;
    b.m[row * 4 + 3] = 0.0;
}

Vector narrowedRow(const mt::BaseMatrix<double>& b, int row) {
    return {ToReal(b.m[row * 4]), ToReal(b.m[row * 4 + 1]), ToReal(b.m[row * 4 + 2])};
}

// The term |e1| * sin(angle) * |e2| / 2 of the triangle spanned by e1 and e2.
Real cornerTerm(const Vector& e1, const Vector& e2) {
    const Real l1 = Len(e1);
    const Real l2 = Len(e2);
    // A zero edge would divide by zero in the cosine. Otherwise edges of 3 and 4 at a right angle
    // give cosine 0, sine 1 and 3 * (1 * 4 * 0.5) = 6.
    if (!(l1 > 0.0f) || !(l2 > 0.0f)) return 0.0f;
    Real cosine = Dot(e1, e2) / (l1 * l2);
    // Rounding can push (anti)parallel edges just past 1, where acos has no value.
    if (cosine > 1.0f) cosine = 1.0f;
    if (cosine < -1.0f) cosine = -1.0f;
    const double s = std::sin(std::acos(static_cast<double>(cosine)));
    return static_cast<Real>(static_cast<double>(l1) * (s * static_cast<double>(l2) * 0.5));
}

}  // namespace


mt::BaseMatrix<double> C4dToSylvo(Matrix m) {
    const Matrix r = (!mat0) * m * (!mat1);
    mt::BaseMatrix<double> b;
    setRow(b, 0, r.v1);
    setRow(b, 1, r.v2);
    setRow(b, 2, r.v3);
    setRow(b, 3, r.off);
    // setRow put 0 in this corner, but the translation row of an affine matrix ends in 1.
    b.m[15] = 1.0;
    return b;
}


Vector SylvoToC4d(const mt::Color& col) { return {col.r, col.g, col.b}; }

Matrix SylvoToC4d(const mt::BaseMatrix<double>& b) {
    // The host's constructor takes the offset first, the core keeps it in row 3, hence the order
    // 3, 0, 1, 2.
    const Matrix h(narrowedRow(b, 3), narrowedRow(b, 0), narrowedRow(b, 1), narrowedRow(b, 2));
    return mat1 * h * mat0;
}

bool hasNullScale(const Matrix& m) {
    return m.v1.x == 0.0f && m.v1.y == 0.0f && m.v1.z == 0.0f && m.v2.x == 0.0f && m.v2.y == 0.0f &&
           m.v2.z == 0.0f && m.v3.x == 0.0f && m.v3.y == 0.0f && m.v3.z == 0.0f;
}

Real area(Vector a, Vector b, Vector c) { return cornerTerm(b - a, c - a); }

Real area(Vector a, Vector b, Vector c, Vector d) {
    const Real first = cornerTerm(b - a, d - a);
    // Both terms are unsigned, so the sum is the area when the diagonal b-d lies inside the
    // quadrangle.
    return first + cornerTerm(b - c, d - c);
}

Real polyArea(const CPolygon* p, const Vector* points) {
    if (!p || !points) return 0.0f;
    if (p->c == p->d) return area(points[p->a], points[p->b], points[p->c]);
    return area(points[p->a], points[p->b], points[p->c], points[p->d]);
}

#pragma once
// The only crossing between host space (floats, the host's axes) and core space (doubles,
// y and z exchanged). Points and vectors swap y and z exactly; matrices go through mat0 and
// mat1 in host arithmetic and carry their small residue. Also three geometric helpers on
// host types.

#include <cfloat>

#include "core/foundation/baseMatrix.h"
#include "core/foundation/mathTypes.h"
#include "host/geometry/polygonObject.h"
#include "host/values/matrix.h"

// A quarter turn in host arithmetic: pi/2 narrowed to float (1.5707964f).
constexpr Real HOST_HALF_PI = static_cast<Real>(mt::HALF_PI);

// MatrixRotX(-HOST_HALF_PI) * MatrixScale(Vector(1, 1, -1)), built at load and never changed:
// off (0,0,0), v1 (1,0,0), v2 (0,c,1), v3 (0,1,-c) with c = cos(-HOST_HALF_PI).
extern const Matrix mat0;
extern const Matrix mat1;

// Host reals are floats: beyond their range a value becomes the largest float of its sign,
// so that narrowing stays defined; infinities and not-a-number pass as they are. Inline: it
// runs for every coordinate of every point written.
inline Real ToReal(double v) {
    if (v > FLT_MAX && v <= DBL_MAX) return FLT_MAX;
    if (v < -FLT_MAX && v >= -DBL_MAX) return -FLT_MAX;
    return static_cast<Real>(v);
}

inline mt::Point C4dToSylvoPoint(const Vector& v) { return {v.x, v.z, v.y}; }
inline mt::Vector C4dToSylvoVector(const Vector& v) { return {v.x, v.z, v.y}; }
// (!mat0) * m * (!mat1) in host arithmetic, widened into the core's rows.
mt::BaseMatrix<double> C4dToSylvo(Matrix m);

// The int is accepted and ignored.
inline Vector SylvoToC4d(const mt::Point& p, int /*flag*/) { return {ToReal(p.x), ToReal(p.z), ToReal(p.y)}; }
// The channels unchanged.
Vector SylvoToC4d(const mt::Color& col);
// mat1 * H * mat0 in host arithmetic, H the core rows narrowed to float.
Matrix SylvoToC4d(const mt::BaseMatrix<double>& b);

// Whether all nine axis components are 0; the translation is not looked at.
bool hasNullScale(const Matrix& m);
// Triangle area in single precision; 0 when an edge from a has zero length.
Real area(Vector a, Vector b, Vector c);
// Quadrangle area: the triangle terms at a and at c, split along the diagonal b-d.
Real area(Vector a, Vector b, Vector c, Vector d);
// Area of polygon p over points (a triangle when c == d); 0 for null arguments.
// The indices are not checked against the points.
Real polyArea(const CPolygon* p, const Vector* points);

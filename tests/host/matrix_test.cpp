/*
 * Tests matrix products, rotation about x, inversion and the vector helpers. A matrix is an offset
 * plus the three axis vectors v1, v2 and v3, and most results are compared bit for bit, with
 * tolerances kept for values that really round.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "host/values/matrix.h"
#include "tests/support/hostPrinters.h"

namespace {

// cos(-1.5707964f) in single precision: -1.5707964f lies 4.371139e-08 beyond pi/2.
const Real residue = -4.371139e-08f;

// Compares exactly, though a zero of either sign passes as 0.
void expectVector(const Vector& v, Real x, Real y, Real z) {
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
}

}  // namespace

TEST(HostMatrix, ProductAppliesTheRightFactorFirst) {
    const Matrix move = MatrixMove(Vector(1, 0, 0));
    const Matrix scale = MatrixScale(Vector(2, 2, 2));
    // (move * scale)(p) = move(scale(p)): (1,1,1) -> (2,2,2) -> (3,2,2).
    expectVector((move * scale) * Vector(1, 1, 1), 3, 2, 2);
    // (scale * move)(p) = scale(move(p)): (1,1,1) -> (2,1,1) -> (4,2,2).
    expectVector((scale * move) * Vector(1, 1, 1), 4, 2, 2);
    // Directions ignore the translation.
    expectVector(TransformVector(move * scale, Vector(1, 1, 1)), 2, 2, 2);
}

TEST(HostMatrix, RotXCarriesTheSinglePrecisionResidue) {
    const Matrix r = MatrixRotX(-1.5707964f);
    // The cosine may differ in its last bits between math libraries, hence the tolerance; the sine
    // rounds to exactly -1.
    EXPECT_FLOAT_EQ(r.v2.y, residue);
    EXPECT_EQ(r.v2.y, r.v3.z);
    EXPECT_EQ(r.v2.z, 1.0f);   // -sin
    EXPECT_EQ(r.v3.y, -1.0f);  // sin
    expectVector(r.off, 0, 0, 0);
    expectVector(r.v1, 1, 0, 0);
}

TEST(HostMatrix, TurnedMirrorIsItsOwnInverse) {
    const Matrix p = MatrixRotX(-1.5707964f) * MatrixScale(Vector(1, 1, -1));
    // Taken from the matrix and not from the constant, so the exact comparisons below hold
    // whatever the last bits are.
    const Real c = MatrixRotX(-1.5707964f).v2.y;
    expectVector(p.off, 0, 0, 0);
    expectVector(p.v1, 1, 0, 0);
    expectVector(p.v2, 0, c, 1);
    expectVector(p.v3, 0, 1, -c);
    // Determinant v1 . (v2 x v3) = -(c*c) - 1, which is exactly -1 in float.
    EXPECT_EQ(Dot(p.v1, Cross(p.v2, p.v3)), -1.0f);
    // Holds without tolerance because dividing by a determinant of exactly -1 adds no rounding.
    EXPECT_EQ(!p, p);
    // P(x, y, z) = (x, c*y + z, y - c*z).
    expectVector(p * Vector(1, 2, 3), 1, c * 2 + 3, 2 - c * 3);
}

TEST(HostMatrix, InverseUndoesAndSingularGivesIdentity) {
    // The determinant is 3, whose reciprocal is inexact in float. The point below goes to (16, -2,
    // 4) and back.
    const Matrix m(Vector(10, -5, 2), Vector(0, 2, 0), Vector(-3, 0, 0), Vector(0, 0, 0.5f));
    const Matrix inv = !m;
    const Vector p(1.5f, -2, 4);
    const Vector back = inv * (m * p);
    EXPECT_NEAR(back.x, p.x, 1e-5);
    EXPECT_NEAR(back.y, p.y, 1e-5);
    EXPECT_NEAR(back.z, p.z, 1e-5);
    const Matrix one = m * inv;
    EXPECT_NEAR(one.v1.x, 1.0, 1e-6);
    EXPECT_NEAR(one.v2.x, 0.0, 1e-6);
    EXPECT_NEAR(one.off.z, 0.0, 1e-5);

    // v2 is twice v1, so the determinant is 0 and there is no inverse.
    const Matrix flat(Vector(1, 2, 3), Vector(1, 0, 0), Vector(2, 0, 0), Vector(0, 0, 1));
    EXPECT_EQ(!flat, Matrix());
    const Real nan = std::nanf("");
    // A NaN determinant compares unequal to 0, so a plain test for zero would let it through.
    EXPECT_EQ(!Matrix(Vector(), Vector(nan, 0, 0), Vector(0, 1, 0), Vector(0, 0, 1)), Matrix());
}

TEST(HostMatrix, ScaleIsADiagonal) {
    const Matrix s = MatrixScale(Vector(1, 2, -3));
    expectVector(s.v1, 1, 0, 0);
    expectVector(s.v2, 0, 2, 0);
    expectVector(s.v3, 0, 0, -3);
    expectVector(s.off, 0, 0, 0);
}

TEST(HostVector, NormalizeKeepsZero) {
    // Dividing by the length 0 would give NaN.
    expectVector(Normalize(Vector()), 0, 0, 0);
    expectVector(Normalize(Vector(0, 3, 4)), 0, 0.6f, 0.8f);
    EXPECT_EQ(Len(Vector(3, 4, 0)), 5.0f);
    expectVector(Cross(Vector(1, 0, 0), Vector(0, 1, 0)), 0, 0, 1);
}

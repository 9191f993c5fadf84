#include "core/foundation/baseMatrix.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "tests/support/near.h"

namespace {

const double pi = 3.14159265358979323846;

mt::Matrix general() {
    // An affine frame with skew and scale, plus a non-affine fourth column.
    return mt::Matrix(2, 0.5, 0, 0.1, -1, 3, 0.25, 0, 0.5, 0, 1.5, 0.2, 4, -2, 7, 1);
}

}  // namespace

TEST(BaseMatrix, DefaultIsIdentity) {
    const mt::Matrix m;
    for (int k = 0; k < 16; ++k) EXPECT_EQ(m.m[k], (k % 5 == 0) ? 1.0 : 0.0) << k;
}

TEST(BaseMatrix, ProductAppliesLeftFirst) {
    const mt::Matrix rotate = mt::rotationZ(pi / 2);
    const mt::Matrix move = mt::translation({10, 0, 0});
    // Rotate (1,0,0) to (0,1,0), then move it.
    EXPECT_TRUE(nearPoint(mt::Point{1, 0, 0} * (rotate * move), {10, 1, 0}, 1e-12));
    // Move to (11,0,0), then rotate to (0,11,0).
    EXPECT_TRUE(nearPoint(mt::Point{1, 0, 0} * (move * rotate), {0, 11, 0}, 1e-12));
    // The product maps like mapping twice, for any pair.
    const mt::Point p{0.3, -1.2, 2.5};
    EXPECT_TRUE(nearPoint(p * (general() * rotate), (p * general()) * rotate, 1e-12));
}

TEST(BaseMatrix, ProductIncludesFourthColumn) {
    mt::Matrix a, b;
    a.m[3] = 2;   // row 0, column 3
    b.m[12] = 5;  // row 3, column 0
    const mt::Matrix c = a * b;
    EXPECT_EQ(c.m[0], 1 + 2 * 5);  // row 0 . column 0
}

TEST(BaseMatrix, RotationsFollowTheNotation) {
    const double a = 0.3, c = std::cos(a), s = std::sin(a);
    const mt::Point p{1, 2, 3};
    EXPECT_TRUE(nearPoint(p * mt::rotationX(a), {1, 2 * c - 3 * s, 2 * s + 3 * c}, 1e-15));
    EXPECT_TRUE(nearPoint(p * mt::rotationY(a), {1 * c + 3 * s, 2, -1 * s + 3 * c}, 1e-15));
    EXPECT_TRUE(nearPoint(p * mt::rotationZ(a), {1 * c - 2 * s, 1 * s + 2 * c, 3}, 1e-15));
    // A direction ignores the translation.
    EXPECT_TRUE(nearVector(mt::Vector{1, 2, 3} * mt::translation({5, 5, 5}), {1, 2, 3}, 0));
}

TEST(BaseMatrix, InverseOfTranslationAndIdentity) {
    EXPECT_EQ(mt::Matrix().inverted(), mt::Matrix());
    const mt::Matrix inv = mt::translation({1, -2, 3}).inverted();
    EXPECT_DOUBLE_EQ(inv.m[12], -1);
    EXPECT_DOUBLE_EQ(inv.m[13], 2);
    EXPECT_DOUBLE_EQ(inv.m[14], -3);
}

TEST(BaseMatrix, InverseTimesMatrixIsIdentity) {
    // Non-affine too: the inverse is the full 4x4 one.
    const mt::Matrix m = general();
    EXPECT_TRUE(nearMatrix(m * m.inverted(), mt::Matrix(), 1e-12));
    EXPECT_TRUE(nearMatrix(m.inverted() * m, mt::Matrix(), 1e-12));
}

TEST(BaseMatrix, SingularInvertsToIdentity) {
    mt::Matrix collapsed(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 5, 6, 1);
    EXPECT_EQ(collapsed.inverted(), mt::Matrix());
    mt::Matrix withNan;
    withNan.m[5] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(withNan.inverted(), mt::Matrix());
    // A tiny but non-zero determinant is inverted, not treated as singular.
    const mt::Matrix tiny = mt::scaling(1e-6, 1e-6, 1e-6);
    EXPECT_DOUBLE_EQ(tiny.inverted().m[0], 1e6);
}

/*
 * Checks the float matrix functions against results worked out by hand or taken from the double
 * precision matrices. Vectors are rows, so a matrix holds its translation in row 3 and the terms
 * of w in column 3. Several functions write to the caller's array and also leave their result or
 * length in a scratch area that belongs to the calling thread. Tests with simple geometry show the
 * order of the factors, and others cover input that cannot be normalised, inverted or turned
 * towards.
 */
#include "core/classic/classicFloatMatrix.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <thread>

#include <gtest/gtest.h>

#include "core/foundation/baseMatrix.h"

namespace {

const float EPS = 1e-5f;

// Compares one row within EPS, since the rotations come from sines and cosines that are not exact
// in float. The trace adds the row number to a failure message.
void expectRow(const float (&f)[4][4], int row, float x, float y, float z, float w) {
    SCOPED_TRACE(row);
    EXPECT_NEAR(f[row][0], x, EPS);
    EXPECT_NEAR(f[row][1], y, EPS);
    EXPECT_NEAR(f[row][2], z, EPS);
    EXPECT_NEAR(f[row][3], w, EPS);
}

}  // namespace

TEST(ClassicFloatMatrix, HomogeneousProductDividesByWOnlyWhenItMatters) {
    // A translation by (1, 2, 3) whose last column makes w = 1, 2 or 1e-9 for v = (1, 1, 1).
    struct Case {
        const char* why;
        float column[4];
        float x, y, z, w;
    } cases[] = {
        {"affine: the plain transform", {0, 0, 0, 1}, 2, 3, 4, 1},
        {"w = 2 halves the point", {0, 0, 1, 1}, 1, 1.5f, 2, 2},
        {"w below 1e-8 is not divided", {0, 0, 0, 1e-9f}, 2, 3, 4, 1e-9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        float m[4][4];
        std::memcpy(m, TSF_Identity, sizeof m);
        m[3][0] = 1;
        m[3][1] = 2;
        m[3][2] = 3;
        // For the second case w = 1 * 0 + 1 * 0 + 1 * 1 + 1 = 2, so the translated point (2, 3, 4)
        // becomes (1, 1.5, 2).
        for (int i = 0; i < 4; ++i) m[i][3] = c.column[i];
        const float v[3] = {1, 1, 1};
        float out[3];
        const float* h = matrixh_mult_vector3D(out, m, v);
        EXPECT_EQ(h, sy::classicScratch().result3Dh);
        EXPECT_FLOAT_EQ(out[0], c.x);
        EXPECT_FLOAT_EQ(out[1], c.y);
        EXPECT_FLOAT_EQ(out[2], c.z);
        // The buffer keeps w as it was computed, even where the point in out has been divided by
        // it.
        EXPECT_FLOAT_EQ(h[3], c.w);
    }
}

TEST(ClassicFloatMatrix, RotateIgnoresTheOriginAndMultiplyAddsIt) {
    float m[4][4];
    // The left factor acts first: (1, 0, 0) turns to (0, 1, 0), and only the multiply then adds
    // (10, 20, 30) to give (10, 21, 30).
    sy::toFloatMatrix(mt::rotationZ(mt::PI / 2) * mt::translation({10, 20, 30}), m);
    const float v[3] = {1, 0, 0};
    float out[3];
    const float* res = matrix3h_rotate_vector3D(out, m, v);
    EXPECT_EQ(res, sy::classicScratch().res);
    EXPECT_NEAR(out[0], 0, EPS);
    EXPECT_NEAR(out[1], 1, EPS);
    EXPECT_NEAR(out[2], 0, EPS);
    const float* result = matrix3h_mult_vector3D(out, m, v);
    EXPECT_EQ(result, sy::classicScratch().result);
    EXPECT_NEAR(out[0], 10, EPS);
    EXPECT_NEAR(out[1], 21, EPS);
    EXPECT_NEAR(out[2], 30, EPS);
    EXPECT_NEAR(res[1], 1, EPS);  // the rotate buffer kept its own result
}

TEST(ClassicFloatMatrix, NormaliseKeepsTheLengthItFound) {
    float zero[3] = {0, 0, 0};
    float v[3] = {3, 4, 0};
    ASSERT_TRUE(normalize_vector3D(v));
    EXPECT_DOUBLE_EQ(sy::classicScratch().length, 5.0);
    EXPECT_FLOAT_EQ(v[0], 0.6f);
    EXPECT_FLOAT_EQ(v[1], 0.8f);
    EXPECT_EQ(v[2], 0.0f);
    // A refused vector stays unchanged and the stored length becomes 0, replacing the 5 of the
    // call before.
    EXPECT_FALSE(normalize_vector3D(zero));
    EXPECT_EQ(sy::classicScratch().length, 0.0);
    EXPECT_EQ(zero[0], 0.0f);
    float tiny[3] = {5e-9f, 0, 0};
    // A length of 5e-9 already counts as zero; dividing by it would blow rounding noise up to a
    // unit vector.
    EXPECT_FALSE(normalize_vector3D(tiny));
    EXPECT_EQ(tiny[0], 5e-9f);
    float nan[3] = {std::numeric_limits<float>::quiet_NaN(), 1, 0};
    // Ordered comparisons with NaN are false, so a check that merely rejects small lengths would
    // let this vector through.
    EXPECT_FALSE(normalize_vector3D(nan));
}

TEST(ClassicFloatMatrix, InverseOfARotationThenATranslation) {
    // Rotation R about z by 90 degrees, then translation by (1, 2, 3): the inverse is the
    // transposed rotation after the back-translation.
    float m[4][4], inverse[4][4];
    sy::toFloatMatrix(mt::rotationZ(mt::PI / 2) * mt::translation({1, 2, 3}), m);
    inverse_matrixh(inverse, m);
    expectRow(inverse, 0, 0, -1, 0, 0);
    expectRow(inverse, 1, 1, 0, 0, 0);
    expectRow(inverse, 2, 0, 0, 1, 0);
    // (-1, -2, -3) turned back by -90 degrees: (-2, 1, -3).
    expectRow(inverse, 3, -2, 1, -3, 1);

    // A general affine frame against the double inverse, computed independently.
    const mt::Matrix frame = mt::rotationX(0.3) * mt::rotationY(-1.2) * mt::scaling(2, 0.5, 3) *
                             mt::translation({4, -5, 6});
    const mt::Matrix expected = frame.inverted();
    sy::toFloatMatrix(frame, m);
    inverse_matrixh(m, m);  // in place
    // The flat index k stands for row k / 4 and column k % 4, so k = 14 is row 3, column 2.
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(m[k / 4][k % 4], expected.m[k], 1e-5) << k;
}

TEST(ClassicFloatMatrix, SingularBlockInvertsToTheIdentity) {
    float inverse[4][4];
    inverse_matrixh(inverse, TSF_Null);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(inverse[k / 4][k % 4], TSF_Identity[k / 4][k % 4]) << k;
    float flat[4][4];
    // Scaling z by 0 makes the determinant 0. The translation is dropped too: the result is the
    // whole identity, not an identity block with (-1, -2, -3) in row 3.
    sy::toFloatMatrix(mt::scaling(1, 1, 0) * mt::translation({1, 2, 3}), flat);
    inverse_matrixh(inverse, flat);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(inverse[k / 4][k % 4], TSF_Identity[k / 4][k % 4]) << k;
}

TEST(ClassicFloatMatrix, ProductAppliesTheSecondFactorFirst) {
    float r[4][4], t[4][4], product[4][4];
    sy::toFloatMatrix(mt::rotationZ(mt::PI / 2), r);
    sy::toFloatMatrix(mt::translation({1, 0, 0}), t);
    // The origin moves to (1, 0, 0) and then turns to (0, 1, 0). The other order would leave it at
    // (1, 0, 0), so the result tells the two apart.
    mult_matrixh(product, r, t);  // T * R: translated by +x, then turned onto +y
    const float origin[3] = {0, 0, 0};
    float out[3];
    matrixh_mult_vector3D(out, product, origin);
    EXPECT_NEAR(out[0], 0, EPS);
    EXPECT_NEAR(out[1], 1, EPS);
    EXPECT_NEAR(out[2], 0, EPS);
    mult_matrixh(t, r, t);  // the result may replace a factor
    // Exact equality is right here, because the same product is computed from the same inputs and
    // only the destination differs.
    for (int k = 0; k < 16; ++k) EXPECT_EQ(t[k / 4][k % 4], product[k / 4][k % 4]) << k;
}

TEST(ClassicFloatMatrix, TurnStepPointsTheZAxisAtThePoint) {
    struct Case {
        const char* why;
        float point[3];
        float x[3], z[3];
    } cases[] = {
        {"r = 1, c = 0, s = 1: only the first rotation", {0, 1, 0}, {1, 0, 0}, {0, 1, 0}},
        {"r = 0: only the second rotation", {1, 0, 0}, {0, 0, -1}, {1, 0, 0}},
        {"straight ahead: no turn", {0, 0, 2}, {1, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        float frame[4][4];
        std::memcpy(frame, TSF_Identity, sizeof frame);
        // The frame serves as its own reference form here, so the function has to take what it
        // needs from the reference before overwriting it.
        sy::classicBaseTurnToGlobalPoint3DWithMatrix(frame, frame, c.point);
        expectRow(frame, 0, c.x[0], c.x[1], c.x[2], 0);
        expectRow(frame, 2, c.z[0], c.z[1], c.z[2], 0);
        expectRow(frame, 3, 0, 0, 0, 1);
    }
}

TEST(ClassicFloatMatrix, TurnStepAgainstAWorldFormKeepsTheOrigin) {
    // A frame at (0, 0, 2) in its parent, the parent at (5, 0, 0) in the world turned 90 degrees
    // about z. Turning toward the world point (5, 3, 2) must point the world z axis along +y.
    float frame[4][4], parent[4][4], world[4][4];
    sy::toFloatMatrix(mt::translation({0, 0, 2}), frame);
    sy::toFloatMatrix(mt::rotationZ(mt::PI / 2) * mt::translation({5, 0, 0}), parent);
    // Gives frame * parent, the frame's form in the world, with its origin at (5, 0, 2). The
    // target point is therefore 3 units away along +y.
    mult_matrixh(world, parent, frame);
    const float point[3] = {5, 3, 2};
    sy::classicBaseTurnToGlobalPoint3DWithMatrix(frame, world, point);
    expectRow(frame, 3, 0, 0, 2, 1);
    // The world form has to be computed again, because the one above was built from the frame
    // before its turn.
    mult_matrixh(world, parent, frame);
    expectRow(world, 2, 0, 1, 0, 0);
    expectRow(world, 3, 5, 0, 2, 1);
}

TEST(ClassicFloatMatrix, TurnStepTowardTheReferenceOriginChangesNothing) {
    float frame[4][4];
    sy::toFloatMatrix(mt::rotationX(0.4) * mt::translation({1, 2, 3}), frame);
    float before[4][4];
    std::memcpy(before, frame, sizeof frame);
    const float point[3] = {1, 2, 3};
    sy::classicBaseTurnToGlobalPoint3DWithMatrix(frame, frame, point);
    // A point at the origin gives no direction to turn to. The comparison is byte for byte, so
    // even a harmless rounding change to the frame would fail.
    EXPECT_EQ(std::memcmp(frame, before, sizeof frame), 0);
}

TEST(ClassicFloatMatrix, ResultBuffersArePerThread) {
    float v[3] = {3, 4, 0};
    ASSERT_TRUE(normalize_vector3D(v));
    // Starts at a value no length can have, so the 0 checked below must have come from the other
    // thread.
    double seen = -1.0;
    std::thread other([&] { seen = sy::classicScratch().length; });
    other.join();
    // A new thread begins with its own cleared scratch area and does not see the 5 stored by this
    // one. The join makes it valid to read seen here.
    EXPECT_EQ(seen, 0.0);
    EXPECT_EQ(sy::classicScratch().length, 5.0);
}

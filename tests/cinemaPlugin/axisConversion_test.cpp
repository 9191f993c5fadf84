#include <cfloat>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "cinemaPlugin/axisConversion.h"
#include "tests/support/near.h"
#include "tests/support/hostPrinters.h"

namespace {

// cos(-1.5707964f): the residue every exchanged matrix element carries.
const Real c = MatrixRotX(-1.5707964f).v2.y;

void expectSameFloats(const Matrix& a, const Matrix& b) {
    const Vector* va[] = {&a.off, &a.v1, &a.v2, &a.v3};
    const Vector* vb[] = {&b.off, &b.v1, &b.v2, &b.v3};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(va[k]->x, vb[k]->x, 1e-13);
        EXPECT_NEAR(va[k]->y, vb[k]->y, 1e-13);
        EXPECT_NEAR(va[k]->z, vb[k]->z, 1e-13);
    }
}

}  // namespace

TEST(AxisConversion, LoadTimeMatricesHoldTheResidue) {
    EXPECT_FLOAT_EQ(c, -4.371139e-08f);
    for (const Matrix* m : {&mat0, &mat1}) {
        EXPECT_EQ(m->off, Vector(0, 0, 0));
        EXPECT_EQ(m->v1, Vector(1, 0, 0));
        EXPECT_EQ(m->v2, Vector(0, c, 1));
        EXPECT_EQ(m->v3, Vector(0, 1, -c));
    }
}

TEST(AxisConversion, IdentityStaysIdentity) {
    const mt::Matrix b = C4dToSylvo(Matrix());
    EXPECT_EQ(b, mt::Matrix());
    EXPECT_EQ(b.m[5], 1.0);
    EXPECT_EQ(b.m[10], 1.0);
    EXPECT_EQ(SylvoToC4d(mt::Matrix()), Matrix());
}

TEST(AxisConversion, TranslationExchangesYAndZWithTheResidue) {
    const mt::Matrix b = C4dToSylvo(MatrixMove(Vector(1, 2, 3)));
    // (1, 3 + c*2, 2 - c*3) rounded to float: 3 - 8.7e-8 rounds to 3, 2 + 1.3e-7 to the next float.
    EXPECT_EQ(b.m[12], 1.0);
    EXPECT_EQ(b.m[13], 3.0);
    EXPECT_EQ(b.m[14], static_cast<double>(2.0000002f));
    EXPECT_EQ(b.m[3], 0.0);
    EXPECT_EQ(b.m[7], 0.0);
    EXPECT_EQ(b.m[11], 0.0);
    EXPECT_EQ(b.m[15], 1.0);
}

TEST(AxisConversion, AxesAndTheirComponentsAreExchanged) {
    // A host frame whose axes are distinct, so every exchange shows.
    const Matrix m(Vector(10, 20, 30), Vector(1, 2, 3), Vector(4, 5, 6), Vector(7, 8, 9));
    const mt::Matrix b = C4dToSylvo(m);
    // To first order: row 0 = (v1.x, v1.z, v1.y), row 1 = v3 exchanged, row 2 = v2 exchanged.
    const mt::Matrix expected(1, 3, 2, 0, 7, 9, 8, 0, 4, 6, 5, 0, 10, 30, 20, 1);
    EXPECT_TRUE(nearMatrix(b, expected, 1e-5));
    // Element 1 = v1.z + c*v1.y = 3 + c*2, rounded in float.
    EXPECT_EQ(b.m[1], static_cast<double>(3.0f + c * 2.0f));
}

TEST(AxisConversion, HostMatrixRoundTrips) {
    const Matrix frames[] = {
        Matrix(),
        MatrixMove(Vector(1, 2, 3)),
        MatrixRotX(0.3f) * MatrixScale(Vector(2, 0.5f, 1)),
        Matrix(Vector(-0.125f, 400, 0), Vector(0, 0, 1), Vector(0, 1, 0), Vector(-1, 0, 0)),
    };
    for (const Matrix& m : frames) expectSameFloats(SylvoToC4d(C4dToSylvo(m)), m);

    // With large components in every slot the residue can round an intermediate element to
    // the next float (6 - 9c lands above 6), so a general matrix comes back within one ulp.
    const Matrix general(Vector(10, 20, 30), Vector(1, 2, 3), Vector(4, 5, 6), Vector(7, 8, 9));
    const Matrix back = SylvoToC4d(C4dToSylvo(general));
    const Vector* va[] = {&back.off, &back.v1, &back.v2, &back.v3};
    const Vector* vb[] = {&general.off, &general.v1, &general.v2, &general.v3};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(va[k]->x, vb[k]->x);
        EXPECT_FLOAT_EQ(va[k]->y, vb[k]->y);
        EXPECT_FLOAT_EQ(va[k]->z, vb[k]->z);
    }
}

TEST(AxisConversion, PointsSwapExactly) {
    const mt::Point p = C4dToSylvoPoint(Vector(1, 2, 3));
    EXPECT_EQ(p, (mt::Point{1, 3, 2}));
    EXPECT_EQ(SylvoToC4d(p, 0), Vector(1, 2, 3));
    EXPECT_EQ(SylvoToC4d(p, 1), Vector(1, 2, 3));
    const mt::Vector v = C4dToSylvoVector(Vector(0.1f, -2, 5));
    EXPECT_EQ(v, (mt::Vector{0.1f, 5, -2}));
    // Narrowing to float on the way back.
    EXPECT_EQ(SylvoToC4d(mt::Point{0.1, 0.2, 0.3}, 0), Vector(0.1f, 0.3f, 0.2f));
    const mt::Color col{0.25f, 0.5f, 0.75f};
    EXPECT_EQ(SylvoToC4d(col), Vector(0.25f, 0.5f, 0.75f));
}

TEST(AxisConversion, ValuesBeyondFloatRangeNarrowToTheLargestFloat) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ToReal(1e300), FLT_MAX);
    EXPECT_EQ(ToReal(-1e39), -FLT_MAX);
    EXPECT_EQ(ToReal(inf), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ToReal(-inf), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(ToReal(std::nan(""))));
    EXPECT_EQ(SylvoToC4d(mt::Point{1e300, -1e300, 2}, 0), Vector(FLT_MAX, 2, -FLT_MAX));
    mt::Matrix m;
    m.m[12] = 1e40;  // the translation row
    EXPECT_EQ(SylvoToC4d(m).off.x, FLT_MAX);
}

TEST(AxisConversion, NullScaleLooksAtTheAxesOnly) {
    const Matrix zero(Vector(5, 6, 7), Vector(), Vector(), Vector());
    EXPECT_TRUE(hasNullScale(zero));
    Matrix one = zero;
    one.v3.y = 1e-30f;
    EXPECT_FALSE(hasNullScale(one));
    EXPECT_FALSE(hasNullScale(Matrix()));
}

TEST(AxisConversion, Areas) {
    const Vector o(0, 0, 0), x(1, 0, 0), y(0, 1, 0), xy(1, 1, 0);
    EXPECT_EQ(area(o, x, y), 0.5f);
    EXPECT_EQ(area(o, o, y), 0.0f);
    EXPECT_EQ(area(o, x, xy, y), 1.0f);
    // A quadrangle with its last corner on the first: only the term at c remains.
    EXPECT_EQ(area(o, x, xy, o), 0.5f);
    const Vector points[] = {o, x, xy, y};
    const CPolygon quad(0, 1, 2, 3), tri(0, 1, 3);
    EXPECT_EQ(polyArea(&quad, points), 1.0f);
    EXPECT_EQ(polyArea(&tri, points), 0.5f);
    EXPECT_EQ(polyArea(nullptr, points), 0.0f);
}

TEST(AxisConversion, ParallelEdgesGiveZeroNotNaN) {
    // Edges (0.1, 2, 0) and (0.2, 4, 0) are parallel; in float their cosine comes out as
    // 1.0000001 (dot 16.02 over |e1| |e2| rounded low), and -1.0000001 for (-0.1, -2, 0).
    const Vector o(0, 0, 0), e(0.1f, 2, 0);
    const Real parallel = area(o, e, Vector(0.2f, 4, 0));
    const Real opposite = area(o, e, Vector(-0.1f, -2, 0));
    EXPECT_FALSE(std::isnan(parallel));
    EXPECT_FALSE(std::isnan(opposite));
    EXPECT_EQ(parallel, 0.0f);
    EXPECT_NEAR(opposite, 0.0f, 1e-12);
}

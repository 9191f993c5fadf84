#include <cmath>

#include <gtest/gtest.h>

#include "cinemaPlugin/splineBaking.h"
#include "host/nodes/variableTag.h"
#include "host/standin/failureInjection.h"
#include "tests/support/hostNear.h"
#include "tests/support/standinFixture.h"

namespace {

class SplineBaking : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        spline = SplineObject::Alloc(3, 0);
        ASSERT_NE(spline, nullptr);
        const Vector points[] = {Vector(0, 0, 0), Vector(10, 0, 0), Vector(10, 5, 0)};
        for (int i = 0; i < 3; ++i) spline->GetPointW()[i] = points[i];
        // The tangents live in a tag of their own, which must exist with one entry per point
        // before GetTangentW has anything to write into.
        ASSERT_NE(spline->MakeVariableTag(TAG_TANGENT, 3), nullptr);
        Tangent* t = spline->GetTangentW();
        t[0] = {Vector(-1, 0, 0), Vector(1, 0, 0)};
        t[1] = {Vector(-2, -1, 0), Vector(2, 1, 0)};
        t[2] = {Vector(0, -3, 1), Vector(0, 3, -1)};
        VariableTag* segments = spline->MakeVariableTag(TAG_SEGMENT, 1);
        ASSERT_NE(segments, nullptr);
        static_cast<Segment*>(segments->GetDataAddressW())[0] = Segment{3, 1};
    }
    void TearDown() override {
        SplineObject::Free(spline);
        SplineObject::Free(baked);
        WithStandin::TearDown();
    }

    SplineObject* spline = nullptr;
    SplineObject* baked = nullptr;
};

// A quarter turn about the host's y axis (x to -z, z to x), doubled, then moved.
Matrix turnScaleMove() {
    // The offset comes first, then where the x, y and z axes go: (1, 0, 0) becomes (0, 0, -2) and
    // (0, 0, 1) becomes (2, 0, 0), before the offset is added.
    return Matrix(Vector(5, 6, 7), Vector(0, 0, -2), Vector(0, 2, 0), Vector(2, 0, 0));
}

TEST_F(SplineBaking, ATurnedAndScaledSplineKeepsItsShape) {
    const Matrix m = turnScaleMove();
    baked = bakeTransformation(spline, m);
    ASSERT_NE(baked, nullptr);
    ASSERT_EQ(baked->GetPointCount(), 3);
    ASSERT_EQ(baked->GetTangentCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Vector p = spline->GetPointR()[i];
        const Tangent t = spline->GetTangentR()[i];
        const Vector q = baked->GetPointR()[i];
        const Tangent u = baked->GetTangentR()[i];
        // Each point and the tips of its handles land where m takes them: the same curve.
        EXPECT_TRUE(nearHostVector(q, m * p, 1e-5f));
        // Handles are stored relative to their point, so the tips are compared and not the raw
        // tangents. For the second point the right tip (12, 1, 0) lands at (5, 8, -17), which is
        // (5, 6, -13) plus (0, 2, -4).
        EXPECT_TRUE(nearHostVector(q + u.vl, m * (p + t.vl), 1e-5f));
        EXPECT_TRUE(nearHostVector(q + u.vr, m * (p + t.vr), 1e-5f));
    }
    // By hand: the second point (10, 0, 0) goes to 10 * (0, 0, -2) + (5, 6, 7); its right
    // handle (2, 1, 0) becomes 2 * (0, 0, -2) + 1 * (0, 2, 0), without the offset.
    EXPECT_TRUE(nearHostVector(baked->GetPointR()[1], Vector(5, 6, -13), 1e-5f));
    EXPECT_TRUE(nearHostVector(baked->GetTangentR()[1].vr, Vector(0, 2, -4), 1e-5f));
}

TEST_F(SplineBaking, TheOriginalStaysAndTheRestIsCopied) {
    baked = bakeTransformation(spline, turnScaleMove());
    ASSERT_NE(baked, nullptr);
    EXPECT_NE(baked, spline);
    // Compared exactly, since the original's values must not have been written at all.
    EXPECT_EQ(spline->GetPointR()[1], Vector(10, 0, 0));
    EXPECT_EQ(spline->GetTangentR()[1].vr, Vector(2, 1, 0));
    const VariableTag* segments = static_cast<const VariableTag*>(baked->GetTag(TAG_SEGMENT));
    ASSERT_NE(segments, nullptr);
    ASSERT_EQ(segments->GetDataCount(), 1);
    EXPECT_EQ(static_cast<const Segment*>(segments->GetDataAddressR())[0].closed, 1);
    EXPECT_EQ(baked->GetSplineType(), spline->GetSplineType());
}

TEST_F(SplineBaking, ASplineWithoutTangentsMovesItsPoints) {
    spline->KillTag(TAG_TANGENT);
    baked = bakeTransformation(spline, MatrixMove(Vector(0, 1, 0)));
    ASSERT_NE(baked, nullptr);
    // No tangents are made up for a spline that had none.
    EXPECT_EQ(baked->GetTangentR(), nullptr);
    EXPECT_EQ(baked->GetPointR()[2], Vector(10, 6, 0));
}

TEST_F(SplineBaking, NullWithoutASplineOrAClone) {
    EXPECT_EQ(bakeTransformation(nullptr, Matrix()), nullptr);
    // The count includes the original spline; finding it unchanged shows that the failed clone
    // left no node behind.
    const long before = standin::liveNodes();
    standin::failNext(standin::AllocKind::OBJECT);
    EXPECT_EQ(bakeTransformation(spline, Matrix()), nullptr);
    EXPECT_EQ(standin::liveNodes(), before);
}

}  // namespace

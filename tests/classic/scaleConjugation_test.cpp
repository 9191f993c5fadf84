#include "core/classic/scaleConjugation.h"

#include <gtest/gtest.h>

#include "tests/support/near.h"

namespace {

// A turned and moved frame, as a path builder makes them.
mt::Matrix frame() { return mt::rotationX(0.3) * mt::rotationZ(-1.1) * mt::translation({1, -2, 3}); }

}  // namespace

TEST(ScaleConjugation, EqualsTheProductOfTheScalings) {
    for (double b : {1.0, 2.0, -0.5, 1e-6, 1e6}) {
        SCOPED_TRACE(b);
        const mt::Matrix product = mt::scaling(1 / b, 1 / b, 1 / b) * frame() * mt::scaling(b, b, b);
        EXPECT_TRUE(nearMatrix(sy::scaleConjugated(frame(), b), product, 1e-9 * (1 + b)));
    }
    // A non-affine last column is divided by b, the fourth diagonal element stays.
    mt::Matrix projective = frame();
    projective.at(0, 3) = 0.5;
    projective.at(3, 3) = 2.0;
    const mt::Matrix product = mt::scaling(0.25, 0.25, 0.25) * projective * mt::scaling(4, 4, 4);
    EXPECT_TRUE(nearMatrix(sy::scaleConjugated(projective, 4.0), product, 1e-12));
}

TEST(ScaleConjugation, ScaleZeroKeepsTheAxesAndCollapsesTheOrigin) {
    const mt::Matrix m = sy::scaleConjugated(frame(), 0.0);
    for (int row = 0; row < 3; ++row) EXPECT_EQ(mt::axis(m, row), mt::axis(frame(), row));
    EXPECT_EQ(mt::origin(m), (mt::Point{0, 0, 0}));
    for (int row = 0; row < 4; ++row) EXPECT_EQ(m.at(row, 3), row == 3 ? 1.0 : 0.0);
}

/*
 * Compares vectors, points and matrices by absolute difference per element, with points going
 * through the vector comparison.
 */
#pragma once
// Element-wise comparisons of the core's value types within a tolerance.

#include <cmath>

#include <gtest/gtest.h>

#include "core/foundation/baseMatrix.h"
#include "tests/support/printers.h"

inline ::testing::AssertionResult nearVector(const mt::Vector& a, const mt::Vector& b, double eps) {
    // A difference of exactly eps passes. Equal infinities fail, since their difference is NaN.
    if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(a) << " vs " << ::testing::PrintToString(b);
}

inline ::testing::AssertionResult nearPoint(const mt::Point& a, const mt::Point& b, double eps) {
    return nearVector(mt::toVector(a), mt::toVector(b), eps);
}

inline ::testing::AssertionResult nearMatrix(const mt::Matrix& a, const mt::Matrix& b, double eps) {
    // Stops at the first element out of tolerance and names its index. The negated test makes a
    // NaN element fail; a plain > would let it pass.
    for (int k = 0; k < 16; ++k)
        if (!(std::fabs(a.m[k] - b.m[k]) <= eps))
            return ::testing::AssertionFailure()
                   << "element " << k << ": " << ::testing::PrintToString(a) << " vs " << ::testing::PrintToString(b);
    return ::testing::AssertionSuccess();
}

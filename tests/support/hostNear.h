#pragma once
// Comparison of host vectors within a tolerance, printing both on failure.

#include <cmath>

#include <gtest/gtest.h>

#include "tests/support/hostPrinters.h"

inline ::testing::AssertionResult nearHost(const Vector& a, const Vector& b, Real eps) {
    if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(a) << " vs " << ::testing::PrintToString(b);
}

/*
 * Compares two host vectors component by component and prints both when they differ.
 */
#pragma once
// Element-wise comparison of host vectors within a tolerance.

#include <cmath>

#include <gtest/gtest.h>

#include "tests/support/hostPrinters.h"

inline ::testing::AssertionResult nearHostVector(const Vector& a, const Vector& b, double eps) {
    // The bound is inclusive, and a NaN component fails because its comparison is false.
    if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(a) << " vs " << ::testing::PrintToString(b);
}

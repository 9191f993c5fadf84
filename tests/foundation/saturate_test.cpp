/*
 * Checks how a floating-point count becomes a bounded int: the value is floored and held between 0
 * and a cap. Passing the cap brings one warning naming the caller's label, while negative values
 * and NaN become 0 silently.
 */
#include "core/foundation/saturate.h"

#include <limits>

#include "tests/support/capturingHandler.h"

using SaturatedCount = WithMessages;

TEST_F(SaturatedCount, FloorsValuesInRangeAndCapsTheRest) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        int expected;
        bool warned;
    } cases[] = {
        {0.0, 0, false},   {3.7, 3, false},  {10.0, 10, false}, {100.5, 100, false},  // floor(100.5) is the cap itself
        {101.0, 100, true}, {1e300, 100, true}, {inf, 100, true},  {-0.5, 0, false},
        {-1e300, 0, false}, {-inf, 0, false}, {nan, 0, false},
    };
    for (const Case& c : cases) {
        // The capture is shared by the whole loop, so without this the warning from 101.0 would
        // still be counted at 1e300.
        _captured.clear();
        EXPECT_EQ(sy::saturatedCount(c.value, 100, "Thing::count"), c.expected) << c.value;
        if (c.warned) {
            ASSERT_EQ(_captured.warnings.size(), 1u) << c.value;
            EXPECT_EQ(_captured.warnings[0], "Count capped at 100: Thing::count");
        } else {
            EXPECT_TRUE(_captured.empty()) << c.value;
        }
    }
}

TEST_F(SaturatedCount, HoldsAtTheLargestInt) {
    const int big = std::numeric_limits<int>::max();
    EXPECT_EQ(sy::saturatedCount(2147483646.9, big, "x"), 2147483646);
    EXPECT_EQ(sy::saturatedCount(4e9, big, "x"), big);
    // With a negative cap the lower bound wins: 0, not -3.
    EXPECT_EQ(sy::saturatedCount(5.0, -3, "x"), 0);
}

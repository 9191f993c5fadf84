#include "core/foundation/noise.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/foundation/random.h"

TEST(ValueNoise, TableComesFromAFreshGeneratorSeeded4357) {
    const mt::ValueNoise noise;
    mt::Random random(4357);
    for (int k = 0; k < mt::ValueNoise::TABLE_SIZE; ++k)
        ASSERT_EQ(noise.tableEntry(k), 1.0 - 2.0 * (random.next() / 4294967295.0)) << k;
    EXPECT_DOUBLE_EQ(noise.tableEntry(0), -0.63466012003707228);  // minus rnd(1)'s first value
}

TEST(ValueNoise, BlendsTheFourNearestLatticeValues) {
    const mt::ValueNoise noise;
    auto t = [&](int k) { return noise.tableEntry(k); };
    // At an integer the neighbours weigh (cos(pi/2) + 1) / 2 = 1/2, the centre 1.
    EXPECT_DOUBLE_EQ(noise.get(1.0), (t(0) / 2 + t(1) + t(2) / 2) / 2);
    // -0.5 lies between positions -1 and 0; -2 and 1 are 1.5 away; negatives wrap to 254, 255.
    const double pi = std::acos(-1.0);
    const double near = (std::cos(0.25 * pi) + 1) / 2, far = (std::cos(0.75 * pi) + 1) / 2;
    EXPECT_DOUBLE_EQ(noise.get(-0.5),
                     (far * t(254) + near * t(255) + near * t(0) + far * t(1)) / (2 * near + 2 * far));
    // Values from an independent Python computation of the same rule.
    EXPECT_NEAR(noise.get(-0.5), -0.46983578070644189, 1e-15);
    EXPECT_NEAR(noise.get(0.25), -0.7083476474034659, 1e-15);
    EXPECT_NEAR(noise.get(300.75), -0.0081274671505610629, 1e-15);
    EXPECT_NEAR(noise.get(-1000.5), -0.20638741705332481, 1e-15);
    EXPECT_DOUBLE_EQ(noise.get(256.25), noise.get(0.25));  // the table repeats
}

TEST(ValueNoise, NonFiniteArgumentGivesNaN) {
    const mt::ValueNoise noise;
    EXPECT_TRUE(std::isnan(noise.get(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(noise.get(-std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(noise.get(std::numeric_limits<double>::quiet_NaN())));
}

TEST(ValueNoise, HugeFiniteArgumentsStayInRange) {
    const mt::ValueNoise noise;
    for (double x : {1e300, -1e300, 4503599627370496.5, -9007199254740993.0, 3e9, -3e9,
                     std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()}) {
        SCOPED_TRACE(x);
        const double value = noise.get(x);
        EXPECT_TRUE(std::isfinite(value));
        EXPECT_LE(std::fabs(value), 1.0);
    }
    // 2^40 is a multiple of 256, so it lands on the lattice like 0 does.
    EXPECT_DOUBLE_EQ(noise.get(1099511627776.0), noise.get(0.0));
}

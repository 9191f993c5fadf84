#include "core/foundation/integration.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/support/sampleIntegration.h"

TEST(Integration, CursorAnswersEachSampleOnce) {
    SampleIntegration samples({{0, 1}, {0.5, 2}, {1, 3}});
    samples.iterateInit();
    double x, y;
    int count = 0;
    while (samples.iterate(x, y)) ++count;
    EXPECT_EQ(count, 3);
    x = y = -7;
    EXPECT_FALSE(samples.iterate(x, y));
    EXPECT_EQ(x, -7);  // nothing written past the end
}

struct AreaCase {
    const char* name;
    std::vector<std::pair<double, double>> samples;
    double from, to, expected;
};

TEST(Integration, AreaUnderSamples) {
    const AreaCase cases[] = {
        {"unit square", {{0, 1}, {1, 1}}, 0, 1, 1},
        {"cut inside", {{0, 1}, {1, 1}}, 0.25, 0.5, 0.25},
        {"ramp", {{0, 0}, {1, 2}}, 0, 1, 1},
        // Ramp y = 2x from 0.5 to 1: (1 + 2) * 0.5 / 2.
        {"ramp cut at start", {{0, 0}, {1, 2}}, 0.5, 1, 0.75},
        // Tent 0-1-0 over [0, 2], cut to [0.5, 1.5]: 2 * (0.5 + 1) * 0.5 / 2.
        {"tent across a vertex", {{0, 0}, {1, 1}, {2, 0}}, 0.5, 1.5, 0.75},
        {"no samples", {}, 0, 1, 0},
        {"beyond the samples", {{0, 1}, {1, 1}}, 0, 3, 1},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        SampleIntegration samples(c.samples);
        EXPECT_DOUBLE_EQ(samples.integrate(c.from, c.to), c.expected);
    }
}

TEST(Integration, InverseArea) {
    const AreaCase cases[] = {
        {"flat half", {{0, 1}, {1, 1}}, 0, 1, 0.5},
        // y = 2x: area x^2 reaches 0.25 at 0.5 (the quadratic step).
        {"ramp quadratic", {{0, 0}, {1, 2}}, 0, 1, 0.25},
        // y = 2 - 2x: area 2x - x^2 = 0.75 at x = 0.5 (falling slope, the smaller root).
        {"falling ramp", {{0, 2}, {1, 0}}, 0, 1, 0.75},
        // Area 1 over [0, 1] at height 1; the remaining 0.25 at height 0.5 takes 0.5 more.
        {"later segment", {{0, 1}, {1, 1}, {1.0000001, 0.5}, {3, 0.5}}, 0, 3, 1.25},
    };
    const double expectedX[] = {0.5, 0.5, 0.5, 1.0000001 + 0.5};
    int i = 0;
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        SampleIntegration samples(c.samples);
        EXPECT_NEAR(samples.integrateUntil(c.from, c.to, c.expected), expectedX[i++], 1e-6);
    }
}

TEST(Integration, InverseAreaBeyondTheWholeArea) {
    SampleIntegration samples({{0, 1}, {0.5, 1}, {0.8, 1}});
    EXPECT_DOUBLE_EQ(samples.integrateUntil(0, 1, 5), 0.8);  // the last sample
    EXPECT_DOUBLE_EQ(samples.integrateUntil(0, 0.6, 5), 0.6);  // `to` when samples reach beyond it
    SampleIntegration none({});
    EXPECT_DOUBLE_EQ(none.integrateUntil(0.3, 1, 1), 0.3);
}

TEST(Integration, InverseAreaFromZeroHeightFlatSegment) {
    // y0 = 0 with a slope below 1e-8: the mean height is used instead of dividing by zero.
    SampleIntegration samples({{0, 0}, {1, 1e-9}});
    const double x = samples.integrateUntil(0, 1, 0.25e-9);
    EXPECT_TRUE(std::isfinite(x));
    EXPECT_NEAR(x, 0.5, 1e-9);
    // A start height far below the rest: y = 1e-9 x (the 1e-20 start is negligible), so the
    // area 4e-10 = 1e-9 x^2 / 2 is reached at x = sqrt(0.8), not at 4e-10 / 1e-20.
    SampleIntegration tiny({{0, 1e-20}, {1, 1e-9}});
    EXPECT_NEAR(tiny.integrateUntil(0, 1, 4e-10), std::sqrt(0.8), 1e-9);
    SampleIntegration zero({{0, 0}, {1, 0}});
    EXPECT_TRUE(std::isfinite(zero.integrateUntil(0, 1, -1)));
}

TEST(Integration, InverseAreaReachedAtASegmentStart) {
    // The area of the first segment is 1; asking for exactly 1 finds the falling segment that
    // starts there, whose step is 0 and not the far root 2 y0 / |k| = 4 beyond it.
    SampleIntegration falling({{0, 1}, {1, 1}, {2, 0.5}});
    EXPECT_DOUBLE_EQ(falling.integrateUntil(0, 2, 1.0), 1.0);
    // No area at all on a rising segment stays at the start instead of stepping back by 2 y0 / k.
    SampleIntegration rising({{0, 1}, {1, 2}});
    EXPECT_DOUBLE_EQ(rising.integrateUntil(0, 1, 0.0), 0.0);
    SampleIntegration fromInside({{0, 1}, {1, 2}});
    EXPECT_DOUBLE_EQ(fromInside.integrateUntil(0.5, 1, 0.0), 0.5);
}

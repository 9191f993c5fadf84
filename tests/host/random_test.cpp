#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "host/values/noise.h"
#include "host/values/random.h"

namespace {

std::vector<Real> draws(ULONG seed, int n) {
    Random r;
    r.Init(seed);
    std::vector<Real> out;
    for (int i = 0; i < n; ++i) out.push_back(r.Get01());
    return out;
}

}  // namespace

TEST(HostRandom, TheSameSeedGivesTheSameSequence) {
    EXPECT_EQ(draws(84564, 100), draws(84564, 100));
    EXPECT_NE(draws(84564, 100), draws(84565, 100));
}

// The next state of a seed is seed * 1664525 + 1013904223 (mod 2^32), over 2^32 - 1: these
// two seeds step to 0xFFFFFFFF and to 0 (computed by inverting the multiplier mod 2^32).
TEST(HostRandom, BothEndsOfTheUnitIntervalCanBeDrawn) {
    EXPECT_EQ(draws(653637408u, 1)[0], 1.0f);
    EXPECT_EQ(draws(634785765u, 1)[0], 0.0f);
    Random r;
    r.Init(653637408u);
    EXPECT_EQ(r.Get11(), 1.0f);
    r.Init(634785765u);
    EXPECT_EQ(r.Get11(), -1.0f);
}

TEST(HostRandom, DrawsStayInRangeAndSpreadOverIt) {
    Random r;
    r.Init(1);
    double sum = 0.0;
    Real low = 1.0f, high = 0.0f;
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        const Real v = r.Get01();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
        sum += v;
        const Real w = r.Get11();
        ASSERT_GE(w, -1.0f);
        ASSERT_LE(w, 1.0f);
    }
    EXPECT_NEAR(sum / n, 0.5, 0.01);
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
}

TEST(HostNoise, IsDeterministicBoundedAndSmooth) {
    Real low = 1.0f, high = -1.0f;
    for (int i = 0; i < 2000; ++i) {
        const Vector p(0.37f * i, 0.11f * i - 40.0f, 3.0f + 0.05f * i);
        const Real n = Noise(p);
        ASSERT_EQ(n, Noise(p));
        ASSERT_GE(n, -1.0f);
        ASSERT_LE(n, 1.0f);
        low = std::min(low, n);
        high = std::max(high, n);
        // A step of 1e-3 changes it little: the cells blend with eased weights (slope at most
        // 1.5 per unit and axis times the largest difference of 2).
        EXPECT_LE(std::fabs(Noise(p + Vector(1e-3f, 1e-3f, 1e-3f)) - n), 0.01f);
    }
    // Signed: it reaches both sides of zero.
    EXPECT_LT(low, -0.3f);
    EXPECT_GT(high, 0.3f);
}

TEST(HostNoise, PointsThatAreNotFiniteReadAsTheOrigin) {
    const Real origin = Noise(Vector(0, 0, 0));
    EXPECT_EQ(Noise(Vector(NAN, 0, 0)), origin);
    EXPECT_EQ(Noise(Vector(0, INFINITY, -INFINITY)), origin);
    // Far coordinates still have a cell.
    EXPECT_TRUE(std::isfinite(Noise(Vector(3e30f, -3e30f, 1e20f))));
}

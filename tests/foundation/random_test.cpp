#include "core/foundation/random.h"

#include <cstdint>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

namespace {
// A standard engine put into the state that seeding with the 69069 rule gives; its textual
// state is the 624 words followed by the index, and index 624 makes it twist first.
std::mt19937 standardEngineSeeded(std::uint32_t seed) {
    std::ostringstream text;
    std::uint32_t word = seed;
    for (int i = 0; i < 624; ++i) {
        text << word << ' ';
        word = 69069u * word;
    }
    text << 624;
    std::mt19937 engine;
    std::istringstream in(text.str());
    in >> engine;
    EXPECT_FALSE(in.fail());
    return engine;
}
}  // namespace

TEST(Random, MatchesTheStandardTwisterFromTheSameState) {
    for (std::uint32_t seed : {4357u, 1u, 0u, 0xffffffffu}) {
        SCOPED_TRACE(seed);
        std::mt19937 standard = standardEngineSeeded(seed);
        mt::Random random(seed);
        for (int i = 0; i < 5000; ++i) ASSERT_EQ(random.next(), standard()) << "draw " << i;
    }
}

TEST(Random, ReferenceOutputsForSeed4357) {
    // From an independent transcription of the 1998 reference in Python: outputs 0, 1, 999.
    mt::Random random(4357);
    EXPECT_EQ(random.next(), 3510405877u);
    EXPECT_EQ(random.next(), 4290933890u);
    for (int i = 2; i < 999; ++i) random.next();
    EXPECT_EQ(random.next(), 1309179303u);
}

TEST(Random, UnseededSeedsItselfWith4357) {
    mt::Random unseeded;
    mt::Random seeded(4357);
    for (int i = 0; i < 700; ++i) ASSERT_EQ(unseeded.next(), seeded.next());
}

TEST(Random, GetDividesTheOutputByTwoToThe32MinusOne) {
    mt::Random first(4357);
    EXPECT_DOUBLE_EQ(first.get(), 0.81733006001853614);  // 3510405877 / 4294967295
    mt::Random values(99), outputs(99);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(values.get(), outputs.next() / 4294967295.0);
}

TEST(Random, SeedingAgainRestartsTheSequence) {
    mt::Random random(7);
    const std::uint32_t a = random.next();
    random.next();
    random.seed(7);
    EXPECT_EQ(random.next(), a);
}

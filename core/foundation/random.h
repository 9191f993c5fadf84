#pragma once
// mt::Random: the Mersenne Twister MT19937 with the seeding of its 1998 reference (word i is
// 69069 times word i-1). A new generator is unseeded and seeds itself with 4357 at its first draw.

#include <cstdint>

namespace mt {

class Random {
public:
    static constexpr std::uint32_t DEFAULT_SEED = 4357;
    static constexpr int STATE_SIZE = 624;

    Random() = default;
    explicit Random(std::uint32_t seed) { this->seed(seed); }

    void seed(std::uint32_t seed);
    // The next 32-bit output.
    std::uint32_t next();
    // The next output divided by 2^32 - 1: a double in [0, 1], both ends included.
    double get() { return next() / 4294967295.0; }

private:
    void twist();

    std::uint32_t _state[STATE_SIZE] = {};
    // STATE_SIZE + 1 marks a generator that was never seeded.
    int _index = STATE_SIZE + 1;
};

}  // namespace mt

/*
 * Fills a 624-word state from a seed, rewrites it in place one block at a time and scrambles one
 * word per draw, with _index telling when the next rewrite is due.
 */
#include "core/foundation/random.h"

namespace mt {

namespace {
constexpr int M = 397;
constexpr std::uint32_t MATRIX_A = 0x9908b0dfu;
constexpr std::uint32_t UPPER_MASK = 0x80000000u;
constexpr std::uint32_t LOWER_MASK = 0x7fffffffu;

std::uint32_t mix(std::uint32_t upper, std::uint32_t lower) {
    const std::uint32_t y = (upper & UPPER_MASK) | (lower & LOWER_MASK);
    return (y >> 1) ^ ((y & 1u) ? MATRIX_A : 0u);
}
}  // namespace

void Random::seed(std::uint32_t seed) {
    _state[0] = seed;
    for (int i = 1; i < STATE_SIZE; ++i) _state[i] = 69069u * _state[i - 1];  // wraps mod 2^32
    // Marks the block as used up, so the next draw twists before handing out a raw seed word.
    _index = STATE_SIZE;
}

void Random::twist() {
    int k = 0;
    for (; k < STATE_SIZE - M; ++k) _state[k] = _state[k + M] ^ mix(_state[k], _state[k + 1]);
    // From k = 227 the partner index wraps: _state[227] takes _state[0], which the first loop has
    // already rewritten, so the ascending order matters.
    for (; k < STATE_SIZE - 1; ++k)
        _state[k] = _state[k + M - STATE_SIZE] ^ mix(_state[k], _state[k + 1]);
    _state[STATE_SIZE - 1] = _state[M - 1] ^ mix(_state[STATE_SIZE - 1], _state[0]);
    _index = 0;
}

std::uint32_t Random::next() {
    if (_index >= STATE_SIZE) {
        if (_index > STATE_SIZE) seed(DEFAULT_SEED);
        twist();
    }
    std::uint32_t y = _state[_index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
}

}  // namespace mt

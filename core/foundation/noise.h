#pragma once
// mt::Noise: one-dimensional noise. mt::ValueNoise blends a 256-entry lattice table, repeated
// along the axis, with cosine weights over the four nearest lattice positions.

#include <cstdint>

namespace mt {

class Noise {
public:
    virtual ~Noise() = default;
    virtual double get(double x) const = 0;
};

class ValueNoise : public Noise {
public:
    static constexpr int TABLE_SIZE = 256;

    // Entry k is 1 - 2 g_k / (2^32 - 1), g_k the k-th output of a fresh mt::Random seeded
    // with seed.
    explicit ValueNoise(std::uint32_t seed = 4357);

    // In [-1, 1] for a finite x; NaN for an infinite or NaN x.
    double get(double x) const override;
    double tableEntry(int k) const { return _table[k]; }

private:
    double _table[TABLE_SIZE];
};

}  // namespace mt

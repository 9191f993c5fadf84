#include "host/values/noise.h"

#include <cmath>
#include <cstdint>

namespace {

// Lattice coordinates wrap within this span, so any finite coordinate has a cell.
const double LATTICE_SPAN = 1048576.0;

// A lattice point's value in [-1, 1]: an integer hash of its three coordinates.
Real latticeValue(std::int64_t x, std::int64_t y, std::int64_t z) {
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full;
    h ^= static_cast<std::uint64_t>(z) * 0x165667B19E3779F9ull;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return static_cast<Real>(static_cast<double>(h >> 40) / static_cast<double>((1u << 24) - 1) * 2.0 - 1.0);
}

// The cell of a coordinate and the position within it, eased so the noise is smooth.
struct Axis {
    std::int64_t cell = 0;
    Real weight = 0.0f;
};

Axis axis(Real v) {
    double d = std::isfinite(v) ? static_cast<double>(v) : 0.0;
    d = std::fmod(d, LATTICE_SPAN);
    const double cell = std::floor(d);
    const Real f = static_cast<Real>(d - cell);
    return {static_cast<std::int64_t>(cell), f * f * (3.0f - 2.0f * f)};
}

Real mix(Real a, Real b, Real w) { return a + (b - a) * w; }

}  // namespace

Real Noise(const Vector& p) {
    const Axis x = axis(p.x), y = axis(p.y), z = axis(p.z);
    Real face[2];
    for (int k = 0; k < 2; ++k) {
        const Real low = mix(latticeValue(x.cell, y.cell, z.cell + k), latticeValue(x.cell + 1, y.cell, z.cell + k), x.weight);
        const Real high =
            mix(latticeValue(x.cell, y.cell + 1, z.cell + k), latticeValue(x.cell + 1, y.cell + 1, z.cell + k), x.weight);
        face[k] = mix(low, high, y.weight);
    }
    return mix(face[0], face[1], z.weight);
}

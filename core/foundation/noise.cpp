#include "core/foundation/noise.h"

#include <cmath>
#include <limits>

#include "core/foundation/mathTypes.h"
#include "core/foundation/random.h"

namespace mt {

ValueNoise::ValueNoise(std::uint32_t seed) {
    Random random(seed);
    for (double& entry : _table) entry = 1.0 - 2.0 * (random.next() / 4294967295.0);
}

double ValueNoise::get(double x) const {
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    const double first = std::floor(x) - 1.0;
    double weighted = 0.0;
    double weights = 0.0;
    for (int k = 0; k < 4; ++k) {
        const double p = first + k;
        const double d = std::fabs(p - x);
        if (d >= 2.0) continue;
        const double w = (std::cos(d * HALF_PI) + 1.0) / 2.0;
        // fmod is exact, so the position wraps without converting a huge double to int.
        double wrapped = std::fmod(p, static_cast<double>(TABLE_SIZE));
        if (wrapped < 0.0) wrapped += TABLE_SIZE;
        const int index = static_cast<int>(wrapped) & (TABLE_SIZE - 1);
        weighted += w * _table[index];
        weights += w;
    }
    // The position at floor(x) always lies within distance 1, so weights is never 0.
    return weighted / weights;
}

}  // namespace mt

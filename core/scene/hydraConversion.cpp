#include "core/scene/hydraConversion.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/components/hydra.h"

namespace sy {

CurveParam rebuildHydraCurve(const CurveParam& curve, double count) {
    if (!curve.isNotZero(1e-8)) return curve;
    const double e = std::max(1.0, count);
    // The Hydra makes no more arms than its cap, so no more are summed (and a hostile count stays
    // bounded).
    const long n = static_cast<long>(std::floor(std::min(e, static_cast<double>(Hydra::MAX_ARMS))));
    const double y0 = curve.evaluateCurve(0.0);
    const double y1 = curve.evaluateCurve(1.0);
    const double inc = (y1 - y0) / e + y0;
    double f = y0, g = y0, lo = 0.0, hi = 0.0;
    std::map<double, double> table;
    for (long i = 0; i < n; ++i) {
        // One arm alone would sit at 0 / 0; it goes to the end, as a single phi-ball element does.
        const double position = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 1.0;
        table.emplace(position, f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        g += inc;
        f += g;
    }
    return CurveParam(lo - 0.2, hi + 0.2, table, false, curve.getExpression());
}

mt::Matrix wreathPlacement(const mt::Matrix& placement) {
    const double t = M_PI / 2.0;
    mt::Matrix turn;
    turn.m[0] = std::cos(t);
    turn.m[2] = -std::sin(t);
    turn.m[8] = std::sin(t);
    turn.m[10] = std::cos(t);
    return turn * placement;
}

}  // namespace sy

#include "core/foundation/integration.h"

#include <cmath>

namespace mt {

namespace {

// y at x on the segment (x0, y0)-(x1, y1); only called with x0 < x1.
double lerpAt(double x0, double y0, double x1, double y1, double x) {
    return y0 + (x - x0) / (x1 - x0) * (y1 - y0);
}

}  // namespace

double Integration::integrate(double from, double to) {
    iterateInit();
    goTo(from);
    double x0, y0;
    if (!iterate(x0, y0)) return 0.0;
    double sum = 0.0, x1, y1;
    while (!(x0 > to) && iterate(x1, y1)) {
        if (!(x1 < from)) {
            double xa = x0, ya = y0, xb = x1, yb = y1;
            if (xa < from) {
                ya = lerpAt(x0, y0, x1, y1, from);
                xa = from;
            }
            if (xb > to) {
                yb = lerpAt(x0, y0, x1, y1, to);
                xb = to;
            }
            sum += (ya + yb) * (xb - xa) / 2.0;
        }
        x0 = x1;
        y0 = y1;
    }
    return sum;
}

double Integration::integrateUntil(double from, double to, double area) {
    iterateInit();
    goTo(from);
    double x0, y0;
    if (!iterate(x0, y0)) return from;
    double answer = from, accumulated = 0.0;
    for (;;) {
        double x1, y1;
        if (!iterate(x1, y1)) return answer;
        while (x1 < from)
            if (!iterate(x1, y1)) return answer;
        if (x0 > to) return answer;

        // Cut the segment to [from, to], interpolating on the uncut segment.
        double sx0 = x0, sy0 = y0, sx1 = x1, sy1 = y1;
        if (x0 < from) {
            sy0 = lerpAt(x0, y0, x1, y1, from);
            sx0 = from;
        }
        if (x1 > to) {
            sy1 = lerpAt(x0, y0, x1, y1, to);
            sx1 = to;
        }
        answer = sx1;

        const double segment = (sy0 + sy1) * (sx1 - sx0) / 2.0;
        if (area < accumulated + segment) {
            const double rest = area - accumulated;
            const double k = (sy1 - sy0) / (sx1 - sx0);
            if (std::fabs(k) < 1e-8) {
                // A flat segment that starts at height 0 still has a tiny mean height.
                const double height = sy0 != 0.0 ? sy0 : (sy0 + sy1) / 2.0;
                double d = height != 0.0 ? rest / height : 0.0;
                if (!(sx0 + d <= sx1)) {
                    // A start height far below the rest of a nearly flat segment overshoots;
                    // the trapezoid's own root, in a form that stays exact for small slopes.
                    const double root = std::sqrt(sy0 * sy0 + 2.0 * k * rest);
                    d = sy0 + root > 0.0 ? 2.0 * rest / (sy0 + root) : sx1 - sx0;
                }
                const double x = sx0 + d;
                return x < sx1 ? x : sx1;
            }
            const double p = 2.0 * sy0 / k;
            const double q = std::sqrt(p * p / 4.0 + 2.0 * rest / k);
            const double r1 = -p / 2.0 + q, r2 = -p / 2.0 - q;
            // The first crossing is the smaller root that is not negative (r1 >= r2). A zero
            // root is the answer too: the area was reached right at the segment's start, and
            // the other root would lie far outside the segment, or before it.
            double d = 0.0;
            if (r2 >= 0.0)
                d = r2;
            else if (r1 >= 0.0)
                d = r1;
            const double x = sx0 + d;
            return x < sx1 ? x : sx1;
        }
        accumulated += segment;
        x0 = sx1;
        y0 = sy1;
    }
}

}  // namespace mt

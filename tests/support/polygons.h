#pragma once
// Polygons for the triangulation's tests and benchmarks, counter-clockwise in the plane z = 0.

#include <cmath>
#include <vector>

#include "core/foundation/mathTypes.h"

// n points evenly on the unit circle.
inline std::vector<mt::Point> convexPolygon(int n) {
    std::vector<mt::Point> points;
    for (int k = 0; k < n; ++k) {
        const double a = 2.0 * M_PI * k / n;
        points.push_back({std::cos(a), std::sin(a), 0.0});
    }
    return points;
}

// n points (n even) alternating between radius 1 and 0.5: n / 2 spikes round the origin.
inline std::vector<mt::Point> starPolygon(int n) {
    std::vector<mt::Point> points;
    for (int k = 0; k < n; ++k) {
        const double a = 2.0 * M_PI * k / n, r = k % 2 == 0 ? 1.0 : 0.5;
        points.push_back({r * std::cos(a), r * std::sin(a), 0.0});
    }
    return points;
}

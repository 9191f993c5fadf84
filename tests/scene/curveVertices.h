#pragma once
// The vertices of a curve as (x, y) pairs in order, start and end included, for comparing a
// converted curve with the hand-worked one.

#include <cmath>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/foundation/curveParam.h"

using CurveVertices = std::vector<std::pair<double, double>>;

inline CurveVertices curveVertices(const sy::CurveParam& curve) {
    CurveVertices out;
    for (unsigned k = 0; k < curve.getCvCount(); ++k) out.emplace_back(curve.getCv(k)->x, curve.getCv(k)->y);
    return out;
}

inline ::testing::AssertionResult nearVertices(const sy::CurveParam& curve, const CurveVertices& expected,
                                               double eps = 1e-12) {
    const CurveVertices got = curveVertices(curve);
    bool same = got.size() == expected.size();
    for (std::size_t k = 0; same && k < got.size(); ++k)
        same = std::fabs(got[k].first - expected[k].first) <= eps && std::fabs(got[k].second - expected[k].second) <= eps;
    if (same) return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "vertices:";
    for (const auto& v : got) failure << " (" << v.first << ", " << v.second << ")";
    return failure;
}

// Every vertex has the interpolation code.
inline bool allInterpolation(const sy::CurveParam& curve, sy::Interpolation code) {
    for (unsigned k = 0; k < curve.getCvCount(); ++k)
        if (curve.getCv(k)->interpolation != code) return false;
    return true;
}

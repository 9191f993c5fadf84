#pragma once
// A fractional element count (arms, elements, steps) taken whole: rounded up when the last
// element may be partial (1105 true), down otherwise, converted safely and capped. Past the cap
// the formulas go on as if the cap had been asked for, so the count itself is lowered too.

#include <cmath>

#include "core/foundation/saturate.h"

namespace sy {

inline int wholeElementCount(double& count, bool roundUp, int cap, const char* what) {
    const double asked = roundUp ? std::ceil(count) : count;
    const int n = saturatedCount(asked, cap, what);
    if (asked >= cap + 1.0) count = cap;
    return n;
}

}  // namespace sy

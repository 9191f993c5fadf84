#include "host/values/random.h"

Real Random::Get01() {
    // The multiplier and increment of a full-period 32-bit sequence.
    _state = _state * 1664525u + 1013904223u;
    // Both numbers round into float: the largest states become exactly 1.
    return static_cast<Real>(_state) / static_cast<Real>(0xFFFFFFFFu);
}

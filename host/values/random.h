#pragma once
// Random: the host's random generator, a 32-bit linear congruential sequence. The same seed
// always gives the same sequence; a new generator starts as if seeded with 0.

#include "host/values/hostTypes.h"

class Random {
public:
    void Init(ULONG seed) { _state = seed; }
    // Uniform in [0, 1], both ends included.
    Real Get01();
    // Uniform in [-1, 1], both ends included.
    Real Get11() { return 2.0f * Get01() - 1.0f; }

private:
    ULONG _state = 0;
};

#pragma once
// BaseTime: a point in time as the host keeps it, a numerator over a denominator, both in
// single precision.

#include "host/values/hostTypes.h"

class BaseTime {
public:
    // 0 / 1.
    BaseTime() = default;
    BaseTime(Real numerator, Real denominator) : _numerator(numerator), _denominator(denominator) {}

    Real GetNumerator() const { return _numerator; }
    Real GetDenominator() const { return _denominator; }
    // Seconds, numerator / denominator in single precision; 0 when the denominator is 0.
    Real Get() const { return _denominator != 0.0f ? _numerator / _denominator : 0.0f; }

private:
    Real _numerator = 0.0f;
    Real _denominator = 1.0f;
};

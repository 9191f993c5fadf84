#pragma once
// Counts read from double parameters (elements, arms, steps) can be NaN, negative or far beyond
// what memory holds. These helpers make them safe to round and convert.

#include <string>

namespace sy {

// NaN becomes 0; a count above cap becomes cap, with a warning naming what was limited.
// Negative counts pass unchanged (roundCount turns them into 0).
double limitCount(double count, double cap, const std::string& what);

// ceil (up) or floor of a count that limitCount made finite and bounded; 0 for a count that is
// not above 0.
int roundCount(double count, bool up);

}  // namespace sy

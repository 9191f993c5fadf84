#pragma once
// The host's noise of a point: a smooth, deterministic value noise in [-1, 1]. At a point of
// whole coordinates it answers that lattice point's own value; between them it blends the
// eight surrounding ones. A coordinate that is not finite counts as 0.

#include "host/values/vector.h"

Real Noise(const Vector& p);

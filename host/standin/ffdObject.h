#pragma once
// The lattice deformer at work: where the stand-in's evaluation and conversion move the
// points below a lattice.

#include "host/geometry/ffdObject.h"

namespace standin {

// The regular grid point (i, j, k) of a lattice of size and counts n (each at least 2).
Vector regularLatticePoint(const Vector& size, LONG nx, LONG ny, LONG nz, LONG i, LONG j, LONG k);
// Where p (in the lattice's space) goes; p itself when it lies outside the box, the box is
// flat, a count is below 2 or the lattice does not hold nx * ny * nz points.
Vector ffdDeform(const BaseObject& ffd, const Vector& p);

}  // namespace standin

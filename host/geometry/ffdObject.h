#pragma once
// FfdObject (OBJECT_FFD): a lattice deformer. Its lattice points are its points, in the order
// x fastest, then y, then z: point i + j * nx + k * nx * ny is grid point (i, j, k), nx, ny, nz
// the counts FFDOBJECT_SUBX, _SUBY, _SUBZ. It deforms the polygon objects below it: a point
// inside the box of FFDOBJECT_SIZE around the lattice's origin (in the lattice's space) moves
// to the Bezier volume of the lattice points at its place in the box; a point outside stays.
// The regular grid over the box leaves every point where it is.

#include "host/geometry/polygonObject.h"

class FfdObject : public PointObject {
public:
    // New point count, keeping the existing points and zeroing new ones; false, with nothing
    // changed, on failure or for a negative count (failure kind RESIZE).
    Bool ResizeObject(LONG pcnt);

    // A lattice of the default size and grid with its regular points; null on failure.
    static FfdObject* standinAlloc();

protected:
    BaseObject* cloneSelf() const override;

private:
    FfdObject() : PointObject(OBJECT_FFD) {}
};

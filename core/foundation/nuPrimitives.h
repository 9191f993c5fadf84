#pragma once
// Rectangular patches of the simple solids as plain records: writing one into a geometry stream
// sends one GE_PATCH command of order 2 in both directions, points row by row (u fastest).

#include "core/foundation/geomStream.h"

namespace sy {

struct NuSphere {
    double radius = 1.0;
    int nu = 0, nv = 0;
};

struct NuCylinder {
    double radius = 1.0, height = 1.0;
    int nu = 0, nv = 0;
};

struct NuCone {
    double radius = 1.0, height = 1.0;
    int nu = 0, nv = 0;
};

// A flat ring of radii falling from the radius to 0, at the height z.
struct NuDisk {
    double radius = 1.0, z = 0.0;
    int nu = 0, nv = 0;
};

// A square of the given size with n quads along each side.
struct NuPlane {
    double size = 1.0;
    int n = 0;
};

OGeomStream& operator<<(OGeomStream& stream, const NuSphere& sphere);
OGeomStream& operator<<(OGeomStream& stream, const NuCylinder& cylinder);
OGeomStream& operator<<(OGeomStream& stream, const NuCone& cone);
OGeomStream& operator<<(OGeomStream& stream, const NuDisk& disk);
OGeomStream& operator<<(OGeomStream& stream, const NuPlane& plane);

}  // namespace sy

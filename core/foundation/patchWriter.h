#pragma once
// Writes one rectangular patch of order 2 in both directions into a geometry stream:
// GE_PATCH, the u and v directions (count, order, knots, bounds), then the points row by row,
// v outer and u inner, each produced by point(i, j).

#include "core/foundation/geomStream.h"

namespace sy {

// Count n + 1, order 2, knots 0, 0, 1, ..., n, n, bounds 0 and n.
void writePatchDirection(OGeomStream& stream, int n);

// nu and nv must lie below INT_MAX so that the counts nu + 1 and nv + 1 exist.
template <class PointAt>
void writePatch(OGeomStream& stream, int nu, int nv, PointAt point) {
    stream << GE_PATCH;
    writePatchDirection(stream, nu);
    writePatchDirection(stream, nv);
    stream << GE_TOKEN_POSITION << '[';
    for (int i = 0; i <= nv; ++i)
        for (int j = 0; j <= nu; ++j) stream << point(i, j);
    stream << ']';
}

}  // namespace sy

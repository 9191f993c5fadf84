#pragma once
// Baking a transformation into a spline: a copy whose points, and the handles of its tangents,
// carry the matrix, so that it looks in its own space as the original looked through m.

#include "host/geometry/splineObject.h"
#include "host/values/matrix.h"

// A clone of spline (lent), owned by the caller, with every point p replaced by m * p and
// every tangent turned and scaled by m's axes (tangents are directions: m's offset does not
// move them). Null when spline is null or the clone cannot be made.
SplineObject* bakeTransformation(SplineObject* spline, const Matrix& m);

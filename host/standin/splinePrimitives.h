#pragma once
// The spline primitives' defaults and spline forms, for the stand-in itself.

#include "host/geometry/splinePrimitives.h"

namespace standin {

// Whether type is the circle or the arc.
bool isSplinePrimitive(LONG type);
// Writes the primitive's default parameters into op's container.
void setSplinePrimitiveDefaults(BaseObject& op);
// A new spline object (owned by the caller) of op's curve in op's own space, with one
// segment record, and op's whole container as its own; null when op is no spline primitive
// or the allocation fails.
SplineObject* splinePrimitiveForm(const BaseObject& op);

}  // namespace standin

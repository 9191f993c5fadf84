#pragma once
// The stand-in's primitive solids: objects of type OBJECT_CUBE, OBJECT_SPHERE, OBJECT_PLANE
// and OBJECT_CONE whose shape is in their container, and their polygon form (with a UVW tag),
// which the current-state-to-object command hands out.

#include "host/geometry/polygonObject.h"

namespace standin {

// Whether type is one of the primitive solids.
bool isPrimitive(LONG type);
// Writes the primitive's default parameters into op's container.
void setPrimitiveDefaults(BaseObject& op);
// A new polygon object (owned by the caller) of op's shape in op's own space, with a UVW tag;
// null when op is no primitive or the allocation fails. Name, container, matrix and the other
// tags are left to the caller.
PolygonObject* primitivePolygons(const BaseObject& op);

}  // namespace standin

#pragma once
// Lattice deformers made from the classic hyper-patch: the lattice from the patch points, and
// its fitting to the geometry below it once that exists.

#include <vector>

#include "core/foundation/mathTypes.h"
#include "host/geometry/ffdObject.h"
#include "host/nodes/baseDocument.h"

// Grid points per axis for a hyper-patch of count points: 2 to 5 for 8, 27, 64 or 125, else 4.
LONG latticeGridSize(size_t count);

// Makes ffd's lattice the hyper-patch's: size 1, the grid of latticeGridSize, each host point
// from the patch point of the same place (the patch's axes are the core's, so its second and
// third grid index and coordinate exchange roles with the host's), moved by -0.5 into the box
// around the origin. A place the patch lacks a point for gets the regular lattice point. False
// when the points cannot be resized.
bool fillLattice(PointObject& ffd, const std::vector<mt::Point>& patch);

// Widens min and max by the points of every polygon object from object down, toFfd taking
// object's parent space into the lattice's. False for a null object.
bool FindPolygonHierarchyBound(BaseObject* object, const Matrix& toFfd, Vector& min, Vector& max);

// Fits every lattice from object down (inner ones first) to the current state of its children:
// a cube of their largest extent (plus 0.0001 on every side) around their box's centre; what
// the lattice deforms stays where it was. A lattice without geometry below it is left alone.
// False without a document or when a conversion failed (that lattice keeps its shape).
bool scaleFfdsToBounds(BaseDocument* doc, BaseObject* object);

#pragma once
// Folding converted polygon hierarchies into a generator's result: polygon objects with the
// same tags and display modes share one object; the rest become new objects under the
// target. Nothing here takes ownership of what it is given to read.

#include <vector>

#include "host/geometry/polygonObject.h"
#include "host/nodes/baseObject.h"
#include "host/values/matrix.h"

class HierarchyHelp;

// Folds object and its descendants into target; m takes object's points into target's space.
// inherited lists the hierarchical tags of object's ancestors (lent, not owned). False when
// object or target is null or an inherited tag cannot be copied.
bool MergeRecurse(HierarchyHelp* hh, Matrix m, BaseObject* object, BaseObject* target,
                  std::vector<BaseTag*> inherited, int editorMode, int renderMode);

// Whether a, with its inherited tags, carries the same tags as b (data tags ignored once
// both have tags).
bool AreTagsIdentical(BaseObject* a, BaseObject* b, const std::vector<BaseTag*>& inherited);

// Appends source's points (through m), polygons, UVW coordinates and polygon selections to
// destination. False when either is null, or when destination cannot grow or a selection
// tag cannot be made on it.
bool Merge(PolygonObject* source, PolygonObject* destination, const Matrix& m);

// Marks object changed and updated, then the curvature-spline and deformer children that
// carry no data tag of their own.
void MakeDirty(BaseObject* object);

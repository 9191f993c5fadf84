#pragma once
// Merging a whole converted hierarchy into one polygon object: every polygon object of it is
// listed with the matrix that takes it into the generator's space, then all are appended to
// one object with one polygon selection each. Unlike the merging along links, tags and display
// modes do not keep objects apart.

#include <utility>
#include <vector>

#include "host/geometry/polygonObject.h"
#include "host/values/matrix.h"

class HierarchyHelp;

namespace listMerge {

// Polygon objects (lent from the converted hierarchy) with their matrices, in order.
using MergeList = std::vector<std::pair<PolygonObject*, Matrix>>;

// Appends (obj, m) when obj is a polygon object, then visits obj's children in order, each
// with m * its local matrix: depth first, a parent before its children. op and hh are handed
// on unchanged. True.
bool MergeRecurse(BaseObject* op, HierarchyHelp* hh, MergeList& list, const Matrix& m, BaseObject* obj);

// Appends the listed objects' points (through their matrices) and polygons to dst, with a
// new polygon selection per listed object selecting its polygons. False when dst is null,
// the list is empty or dst cannot grow (dst unchanged then), and, after merging everything
// else, when a selection tag could not be made (that selection is missing).
bool merge(PolygonObject* dst, const MergeList& list);

}  // namespace listMerge

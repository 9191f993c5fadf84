#pragma once
// Neighbor: the edge neighbourhood of a polygon mesh, built once over its polygons. Side k
// of a polygon runs from its corner k to corner k + 1 (a, b, c, d, then back to a); a
// triangle (c == d) has no side 2.

#include <vector>

#include "host/geometry/polygonObject.h"

// What the table knows of one polygon, per side.
struct PolyInfo {
    // The polygon across the side, NOTOK for none (the first other polygon found on it).
    LONG face[4];
    // Whether the side was already visited from a polygon of lower index, so that a walk
    // over all polygons meets every shared edge once.
    Bool mark[4];
};

class Neighbor {
public:
    // Builds the table over vcnt polygons of a mesh of pcnt points. False, with an empty
    // table, for negative counts, polygons without an address, a corner outside the points,
    // or when the table cannot be allocated.
    Bool Init(LONG pcnt, const CPolygon* vadr, LONG vcnt);
    // The information of polygon poly, lent until the next Init; null outside the table.
    PolyInfo* GetPolyInfo(LONG poly);

private:
    std::vector<PolyInfo> _info;
};

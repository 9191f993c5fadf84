#pragma once
// Triangulation of simple polygons in 3D by ear clipping in a coordinate-plane projection, diagonal
// flipping to improve the triangles, and pairing of triangles into quadrilaterals. Free functions;
// each call keeps its working state to itself, so calls may run on several threads at once.

#include <vector>

#include "core/foundation/mathTypes.h"

// Writes points.size() - 2 triangles (indices into points, running the way the polygon runs) into
// the caller's array, optionally improved by Optimize. False, with a message to sy::msg for a bad
// polygon, when it cannot; fewer than 3 points answer false silently.
bool Triangulate(const std::vector<mt::Point>& points, int (*triangles)[3], bool optimize);

// Flips diagonals of the points.size() - 2 counter-clockwise triangles (in the projection that drops
// the given axis, 0 to 2) where the smaller circumcircle of the new pair is below that of the old.
// 1 on success, 0 on a failure (written to standard error); the triangles stay valid either way.
int Optimize(const std::vector<mt::Point>& points, int (*triangles)[3], int axis);

// Pairs the n - 2 triangles over n 2D points into quadrilaterals, worst-shaped triangle first; a
// triangle left alone becomes a quadrilateral whose fourth index is -1. quadCount receives the count.
void Tri2Quad(int n, double (*points)[2], int (*triangles)[3], int* quadCount, int (*quads)[4]);

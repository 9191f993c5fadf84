#pragma once
// Writes shown polygon objects as Wavefront OBJ: one "o" group per object with its "v"
// lines (world space, as the host has them) and "f" lines (a triangle, c == d, with three
// corners, else four, in the polygon's order) and "l" lines (a polyline's points in order),
// all using the one default material of an MTL file written beside the OBJ.

#include <string>
#include <vector>

#include "host/app/documentView.h"

namespace standin {

struct ObjCounts {
    long objects = 0;
    long points = 0;    // "v" lines
    long polygons = 0;  // "f" lines
    long corners = 0;   // corners of all "f" lines
    long lines = 0;       // "l" lines
    long linePoints = 0;  // points of all "l" lines
    // Polygons left out because a corner names no point of their object.
    long skippedPolygons = 0;
    // Polylines left out because they name a point their object lacks or have fewer than two.
    long skippedLines = 0;
    // Coordinates that were not finite, written as 0.
    long nonFiniteCoordinates = 0;
};

// The material library's path: objPath with its ".obj" replaced by ".mtl" (".mtl" appended
// to any other name), blanks and control characters in its file name replaced by '_' so that
// it stays one word on the OBJ's mtllib line.
std::string materialPathFor(const std::string& objPath);

// Writes objPath, then its material library; false, with the reason in error, when a file
// cannot be written, and then neither file is left (only plain files are removed).
bool writeObj(const std::vector<ShownObject>& objects, const std::string& objPath, ObjCounts& counts,
              std::string& error);

}  // namespace standin

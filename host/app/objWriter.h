#pragma once
// Writes shown polygon objects as Wavefront OBJ: one "o" group per object with its "v"
// lines (world space, as the host has them) and "f" lines (a triangle, c == d, with three
// corners, else four, in the polygon's order) and "l" lines (a polyline's points in order),
// each polygon using the material its object's texture tags give it (the default material
// where none does) from an MTL file written beside the OBJ.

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
// to any other name). In its file name, which goes on the OBJ's mtllib line as one word,
// '%', blanks and control characters are written as '%' and two hex digits, so that every
// OBJ name has a library name of its own and no other file's name is taken.
std::string materialPathFor(const std::string& objPath);

// Writes objPath and its material library through OutputFiles: both are replaced only when
// both were written in full. False, with the reason in error, when either cannot be
// written, when a target is not a regular file or is one of inputs (the files the run
// reads); the files at both targets then stay as they were.
bool writeObj(const std::vector<ShownObject>& objects, const std::string& objPath, ObjCounts& counts,
              std::string& error, const std::vector<std::string>& inputs = {},
              const std::vector<ShownMaterial>& materials = {});

}  // namespace standin

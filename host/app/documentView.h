#pragma once
// What an evaluated document shows, as the stand-in application writes it out: every
// polygon object in world space, in hierarchy order. A generator shows its cache (in the
// generator's space) in place of itself, and hides its children when they are its inputs;
// an object a generator consumed (touched) shows nothing of its own; a primitive solid shows
// its polygon form; a hair object shows its guides as polylines; splines, lines, nulls and
// modifiers show nothing.

#include <string>
#include <vector>

#include "host/geometry/polygonObject.h"

class BaseDocument;

namespace standin {

struct ShownObject {
    std::string name;
    std::vector<Vector> points;  // world space
    std::vector<CPolygon> polygons;
    std::vector<std::vector<LONG>> lines;  // polylines, as indices into points
};

// Appends what doc shows to shown. False, with the reason in error, when a primitive's
// polygon form cannot be made.
bool collectShownObjects(const BaseDocument& doc, std::vector<ShownObject>& shown, std::string& error);

}  // namespace standin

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
    // Per polygon, the name of the material its object's texture tags give it, or those of the
    // nearest object above it with texture tags ("" for none); empty when neither has one.
    std::vector<std::string> polygonMaterials;
};

// A material of the document, as the MTL shows it.
struct ShownMaterial {
    std::string name;
    Vector colour;        // the colour channel's colour
    std::string texture;  // the colour channel's texture file name, "" for none
};

// The document's materials, in order.
std::vector<ShownMaterial> collectShownMaterials(const BaseDocument& doc);

// Appends what doc shows to shown. False, with the reason in error, when a primitive's
// polygon form cannot be made.
bool collectShownObjects(const BaseDocument& doc, std::vector<ShownObject>& shown, std::string& error);

}  // namespace standin

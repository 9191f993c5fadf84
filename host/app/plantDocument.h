#pragma once
// The document the stand-in application evaluates and writes out.

#include "host/nodes/baseDocument.h"

namespace standin {

// Builds the plant into doc (which owns what is inserted) through the plug-in's registered
// objects, as a user would from the menu, on a ground (a plane made editable) where a hair
// object's grass tag plants grass; false when an object cannot be made (for example
// when the plug-in is not started). nodeScale multiplies the plant's node counts (1 for the
// application's plant; larger for measuring how the cost grows).
bool buildPlantDocument(BaseDocument& doc, int nodeScale);
inline bool buildPlantDocument(BaseDocument& doc) { return buildPlantDocument(doc, 1); }

}  // namespace standin

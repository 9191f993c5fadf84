#pragma once
// The document the stand-in application evaluates and writes out.

#include "host/baseDocument.h"

namespace standin {

// Builds the scene into doc (which owns what is inserted); false when an object cannot be
// made.
bool buildPlantDocument(BaseDocument& doc);

}  // namespace standin

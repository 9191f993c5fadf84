#pragma once
// The active document (the one the user works in) and the host's creation of an object from
// its menu. A document's active object is kept in the document (BaseDocument::GetActiveObject).

#include "host/values/hostTypes.h"

class BaseDocument;
class BaseObject;

// The document the user works in, or null.
BaseDocument* GetActiveDocument();

#pragma once
// The active document (the one the user works in) and the host's creation of an object from
// its menu. A document's active object is kept in the document (BaseDocument::GetActiveObject).

#include "host/hostTypes.h"

class BaseDocument;
class BaseObject;

// The document the user works in, or null.
BaseDocument* GetActiveDocument();

namespace standin {

// Makes doc the active document (null for none). Freeing the active document makes it none;
// so does a reset.
void setActiveDocument(BaseDocument* doc);

// What the host does when the user picks an object from its menu: makes doc the active
// document, allocates an object of type (a registered plug-in through its allocator and Init),
// names it after the menu entry (a plug-in's title without its "#$NN" order prefix; "Cube",
// "Sphere", "Plane", "Null" or "Spline" for those built-in kinds), inserts it first at the document's top level, sends it MSG_MENUPREPARE and makes it the
// active object. Answers the new object, owned by doc; null when doc is null or the object
// cannot be allocated.
BaseObject* createFromMenu(BaseDocument* doc, LONG type);

}  // namespace standin

#pragma once
// The stand-in's controls of the active document and its menu.

#include "host/nodes/activeDocument.h"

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

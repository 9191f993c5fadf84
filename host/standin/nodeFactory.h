#pragma once
// Making plug-in nodes from the registry: the registered allocator's instance is attached to
// a new node, then its Init runs. BaseObject::Alloc, MakeTag and the clones come here for
// plug-in ids.

#include "host/values/hostTypes.h"

class BaseObject;
class BaseTag;

namespace standin {

// A new object of a registered object plug-in, owned by the caller; null when type is not
// registered, the allocator answers null or Init answers false. No failure injection.
BaseObject* makePluginObject(LONG type);
// The same for a registered tag plug-in.
BaseTag* makePluginTag(LONG type);
// The info flags of a built-in type (spline objects OBJECT_INFO_SPLINE, primitives
// OBJECT_INFO_GENERATOR, texture tags TAG_INFO_HIERARCHICAL, ...); 0 for others.
LONG builtinInfo(LONG type);

}  // namespace standin

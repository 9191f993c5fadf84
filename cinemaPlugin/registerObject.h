#pragma once
// The registration every object and tag plug-in shares: its title loaded from the resource
// strings, for an object put after the menu prefix that sorts it.

#include "host/interface/registry.h"

// Registers the object plug-in id under prefix + the title of string titleId; true without
// registering when that title is empty, else what the host answers.
bool RegisterSylvoObject(LONG id, LONG titleId, const char* prefix, LONG info, DataAllocator* alloc,
                         const char* description, const char* icon);

// Registers the tag plug-in id under the title of string titleId (tags carry no prefix); true
// without registering when that title is empty, else what the host answers.
bool RegisterSylvoTagPlugin(LONG id, LONG titleId, LONG info, DataAllocator* alloc, const char* description,
                            const char* icon);

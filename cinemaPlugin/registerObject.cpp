/*
 * Registers objects and tags under titles loaded from the resource strings, looking each title up
 * first because an empty one means the host is not called.
 */
#include "cinemaPlugin/registerObject.h"

#include "host/files/resource.h"

bool RegisterSylvoObject(LONG id, LONG titleId, const char* prefix, LONG info, DataAllocator* alloc,
                         const char* description, const char* icon) {
    const String title = GeLoadString(titleId);
    if (!title.Content()) return true;
    return RegisterObjectPlugin(id, String(prefix) + title, info, alloc, String(description), String(icon), 0);
}

bool RegisterSylvoTagPlugin(LONG id, LONG titleId, LONG info, DataAllocator* alloc, const char* description,
                            const char* icon) {
    const String title = GeLoadString(titleId);
    // True rather than false, since RegisterSwardoTag passes this answer on and PluginStart stops
    // at the first false.
    if (!title.Content()) return true;
    return RegisterTagPlugin(id, title, info, alloc, String(description), String(icon), 0);
}

#pragma once
// The registry's records: what tests and the stand-in read of the registrations.

#include <vector>

#include "host/interface/registry.h"

namespace standin {

enum class PluginKind { OBJECT, TAG, COMMAND, CUSTOM_DATA_TYPE, CUSTOM_GUI, SCENE_LOADER, DESCRIPTION, LIBRARY };

struct Registration {
    PluginKind kind = PluginKind::OBJECT;
    LONG id = 0;
    String name;
    LONG info = 0;
    DataAllocator* alloc = nullptr;
    String description;  // description resource name
    String icon;         // icon file (objects, tags; a command's icon bitmap's file)
    String help;
    LONG level = 0;  // disk level; a library's version
    LONG size = 0;   // a library's table size
    const void* data = nullptr;
    CommandData* command = nullptr;
    CustomDataTypeClass* dataType = nullptr;
    CustomGuiData* gui = nullptr;
};

// Every accepted registration, in order.
const std::vector<Registration>& registrations();
// The registration of that kind and id, or null.
const Registration* findRegistration(PluginKind kind, LONG id);
// From now until the next reset, every registration of id (any kind) is refused.
void refuseRegistration(LONG id);
// The same for registrations of one kind only (a library but not its GUI, say).
void refuseRegistration(PluginKind kind, LONG id);
// The class registered for a custom data type, or null.
CustomDataTypeClass* customDataTypeClass(LONG type);

}  // namespace standin

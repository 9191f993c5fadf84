#pragma once
// Registration of plug-ins. Every call appends a record to one ordered registry, which the
// host side and tests read. A registration is refused (false) when its id is already taken
// within its kind, when a test told the stand-in to refuse the id, or for missing
// instances; a refused registration leaves no record. Instances handed over (command data,
// custom data type classes, custom GUI data) belong to the host from the call on, refused
// or not. standin::reset() clears the registry and frees command and GUI instances; type
// classes are kept alive, so that values of their types made before the reset can still be
// copied and freed.

#include "host/values/hostString.h"

class BaseBitmap;
class CommandData;
class CustomDataTypeClass;
class CustomGuiData;
class NodeData;

typedef NodeData* DataAllocator();

Bool RegisterObjectPlugin(LONG id, const String& name, LONG info, DataAllocator* alloc, const String& description,
                          const String& iconFile, LONG diskLevel);
Bool RegisterTagPlugin(LONG id, const String& name, LONG info, DataAllocator* alloc, const String& description,
                       const String& iconFile, LONG diskLevel);
// The host copies the icon (lent; null for none).
Bool RegisterCommandPlugin(LONG id, const String& name, LONG info, BaseBitmap* icon, const String& help, CommandData* dat);
// The type's id is dat->GetId().
Bool RegisterCustomDataTypePlugin(const String& name, LONG info, CustomDataTypeClass* dat, LONG diskLevel);
// The GUI's id is dat->GetId().
Bool RegisterCustomGuiPlugin(const String& name, LONG info, CustomGuiData* dat);
Bool RegisterSceneLoaderPlugin(LONG id, const String& name, LONG info, DataAllocator* alloc, const String& description,
                               void* data);
Bool RegisterDescription(LONG id, const String& name, void* localResource = nullptr);
// A function table another plug-in can look up by id; the host keeps only the pointer.
Bool InstallLibrary(LONG id, const void* table, LONG version, LONG size);

/*
 * Keeps the table of registered plug-ins, looked up by kind and id. Each Register function fills a
 * Registration and passes it to add, which turns down barred ids and duplicates. Command, GUI and
 * data type instances are taken over even when the registration is refused, so the caller must not
 * delete them after either answer. A reset runs clear, which empties the table and lifts the
 * refusals.
 */
#include "host/interface/registry.h"
#include "host/standin/registry.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "host/interface/baseBitmap.h"
#include "host/interface/commandData.h"
#include "host/interface/customGuiData.h"
#include "host/standin/standin.h"
#include "host/values/customDataType.h"

namespace {

// Never destroyed, so registrations still held at exit stay reachable.
std::vector<standin::Registration>& table = *new std::vector<standin::Registration>;
// An id listed here is refused for every kind, while refusedOfKind bars one pair: with (TAG, 5) in
// it, an object plug-in may still register as 5.
std::vector<LONG> refused;
std::vector<std::pair<standin::PluginKind, LONG>> refusedOfKind;
// Instances handed over with a refused registration, kept until the reset frees them.
std::vector<std::unique_ptr<CommandData>> refusedCommands;
std::vector<std::unique_ptr<CustomGuiData>> refusedGuis;

// Type classes taken off the registry by a reset. Values of their types may outlive the
// reset (a test's fixture member), and only their class can free them, so the classes stay
// alive, reachable, for the life of the process.
std::vector<CustomDataTypeClass*>& retiredTypes = *new std::vector<CustomDataTypeClass*>;

// Visits all entries whatever their kind, so the pointers a kind does not use must be null.
// Commands and GUIs are freed, while type classes move to retiredTypes before the table forgets
// them.
void clear() {
    for (standin::Registration& r : table) {
        delete r.command;
        if (r.dataType) retiredTypes.push_back(r.dataType);
        delete r.gui;
    }
    table.clear();
    refused.clear();
    refusedOfKind.clear();
    refusedCommands.clear();
    refusedGuis.clear();
}

// Defined after the containers that clear() uses, so they are already constructed when the hook
// is.
const standin::ResetHook hook(clear);

standin::Registration entry(standin::PluginKind kind, LONG id, const String& name) {
    standin::Registration r;
    r.kind = kind;
    r.id = id;
    r.name = name;
    return r;
}

bool accepts(standin::PluginKind kind, LONG id) {
    if (std::find(refused.begin(), refused.end(), id) != refused.end()) return false;
    if (std::find(refusedOfKind.begin(), refusedOfKind.end(), std::make_pair(kind, id)) != refusedOfKind.end())
        return false;
    // Ids need to be unique only within a kind: an object and a tag may share one.
    return standin::findRegistration(kind, id) == nullptr;
}

Bool add(standin::Registration r) {
    if (!accepts(r.kind, r.id)) return false;
    // May reallocate the table, so a pointer from findRegistration must not be held across a
    // registration.
    table.push_back(r);
    return true;
}

// An object or tag plug-in: the node factory makes its nodes through alloc.
Bool addNode(standin::PluginKind kind, LONG id, const String& name, LONG info, DataAllocator* alloc,
             const String& description, const String& iconFile, LONG diskLevel) {
    standin::Registration r = entry(kind, id, name);
    r.info = info;
    r.alloc = alloc;
    r.description = description;
    r.icon = iconFile;
    r.level = diskLevel;
    // A null alloc is turned down before the table is touched.
    return alloc && add(r);
}

}  // namespace

Bool RegisterObjectPlugin(LONG id, const String& name, LONG info, DataAllocator* alloc, const String& description,
                          const String& iconFile, LONG diskLevel) {
    return addNode(standin::PluginKind::OBJECT, id, name, info, alloc, description, iconFile, diskLevel);
}

Bool RegisterTagPlugin(LONG id, const String& name, LONG info, DataAllocator* alloc, const String& description,
                       const String& iconFile, LONG diskLevel) {
    return addNode(standin::PluginKind::TAG, id, name, info, alloc, description, iconFile, diskLevel);
}

Bool RegisterCommandPlugin(LONG id, const String& name, LONG info, BaseBitmap* icon, const String& help, CommandData* dat) {
    standin::Registration r = entry(standin::PluginKind::COMMAND, id, name);
    r.info = info;
    // The host copies the icon: the record keeps the file it came from.
    if (icon) r.icon = icon->standinFile().GetString();
    r.help = help;
    r.command = dat;
    // On success the table owns dat; otherwise refusedCommands takes it, and either way the next
    // reset frees it. A null dat answers false and leaves nothing behind.
    if (dat && add(r)) return true;
    if (dat) refusedCommands.emplace_back(dat);
    return false;
}

Bool RegisterCustomDataTypePlugin(const String& name, LONG info, CustomDataTypeClass* dat, LONG diskLevel) {
    if (!dat) return false;
    // The id comes from the class itself, so GetId must already give its final answer here.
    standin::Registration r = entry(standin::PluginKind::CUSTOM_DATA_TYPE, dat->GetId(), name);
    r.info = info;
    r.level = diskLevel;
    r.dataType = dat;
    if (add(r)) return true;
    // Unlike a refused command or GUI, a refused type class is not freed by the reset.
    retiredTypes.push_back(dat);
    return false;
}

Bool RegisterCustomGuiPlugin(const String& name, LONG info, CustomGuiData* dat) {
    if (!dat) return false;
    standin::Registration r = entry(standin::PluginKind::CUSTOM_GUI, dat->GetId(), name);
    r.info = info;
    r.gui = dat;
    if (add(r)) return true;
    // Kept rather than deleted at once, so the caller's pointer stays usable until the reset.
    refusedGuis.emplace_back(dat);
    return false;
}

Bool RegisterSceneLoaderPlugin(LONG id, const String& name, LONG info, DataAllocator* alloc, const String& description,
                               void* data) {
    standin::Registration r = entry(standin::PluginKind::SCENE_LOADER, id, name);
    r.info = info;
    r.alloc = alloc;
    r.description = description;
    r.data = data;
    return alloc && add(r);
}

Bool RegisterDescription(LONG id, const String& name, void* localResource) {
    standin::Registration r = entry(standin::PluginKind::DESCRIPTION, id, name);
    // Stored without a check, so a null resource does not prevent the registration.
    r.data = localResource;
    return add(r);
}

Bool InstallLibrary(LONG id, const void* table, LONG version, LONG size) {
    standin::Registration r = entry(standin::PluginKind::LIBRARY, id, String());
    // Here table is the parameter, the library's own function table, and hides the registry's; add
    // still reaches the latter. The version goes into the level field.
    r.data = table;
    r.level = version;
    r.size = size;
    return table && add(r);
}

namespace standin {

const std::vector<Registration>& registrations() { return table; }

// Searches in order of registration. The pointer leads into the table, so a reset ends its life.
const Registration* findRegistration(PluginKind kind, LONG id) {
    for (const Registration& r : table)
        if (r.kind == kind && r.id == id) return &r;
    return nullptr;
}

// Affects later registrations only: an entry already in the table stays.
void refuseRegistration(LONG id) { refused.push_back(id); }

void refuseRegistration(PluginKind kind, LONG id) { refusedOfKind.emplace_back(kind, id); }

// Answers null for a type that was not registered, so callers must check.
CustomDataTypeClass* customDataTypeClass(LONG type) {
    const Registration* r = findRegistration(PluginKind::CUSTOM_DATA_TYPE, type);
    return r ? r->dataType : nullptr;
}

}  // namespace standin

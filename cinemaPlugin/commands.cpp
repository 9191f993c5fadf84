#include "cinemaPlugin/commands.h"

#include "cinemaPlugin/about.h"
#include "cinemaPlugin/toolbar.h"
#include "cinemaPlugin/website.h"
#include "host/files/resource.h"
#include "host/interface/baseBitmap.h"
#include "host/interface/registry.h"
#include "host/values/hostMemory.h"

namespace {

enum : LONG {
    TOOLBAR_TITLE = 10013,
    WEBSITE_TITLE = 10014,
    COMMAND_INFO = 0,
};

const char* const COMMAND_ICON = "ketterby.tif";

// The menu separators: ids and titles, an order prefix followed by two dashes.
struct Separator {
    LONG id;
    const char* title;
};
const Separator separators[] = {
    {SYLVO_ID_SEPARATOR_1, "#$08--"},
    {SYLVO_ID_SEPARATOR_2, "#$13--"},
    {SYLVO_ID_SEPARATOR_3, "#$15--"},
};

// The icon, lent to the registration (the host copies it); null when it cannot be loaded.
class CommandIcon {
public:
    explicit CommandIcon(const char* file) {
        if (!file) return;
        _bitmap = BaseBitmap::Alloc();
        if (_bitmap && _bitmap->Init(GeGetPluginPath() + "res" + "icons" + file) != IMAGERESULT_OK)
            BaseBitmap::Free(_bitmap);
    }
    ~CommandIcon() { BaseBitmap::Free(_bitmap); }
    CommandIcon(const CommandIcon&) = delete;
    CommandIcon& operator=(const CommandIcon&) = delete;
    BaseBitmap* get() const { return _bitmap; }

private:
    BaseBitmap* _bitmap = nullptr;
};

}  // namespace

bool RegisterSylvoCommand(LONG id, const String& title, const char* iconFile, CommandData* command) {
    // A command the host cannot be given an instance of is not registered.
    if (!command) return false;
    const CommandIcon icon(iconFile);
    return RegisterCommandPlugin(id, title, COMMAND_INFO, icon.get(), String(), command);
}

bool RegisterCommands() {
    const bool toolbar =
        RegisterSylvoCommand(SYLVO_ID_TOOLBAR, String("#$06") + GeLoadString(TOOLBAR_TITLE), COMMAND_ICON, HostNew<Toolbar>());
    const bool website =
        RegisterSylvoCommand(SYLVO_ID_WEBSITE, String("#$07") + GeLoadString(WEBSITE_TITLE), COMMAND_ICON, HostNew<Website>());
    // A separator only orders the menu: its failure, or a missing instance, is no reason to stop.
    for (const Separator& s : separators) RegisterSylvoCommand(s.id, String(s.title), nullptr, HostNew<About>());
    return toolbar && website;
}

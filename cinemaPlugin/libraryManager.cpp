/*
 * Provides a command that opens a dialog showing an icon and two column labels. The host holds one
 * LibraryManager, and its dialog member serves both Execute and RestoreLayout under the same id,
 * which ties a saved layout to the window the command opens. CreateLayout builds the nested groups
 * and has CreateDynamicGroup fill the inner one.
 */
#include "cinemaPlugin/libraryManager.h"

#include "cinemaPlugin/hostEntry.h"
#include "cinemaPlugin/sylvoIds.h"
#include "host/files/resource.h"
#include "host/interface/registry.h"
#include "host/values/hostMemory.h"

namespace {

enum : LONG {
    LIST_SCROLL_GROUP = 5003,
    LIST_GROUP = 5002,
    ICON_AREA = 2000,
    LABEL_TEXT = 6000,  // both labels

    LIST_SCROLL_FLAGS = 63,  // fills the dialog both ways
    LIST_SCROLL_TYPE = 4,
    LIST_GROUP_FLAGS = 57,  // full width, at the top
    // The icon and the two labels fill one row.
    LIST_COLUMNS = 3,
    LABEL_WIDTH = 260,
    BORDER_SPACE = 4,
};

Filename iconFile() { return GeGetPluginPath() + "res" + "icons" + "ketterby.tif"; }

}  // namespace

LibraryManagerDialog::LibraryManagerDialog() : _icon(iconFile()) {}

Bool LibraryManagerDialog::CreateLayout() {
    return withoutExceptions("a dialog", Bool(false), [&]() -> Bool {
        // The base class's answer is what the host gets; the groups are built whatever it is.
        const Bool result = GeDialog::CreateLayout();
        SetTitle(String("Sylvo Library Manager"));
        ScrollGroupBegin(LIST_SCROLL_GROUP, LIST_SCROLL_FLAGS, LIST_SCROLL_TYPE);
        GroupBorderSpace(BORDER_SPACE, BORDER_SPACE, BORDER_SPACE, BORDER_SPACE);
        GroupBegin(LIST_GROUP, LIST_GROUP_FLAGS, LIST_COLUMNS, 0, String(""), 0);
        // Has to run while the list group is open, since new elements go into the innermost open
        // group. The first GroupEnd then closes the list and the second the scroll group.
        CreateDynamicGroup();
        GroupEnd();
        GroupEnd();
        return result;
    });
}

Bool LibraryManagerDialog::InitValues() { return true; }

LONG LibraryManagerDialog::Message(const BaseContainer& msg, BaseContainer& result) {
    return GeDialog::Message(msg, result);
}

void LibraryManagerDialog::CreateDynamicGroup() {
    AddUserArea(ICON_AREA, 0, 32, 16);
    // The area must already exist under this id. The icon is a member, so it lives as long as the
    // dialog showing it.
    AttachUserArea(_icon, ICON_AREA, 0);
    AddStaticText(LABEL_TEXT, BFH_SCALEFIT, LABEL_WIDTH, 0, String("Latin Name"), 0);
    AddStaticText(LABEL_TEXT, BFH_SCALEFIT, LABEL_WIDTH, 0, String("Name"), 0);
}

Bool LibraryManager::Execute(BaseDocument* /*doc*/) {
    return withoutExceptions("a command", Bool(false), [&]() -> Bool {
        // An asynchronous dialog stays open after this call returns, so it has to be a member and
        // not a local.
        return _dialog.Open(DLG_TYPE_ASYNC, SYLVO_ID_LIBRARY_MANAGER, -1, -1, 0, 0, 0);
    });
}

LONG LibraryManager::GetState(BaseDocument* doc) { return CommandData::GetState(doc); }

Bool LibraryManager::RestoreLayout(void* secret) {
    return withoutExceptions("a command", Bool(false), [&]() -> Bool {
        return _dialog.RestoreLayout(SYLVO_ID_LIBRARY_MANAGER, 0, secret);
    });
}

bool RegisterLibraryManager() {
    // A command that cannot be made is not handed to the host as null.
    LibraryManager* command = HostNew<LibraryManager>();
    if (!command) return false;
    return RegisterCommandPlugin(SYLVO_ID_LIBRARY_MANAGER, String("Library Manager"), 0, nullptr, String(""), command);
}

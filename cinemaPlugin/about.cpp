/*
 * Opens the one dialog that the command object holds, both when the command is run and when the
 * host restores its layout, with false as the fallback answer for either. Registration hands the
 * host a single new instance.
 */
#include "cinemaPlugin/about.h"

#include "cinemaPlugin/commands.h"
#include "cinemaPlugin/hostEntry.h"
#include "host/files/resource.h"
#include "host/values/hostMemory.h"

namespace {

enum : LONG {
    ABOUT_TITLE = 10011,
};

}  // namespace

Bool About::Execute(BaseDocument* /*doc*/) {
    return withoutExceptions("a command", Bool(false), [&]() -> Bool { return _dialog.Open(-1, -1, 0, 0); });
}

LONG About::GetState(BaseDocument* /*doc*/) { return CMD_ENABLED; }

Bool About::RestoreLayout(void* secret) {
    return withoutExceptions("a command", Bool(false), [&]() -> Bool {
        return _dialog.RestoreLayout(SYLVO_ID_ABOUT, 0, secret);
    });
}

bool RegisterAbout() {
    return RegisterSylvoCommand(SYLVO_ID_ABOUT, String("#$05") + GeLoadString(ABOUT_TITLE), "ketterby.tif",
                                HostNew<About>());
}

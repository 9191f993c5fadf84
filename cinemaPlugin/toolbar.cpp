/*
 * Loads the layout from the plug-in's resource folder when the command is run.
 */
#include "cinemaPlugin/toolbar.h"

#include "cinemaPlugin/hostEntry.h"
#include "host/files/fileServices.h"
#include "host/files/resource.h"
#include "host/interface/console.h"

Bool Toolbar::Execute(BaseDocument* /*doc*/) {
    return withoutExceptions("a command", Bool(false), [&]() -> Bool {
        const Filename layout = GeGetPluginPath() + "res" + "Sylvo.l4d";
        // The lines below are reached only when the load fails, and they print the path that was
        // tried.
        if (LoadFile(layout)) return true;
        GePrint(String("Sylvo Error: Layout file could not be loaded (") + layout.GetString() + String(")"));
        return false;
    });
}

LONG Toolbar::GetState(BaseDocument* /*doc*/) { return CMD_ENABLED; }

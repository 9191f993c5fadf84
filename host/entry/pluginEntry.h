#pragma once
// The entry of a plug-in library. Every plug-in defines PluginStart, PluginMessage and
// PluginEnd; the host reaches them only through the library's one exported function,
// c4d_main, whose dispatcher (host/entry/c4dMain.cpp) is compiled into the plug-in.

#include "host/values/hostTypes.h"

// Called once after loading; false refuses the plug-in (what it registered stays).
Bool PluginStart();
// A plug-in message with its data (lent); false for a message it does not know.
Bool PluginMessage(LONG id, void* data);
// Called once before unloading.
void PluginEnd();

// The entry's actions (the stand-in's numbers).
enum {
    PLUGIN_ACTION_START = 1,    // PluginStart(); id and data unused
    PLUGIN_ACTION_MESSAGE = 2,  // PluginMessage(id, data)
    PLUGIN_ACTION_END = 3,      // PluginEnd(); id and data unused
};

// Answers 1 for true and 0 for false (PLUGIN_ACTION_END: 1); 0 for an unknown action.
extern "C" LONG c4d_main(LONG action, LONG id, void* data);

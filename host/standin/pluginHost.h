#pragma once
// How the host starts and ends a plug-in, given the plug-in's entry (c4d_main): the same
// steps whether the entry comes from a loaded library (the stand-in application) or is
// linked in (tests).

#include <string>

#include "host/values/hostTypes.h"

namespace standin {

typedef LONG PluginEntry(LONG action, LONG id, void* data);

// The name under which a plug-in library exports its entry.
constexpr const char* PLUGIN_ENTRY_NAME = "c4d_main";

// Message 0 asks for the version of the host interface the plug-in was built for (written
// into an int), message 1 has it load its resources, then it is started. False at the first
// step the plug-in answers false, with the reason in *error (when error is not null);
// *version receives the plug-in's answer to message 0 (0 without one).
bool startPlugin(PluginEntry* entry, std::string* error = nullptr, LONG* version = nullptr);

// Sends message id with data (lent); the plug-in's answer.
bool sendPluginMessage(PluginEntry* entry, LONG id, void* data);

// Ends the plug-in.
void endPlugin(PluginEntry* entry);

}  // namespace standin

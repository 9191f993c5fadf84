#pragma once
// The plug-in's commands in the host's plug-in menu: the layout loader, the help page, the
// three menu separators, and About (registered after the start-up banner). The host owns every
// command instance once it is handed over.

#include "cinemaPlugin/sylvoIds.h"
#include "host/interface/commandData.h"
#include "host/values/hostString.h"

// Registers one command: command (taken; null answers false) under title, with the icon file
// of res/icons when given (registered without an icon when it cannot be loaded).
bool RegisterSylvoCommand(LONG id, const String& title, const char* iconFile, CommandData* command);

// The layout and help commands, then the separators (an About each, under the titles
// "#$08--", "#$13--" and "#$15--"), whose results are ignored and which are skipped when no
// instance can be made. True when the layout and the help command registered; their titles
// carry their menu prefix, so they register even with empty resource strings.
bool RegisterCommands();

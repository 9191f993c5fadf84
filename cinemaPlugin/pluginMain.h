#pragma once
// The plug-in's entry functions (PluginStart, PluginMessage, PluginEnd, declared in
// host/entry/pluginEntry.h) and the process-wide state they own. The shared feedback object,
// updateFeedback, is declared with its class.

#include "host/entry/pluginEntry.h"
#include "host/files/resource.h"

// 1 once the companion plug-in for classic scenes has announced itself; the scene loader
// then leaves classic scenes to it.
extern int classicSylvoPluginLoaded;

// The plug-in's resources, loaded by message 1.
extern GeResource resource;

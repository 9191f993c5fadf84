#pragma once
// The node the host keeps for a registered scene loader, for tests and the application to set
// the loader's settings before an import.

#include "host/files/sceneImport.h"

namespace standin {

// The node of the scene loader registered under id, made and initialised on first use; null
// when none is registered or its allocator or Init fails.
PluginSceneLoader* sceneLoaderNode(LONG id);
// Frees the loaders' nodes (as a reset does), before the plug-in that made them goes.
void freeSceneLoaderNodes();

}  // namespace standin

#pragma once
// Scene-loader plug-ins: SceneLoaderData is the plug-in's class, PluginSceneLoader the node the
// host keeps for it, whose container holds the loader's settings from one import to the next.

#include "host/nodes/baseList2D.h"
#include "host/nodes/nodeData.h"
#include "host/values/filename.h"

class BaseDocument;

// What Load answers.
enum : LONG {
    FILEERROR_NONE = 0,
    FILEERROR_OPEN = -1,  // the host could not read the file
    FILEERROR_UNKNOWN_TYPE = -2,  // no loader took the file
    FILEERROR_FAILED = -3,  // a loader took the file and could not import it
};

// Load's filter flags: what the host wants of the file.
enum : LONG {
    SCENEFILTER_OBJECTS = 1,
    SCENEFILTER_MATERIALS = 2,
};

class PluginSceneLoader : public BaseList2D {
public:
    explicit PluginSceneLoader(LONG id) : BaseList2D(id) {}
    // A loader's node is not copied: null.
    BaseList2D* GetClone(LONG /*flags*/, AliasTrans* /*trans*/) const override { return nullptr; }
};

class SceneLoaderData : public NodeData {
public:
    // Whether the loader takes the file; probe holds its first size bytes.
    virtual Bool Identify(PluginSceneLoader* node, const Filename& name, UCHAR* probe, LONG size);
    // Imports the file into doc: FILEERROR_NONE, or a failure code.
    virtual LONG Load(PluginSceneLoader* node, const Filename& name, BaseDocument* doc, LONG filterflags,
                      String* error, BaseThread* thread);
};

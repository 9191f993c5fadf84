#pragma once
// The scene loader: the host's import of scene files ("syl"). It keeps the import settings in
// the host's container of its node and imports a file either as one polygon object with the
// scene's materials (mode 2) or as live objects of the system's own kinds (mode 3).

#include "core/foundation/parameterSet.h"
#include "core/scene/sceneEvaluation.h"
#include "host/nodes/sceneLoaderData.h"

class Description;
class DescID;
class GeData;

// Ids of the scene loader and its settings.
enum : LONG {
    ID_SYLIMPORT = 1009919,
    ID_SYLIMPORT_DESCRIPTION = 1011638,
    MSG_CLASSIC_SYLIMPORT = 1011639,  // to the companion plug-in, with the settings container

    SYLIMPORT_MODE = 1004,  // long: 0, 1 the companion's; 2 one mesh; 3 objects
    SYLIMPORT_SCALE = 2011,  // real
    SYLIMPORT_MODE_MESH = 2,
    SYLIMPORT_MODE_OBJECTS = 3,
    SYLIMPORT_GROUP = 3003,  // the description group of the mode and the scale
};

class SylLoader : public SceneLoaderData {
public:
    static NodeData* Alloc();

    Bool Init(GeListNode* node) override;
    Bool GetDDescription(GeListNode* node, Description* description, LONG& flags) override;
    Bool GetDEnabling(GeListNode* node, const DescID& id, GeData& data, LONG flags,
                      const BaseContainer* itemdesc) override;
    Bool Identify(PluginSceneLoader* node, const Filename& name, UCHAR* probe, LONG size) override;
    LONG Load(PluginSceneLoader* node, const Filename& name, BaseDocument* doc, LONG filterflags, String* error,
              BaseThread* thread) override;
};

// The mesh import of Load: one polygon object of the whole scene with its materials, at the top
// of doc. The evaluation stays within bounds (the scene's own unless a caller lowers them). When
// the load or the evaluation stops early, nothing is inserted and the answer is FILEERROR_FAILED.
LONG meshImport(const Filename& name, BaseDocument* doc, const BaseContainer* container,
                const sy::ParameterSet& settings, const sy::SceneWork& bounds = sy::SceneWork());

// Registers the scene loader under its title (string 10009); true without registering when
// the title is empty.
Bool RegisterSylLoader();

#pragma once
// SinglePointObject: the "Point" generator, a polygon object of one point and no polygon that
// carries the generator's tags. Registered only by RegisterSinglePointObject, which start-up
// does not call.

#include "host/nodes/nodeData.h"

class SinglePointObject : public ObjectData {
public:
    // A new instance, or null when memory is exhausted.
    static NodeData* Alloc();

    // The host's cache while neither it nor the object's data changed; else a new polygon
    // object of one point with the generator's tags (no phong tag), handed to the host. Null
    // when it cannot be made or the tags cannot be copied.
    BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) override;

private:
    // GetVirtualObjects' work, which may throw; GetVirtualObjects lets nothing through.
    BaseObject* rebuild(BaseObject* op, HierarchyHelp* hh);
};

// Registers the object as "Point" (id 1010603); the host's answer.
bool RegisterSinglePointObject();

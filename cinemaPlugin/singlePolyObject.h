#pragma once
// SinglePolyObject: the "Test Object" generator, which converts the hierarchy under its first
// child (with the children after it) to polygon objects and merges them all into one polygon
// object with one polygon selection per merged object. It prints how long the conversion
// took on every rebuild. Registered only by RegisterSinglePolyObject, which start-up does not
// call.

#include "host/nodes/nodeData.h"

class SinglePolyObject : public ObjectData {
public:
    // A new instance, or null when memory is exhausted.
    static NodeData* Alloc();

    // The host's cache while the children did not change; else the merged polygon object,
    // handed to the host. Null without a child, without a converted clone, or when the merged
    // object cannot be made whole.
    BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) override;

private:
    // GetVirtualObjects' work, which may throw; GetVirtualObjects lets nothing through.
    BaseObject* rebuild(BaseObject* op, HierarchyHelp* hh);
};

// Registers the object as "Test Object" (id 5510603); the host's answer.
bool RegisterSinglePolyObject();

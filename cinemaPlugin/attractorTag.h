#pragma once
// AttractorTagData: the gizmo tag that marks an object as an attractor of the attractor
// deformer. It has no parameters and only marks.

#include "host/nodes/nodeData.h"

class AttractorTagData : public TagData {
public:
    // A new instance, or null when memory is exhausted.
    static NodeData* Alloc();
    Bool Init(GeListNode* node) override;
};

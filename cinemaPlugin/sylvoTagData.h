#pragma once
// SylvoTagData: the hidden data tag that carries one link's values from a generator to the
// copy it placed there; the parameter set of anything evaluated inside the copy answers them
// for the context ids 6000 to 6004. The tag only stores values.

#include "host/nodes/nodeData.h"

class SylvoTagData : public TagData {
public:
    // A new instance, or null when memory is exhausted.
    static NodeData* Alloc();
    // 6000 = 1.0 and 6001 = 0; the other values are written by placement.
    Bool Init(GeListNode* node) override;
};

// Registers the tag under the title of string 10008; true without registering when the title
// is empty.
bool RegisterSylvoTag();

#pragma once
// DeviationObject: the host deformer that zigzags the line objects in its scope at the nodes of
// the generator two levels up (the component sy::Deviation), through the base's ModifyObject.
// It reads that generator's parameters, so a change there redoes the deformation.

#include "cinemaPlugin/sylvoObjectData.h"
#include "core/components/deviation.h"

class DeviationObject : public SylvoObjectData, public sy::Deviation {
public:
    // A new instance, or null when memory is exhausted.
    static NodeData* Alloc();

    // Marks op's data dirty when the object two levels up changed its data; nothing without
    // such an object.
    void CheckDirty(BaseObject* op, BaseDocument* doc) override;
};

// Registers the Deviation under the title of string 10006; true without registering when the
// title is empty.
bool RegisterDeviationObject();

#pragma once
// VariationObject: the host generator that, for every copy an enclosing generator places,
// chooses one of its children (the component sy::Variation). It starts in the copy mode, so
// the chosen child is placed as a separate, named copy.

#include "cinemaPlugin/sylvoObjectData.h"
#include "core/components/variation.h"

class HierarchyHelp;

class VariationObject : public SylvoObjectData, public sy::Variation {
public:
    // A new instance, or null when memory is exhausted.
    static NodeData* Alloc();

    // The base's defaults, then 1115 := true (separate copies); false when the base fails.
    Bool Init(GeListNode* node) override;
    // The seed 1001 is editable only in the random mode, the index 1002 only in the matching
    // mode.
    Bool GetDEnabling(GeListNode* node, const DescID& id, GeData& data, LONG flags,
                      const BaseContainer* itemdesc) override;
    // The chosen child is placed at the component's own origin, from the copy's index and
    // count alone.
    bool placesChosenChildAsItIs() const override { return true; }
};

// Touches obj and everything below it, an object before its children.
void TouchRecursive(BaseObject* obj);
// Adds obj and everything below it, in the same order, to the dependence list op is building.
void AddDependenceRecursive(BaseObject* op, HierarchyHelp* hh, BaseObject* obj);

// Registers the Variation under the title of string 10007; true without registering when the
// title is empty.
bool RegisterVariationObject();

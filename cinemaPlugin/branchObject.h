#pragma once
// BranchObject: the host object "Branch", at once a generator plug-in and the core Branch
// component (one shared sy::Simple). The generator base does the rebuild; this class adds
// the registration, two values of its own at Init, the enabling of the node attributes, the
// default children of a new object and the node presets.

#include "cinemaPlugin/sylvoObjectData.h"
#include "core/components/branch.h"

// Container ids the object itself writes or reads.
enum : long {
    BRANCH_OBJECT_NODE_PRESET = 1349,  // long: 0 none (curves edited), 1 to 6 a preset
    BRANCH_OBJECT_VERSION = 1005,      // long: 5 for new objects, 4 for imported ones; never read
};

class BranchObject : public SylvoObjectData, public sy::Branch {
public:
    // A new instance, or null when memory is exhausted.
    static NodeData* Alloc();

    // The base's Init, then preset 1 and 1005 = 5.
    Bool Init(GeListNode* node) override;
    // Message 22 (a new object from the menu) adds the circle profile, the straight path and a
    // phong tag; false when an allocation there fails. Then the host's answer.
    Bool Message(GeListNode* node, LONG type, void* data) override;
    // The whorl size only for whorls, the density curve and the growth curve only while they
    // are switched on.
    Bool GetDEnabling(GeListNode* node, const DescID& id, GeData& data, LONG flags,
                      const BaseContainer* itemdesc) override;
    // Editing a node curve clears the preset; choosing preset 1 to 6 writes its curves, whorl
    // size and arrangement. Then the host stores the value.
    Bool SetDParameter(GeListNode* node, const DescID& id, const GeData& data, LONG& flags) override;
};

// Registers the object under the title of string 10000; true without registering when the
// title is empty.
bool RegisterBranchObject();

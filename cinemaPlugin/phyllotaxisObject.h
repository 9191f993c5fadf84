#pragma once
// PhyllotaxisObject: the host object "Phyllotaxis", at once a generator plug-in and the core
// phyllotaxis component (one shared sy::Simple). Its first child is the profile path, its
// second the element placed over the surface the path sweeps. The generator base does the
// rebuild; this class adds the registration, the arc a new object starts with and the
// enabling of its attributes.

#include "cinemaPlugin/sylvoObjectData.h"
#include "core/components/phyllotaxis.h"

class PhyllotaxisObject : public SylvoObjectData, public sy::Phyllotaxis {
public:
    // A new instance, or null when memory is exhausted.
    static NodeData* Alloc();

    // Message 22 (a new object from the menu) adds a half-circle arc of radius 100 as the
    // profile; false when the arc cannot be made. Every other message: true.
    Bool Message(GeListNode* node, LONG type, void* data) override;
    // The level-of-detail values only with a level-of-detail mode, the growth curve only when
    // switched on, the tilt curve only when the elements do not follow the path.
    Bool GetDEnabling(GeListNode* node, const DescID& id, GeData& data, LONG flags,
                      const BaseContainer* itemdesc) override;
    // The link value only scales the growth it hands to its elements.
    bool handsOnLinkValueOnly() const override { return true; }
};

// Registers the object under the title of string 10001; true without registering when the
// title is empty.
bool RegisterPhyllotaxisObject();

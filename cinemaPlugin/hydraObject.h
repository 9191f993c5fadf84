#pragma once
// HydraObject: the host generator that places copies of its first child at the ends of a fan
// of arms (the component sy::Hydra). The host object adds one handle for the arm length, the
// enabling of the growth curve and, for an object made from the menu, a default child.

#include "cinemaPlugin/sylvoObjectData.h"
#include "core/components/hydra.h"

class HydraObject : public SylvoObjectData, public sy::Hydra {
public:
    // A new instance, or null when memory is exhausted.
    static NodeData* Alloc();

    // On MSG_MENUPREPARE the new Hydra takes the active object as its child (or a smooth
    // sphere when there is none, or when that object is the Hydra or holds it); every message
    // then answers the host default.
    Bool Message(GeListNode* node, LONG type, void* data) override;
    // The growth curve 1303 is editable only while 1323 is set.
    Bool GetDEnabling(GeListNode* node, const DescID& id, GeData& data, LONG flags,
                      const BaseContainer* itemdesc) override;

    // One handle at (0, arm length, 0) in the object's space; dragging it sets the arm length
    // to its height, never below 0.
    LONG GetHandleCount(BaseObject* op) override;
    Vector GetHandle(BaseObject* op, LONG i) override;
    void SetHandle(BaseObject* op, LONG i, Vector p) override;
    // The link value only scales the growth it hands to its arms.
    bool handsOnLinkValueOnly() const override { return true; }
};

// Registers the Hydra under the title of string 10003; true without registering when the title
// is empty.
bool RegisterHydraObject();

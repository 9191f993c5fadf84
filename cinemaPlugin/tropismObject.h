#pragma once
// TropismObject: the host deformer that bends the line objects in its scope (in practice the
// path of a generator above it) with the component sy::Tropism, through the base's
// ModifyObject. Its dirty test redoes the bend when the linked object or anything above it
// moves, or when the Tropism's parent turns (or, outside mode 0, moves).

#include "cinemaPlugin/sylvoObjectData.h"
#include "core/components/tropism.h"

class TropismObject : public SylvoObjectData, public sy::Tropism {
public:
    // A new instance, or null when memory is exhausted.
    static NodeData* Alloc();

    // The axis 7000 is greyed out in mode 1 (towards the link object).
    Bool GetDEnabling(GeListNode* node, const DescID& id, GeData& data, LONG flags,
                      const BaseContainer* itemdesc) override;
    // Marks op's data dirty when the placement of the object linked under 7002 changed, or,
    // while all of op's siblings are deformers, when the parent's global matrix changed (its
    // offset only outside mode 0).
    void CheckDirty(BaseObject* op, BaseDocument* doc) override;

private:
    // The last sum of the matrix counts of the linked object and its ancestors (0 unlinked).
    long long _linkDirtySum = -1;
    // The parent's global matrix as last compared.
    Matrix _parentMatrix;
};

// The matrix counts of obj and all its ancestors added up; 0 for no object. It changes
// whenever obj's global placement may have changed.
long long MatrixGetDirtyRecursive(const BaseObject* obj);

// Registers the Tropism under the title of string 10005; true without registering when the
// title is empty.
bool RegisterTropismObject();

#pragma once
// BaseTag: a tag on an object. A tag made by MakeTag belongs to its object and is freed with it;
// a tag that sits on no object belongs to whoever holds it.

#include "host/nodes/baseList2D.h"

class BaseObject;

class BaseTag : public BaseList2D {
public:
    ~BaseTag() override { standinDropNodeData(); }

    BaseTag* GetNext() const;
    BaseTag* GetPred() const;
    // The object the tag sits on, or null.
    BaseObject* GetObject() const;

    // A copy that sits on no object; null when the allocation fails.
    BaseTag* GetClone(LONG flags, AliasTrans* trans) const override;
    // Takes the tag off its object and destroys it; null does nothing.
    static void Free(BaseTag*& tag);

    // For the stand-in: a new free tag of a built-in kind or a registered tag plug-in
    // (allocator, then Init), null for an unknown type or a
    // negative count. Variable kinds get count entries; count is ignored for the others.
    // No failure injection here: the public makers inject.
    static BaseTag* standinMake(LONG type, LONG count);
    // A free tag of any type with nothing but its container: the node the factory gives a
    // plug-in instance, and for tests a stand-in for an unregistered plug-in tag. No failure
    // injection.
    static BaseTag* standinMakePlain(LONG type);
    // GetClone without failure injection (an object's clone is one allocation).
    BaseTag* standinClone() const;

protected:
    explicit BaseTag(LONG type) : BaseList2D(type, StandinKind::TAG) {}
    // A copy of the kind's own data (the base parts are copied by GetClone); null on failure.
    virtual BaseTag* cloneSelf() const;
};

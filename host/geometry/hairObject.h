#pragma once
// HairObject (OBJECT_HAIR): the Hair module's object. It grows guides on the polygon object
// linked under HAIR_ROOT_OBJECT and shows the guides it holds; its tags' guide generators
// make them (standin::GenerateHair, run by the document evaluation). It owns its guides.

#include "host/nodes/baseObject.h"

class HairGuides;

enum : LONG {
    OBJECT_HAIR = 1017305,
    HAIR_ROOT_OBJECT = 1000,  // link: the polygon object the guides grow on (the stand-in's id)
};

class HairObject : public BaseObject {
public:
    ~HairObject() override;
    // A hair object without guides, growing on nothing; null on failure (kind OBJECT). Also
    // what BaseObject::Alloc(OBJECT_HAIR) makes.
    static HairObject* Alloc();
    // Replaces the guides, freeing the previous ones. With clone false the object takes
    // guides; with clone true it keeps a copy (none when the copy cannot be made) and the
    // caller keeps guides. Null removes them.
    void SetGuides(HairGuides* guides, Bool clone);
    // The guides, lent; null when it has none.
    HairGuides* GetGuides() const { return _guides; }
    // The polygon object the guides grow on (resolved in the object's document), or null.
    BaseObject* GetRootObject() const;

    static HairObject* standinAlloc();

protected:
    HairObject() : BaseObject(OBJECT_HAIR) {}
    // Clones copy the container, not the guides, which generation makes anew.
    BaseObject* cloneSelf() const override;

private:
    HairGuides* _guides = nullptr;
};

// op as a hair object, or null.
HairObject* ToHair(BaseObject* op);

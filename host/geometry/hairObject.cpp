/*
 * Makes hair objects and manages the one guide set each of them owns. SetGuides frees the old set,
 * keeps the new one or its copy, and records this object as its owner, through which the guides
 * later find their surface.
 */
#include "host/geometry/hairObject.h"

#include <algorithm>
#include <new>

#include "host/geometry/hairGuides.h"
#include "host/standin/failureInjection.h"

HairObject::~HairObject() { HairGuides::Free(_guides); }

HairObject* HairObject::Alloc() {
    if (standin::allocationFails(standin::AllocKind::OBJECT)) return nullptr;
    return standinAlloc();
}

HairObject* HairObject::standinAlloc() { return new (std::nothrow) HairObject(); }

BaseObject* HairObject::cloneSelf() const { return new (std::nothrow) HairObject(); }

void HairObject::SetGuides(HairGuides* guides, Bool clone) {
    // Without this, setting the held guides again would free them below and then keep the dangling
    // pointer.
    if (guides == _guides) return;
    HairGuides* kept = guides;
    if (guides && clone) {
        kept = HairGuides::Alloc(guides->GetCount(), guides->GetSegmentCount());
        if (kept) {
            const LONG points = guides->GetCount() * (guides->GetSegmentCount() + 1);
            std::copy(guides->GetPoints(), guides->GetPoints() + points, kept->GetPoints());
            for (LONG i = 0; i < guides->GetCount(); ++i) kept->SetRoot(i, guides->GetRoot(i), false);
        }
    }
    // Reached with kept null when the copy failed, so the previous guides are gone in that case
    // too.
    HairGuides::Free(_guides);
    _guides = kept;
    if (_guides) _guides->standinSetOwner(this);
}

BaseObject* HairObject::GetRootObject() const {
    return GetDataInstance()->GetObjectLink(HAIR_ROOT_OBJECT, GetDocument());
}

HairObject* ToHair(BaseObject* op) {
    // Only a hair object has that type; the type spares the cast for every other object.
    return op && op->GetType() == OBJECT_HAIR ? dynamic_cast<HairObject*>(op) : nullptr;
}

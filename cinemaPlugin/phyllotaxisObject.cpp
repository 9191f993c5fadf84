/*
 * Supplies what the generator base leaves to this object: an arc child for an instance made from
 * the menu, and the enabling of attributes that depend on a mode or switch. Registration hands the
 * host Alloc, so instances come from there; Message and GetDEnabling then act on the node they are
 * given and keep no state between calls.
 */
#include "cinemaPlugin/phyllotaxisObject.h"

#include "cinemaPlugin/axisConversion.h"
#include "cinemaPlugin/hostEntry.h"
#include "cinemaPlugin/registerObject.h"
#include "cinemaPlugin/sylvoIds.h"
#include "host/geometry/splinePrimitives.h"
#include "host/nodes/baseObject.h"
#include "host/values/hostMemory.h"

namespace {

enum : long {
    PHYLLOTAXIS_TITLE = 10001,
    PHYLLOTAXIS_INFO = OBJECT_INFO_GENERATOR | OBJECT_INFO_INPUT,
};

}  // namespace

NodeData* PhyllotaxisObject::Alloc() { return HostNew<PhyllotaxisObject>(); }

Bool PhyllotaxisObject::Message(GeListNode* node, LONG type, void* /*data*/) {
    return withoutExceptions("a message", Bool(false), [&]() -> Bool {
        if (type != MSG_MENUPREPARE) return true;
        // The arc profile of a new object.
        BaseObject* arc = BaseObject::Alloc(OBJECT_ARC);
        if (!arc) return false;
        BaseContainer* bc = arc->GetDataInstance();
        bc->SetReal(PRIM_ARC_RADIUS, 100.0f);
        // Sweeping from -90 to +90 degrees at radius 100 runs from (0, -100) through (100, 0) to
        // (0, 100) in the arc's plane.
        bc->SetReal(PRIM_ARC_START, -HOST_HALF_PI);
        bc->SetReal(PRIM_ARC_END, HOST_HALF_PI);
        // Insertion hands the arc to op; with no object to take it, it must be freed here or it
        // would leak.
        if (BaseObject* op = dynamic_cast<BaseObject*>(node))
            arc->InsertUnder(op);
        else
            BaseObject::Free(arc);
        return true;
    });
}

Bool PhyllotaxisObject::GetDEnabling(GeListNode* node, const DescID& id, GeData& data, LONG flags,
                                     const BaseContainer* itemdesc) {
    if (BaseObject* op = dynamic_cast<BaseObject*>(node)) {
        const BaseContainer* bc = op->GetDataInstance();
        // Only the first level of the id is compared. The listed cases answer without consulting
        // the base; everything else falls through to it.
        switch (id[0].id) {
            case sy::PHYLLOTAXIS_LOD_COUNT:
            case sy::PHYLLOTAXIS_LOD_COMPENSATION:
                return bc->GetLong(sy::PHYLLOTAXIS_LOD_MODE) != 0;
            case sy::PARAM_GROWTH:
                return bc->GetBool(sy::PARAM_USE_GROWTH);
            case sy::PHYLLOTAXIS_TILT:
                return !bc->GetBool(sy::PHYLLOTAXIS_FOLLOW_PATH);
            default:
                break;
        }
    }
    return SylvoObjectData::GetDEnabling(node, id, data, flags, itemdesc);
}

bool RegisterPhyllotaxisObject() {
    return RegisterSylvoObject(SYLVO_ID_PHYLLOTAXIS, PHYLLOTAXIS_TITLE, "#$10", PHYLLOTAXIS_INFO, PhyllotaxisObject::Alloc,
                               "Ophyllotaxis", "phyllotaxis.tif");
}

/*
 * Holds the host side of the choosing generator: its registration, its starting settings and the
 * greying of two settings by mode. Two free helpers walk a whole hierarchy through forHierarchy,
 * one to touch the objects, the other to enter them as dependences of a generator.
 */
#include "cinemaPlugin/variationObject.h"

#include "cinemaPlugin/hierarchyWalk.h"
#include "cinemaPlugin/hostEntry.h"
#include "cinemaPlugin/registerObject.h"
#include "cinemaPlugin/sylvoIds.h"
#include "host/nodes/baseObject.h"
#include "host/values/hostMemory.h"

namespace {

enum : long {
    VARIATION_TITLE = 10007,
    VARIATION_INFO = OBJECT_INFO_GENERATOR | OBJECT_INFO_INPUT,
};

}  // namespace

NodeData* VariationObject::Alloc() { return HostNew<VariationObject>(); }

Bool VariationObject::Init(GeListNode* node) {
    return withoutExceptions("an initialisation", Bool(false), [&]() -> Bool {
        // The base goes first, so that its defaults cannot overwrite the value set below.
        if (!SylvoObjectData::Init(node)) return false;
        if (BaseList2D* op = dynamic_cast<BaseList2D*>(node))
            op->GetDataInstance()->SetBool(SYLVO_MULTIPLY_COPIES, true);
        return true;
    });
}

Bool VariationObject::GetDEnabling(GeListNode* node, const DescID& id, GeData& data, LONG flags,
                                   const BaseContainer* itemdesc) {
    const LONG which = id[0].id;
    if (which == sy::VARIATION_SEED || which == sy::VARIATION_MATCH_INDEX) {
        const BaseList2D* op = dynamic_cast<BaseList2D*>(node);
        const LONG mode = op ? op->GetDataInstance()->GetLong(sy::VARIATION_MODE, 0) : 0;
        // One comparison serves both ids: the seed needs the random mode, the index the matching
        // mode. A node that is not a BaseList2D counts as mode 0.
        return mode == (which == sy::VARIATION_SEED ? sy::VARIATION_RANDOM : sy::VARIATION_MATCHING);
    }
    return SylvoObjectData::GetDEnabling(node, id, data, flags, itemdesc);
}

void TouchRecursive(BaseObject* obj) {
    forHierarchy(obj, [](BaseObject* o) { o->Touch(); });
}

void AddDependenceRecursive(BaseObject* op, HierarchyHelp* hh, BaseObject* obj) {
    if (!op) return;
    forHierarchy(obj, [op, hh](BaseObject* o) { op->AddDependence(hh, o); });
}

bool RegisterVariationObject() {
    return RegisterSylvoObject(SYLVO_ID_VARIATION, VARIATION_TITLE, "#$12", VARIATION_INFO, VariationObject::Alloc,
                               "Ovariation", "variation.tif");
}

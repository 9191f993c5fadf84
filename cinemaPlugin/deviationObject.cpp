/*
 * Registers the deformer with the host and, in the host's dirty check, passes a data change of the
 * object two levels up on to it.
 */
#include "cinemaPlugin/deviationObject.h"

#include "cinemaPlugin/registerObject.h"
#include "cinemaPlugin/sylvoIds.h"
#include "host/nodes/baseObject.h"
#include "host/values/hostMemory.h"

namespace {

enum : long { DEVIATION_TITLE = 10006 };

}  // namespace

NodeData* DeviationObject::Alloc() { return HostNew<DeviationObject>(); }

void DeviationObject::CheckDirty(BaseObject* op, BaseDocument* /*doc*/) {
    BaseObject* parent = op ? op->GetUp() : nullptr;
    BaseObject* generator = parent ? parent->GetUp() : nullptr;
    // Other kinds of change in the generator are not passed on as data changes.
    if (generator && generator->IsDirty(DIRTY_DATA)) op->SetDirty(DIRTY_DATA);
}

bool RegisterDeviationObject() {
    return RegisterSylvoObject(SYLVO_ID_DEVIATION, DEVIATION_TITLE, "#$16", OBJECT_INFO_MODIFIER,
                               DeviationObject::Alloc, "Odeviation", "deviation.tif");
}

#include "cinemaPlugin/deviationObject.h"

#include "cinemaPlugin/sylvoIds.h"
#include "host/baseObject.h"
#include "host/hostMemory.h"
#include "host/registry.h"
#include "host/resource.h"

namespace {

enum : long { DEVIATION_TITLE = 10006 };

}  // namespace

NodeData* DeviationObject::Alloc() { return HostNew<DeviationObject>(); }

void DeviationObject::CheckDirty(BaseObject* op, BaseDocument* /*doc*/) {
    BaseObject* parent = op ? op->GetUp() : nullptr;
    BaseObject* generator = parent ? parent->GetUp() : nullptr;
    if (generator && generator->IsDirty(DIRTY_DATA)) op->SetDirty(DIRTY_DATA);
}

bool RegisterDeviationObject() {
    const String title = GeLoadString(DEVIATION_TITLE);
    if (!title.Content()) return true;
    return RegisterObjectPlugin(SYLVO_ID_DEVIATION, String("#$16") + title, OBJECT_INFO_MODIFIER,
                                DeviationObject::Alloc, String("Odeviation"), String("deviation.tif"), 0);
}

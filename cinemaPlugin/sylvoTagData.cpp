/*
 * Gives the host a way to create the hidden data tag, fills the container of each new one with
 * neutral starting values, and registers the tag with Alloc as its maker.
 */
#include "cinemaPlugin/sylvoTagData.h"

#include "cinemaPlugin/hostEntry.h"
#include "cinemaPlugin/registerObject.h"
#include "cinemaPlugin/sylvoIds.h"
#include "core/foundation/parameterSet.h"
#include "host/nodes/baseList2D.h"
#include "host/values/hostMemory.h"

namespace {

enum : long {
    DATA_TAG_TITLE = 10008,
    DATA_TAG_INFO = 0x30000005,  // hidden, hierarchical
};

}  // namespace

NodeData* SylvoTagData::Alloc() { return HostNew<SylvoTagData>(); }

Bool SylvoTagData::Init(GeListNode* node) {
    return withoutExceptions("an initialisation", Bool(false), [&]() -> Bool {
        BaseList2D* tag = dynamic_cast<BaseList2D*>(node);
        // A node that is not a BaseList2D has no container to fill here; answering true keeps that
        // from counting as a failed initialisation.
        if (!tag) return true;
        BaseContainer* bc = tag->GetDataInstance();
        bc->SetReal(sy::CONTEXT_LINK_VALUE, 1.0f);
        bc->SetLong(sy::CONTEXT_LINK_INDEX, 0);
        return true;
    });
}

bool RegisterSylvoTag() {
    return RegisterSylvoTagPlugin(SYLVO_ID_DATA_TAG, DATA_TAG_TITLE, DATA_TAG_INFO, SylvoTagData::Alloc, "Tsylvodata",
                                  "ketterby_small.tif");
}

#include "cinemaPlugin/singlePolyObject.h"

#include "cinemaPlugin/hostEntry.h"
#include "cinemaPlugin/polygonListMerge.h"
#include "cinemaPlugin/sylvoIds.h"
#include "host/evaluation/hierarchyHelp.h"
#include "host/geometry/polygonObject.h"
#include "host/interface/console.h"
#include "host/interface/registry.h"
#include "host/interface/timer.h"
#include "host/nodes/baseObject.h"
#include "host/values/hostMemory.h"

namespace {

enum : LONG {
    // The hierarchy-help flag the Test Object has always set before converting its children.
    SINGLE_POLY_HIERARCHY_FLAG = 16,
};

// The children converted to polygons and the time it took, printed as "<n>ms".
BaseObject* timedClone(BaseObject* op, HierarchyHelp* hh, BaseObject* child, Bool* dirty) {
    const LONG start = GeGetTimer();
    BaseObject* clone = op->GetAndCheckHierarchyClone(hh, child, HIERARCHYCLONE_POLYGONS, dirty, nullptr, true);
    const LONG end = GeGetTimer();
    GePrint(LongToString(end - start) + String("ms"));
    return clone;
}

}  // namespace

NodeData* SinglePolyObject::Alloc() { return HostNew<SinglePolyObject>(); }

BaseObject* SinglePolyObject::GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) {
    return withoutExceptions("a rebuild", static_cast<BaseObject*>(nullptr), [&] { return rebuild(op, hh); });
}

BaseObject* SinglePolyObject::rebuild(BaseObject* op, HierarchyHelp* hh) {
    BaseObject* child = op->GetDown();
    if (!child) return nullptr;
    hh->SetFlag(SINGLE_POLY_HIERARCHY_FLAG);
    Bool dirty = false;
    BaseObject* clone = timedClone(op, hh, child, &dirty);
    if (!dirty) return clone;  // the host's cache
    if (!clone) return nullptr;

    PolygonObject* merged = PolygonObject::Alloc(0, 0);
    if (!merged) {
        BaseObject::Free(clone);
        return nullptr;
    }
    listMerge::MergeList list;
    listMerge::MergeRecurse(op, hh, list, clone->GetMl(), clone);
    // A merge that failed on listed objects left the result short of geometry or selections:
    // better nothing than a partial object taken for the whole.
    const bool whole = listMerge::merge(merged, list) || list.empty();
    BaseObject::Free(clone);
    if (!whole) PolygonObject::Free(merged);
    return merged;
}

bool RegisterSinglePolyObject() {
    return RegisterObjectPlugin(SYLVO_ID_TEST_OBJECT, String("Test Object"), OBJECT_INFO_GENERATOR | OBJECT_INFO_INPUT,
                                SinglePolyObject::Alloc, String("Otest"), String("ketterby.tif"), 0);
}

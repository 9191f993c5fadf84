/*
 * Generates a polygon object of one point and no polygons; the host calls GetVirtualObjects, which
 * runs rebuild inside withoutExceptions so that a throw becomes null.
 */
#include "cinemaPlugin/singlePointObject.h"

#include "cinemaPlugin/hostEntry.h"
#include "cinemaPlugin/sylvoIds.h"
#include "host/geometry/polygonObject.h"
#include "host/interface/registry.h"
#include "host/nodes/baseObject.h"
#include "host/values/hostMemory.h"

NodeData* SinglePointObject::Alloc() { return HostNew<SinglePointObject>(); }

BaseObject* SinglePointObject::GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) {
    return withoutExceptions("a rebuild", static_cast<BaseObject*>(nullptr), [&] { return rebuild(op, hh); });
}

BaseObject* SinglePointObject::rebuild(BaseObject* op, HierarchyHelp* hh) {
    // Either a stale cache or changed object data is enough to force a new point.
    if (!op->CheckCache(hh) && !op->IsDirty(DIRTY_DATA)) return op->GetCache(hh);
    PolygonObject* point = PolygonObject::Alloc(1, 0);
    if (!point) return nullptr;
    point->KillTag(TAG_PHONG);
    if (!op->CopyTagsTo(point, 1, 0, 0, nullptr)) {
        // The point has not been handed to the host yet, so it must be freed here or it would
        // leak.
        PolygonObject::Free(point);
        return nullptr;
    }
    return point;
}

bool RegisterSinglePointObject() {
    return RegisterObjectPlugin(SYLVO_ID_POINT, String("Point"), OBJECT_INFO_GENERATOR, SinglePointObject::Alloc,
                                String("Osypoint"), String("point.tif"), 0);
}

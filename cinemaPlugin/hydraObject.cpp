/*
 * Gives the Hydra generator its behaviour in the host: a first child when made from the menu, a
 * growth curve that can be disabled, and a handle for the arm length. The object's data container
 * is the shared state: the handle and enabling code read it afresh on each call and keep no copy
 * in the class. Message and SetHandle run inside withoutExceptions, so a failed allocation there
 * ends only that call.
 */
#include "cinemaPlugin/hydraObject.h"

#include "cinemaPlugin/hostEntry.h"
#include "cinemaPlugin/registerObject.h"
#include "cinemaPlugin/sylvoIds.h"
#include "host/nodes/activeDocument.h"
#include "host/nodes/baseDocument.h"
#include "host/values/hostMemory.h"

namespace {

enum : long {
    HYDRA_TITLE = 10003,
    // Marks the object as building geometry and as taking its children as input for it.
    HYDRA_INFO = OBJECT_INFO_GENERATOR | OBJECT_INFO_INPUT,
};

// 80 degrees as the host's float.
constexpr Real DEFAULT_PHONG_ANGLE = 1.3962634f;

// Whether op is hydra or holds it: moving op under hydra would close a loop.
bool holds(const BaseObject* op, const BaseObject* hydra) {
    for (const BaseObject* o = hydra; o; o = o->GetUp())
        if (o == op) return true;
    return false;
}

void addDefaultChild(BaseObject* hydra) {
    BaseDocument* doc = GetActiveDocument();
    if (!doc) return;
    BaseObject* active = doc->GetActiveObject();
    if (active && !holds(active, hydra)) {
        // It has to leave its old place first, as an object can hang at only one place in a
        // hierarchy.
        active->Remove();
        active->InsertUnderLast(hydra);
        return;
    }
    BaseObject* sphere = BaseObject::Alloc(OBJECT_SPHERE);
    if (!sphere) return;
    sphere->SetPhong(true, true, DEFAULT_PHONG_ANGLE);
    sphere->Message(MSG_UPDATE);
    sphere->InsertUnderLast(hydra);
}

}  // namespace

NodeData* HydraObject::Alloc() { return HostNew<HydraObject>(); }

Bool HydraObject::Message(GeListNode* node, LONG type, void* data) {
    return withoutExceptions("a message", Bool(false), [&]() -> Bool {
        if (type == MSG_MENUPREPARE)
            if (BaseObject* op = dynamic_cast<BaseObject*>(node)) addDefaultChild(op);
        return SylvoObjectData::Message(node, type, data);
    });
}

Bool HydraObject::GetDEnabling(GeListNode* node, const DescID& id, GeData& data, LONG flags,
                               const BaseContainer* itemdesc) {
    if (id[0].id == sy::PARAM_GROWTH) {
        const BaseList2D* op = dynamic_cast<BaseList2D*>(node);
        // A switch that was never stored counts as off, so the curve is then disabled.
        return op && op->GetDataInstance()->GetBool(sy::PARAM_USE_GROWTH, false);
    }
    return SylvoObjectData::GetDEnabling(node, id, data, flags, itemdesc);
}

LONG HydraObject::GetHandleCount(BaseObject* /*op*/) { return 1; }

Vector HydraObject::GetHandle(BaseObject* op, LONG i) {
    if (i != 0 || !op) return Vector();
    return Vector(0.0f, op->GetDataInstance()->GetReal(sy::HYDRA_ARM_LENGTH, 0.0f), 0.0f);
}

void HydraObject::SetHandle(BaseObject* op, LONG i, Vector p) {
    withoutExceptions("a handle", [&] {
        if (i != 0 || !op) return;
        // Only the height counts: dragging to (5, 120, 2) stores 120 and to (5, -3, 2) stores 0.
        // The sideways part is dropped, so GetHandle puts the handle back on the Y axis.
        op->GetDataInstance()->SetReal(sy::HYDRA_ARM_LENGTH, p.y > 0.0f ? p.y : 0.0f);
    });
}

bool RegisterHydraObject() {
    return RegisterSylvoObject(SYLVO_ID_HYDRA, HYDRA_TITLE, "#$11", HYDRA_INFO, HydraObject::Alloc,
                               "Ohydra", "hydra.tif");
}

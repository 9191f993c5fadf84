/*
 * Holds the host side of the deformer: its registration, the greying of its axis setting and the
 * test for a stale result. CheckDirty compares the present placement of the linked object and of
 * the parent with values remembered in the instance. A difference marks the object's data dirty,
 * and the new values are then stored, so that the same change is not reported again at the next
 * check.
 */
#include "cinemaPlugin/tropismObject.h"

#include "cinemaPlugin/registerObject.h"
#include "cinemaPlugin/sylvoIds.h"
#include "host/nodes/baseObject.h"
#include "host/values/hostMemory.h"

namespace {

enum : long { TROPISM_TITLE = 10005 };

bool isModifier(const BaseObject* op) { return (op->GetInfo() & OBJECT_INFO_MODIFIER) != 0; }

// Whether every sibling of op, before and after it, is a deformer.
bool onlyDeformersBeside(const BaseObject* op) {
    for (const BaseObject* o = op->GetNext(); o; o = o->GetNext())
        if (!isModifier(o)) return false;
    for (const BaseObject* o = op->GetPred(); o; o = o->GetPred())
        if (!isModifier(o)) return false;
    return true;
}

bool sameVector(const Vector& a, const Vector& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

long long MatrixGetDirtyRecursive(const BaseObject* obj) {
    // A loop up the parents: a deep hierarchy costs no stack.
    long long sum = 0;
    for (const BaseObject* o = obj; o; o = o->GetUp()) sum += o->GetDirty(DIRTY_MATRIX);
    return sum;
}

NodeData* TropismObject::Alloc() { return HostNew<TropismObject>(); }

Bool TropismObject::GetDEnabling(GeListNode* node, const DescID& id, GeData& data, LONG flags,
                                 const BaseContainer* itemdesc) {
    if (id[0].id == sy::TROPISM_AXIS) {
        const BaseList2D* op = dynamic_cast<BaseList2D*>(node);
        return !op || op->GetDataInstance()->GetLong(sy::TROPISM_MODE, 0) != 1;
    }
    return SylvoObjectData::GetDEnabling(node, id, data, flags, itemdesc);
}

void TropismObject::CheckDirty(BaseObject* op, BaseDocument* doc) {
    if (!op) return;
    const BaseContainer* bc = op->GetDataInstance();
    const BaseObject* link = bc->GetObjectLink(sy::DEFORMER_LINK, doc);
    // The remembered sum starts at -1, so the first check marks the data dirty even for an
    // unlinked object, whose sum is 0.
    const long long sum = link ? MatrixGetDirtyRecursive(link) : 0;
    if (sum != _linkDirtySum) {
        op->SetDirty(DIRTY_DATA);
        _linkDirtySum = sum;
    }

    // Beside anything that is not a deformer the parent's placement is left out.
    if (!onlyDeformersBeside(op)) return;
    // While the return above is taken, _parentMatrix keeps its older value, and the next check
    // that gets here compares with that.
    const Matrix m = op->GetUpMg();
    const bool moved = bc->GetLong(sy::TROPISM_MODE, 0) != 0 && !sameVector(m.off, _parentMatrix.off);
    const bool turned =
        !sameVector(m.v1, _parentMatrix.v1) || !sameVector(m.v2, _parentMatrix.v2) || !sameVector(m.v3, _parentMatrix.v3);
    if (moved || turned) op->SetDirty(DIRTY_DATA);
    // Stored whole, even when a move in mode 0 went unreported, so that leaving mode 0 later does
    // not bring up that old move as a change.
    _parentMatrix = m;
}

bool RegisterTropismObject() {
    return RegisterSylvoObject(SYLVO_ID_TROPISM, TROPISM_TITLE, "#$15", OBJECT_INFO_MODIFIER, TropismObject::Alloc,
                               "Otropism", "tropism.tif");
}

/*
 * Manages what a document holds: objects and materials in two lists, and the selection as a serial
 * number instead of a pointer. Insertion picks a place from the neighbours given, and reading the
 * selection checks it anew each time.
 */
#include "host/nodes/baseDocument.h"

#include <new>

#include "host/nodes/activeDocument.h"
#include "host/standin/activeDocument.h"
#include "host/standin/failureInjection.h"

BaseDocument* BaseDocument::Alloc() {
    if (standin::allocationFails(standin::AllocKind::DOCUMENT)) return nullptr;
    return new (std::nothrow) BaseDocument();
}

void BaseDocument::Free(BaseDocument*& doc) {
    // Cleared before the deletion, so code that runs while the document is torn down does not get
    // it from GetActiveDocument.
    if (doc && GetActiveDocument() == doc) standin::setActiveDocument(nullptr);
    delete doc;
    doc = nullptr;
}

void BaseDocument::InsertObject(BaseObject* op, BaseObject* parent, BaseObject* pred) {
    if (!op) return;
    // A usable pred wins over parent, which is then ignored. With op as its own pred, op goes
    // under a valid parent or, without a parent, stays where it is.
    if (pred && pred != op && pred->GetDocument() == this)
        op->InsertAfter(pred);
    else if (parent && parent->GetDocument() == this)
        op->InsertUnder(parent);
    else if (!parent && !pred)
        _objects.Insert(op);
}

BaseObject* BaseDocument::GetFirstObject() const { return dynamic_cast<BaseObject*>(_objects.GetFirst()); }

void BaseDocument::InsertMaterial(BaseMaterial* mat, BaseMaterial* pred) {
    if (!mat) return;
    // Unlike in InsertObject, an unusable pred does not stop the insertion: mat goes to the front.
    if (pred && pred != mat && pred->GetDocument() == this)
        mat->InsertAfter(pred);
    else
        _materials.Insert(mat);
}

BaseMaterial* BaseDocument::GetFirstMaterial() const { return dynamic_cast<BaseMaterial*>(_materials.GetFirst()); }

BaseObject* BaseDocument::GetActiveObject() const {
    // The serial stays stored when the object leaves the document, so an object that comes back is
    // selected again.
    BaseObject* op = dynamic_cast<BaseObject*>(BaseList2D::standinFind(_activeObject));
    return op && op->GetDocument() == this ? op : nullptr;
}

void BaseDocument::SetActiveObject(BaseObject* op) {
    _activeObject = op && op->GetDocument() == this ? op->standinSerial() : 0;
}

/*
 * Implements scene objects: creation by type, family links, matrices, the cache, tags, cloning and
 * destruction. Alloc picks the factory for a type and passes types it does not list to the plug-in
 * factory. Cloning is layered: GetClone asks for an injected failure, cloneTree walks the
 * hierarchy, cloneOne adds copies of the tags, and cloneBare copies the object's own state.
 * Destruction shares one file-wide list, so that nested destructors can hand their children to the
 * outermost one.
 */
#include "host/nodes/baseObject.h"

#include <new>
#include <vector>

#include "host/geometry/ffdObject.h"
#include "host/geometry/hairObject.h"
#include "host/geometry/lineObject.h"
#include "host/geometry/polygonObject.h"
#include "host/geometry/splineObject.h"
#include "host/geometry/splinePrimitives.h"
#include "host/nodes/hierarchyCopy.h"
#include "host/nodes/nodeData.h"
#include "host/nodes/variableTag.h"
#include "host/standin/failureInjection.h"
#include "host/standin/nodeFactory.h"
#include "host/standin/primitives.h"
#include "host/standin/splinePrimitives.h"

namespace {

// The children of objects being destroyed inside the destruction of another, which frees them
// once its own children are gone: a hierarchy of any depth is freed without a destructor for
// every level on the stack. Null while no object is being destroyed.
std::vector<GeListNode*>* orphans = nullptr;

}  // namespace

// The outermost destructor owns the list, and those running inside it only move their children
// there. For a chain A > B > C, deleting A deletes B, B's destructor puts C on the list, and A's
// loop deletes C after B's destructor has returned.
BaseObject::~BaseObject() {
    // The plug-in instance and the children first, while this object is still whole.
    standinDropNodeData();
    if (orphans) {
        while (GeListNode* child = GeListNode::GetDown()) {
            // Detached first, or the loop would get the same child again and the child would keep
            // a link to a parent that is going away.
            child->Remove();
            orphans->push_back(child);
        }
        return;
    }
    std::vector<GeListNode*> pending;
    orphans = &pending;
    while (GeListNode* child = GeListNode::GetDown()) delete child;
    while (!pending.empty()) {
        // Taken off the list before the deletion, because that deletion may append further
        // children and move the vector's storage.
        GeListNode* next = pending.back();
        pending.pop_back();
        delete next;
    }
    // The list is a local of this call, so the pointer must be cleared before it goes out of
    // scope; the next destruction then starts a list of its own.
    orphans = nullptr;
}

BaseObject* BaseObject::Alloc(LONG type) {
    if (standin::allocationFails(standin::AllocKind::OBJECT)) return nullptr;
    switch (type) {
        case OBJECT_NULL:
        case OBJECT_SWEEP:
        case OBJECT_INSTANCE:
            return new (std::nothrow) BaseObject(type);
        case OBJECT_POLYGON:
            return PolygonObject::standinAlloc(0, 0);
        case OBJECT_LINE:
            return LineObject::standinAlloc(0, 0);
        case OBJECT_SPLINE:
            return SplineObject::standinAlloc(0, 0);
        case OBJECT_CUBE:
        case OBJECT_SPHERE:
        case OBJECT_PLANE:
        case OBJECT_CONE:
        case OBJECT_CYLINDER:
        case OBJECT_DISC:
        case OBJECT_SINGLEPOLY: {
            BaseObject* op = new (std::nothrow) BaseObject(type);
            if (op) standin::setPrimitiveDefaults(*op);
            return op;
        }
        case OBJECT_HAIR:
            return HairObject::standinAlloc();
        case OBJECT_FFD:
            return FfdObject::standinAlloc();
        case OBJECT_CIRCLE:
        case OBJECT_ARC:
        case OBJECT_NSIDE: {
            BaseObject* op = new (std::nothrow) BaseObject(type);
            if (op) standin::setSplinePrimitiveDefaults(*op);
            return op;
        }
        default:
            return standin::makePluginObject(type);
    }
}

// Skips both the injected failure and the per-type defaults: a cube made here has not been through
// setPrimitiveDefaults, as one from Alloc has.
BaseObject* BaseObject::standinAllocPlain(LONG type) { return new (std::nothrow) BaseObject(type); }

void BaseObject::Free(BaseObject*& op) {
    delete op;
    op = nullptr;
}

namespace {
// The node as an object, or null when it is none: by its kind, without a dynamic_cast.
BaseObject* asObject(GeListNode* node) {
    return node && node->standinKind() == GeListNode::StandinKind::OBJECT ? static_cast<BaseObject*>(node) : nullptr;
}
}  // namespace

BaseObject* BaseObject::GetUp() const { return asObject(GeListNode::GetUp()); }
BaseObject* BaseObject::GetDown() const { return asObject(GeListNode::GetDown()); }
BaseObject* BaseObject::GetDownLast() const { return asObject(GeListNode::GetDownLast()); }
BaseObject* BaseObject::GetNext() const { return asObject(GeListNode::GetNext()); }
BaseObject* BaseObject::GetPred() const { return asObject(GeListNode::GetPred()); }

BaseDocument* BaseObject::GetDocument() const {
    GeListHead* head = GetListHead();
    return head ? head->GetDocument() : nullptr;
}

// SetPos and SetMg also end here, so each of them bumps the matrix counter, even when the new
// matrix equals the old one.
void BaseObject::SetMl(const Matrix& m) {
    _ml = m;
    SetDirty(DIRTY_MATRIX);
}

Matrix BaseObject::GetMg() const {
    Matrix m = _ml;
    // Each ancestor multiplies from the left, nearest first. With unrotated, unscaled axes, an
    // object at x = 1 under a parent at x = 10 ends up at x = 11.
    for (const BaseObject* p = GetUp(); p; p = p->GetUp()) m = p->_ml * m;
    return m;
}

Matrix BaseObject::GetUpMg() const {
    const BaseObject* up = GetUp();
    return up ? up->GetMg() : Matrix();
}

void BaseObject::SetMg(const Matrix& m) {
    const BaseObject* up = GetUp();
    // The inversion applies to the parent's global matrix alone, before the product. It undoes
    // what GetMg adds: under an unrotated, unscaled parent at x = 10, a global x of 11 is stored
    // as a local 1. The parent's matrix must be invertible for GetMg to give m back.
    SetMl(up ? !up->GetMg() * m : m);
}

void BaseObject::SetPos(const Vector& pos) {
    Matrix m = _ml;
    m.off = pos;
    SetMl(m);
}

// Lengths carry no sign, so a mirrored axis such as (-2, 0, 0) reports 2.
Vector BaseObject::GetScale() const { return Vector(Len(_ml.v1), Len(_ml.v2), Len(_ml.v3)); }

BaseObject* BaseObject::GetCache(HierarchyHelp* /*hh*/) const { return asObject(_cache.GetFirst()); }

BaseObject* BaseObject::GetCacheParent() const {
    // Only the root of a cache leads to the owner. An object deeper inside answers null, so a
    // caller climbs with GetUp first, as the loop in standinSetCache does.
    if (GeListNode::GetUp()) return nullptr;
    GeListHead* head = GetListHead();
    // Objects sit only in documents (no main node) and caches; tags sit in tag lists.
    return head ? asObject(head->GetMain()) : nullptr;
}

// Takes ownership of cache and frees the previous one; null just empties the cache. The climb for
// owners starts at this object, so it cannot become its own cache either. On false nothing has
// changed, and cache still belongs to whoever held it.
Bool BaseObject::standinSetCache(BaseObject* cache) {
    BaseObject* old = GetCache();
    // Without this early return, setting the current cache again would free the very object that
    // is then inserted.
    if (cache == old) return true;
    // An owner of this object inside its own cache would own itself.
    for (const BaseObject* n = this; n; n = n->GetUp() ? n->GetUp() : n->GetCacheParent())
        if (n == cache) return false;
    // Taken out first: it may sit inside the old cache.
    if (cache) cache->Remove();
    BaseObject::Free(old);
    if (cache) _cache.Insert(cache);
    return true;
}

BaseTag* BaseObject::GetFirstTag() const {
    GeListNode* first = _tags.GetFirst();
    return first && first->standinKind() == StandinKind::TAG ? static_cast<BaseTag*>(first) : nullptr;
}

BaseTag* BaseObject::GetTag(LONG type, LONG nr) const {
    // The list walked as plain nodes: points, polygons and segments are asked for per element.
    for (GeListNode* n = _tags.GetFirst(); n && n->standinKind() == StandinKind::TAG; n = n->GetNext()) {
        BaseTag* t = static_cast<BaseTag*>(n);
        // nr goes down only on a type match, because the && stops before it otherwise. With nr 1
        // and the tags UVW, point, UVW, the first UVW lowers nr to 0, the point tag leaves it
        // alone, and the second UVW is returned. A negative nr finds nothing.
        if (t->GetType() == type && nr-- == 0) return t;
    }
    return nullptr;
}

void BaseObject::insertTagAfter(BaseTag* tag, BaseTag* pred) {
    // A pred that is null, the tag itself or on another object is no usable position, and the tag
    // then goes to the front of the list.
    if (pred && pred != tag && pred->GetObject() == this)
        tag->GeListNode::InsertAfter(pred);
    else
        _tags.Insert(tag);
}

void BaseObject::InsertTag(BaseTag* tag, BaseTag* pred) {
    if (tag) insertTagAfter(tag, pred);
}

BaseTag* BaseObject::MakeTag(LONG type, BaseTag* pred) {
    // Tags kept per point or per polygon are sized to this object; other types are made with a
    // count of 0. MakeVariableTag takes the count from its caller instead.
    LONG count = 0;
    if (type == TAG_POINT || type == TAG_LINE || type == TAG_TANGENT) count = standinPointCount();
    if (type == TAG_POLYGON || type == TAG_UVW) count = standinPolygonCount();
    if (standin::allocationFails(standin::AllocKind::TAG)) return nullptr;
    BaseTag* tag = BaseTag::standinMake(type, count);
    if (tag) insertTagAfter(tag, pred);
    return tag;
}

VariableTag* BaseObject::MakeVariableTag(LONG type, LONG count, BaseTag* pred) {
    if (type != TAG_POINT && type != TAG_POLYGON && type != TAG_UVW && type != TAG_SEGMENT && type != TAG_LINE &&
        type != TAG_TANGENT)
        return nullptr;
    if (standin::allocationFails(standin::AllocKind::TAG)) return nullptr;
    // The cast relies on the type check above, which lets only the variable tag types through. A
    // new type must be added there, and only if its tag really is a VariableTag.
    VariableTag* tag = static_cast<VariableTag*>(BaseTag::standinMake(type, count));
    if (tag) insertTagAfter(tag, pred);
    return tag;
}

void BaseObject::KillTag(LONG type, LONG nr) {
    // nr counts within the type, so after tag 0 is killed the former tag 1 answers to 0.
    BaseTag* tag = GetTag(type, nr);
    BaseTag::Free(tag);
}

BaseObject* BaseObject::cloneSelf() const {
    // A plug-in object is made through its factory, so that the copy has an instance of its own
    // for cloneBare to pass to CopyTo.
    if (GetNodeData()) return standin::makePluginObject(GetType());
    return new (std::nothrow) BaseObject(GetType());
}

BaseObject* BaseObject::GetClone(LONG flags, AliasTrans* trans) const {
    if (standin::allocationFails(standin::AllocKind::OBJECT)) return nullptr;
    return cloneTree(flags, trans);
}

BaseObject* BaseObject::cloneTree(LONG flags, AliasTrans* trans) const {
    BaseObject* root = cloneOne(flags, trans);
    if (!root || (flags & COPY_NO_HIERARCHY)) return root;
    const bool copied = copyChildren(
        *this, root,
        [flags, trans](const BaseObject& source, bool& ok) {
            BaseObject* copy = source.cloneOne(flags, trans);
            ok = copy != nullptr;
            return copy;
        },
        [](const BaseObject&) { return true; });
    if (copied) return root;
    // A failure below the root discards the partial copy, so the caller gets the complete
    // hierarchy or null.
    delete root;
    return nullptr;
}

BaseObject* BaseObject::cloneBare(LONG flags, AliasTrans* trans) const {
    BaseObject* copy = cloneSelf();
    if (!copy) return nullptr;
    copyBaseTo(*copy);
    // Assigned directly, not through SetMl, so copying does not count as a matrix change on the
    // new object.
    copy->_ml = _ml;
    copy->_rot = _rot;
    copy->_editorMode = _editorMode;
    copy->_renderMode = _renderMode;
    // Runs last, so the instance's CopyTo finds the name, container and matrix already in place on
    // the copy, but no tags or children yet. When it answers false, the whole copy is dropped.
    if (NodeData* instance = GetNodeData())
        if (!instance->CopyTo(copy->GetNodeData(), const_cast<BaseObject*>(this), copy, flags, trans)) {
            delete copy;
            return nullptr;
        }
    return copy;
}

// Makes a copy without children and moves the tags to it instead of copying them, which leaves
// this object with none. The tags move only after the copy has succeeded, so on null this object
// still has them.
BaseObject* BaseObject::standinTakeOne() {
    // Fails where GetClone would.
    if (standin::allocationFails(standin::AllocKind::OBJECT)) return nullptr;
    BaseObject* copy = cloneBare(COPY_NO_HIERARCHY, nullptr);
    if (!copy) return nullptr;
    BaseTag* last = nullptr;
    // Inserting a tag into the copy takes it out of this object's list, so the first tag is a new
    // one each time and the loop ends when the list is empty. Inserting after last keeps the
    // order.
    while (BaseTag* t = GetFirstTag()) {
        copy->insertTagAfter(t, last);
        last = t;
    }
    return copy;
}

BaseObject* BaseObject::cloneOne(LONG flags, AliasTrans* trans) const {
    BaseObject* copy = cloneBare(flags, trans);
    if (!copy) return nullptr;
    // Tags and children are copied without injection: a clone is one allocation.
    BaseTag* last = nullptr;
    for (BaseTag* t = GetFirstTag(); t; t = t->GetNext()) {
        BaseTag* tc = t->standinClone();
        if (!tc) {
            // The tag copies made so far already belong to the copy and go with it.
            delete copy;
            return nullptr;
        }
        copy->insertTagAfter(tc, last);
        last = tc;
    }
    return copy;
}

// A change among the children counts as a data change of this object; its matrix counter stays as
// it is.
void BaseObject::childrenChanged() { SetDirty(DIRTY_DATA); }

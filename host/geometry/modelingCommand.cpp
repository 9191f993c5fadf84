#include "host/geometry/modelingCommand.h"

#include "host/nodes/nodeData.h"
#include "host/standin/evaluation.h"
#include "host/standin/failureInjection.h"
#include "host/standin/ffdObject.h"
#include "host/standin/primitives.h"
#include "host/standin/splineForms.h"

namespace {

ObjectData* objectDataOf(const BaseObject& op) { return dynamic_cast<ObjectData*>(op.GetNodeData()); }

bool isPlugin(const BaseObject& op, LONG flag) { return objectDataOf(op) && (op.GetInfo() & flag); }

// op's current state without its children; null on failure.
BaseObject* currentState(const BaseObject& op) {
    if (!standin::isPrimitive(op.GetType())) return op.GetClone(COPY_NO_HIERARCHY, nullptr);
    PolygonObject* poly = standin::primitivePolygons(op);
    if (!poly) return nullptr;
    poly->SetName(op.GetName());
    poly->SetData(op.GetData());
    poly->SetMl(op.GetMl());
    // The primitive's own tags follow its polygon and UVW tags.
    BaseTag* last = poly->GetTag(TAG_UVW);
    for (BaseTag* t = op.GetFirstTag(); t; t = t->GetNext()) {
        BaseTag* copy = t->standinClone();
        if (!copy) {
            PolygonObject::Free(poly);
            return nullptr;
        }
        poly->InsertTag(copy, last);
        last = copy;
    }
    return poly;
}

// The polygon objects from first on (and below them) moved by the lattice ffd; toFfd takes
// the space they stand in into the lattice's.
void deformBelow(const BaseObject& ffd, BaseObject* first, const Matrix& toFfd) {
    for (BaseObject* op = first; op; op = op->GetNext()) {
        const Matrix m = toFfd * op->GetMl();
        if (op->GetType() == OBJECT_POLYGON) {
            PolygonObject* poly = static_cast<PolygonObject*>(op);
            Vector* p = poly->GetPointW();
            const Matrix back = !m;
            for (LONG i = 0; p && i < poly->GetPointCount(); ++i) p[i] = back * standin::ffdDeform(ffd, m * p[i]);
        }
        deformBelow(ffd, op->GetDown(), m);
    }
}

// A plug-in object's output in its place: a generator's (or spline generator's) cache,
// converted, carrying the object's local matrix; a null named like it when it made none.
BaseObject* pluginOutput(const BaseObject& op);

// The converted form of op and its children, or null on failure. Modifiers have done their
// work by now and are left out (ok stays true).
BaseObject* convertTree(const BaseObject& op, bool& ok) {
    if (isPlugin(op, OBJECT_INFO_MODIFIER)) return nullptr;
    const bool plugin = isPlugin(op, OBJECT_INFO_GENERATOR) || isPlugin(op, OBJECT_INFO_SPLINE);
    BaseObject* out = plugin ? pluginOutput(op) : currentState(op);
    if (!out) {
        ok = false;
        return nullptr;
    }
    // An input generator's children went into its output.
    if (isPlugin(op, OBJECT_INFO_GENERATOR) && (op.GetInfo() & OBJECT_INFO_INPUT)) return out;
    for (BaseObject* c = op.GetDown(); c; c = c->GetNext()) {
        BaseObject* child = convertTree(*c, ok);
        if (!ok) {
            BaseObject::Free(out);
            return nullptr;
        }
        if (child) child->InsertUnderLast(out);
    }
    // A lattice hands on what it made of the objects below it.
    if (op.GetType() == OBJECT_FFD) deformBelow(op, out->GetDown(), Matrix());
    return out;
}

BaseObject* pluginOutput(const BaseObject& op) {
    const BaseObject* cache = op.GetCache();
    BaseObject* out = nullptr;
    if (cache) {
        bool ok = true;
        out = convertTree(*cache, ok);
        if (!ok) return nullptr;
    }
    if (!out) {
        out = BaseObject::Alloc(OBJECT_NULL);
        if (!out) return nullptr;
        out->SetName(op.GetName());
    }
    out->SetMl(op.GetMl() * out->GetMl());
    return out;
}

// The document of op's hierarchy, found from its topmost ancestor.
BaseDocument* documentOf(const BaseObject& op) {
    const BaseObject* top = &op;
    while (top->GetUp()) top = top->GetUp();
    return top->GetDocument();
}

}  // namespace

namespace standin {

BaseObject* convertedClone(BaseObject* op, BaseDocument* doc) {
    if (!op) return nullptr;
    // Without caches: every generator in it is evaluated afresh.
    BaseObject* clone = op->GetClone(0, nullptr);
    if (!clone) return nullptr;
    // Evaluated where op stands, so that it finds what op would find above it (data tags
    // on parents, cache parents).
    if (op->GetUp() || op->GetListHead()) clone->InsertAfter(op);
    // A pass that failed (too deep, out of builds) left the clone unevaluated.
    if (!EvaluateHierarchy(clone, doc)) {
        BaseObject::Free(clone);
        return nullptr;
    }
    bool ok = true;
    BaseObject* out = convertTree(*clone, ok);
    BaseObject::Free(clone);
    return out;
}

}  // namespace standin

Bool SendModelingCommand(LONG command, ModelingCommandData& data) {
    data.result = nullptr;
    if (standin::allocationFails(standin::AllocKind::COMMAND)) return false;
    if (command != MCOMMAND_CURRENTSTATETOOBJECT || !data.op || !data.doc) return false;
    // An object standing in no document (a copy being placed) is converted against doc.
    const BaseDocument* where = documentOf(*data.op);
    if (where && where != data.doc) return false;
    data.result = standin::convertedClone(data.op, data.doc);
    return data.result != nullptr;
}

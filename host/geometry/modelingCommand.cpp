#include "host/geometry/modelingCommand.h"

#include <utility>
#include <vector>


#include "host/nodes/hierarchyCopy.h"
#include "host/nodes/nodeData.h"
#include "host/standin/evaluation.h"
#include "host/standin/failureInjection.h"
#include "host/standin/ffdObject.h"
#include "host/standin/primitives.h"
#include "host/standin/splineForms.h"

namespace {

ObjectData* objectDataOf(const BaseObject& op) { return standin::asObjectData(op.GetNodeData()); }

bool isPlugin(const BaseObject& op, LONG flag) { return objectDataOf(op) && (op.GetInfo() & flag); }

// op's current state without its children; null on failure. The objects converted belong to
// the conversion, which frees them afterwards, so a plain object's tags (its points and
// polygons) are taken over rather than copied.
BaseObject* currentState(BaseObject& op) {
    if (!standin::isPrimitive(op.GetType())) return op.standinTakeOne();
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

// The polygon objects below the lattice ffd moved by it, walked without recursion.
void deformBelow(const BaseObject& ffd) {
    std::vector<std::pair<BaseObject*, Matrix>> todo;
    for (BaseObject* c = ffd.GetDown(); c; c = c->GetNext()) todo.emplace_back(c, Matrix());
    while (!todo.empty()) {
        BaseObject* op = todo.back().first;
        const Matrix m = todo.back().second * op->GetMl();
        todo.pop_back();
        if (op->GetType() == OBJECT_POLYGON) {
            PolygonObject* poly = static_cast<PolygonObject*>(op);
            Vector* p = poly->GetPointW();
            const Matrix back = !m;
            for (LONG i = 0; p && i < poly->GetPointCount(); ++i) p[i] = back * standin::ffdDeform(ffd, m * p[i]);
        }
        for (BaseObject* c = op->GetDown(); c; c = c->GetNext()) todo.emplace_back(c, m);
    }
}

// Every lattice in the converted tree hands on what it makes of the objects below it, inner
// lattices first.
void applyLattices(BaseObject* root) {
    std::vector<BaseObject*> lattices, todo = {root};
    while (!todo.empty()) {
        BaseObject* op = todo.back();
        todo.pop_back();
        if (op->GetType() == OBJECT_FFD) lattices.push_back(op);
        for (BaseObject* c = op->GetDown(); c; c = c->GetNext()) todo.push_back(c);
    }
    // Depth-first order puts every lattice before those below it.
    for (auto it = lattices.rbegin(); it != lattices.rend(); ++it) deformBelow(**it);
}

// A plug-in object's (or instance's) output in its place: a generator's (or spline generator's)
// cache, converted, carrying the object's local matrix; a null named like it when it made none.
BaseObject* pluginOutput(BaseObject& op);

// op converted on its own, without its children: null for a modifier (it has done its work by
// now and is left out, with its children) and on failure (then ok turns false).
BaseObject* convertOne(BaseObject& op, bool& ok) {
    if (isPlugin(op, OBJECT_INFO_MODIFIER)) return nullptr;
    // An instance hands on the copy the evaluation made of what it links.
    const bool plugin =
        isPlugin(op, OBJECT_INFO_GENERATOR) || isPlugin(op, OBJECT_INFO_SPLINE) || op.GetType() == OBJECT_INSTANCE;
    BaseObject* out = plugin ? pluginOutput(op) : currentState(op);
    if (!out) ok = false;
    return out;
}

// Whether op's children are converted under its output: an input generator's went into it.
bool convertsChildren(const BaseObject& op) {
    return !(isPlugin(op, OBJECT_INFO_GENERATOR) && (op.GetInfo() & OBJECT_INFO_INPUT));
}

// The converted form of op and its children, or null on failure (ok false) or for a
// modifier. Caches are converted where they are met (their nesting is bounded by the
// evaluation); the hierarchy itself is copied level by level, at any depth.
BaseObject* convertTree(BaseObject& op, bool& ok) {
    BaseObject* root = convertOne(op, ok);
    if (!root || !convertsChildren(op)) return root;
    if (copyChildren(op, root, convertOne, convertsChildren)) return root;
    ok = false;
    BaseObject::Free(root);
    return nullptr;
}

BaseObject* pluginOutput(BaseObject& op) {
    BaseObject* cache = op.GetCache();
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
    if (out) applyLattices(out);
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

/*
 * Converts an object and its children into a separate tree for the caller. SendModelingCommand
 * checks the request, convertTree recurses through the children, and currentState supplies each
 * single node, as polygons for a primitive and as a clone otherwise. A failure at any depth frees
 * what was built and travels up as null, so the caller gets a whole tree or nothing.
 */
#include "host/modelingCommand.h"

#include "host/failureInjection.h"
#include "host/primitives.h"

namespace {

// op's current state without its children; null on failure.
BaseObject* currentState(const BaseObject& op) {
    // Cloned without children because convertTree adds them itself, converted; copying them here
    // too would give each child twice.
    if (!standin::isPrimitive(op.GetType())) return op.GetClone(COPY_NO_HIERARCHY, nullptr);
    PolygonObject* poly = standin::primitivePolygons(op);
    if (!poly) return nullptr;
    poly->SetName(op.GetName());
    poly->SetData(op.GetData());
    poly->SetMl(op.GetMl());
    // The primitive's own tags follow its polygon and UVW tags.
    BaseTag* last = poly->GetTag(TAG_UVW);
    // Each copy goes after the one before it, which keeps the source's order; inserting them all
    // after the same tag would reverse them.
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

BaseObject* convertTree(const BaseObject& op) {
    BaseObject* out = currentState(op);
    if (!out) return nullptr;
    for (BaseObject* c = op.GetDown(); c; c = c->GetNext()) {
        BaseObject* child = convertTree(*c);
        if (!child) {
            BaseObject::Free(out);
            return nullptr;
        }
        child->InsertUnderLast(out);
    }
    return out;
}

// The document of op's hierarchy, found from its topmost ancestor.
BaseDocument* documentOf(const BaseObject& op) {
    const BaseObject* top = &op;
    while (top->GetUp()) top = top->GetUp();
    return top->GetDocument();
}

}  // namespace

Bool SendModelingCommand(LONG command, ModelingCommandData& data) {
    // Cleared before any check, so a refused command cannot leave the result of an earlier one in
    // place. An object still referenced here is not freed.
    data.result = nullptr;
    if (standin::allocationFails(standin::AllocKind::COMMAND)) return false;
    // The null checks must come before documentOf, which dereferences op.
    if (command != MCOMMAND_CURRENTSTATETOOBJECT || !data.op || !data.doc || documentOf(*data.op) != data.doc)
        return false;
    data.result = convertTree(*data.op);
    return data.result != nullptr;
}

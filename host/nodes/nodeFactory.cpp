/*
 * Makes plug-in objects and tags from their registrations, and answers a node's info flags. A
 * maker looks up the registration for the type, has a plain node built and passes both to
 * initialised, so the caller gets either a node whose Init succeeded or null. A node with a
 * plug-in instance answers its own stored flags; the rest answer from a fixed table by type.
 */
#include "host/standin/nodeFactory.h"

#include "host/geometry/splinePrimitives.h"
#include "host/interface/registry.h"
#include "host/nodes/baseObject.h"
#include "host/nodes/nodeData.h"
#include "host/standin/registry.h"

namespace {

// Attaches the instance, then runs Init; the node goes when either fails.
template <class Node>
Node* initialised(Node* node, const standin::Registration* r) {
    if (!node) return nullptr;
    NodeData* instance = r->alloc ? r->alloc() : nullptr;
    if (!instance) {
        delete node;
        return nullptr;
    }
    // Attached before Init, so that the plug-in's Init already runs on a node carrying its
    // instance.
    node->standinAttach(instance, r->info);
    if (!instance->Init(node)) {
        delete node;
        return nullptr;
    }
    return node;
}

}  // namespace

namespace standin {

BaseObject* makePluginObject(LONG type) {
    const Registration* r = findRegistration(PluginKind::OBJECT, type);
    return r ? initialised(BaseObject::standinAllocPlain(type), r) : nullptr;
}

BaseTag* makePluginTag(LONG type) {
    const Registration* r = findRegistration(PluginKind::TAG, type);
    return r ? initialised(BaseTag::standinMakePlain(type), r) : nullptr;
}

LONG builtinInfo(LONG type) {
    switch (type) {
        case TAG_TEXTURE:
            return TAG_INFO_HIERARCHICAL;
        case OBJECT_FFD:
            return OBJECT_INFO_MODIFIER;
        case OBJECT_SWEEP:
            return OBJECT_INFO_GENERATOR | OBJECT_INFO_INPUT;
        case OBJECT_SPLINE:
        case OBJECT_CIRCLE:
        case OBJECT_ARC:
        case OBJECT_NSIDE:
            return OBJECT_INFO_SPLINE;
        case OBJECT_CUBE:
        case OBJECT_SPHERE:
        case OBJECT_PLANE:
        case OBJECT_CONE:
        case OBJECT_CYLINDER:
        case OBJECT_DISC:
        case OBJECT_SINGLEPOLY:
            return OBJECT_INFO_GENERATOR;
        default:
            return 0;
    }
}

}  // namespace standin

// An instance's _info counts even when it is 0; the table is no fallback for it.
LONG BaseList2D::GetInfo() const { return _nodeData ? _info : standin::builtinInfo(GetType()); }

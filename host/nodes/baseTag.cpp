/*
 * Makes, copies and destroys tags, and finds a tag's neighbours and object through the list it
 * sits in. Copying runs in layers: GetClone applies failure injection, standinClone fills the
 * copy, and the virtual cloneSelf supplies a node of the right kind. A tag made or copied here
 * sits in no list, so the caller owns it until it is inserted.
 */
#include "host/nodes/baseTag.h"

#include <new>

#include "host/geometry/lineObject.h"
#include "host/geometry/polygonObject.h"
#include "host/geometry/splineObject.h"
#include "host/nodes/baseObject.h"
#include "host/nodes/nodeData.h"
#include "host/nodes/selectionTag.h"
#include "host/nodes/textureTag.h"
#include "host/nodes/uvwTag.h"
#include "host/standin/failureInjection.h"
#include "host/standin/nodeFactory.h"

namespace {
// The node as a tag, or null when it is none: by its kind, without a dynamic_cast.
BaseTag* asTag(GeListNode* node) {
    return node && node->standinKind() == GeListNode::StandinKind::TAG ? static_cast<BaseTag*>(node) : nullptr;
}
}  // namespace

BaseTag* BaseTag::GetNext() const { return asTag(GeListNode::GetNext()); }
BaseTag* BaseTag::GetPred() const { return asTag(GeListNode::GetPred()); }

BaseObject* BaseTag::GetObject() const {
    GeListHead* head = GetListHead();
    GeListNode* main = head ? head->GetMain() : nullptr;
    // The head of a tag list names its object as main node; a free tag has no head and gives null.
    return main && main->standinKind() == StandinKind::OBJECT ? static_cast<BaseObject*>(main) : nullptr;
}

BaseTag* BaseTag::cloneSelf() const {
    // A plug-in tag needs a fresh instance of its own, because standinClone hands the copy's node
    // data to CopyTo.
    if (GetNodeData()) return standin::makePluginTag(GetType());
    return new (std::nothrow) BaseTag(GetType());
}

BaseTag* BaseTag::standinClone() const {
    BaseTag* copy = cloneSelf();
    if (!copy) return nullptr;
    copyBaseTo(*copy);
    if (NodeData* instance = GetNodeData())
        if (!instance->CopyTo(copy->GetNodeData(), const_cast<BaseTag*>(this), copy, 0, nullptr)) {
            // The copy is in no list yet, so deleting it undoes everything.
            delete copy;
            return nullptr;
        }
    return copy;
}

BaseTag* BaseTag::GetClone(LONG /*flags*/, AliasTrans* /*trans*/) const {
    if (standin::allocationFails(standin::AllocKind::TAG)) return nullptr;
    return standinClone();
}

void BaseTag::Free(BaseTag*& tag) {
    delete tag;  // the destructor takes it off its object
    tag = nullptr;
}

BaseTag* BaseTag::standinMakePlain(LONG type) { return new (std::nothrow) BaseTag(type); }

BaseTag* BaseTag::standinMake(LONG type, LONG count) {
    // Refused for every type, even those that ignore count.
    if (count < 0) return nullptr;
    switch (type) {
        case TAG_PHONG:
        case TAG_DISPLAY:
            return new (std::nothrow) BaseTag(type);
        case TAG_POLYGONSELECTION:
            return new (std::nothrow) SelectionTag();
        case TAG_POINT:
            return VariableTag::standinAlloc(type, sizeof(Vector), count);
        case TAG_POLYGON:
            return VariableTag::standinAlloc(type, sizeof(CPolygon), count);
        case TAG_UVW:
            return UVWTag::standinAlloc(count);
        case TAG_TEXTURE:
            return new (std::nothrow) TextureTag();
        case TAG_SEGMENT:
            return VariableTag::standinAlloc(type, sizeof(Segment), count);
        case TAG_LINE:
            return VariableTag::standinAlloc(type, sizeof(LineData), count);
        case TAG_TANGENT:
            return VariableTag::standinAlloc(type, sizeof(Tangent), count);
        default:
            // A type that is not built in is left to the registered plug-ins.
            return standin::makePluginTag(type);
    }
}

// BaseObject::CopyTagsTo: the ordinary tags of an object (texture, phong, display and the
// like) onto another, as a generator hands its tags to its output.

#include "host/nodes/baseObject.h"

namespace {

// Tags holding per-element data of their object.
bool isVariableData(LONG type) {
    switch (type) {
        case TAG_POINT:
        case TAG_POLYGON:
        case TAG_UVW:
        case TAG_POLYGONSELECTION:
        case TAG_SEGMENT:
        case TAG_LINE:
        case TAG_TANGENT:
            return true;
        default:
            return false;
    }
}

}  // namespace

Bool BaseObject::CopyTagsTo(BaseObject* dest, LONG visible, LONG variable, LONG /*hierarchical*/,
                            AliasTrans* trans) const {
    if (!dest || dest == this) return false;
    BaseTag* last = nullptr;
    for (BaseTag* t = dest->GetFirstTag(); t; t = t->GetNext()) last = t;
    for (const BaseTag* t = GetFirstTag(); t; t = t->GetNext()) {
        if (t->GetInfo() & TAG_INFO_HIDDEN) continue;
        if (isVariableData(t->GetType()) ? variable == 0 : visible == 0) continue;
        BaseTag* copy = t->GetClone(0, trans);
        if (!copy) return false;
        dest->InsertTag(copy, last);
        last = copy;
    }
    return true;
}

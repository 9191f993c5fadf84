#include "cinemaPlugin/mergePolygons.h"

#include <algorithm>
#include <limits>

#include "cinemaPlugin/sylvoIds.h"
#include "host/evaluation/hierarchyHelp.h"
#include "host/nodes/aliasTrans.h"
#include "host/nodes/baseMaterial.h"
#include "host/nodes/selectionTag.h"
#include "host/nodes/textureTag.h"
#include "host/nodes/uvwTag.h"

namespace {

bool isDataTag(const BaseTag* tag) { return tag->GetType() == SYLVO_ID_DATA_TAG; }

// The data tag carries the hierarchical bit but applies only to its own object.
bool isInheritable(const BaseTag* tag) { return (tag->GetInfo() & TAG_INFO_HIERARCHICAL) && !isDataTag(tag); }

BaseTag* skipDataTags(BaseTag* tag) {
    while (tag && isDataTag(tag)) tag = tag->GetNext();
    return tag;
}

// Same container and, for texture tags, the same material.
bool sameSettings(const BaseTag* a, const BaseTag* b) {
    if (!(*a->GetDataInstance() == *b->GetDataInstance())) return false;
    if (a->GetType() != TAG_TEXTURE) return true;
    return static_cast<const TextureTag*>(a)->GetMaterial() == static_cast<const TextureTag*>(b)->GetMaterial();
}

bool accepts(BaseObject* candidate, BaseObject* object, const std::vector<BaseTag*>& inherited, int editorMode,
             int renderMode) {
    return candidate->GetType() == OBJECT_POLYGON && AreTagsIdentical(object, candidate, inherited) &&
           candidate->GetEditorMode() == editorMode && candidate->GetRenderMode() == renderMode;
}

// Inserts a copy of tag (links translated within doc) as object's first tag.
bool insertTagCopy(BaseObject* object, const BaseTag* tag, BaseDocument* doc) {
    AliasTrans* trans = AliasTrans::Alloc();
    if (!trans || !trans->Init(doc)) {
        AliasTrans::Free(trans);
        return false;
    }
    BaseTag* copy = tag->GetClone(0, trans);
    if (!copy) {
        AliasTrans::Free(trans);
        return false;
    }
    trans->Translate(true);
    object->InsertTag(copy, nullptr);
    AliasTrans::Free(trans);
    return true;
}

// A new polygon object under target made from object: its own tags after copies of the
// inherited ones, the given modes, its points taken through m. Answers false only when an
// inherited tag cannot be copied; a failed clone inserts nothing and answers true.
bool insertAsNewObject(HierarchyHelp* hh, const Matrix& m, BaseObject* object, BaseObject* target,
                       const std::vector<BaseTag*>& inherited, int editorMode, int renderMode) {
    BaseObject* clone = object->GetClone(COPY_NO_HIERARCHY, nullptr);
    if (!clone) return true;
    clone->SetMl(Matrix());
    clone->KillTag(SYLVO_ID_DATA_TAG);
    BaseDocument* doc = hh ? hh->GetDocument() : nullptr;
    for (const BaseTag* tag : inherited)
        if (!insertTagCopy(clone, tag, doc)) {
            BaseObject::Free(clone);
            return false;
        }
    clone->SetEditorMode(editorMode);
    clone->SetRenderMode(renderMode);
    if (PolygonObject* poly = ToPoly(clone)) {
        Vector* points = poly->GetPointW();
        const LONG count = poly->GetPointCount();
        for (LONG i = 0; i < count; ++i) points[i] = m * points[i];
    }
    clone->InsertUnderLast(target);
    return true;
}

}  // namespace

namespace {

// One object of the hierarchy being merged, with what it inherits from above.
struct MergeItem {
    Matrix m;
    BaseObject* object;
    std::vector<BaseTag*> inherited;
    int editorMode;
    int renderMode;
};

// Merges item's own polygons into target (or a child of it) and sets item up as its children
// see it; false only when an inherited tag cannot be copied.
bool mergeOne(HierarchyHelp* hh, MergeItem& item, BaseObject* target) {
    BaseObject* object = item.object;
    std::vector<BaseTag*>& inherited = item.inherited;
    // The object's own hierarchical tags replace inherited ones of their type.
    for (BaseTag* tag = object->GetFirstTag(); tag; tag = tag->GetNext()) {
        if (!isInheritable(tag)) continue;
        const LONG type = tag->GetType();
        inherited.erase(std::remove_if(inherited.begin(), inherited.end(),
                                       [type](const BaseTag* t) { return t->GetType() == type; }),
                        inherited.end());
    }
    if (object->GetEditorMode() != MODE_UNDEF) item.editorMode = object->GetEditorMode();
    if (object->GetRenderMode() != MODE_UNDEF) item.renderMode = object->GetRenderMode();
    const int editorMode = item.editorMode, renderMode = item.renderMode;

    if (PolygonObject* poly = ToPoly(object)) {
        if (accepts(target, object, inherited, editorMode, renderMode)) {
            Merge(poly, ToPoly(target), item.m);
        } else {
            BaseObject* receiver = nullptr;
            for (BaseObject* child = target->GetDown(); child && !receiver; child = child->GetNext())
                if (accepts(child, object, inherited, editorMode, renderMode)) receiver = child;
            if (receiver)
                Merge(poly, ToPoly(receiver), item.m);
            else if (!insertAsNewObject(hh, item.m, object, target, inherited, editorMode, renderMode))
                return false;
        }
    }
    for (BaseTag* tag = object->GetFirstTag(); tag; tag = tag->GetNext())
        if (isInheritable(tag)) inherited.push_back(tag);
    return true;
}

}  // namespace

bool MergeRecurse(HierarchyHelp* hh, Matrix m, BaseObject* object, BaseObject* target,
                  std::vector<BaseTag*> inherited, int editorMode, int renderMode) {
    if (!object || !target) return false;
    // Depth first in child order, with the objects still to merge on an explicit stack, so a
    // hierarchy of any depth takes no stack of its own.
    std::vector<MergeItem> pending;
    pending.push_back({m, object, std::move(inherited), editorMode, renderMode});
    while (!pending.empty()) {
        MergeItem item = std::move(pending.back());
        pending.pop_back();
        if (!mergeOne(hh, item, target)) {
            if (item.object == object) return false;
            continue;  // the objects below one that could not be merged are left out
        }
        // Pushed last child first, so that the first is merged next.
        const size_t at = pending.size();
        for (BaseObject* child = item.object->GetDown(); child; child = child->GetNext())
            pending.push_back({item.m * child->GetMl(), child, item.inherited, item.editorMode, item.renderMode});
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(at), pending.end());
    }
    // Once for the whole hierarchy: the receivers' points and polygons changed.
    target->Message(MSG_UPDATE);
    for (BaseObject* child = target->GetDown(); child; child = child->GetNext()) child->Message(MSG_UPDATE);
    return true;
}

bool AreTagsIdentical(BaseObject* a, BaseObject* b, const std::vector<BaseTag*>& inherited) {
    if (!a || !b) return false;
    BaseTag* ta = a->GetFirstTag();
    BaseTag* tb = b->GetFirstTag();
    // Here a data tag still counts: an object with only a data tag has tags.
    if (!ta || !tb) return !ta && !tb && inherited.empty();

    size_t matched = 0;
    for (;;) {
        ta = skipDataTags(ta);
        tb = skipDataTags(tb);
        if (!ta || !tb) break;
        if (ta->GetType() == tb->GetType()) {
            if (!sameSettings(ta, tb)) return false;
            ta = ta->GetNext();
        } else {
            // b carries one of the tags a inherits; a's tag must still come later in b.
            const auto hit = std::find_if(inherited.begin(), inherited.end(), [tb](const BaseTag* t) {
                return t->GetType() == tb->GetType() && sameSettings(t, tb);
            });
            if (hit == inherited.end()) return false;
            ++matched;
        }
        tb = tb->GetNext();
    }
    // Trailing data tags do not count as tags left over.
    return matched == inherited.size() && !skipDataTags(ta) && !skipDataTags(tb);
}

bool Merge(PolygonObject* source, PolygonObject* destination, const Matrix& m) {
    if (!source || !destination) return false;
    const LONG p0 = destination->GetPointCount();
    const LONG q0 = destination->GetPolygonCount();
    const LONG pn = source->GetPointCount();
    const LONG qn = source->GetPolygonCount();
    // Nothing is written unless the destination could grow.
    if (pn > std::numeric_limits<LONG>::max() - p0 || qn > std::numeric_limits<LONG>::max() - q0) return false;
    if (!destination->ResizeObject(p0 + pn, q0 + qn)) return false;

    const Vector* srcPoints = source->GetPointR();
    Vector* dstPoints = destination->GetPointW();
    for (LONG i = 0; i < pn; ++i) dstPoints[p0 + i] = m * srcPoints[i];

    UVWTag* srcUvw = static_cast<UVWTag*>(source->GetTag(TAG_UVW));
    UVWTag* dstUvw = static_cast<UVWTag*>(destination->GetTag(TAG_UVW));
    if (srcUvw && !dstUvw) dstUvw = static_cast<UVWTag*>(destination->MakeVariableTag(TAG_UVW, q0 + qn));

    const CPolygon* srcPolys = source->GetPolygonR();
    CPolygon* dstPolys = destination->GetPolygonW();
    for (LONG j = 0; j < qn; ++j) {
        const CPolygon& s = srcPolys[j];
        dstPolys[q0 + j] = CPolygon(s.a + p0, s.b + p0, s.c + p0, s.d + p0);
    }
    // The UVW entries as one block; entries the source lacks stay as the resize zeroed them.
    if (srcUvw && dstUvw) {
        const LONG room = dstUvw->GetDataCount() - q0;
        const LONG n = std::min({qn, srcUvw->GetDataCount(), room});
        if (n > 0) {
            const UVWStruct* from = static_cast<const UVWStruct*>(srcUvw->GetDataAddressR());
            std::copy(from, from + n, static_cast<UVWStruct*>(dstUvw->GetDataAddressW()) + q0);
        }
    }

    for (LONG k = 0;; ++k) {
        SelectionTag* src = static_cast<SelectionTag*>(source->GetTag(TAG_POLYGONSELECTION, k));
        if (!src) break;
        SelectionTag* dst = nullptr;
        for (LONG d = 0; !dst; ++d) {
            BaseTag* tag = destination->GetTag(TAG_POLYGONSELECTION, d);
            if (!tag) break;
            if (tag->GetName() == src->GetName()) dst = static_cast<SelectionTag*>(tag);
        }
        if (!dst) {
            dst = static_cast<SelectionTag*>(destination->MakeTag(TAG_POLYGONSELECTION));
            // The merged polygons would lose this selection: a failure, not a merge.
            if (!dst) return false;
            dst->SetName(src->GetName());
            dst->GetBaseSelect()->DeselectAll();
        }
        BaseSelect* from = src->GetBaseSelect();
        BaseSelect* to = dst->GetBaseSelect();
        for (LONG j = 0; j < qn; ++j) {
            if (from->IsSelected(j))
                to->Select(q0 + j);
            else
                to->Deselect(q0 + j);
        }
    }
    return true;
}

namespace {

// A child that is marked along with its parent: a deformer without a data tag of its own.
bool followsParent(BaseObject* child) {
    const LONG type = child->GetType();
    const bool follows = type == SYLVO_ID_CURVATURE_SPLINE || type == SYLVO_ID_TROPISM || type == SYLVO_ID_DEVIATION;
    return follows && !child->GetTag(SYLVO_ID_DATA_TAG);
}

// The next object after op, parent before children, among those that follow their parent
// below top; null when none is left.
BaseObject* nextFollower(BaseObject* op, BaseObject* top) {
    for (BaseObject* child = op->GetDown(); child; child = child->GetNext())
        if (followsParent(child)) return child;
    for (; op != top; op = op->GetUp())
        for (BaseObject* sibling = op->GetNext(); sibling; sibling = sibling->GetNext())
            if (followsParent(sibling)) return sibling;
    return nullptr;
}

}  // namespace

void MakeDirty(BaseObject* object) {
    // Without recursion: a deep chain of deformers must not exhaust the stack.
    for (BaseObject* op = object; op; op = nextFollower(op, object)) {
        op->SetDirty(DIRTY_MATRIX | DIRTY_DATA);
        op->Message(MSG_UPDATE);
    }
}

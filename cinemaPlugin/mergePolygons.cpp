#include "cinemaPlugin/mergePolygons.h"

#include <algorithm>
#include <limits>
#include <memory>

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

// Writes source's points (through m), polygons, UVW coordinates and polygon selections into
// destination from point p0 and polygon q0 on, where destination has room for them.
bool appendAt(PolygonObject* source, PolygonObject* destination, const Matrix& m, LONG p0, LONG q0) {
    const LONG pn = source->GetPointCount();
    const LONG qn = source->GetPolygonCount();
    const Vector* srcPoints = source->GetPointR();
    Vector* dstPoints = destination->GetPointW();
    for (LONG i = 0; i < pn; ++i) dstPoints[p0 + i] = m * srcPoints[i];

    UVWTag* srcUvw = static_cast<UVWTag*>(source->GetTag(TAG_UVW));
    UVWTag* dstUvw = static_cast<UVWTag*>(destination->GetTag(TAG_UVW));
    if (srcUvw && !dstUvw)
        dstUvw = static_cast<UVWTag*>(destination->MakeVariableTag(TAG_UVW, destination->GetPolygonCount()));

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

}  // namespace

// Room made in the target ahead of merges still to come, so that merging copies one after
// another grows it once rather than with every copy: once a copy is merged, the target makes
// room for as much again from every copy expected after it; the merges write into that room,
// and MergeInto::finish trims what is left over.
struct MergeRoom {
    bool open = false;  // from the first copy on
    LONG points = 0;    // the target's counts taken so far, once open
    LONG polygons = 0;
    long long pointsAhead = 0;  // expected still to come, the copy being merged included
    long long polygonsAhead = 0;
};

namespace {

// One object of the hierarchy being merged, with what it inherits from above.
struct MergeItem {
    Matrix m;
    BaseObject* object;
    std::vector<BaseTag*> inherited;
    int editorMode;
    int renderMode;
};

// The count a target's room grows to from `used` for `add` more that do not fit: what is
// expected ahead, and never less than half as much again, so that poorly foreseen copies still
// grow it geometrically. Beyond the host's counts: -1.
long long roomFor(LONG used, LONG add, long long ahead) {
    const long long need = static_cast<long long>(used) + add;
    const long long grown = std::max({need, used + ahead, used + used / 2LL});
    const long long most = std::numeric_limits<LONG>::max();
    return need > most ? -1 : std::min(grown, most);
}

// Merges source into the target, through its room when there is one; a source that cannot be
// given room is left out, as Merge leaves out one the target cannot grow for.
void mergeIntoTarget(PolygonObject* source, PolygonObject* target, const Matrix& m, MergeRoom* room) {
    if (!room) {
        Merge(source, target, m);
        return;
    }
    const LONG pn = source->GetPointCount();
    const LONG qn = source->GetPolygonCount();
    const bool pointsFit = pn <= target->GetPointCount() - room->points;
    const bool polygonsFit = qn <= target->GetPolygonCount() - room->polygons;
    if (!pointsFit || !polygonsFit) {
        const long long points = pointsFit ? target->GetPointCount() : roomFor(room->points, pn, room->pointsAhead);
        const long long polygons =
            polygonsFit ? target->GetPolygonCount() : roomFor(room->polygons, qn, room->polygonsAhead);
        if (points < 0 || polygons < 0) return;
        if (!target->ResizeObject(static_cast<LONG>(points), static_cast<LONG>(polygons))) return;
    }
    appendAt(source, target, m, room->points, room->polygons);
    room->points += pn;
    room->polygons += qn;
    room->pointsAhead -= pn;
    room->polygonsAhead -= qn;
}

// Merges item's own polygons into target (or a child of it) and sets item up as its children
// see it; false only when an inherited tag cannot be copied.
bool mergeOne(HierarchyHelp* hh, MergeItem& item, BaseObject* target, MergeRoom* room) {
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
            mergeIntoTarget(poly, ToPoly(target), item.m, room);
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

// MergeRecurse, merging into the room when there is one.
bool mergeHierarchy(HierarchyHelp* hh, Matrix m, BaseObject* object, BaseObject* target,
                    std::vector<BaseTag*> inherited, int editorMode, int renderMode, MergeRoom* room) {
    if (!object || !target) return false;
    // Depth first in child order, with the objects still to merge on an explicit stack, so a
    // hierarchy of any depth takes no stack of its own.
    std::vector<MergeItem> pending;
    pending.push_back({m, object, std::move(inherited), editorMode, renderMode});
    while (!pending.empty()) {
        MergeItem item = std::move(pending.back());
        pending.pop_back();
        if (!mergeOne(hh, item, target, room)) {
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

}  // namespace

bool MergeRecurse(HierarchyHelp* hh, Matrix m, BaseObject* object, BaseObject* target,
                  std::vector<BaseTag*> inherited, int editorMode, int renderMode) {
    return mergeHierarchy(hh, m, object, target, std::move(inherited), editorMode, renderMode, nullptr);
}

MergeInto::MergeInto(HierarchyHelp* hh, BaseObject* target, int editorMode, int renderMode)
    : _hh(hh), _target(target), _editorMode(editorMode), _renderMode(renderMode), _room(new MergeRoom()) {}

MergeInto::~MergeInto() = default;

bool MergeInto::add(const Matrix& m, BaseObject* object, long long stillToCome) {
    if (!object || !_target) return false;
    // A target that is no polygon object takes nothing itself.
    if (!ToPoly(_target)) return mergeHierarchy(_hh, m, object, _target, {}, _editorMode, _renderMode, nullptr);
    PolygonObject* target = ToPoly(_target);
    if (!_room->open) {
        _room->open = true;
        _room->points = target->GetPointCount();
        _room->polygons = target->GetPolygonCount();
    }
    const LONG points = _room->points, polygons = _room->polygons;
    const bool merged = mergeHierarchy(_hh, m, object, _target, {}, _editorMode, _renderMode, _room.get());
    // What the target took of this copy, expected again from every copy after it.
    const long long copies = std::max(0LL, stillToCome);
    const long long most = std::numeric_limits<LONG>::max();
    const long long tookPoints = _room->points - points, tookPolygons = _room->polygons - polygons;
    _room->pointsAhead = tookPoints > 0 && copies > most / tookPoints ? most : tookPoints * copies;
    _room->polygonsAhead = tookPolygons > 0 && copies > most / tookPolygons ? most : tookPolygons * copies;
    return merged;
}

bool MergeInto::finish() {
    PolygonObject* poly = ToPoly(_target);
    if (!poly || !_room->open) return true;
    if (poly->GetPointCount() == _room->points && poly->GetPolygonCount() == _room->polygons) return true;
    return poly->ResizeObject(_room->points, _room->polygons);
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
    return appendAt(source, destination, m, p0, q0);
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

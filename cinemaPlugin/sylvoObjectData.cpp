#include "cinemaPlugin/sylvoObjectData.h"

#include <climits>
#include <string>

#include "cinemaPlugin/axisConversion.h"
#include "cinemaPlugin/c4dObject.h"
#include "cinemaPlugin/c4dParameterSet.h"
#include "cinemaPlugin/c4dPolygonMesh.h"
#include "cinemaPlugin/hostEntry.h"
#include "cinemaPlugin/hostOwned.h"
#include "cinemaPlugin/sylvoIds.h"
#include "cinemaPlugin/sylvoUpdateFeedback.h"
#include "core/foundation/polygonStream.h"
#include "host/evaluation/hierarchyHelp.h"
#include "host/geometry/lineObject.h"
#include "host/nodes/baseObject.h"
#include "host/values/hostMemory.h"

namespace {

// One default length in host scenes.
constexpr double HOST_UNIT_LENGTH = 100.0;

// One child of the generator during a rebuild, with what the rebuild fetched of it.
struct ChildWork {
    BaseObject* child = nullptr;
    sy::LinkTypeFlag flag = sy::LINK_NONE;
    // A hierarchy clone of the child, ours until it is handed to the placement.
    HostOwned<BaseObject> clone;
    // Or the host's line object of a spline child (lent), with the matrix the host gives back
    // with it.
    LineObject* line = nullptr;
    Matrix lineMatrix;

    BaseObject* input() const { return clone ? clone.get() : line; }
    void drop() {
        clone.reset();
        line = nullptr;
    }
};

bool isSpline(const BaseObject* op) { return (op->GetInfo() & OBJECT_INFO_SPLINE) != 0; }

bool handedOver(sy::LinkTypeFlag flag) { return flag == sy::LINK_OBJECT || flag == sy::LINK_PATH; }

std::vector<ChildWork> collectChildren(BaseObject* op) {
    std::vector<ChildWork> children;
    for (BaseObject* child = op->GetDown(); child; child = child->GetNext()) {
        children.emplace_back();
        children.back().child = child;
    }
    return children;
}

// The host's line object of a spline child; dirty is set when the child changed.
LineObject* fetchLine(BaseObject* op, HierarchyHelp* hh, ChildWork& work, Bool& dirty) {
    return op->GetVirtualLineObject(work.child, hh, work.child->GetMl(), false, false, &work.lineMatrix, &dirty);
}

// Whether the host's cache still shows the children and parameters as they are. Once the
// cache itself passes, every child is registered as a dependence and the spline children's
// line objects are kept in their work (lent) for the rebuild.
bool cacheIsCurrent(BaseObject* op, HierarchyHelp* hh, std::vector<ChildWork>& children, bool linkChanged) {
    if (op->CheckCache(hh) || op->IsDirty(DIRTY_DATA)) return false;
    op->NewDependenceList();
    Bool dirty = false;
    for (ChildWork& work : children) {
        if (isSpline(work.child)) {
            work.line = fetchLine(op, hh, work, dirty);
            if (work.line) op->AddDependence(hh, work.line);
        } else {
            // Only registers the child and updates the flag; what it answers is ours.
            BaseObject* unused = op->GetHierarchyClone(hh, work.child, HIERARCHYCLONE_ASIS, &dirty, nullptr);
            BaseObject::Free(unused);
        }
    }
    if (dirty || !op->CompareDependenceList() || linkChanged) return false;
    op->TouchDependenceList();
    return true;
}

// Every child's input: the line object of a spline handed over as profile or path, else a
// hierarchy clone.
void fetchInputs(BaseObject* op, HierarchyHelp* hh, std::vector<ChildWork>& children) {
    op->NewDependenceList();
    for (ChildWork& work : children) {
        if (!isSpline(work.child) || !handedOver(work.flag)) {
            // A line object fetched by the cache test belongs to the host: just drop it.
            work.line = nullptr;
            work.clone.reset(op->GetHierarchyClone(hh, work.child, HIERARCHYCLONE_ASIS, nullptr, nullptr));
            continue;
        }
        if (!work.line) {
            Bool dirty = false;
            work.line = fetchLine(op, hh, work, dirty);
        }
        if (work.line) {
            op->AddDependence(hh, work.line);
            work.line->Touch();
        }
    }
}

// Hands the profile and path children's lines to the component; answers the mask of every
// child's flag.
int bindProfileAndPath(BaseObject* op, const std::vector<ChildWork>& children, C4dParameterSet& params) {
    int mask = 0;
    for (const ChildWork& work : children) {
        if (handedOver(work.flag)) {
            const long slot = work.flag == sy::LINK_OBJECT ? sy::CONTEXT_OBJECT_LINK : sy::CONTEXT_PATH_LINK;
            LineObject* line = work.input() ? ToLine(work.input()) : nullptr;
            if (line) {
                Matrix m = work.lineMatrix;
                // A Branch's profile is drawn in the x-y plane; the sweep wants it across z.
                if (work.flag == sy::LINK_OBJECT && op->GetType() == SYLVO_ID_BRANCH)
                    m = MatrixRotX(-HOST_HALF_PI) * m;
                // The set deletes the wrapper of an earlier child with the same flag.
                params.SetLinkObject(slot, HostNew<C4dObject>(line, m));
            } else {
                params.FreeLinkObject(slot);
            }
        }
        mask |= work.flag;
    }
    return mask;
}

// The placement's template of one child and its local matrix: the child's own clone, or a copy
// of the host's line object (not ours to give), named after the child as any other copy.
// Empty when the copy cannot be made.
HostOwned<BaseObject> takeTemplate(ChildWork& work, Matrix& templateMl) {
    if (work.clone) {
        templateMl = work.clone->GetMl();
        return std::move(work.clone);
    }
    templateMl = work.lineMatrix;
    HostOwned<BaseObject> copy(work.line->GetClone(0, nullptr));
    work.line = nullptr;
    if (copy) copy->SetName(work.child->GetName());
    return copy;
}

// The generator's name and tags on a result object, its phong tag removed.
void dressResult(BaseObject* result, BaseObject* op) {
    result->SetName(op->GetName());
    result->KillTag(TAG_PHONG, 0);
    op->CopyTagsTo(result, 1, 0, 0, nullptr);
}

// The component's own mesh as a polygon object dressed as the generator, null when it made
// none; produced receives the link types the component answered.
BaseObject* buildOwnMesh(sy::Simple& component, BaseObject* op, const C4dParameterSet& params, int mask,
                         std::vector<sy::LinkSegment>& segments, double lod, int& produced) {
    C4dPolygonMesh mesh;
    {
        sy::OPolygonStream stream(mesh, true);
        produced = component.evaluate(params, stream, mask, segments, lod);
        stream.flush();
    }
    if (!mesh) return nullptr;
    mesh.finish();
    PolygonObject* poly = mesh.ReleaseObject();
    if (poly) dressResult(poly, op);
    return poly;
}

// Copies one rebuild of a generator may place, counting every child's links: far above any
// plant (thousands of leaves), it keeps a generator of generators from placing millions.
constexpr long long COPY_TOTAL_CAP = 1000000;

// Places every placed child's template at the links of its type, as separate copies or merged,
// under result (made as a null when there is no mesh). False, with result freed, when that null
// cannot be made, when the copies would pass COPY_TOTAL_CAP or when a merge could not be
// completed: the generator then shows nothing rather than part of its result.
bool placeChildren(const SylvoObjectData& generator, BaseObject* op, HierarchyHelp* hh,
                   std::vector<ChildWork>& children, const std::vector<sy::LinkSegment>& segments, int produced,
                   bool makes, BaseObject*& result) {
    auto placed = [makes](sy::LinkTypeFlag f) {
        return f != sy::LINK_NONE && f != sy::LINK_PATH && !(f == sy::LINK_OBJECT && makes);
    };
    long long total = 0;
    for (const ChildWork& work : children) {
        if (!placed(work.flag)) continue;
        for (const sy::LinkSegment& segment : segments)
            if (segment.type == work.flag) total += static_cast<long long>(segment.links.size());
    }
    if (total > COPY_TOTAL_CAP) {
        GePrint(String("Sylvo Warning: ") + op->GetName() + String(" would place ") +
                String(std::to_string(total).c_str()) + String(" copies, more than ") +
                String(std::to_string(COPY_TOTAL_CAP).c_str()) + String(": nothing is placed"));
        BaseObject::Free(result);
        return false;
    }
    if (updateFeedback) updateFeedback->startObject(op->GetName(), total > INT_MAX ? INT_MAX : static_cast<int>(total));

    const bool multiply = op->GetDataInstance()->GetBool(SYLVO_MULTIPLY_COPIES, true);
    BaseThread* thread = hh->GetThread();
    for (ChildWork& work : children) {
        if (!placed(work.flag)) {
            work.drop();
            continue;
        }
        if (!work.input()) continue;
        if ((produced & work.flag) == 0) {
            work.drop();
            continue;
        }
        Matrix templateMl;
        HostOwned<BaseObject> templateObject = takeTemplate(work, templateMl);
        if (!templateObject) continue;
        if (!result) {
            result = BaseObject::Alloc(OBJECT_NULL);
            if (!result) {
                if (updateFeedback) updateFeedback->finishObject();
                return false;  // result is null: nothing to free
            }
            dressResult(result, op);
        }
        if (multiply) {
            generator.MultiplyObjectsAlongLinks(op, hh, segments, work.flag, templateObject.release(), templateMl, result,
                                                thread, 1.0f);
        } else if (generator.MergeObjectsAlongLinks(op, hh, result, segments, work.flag, templateObject.release(),
                                                    templateMl, op->GetMg(), thread, 1.0f) < 0) {
            GePrint(String("Sylvo Warning: ") + op->GetName() + String(" could not merge ") + work.child->GetName() +
                    String(" at every link: nothing is shown"));
            if (updateFeedback) updateFeedback->finishObject();
            BaseObject::Free(result);
            return false;
        }
    }
    if (updateFeedback) updateFeedback->finishObject();
    return true;
}

// A null holding a single copy gives way to that copy, unless it carries the generator's tags
// (its material among them), which the copy would lose.
BaseObject* unwrapSingleCopy(BaseObject* result) {
    if (!result || result->GetType() != OBJECT_NULL || result->GetFirstTag()) return result;
    BaseObject* only = result->GetDown();
    if (!only || only->GetNext()) return result;
    only->Remove();
    BaseObject::Free(result);
    return only;
}

}  // namespace

Bool SylvoObjectData::Init(GeListNode* node) {
    return withoutExceptions("an initialisation", Bool(false), [&]() -> Bool {
        BaseObject* op = dynamic_cast<BaseObject*>(node);
        if (!op) return true;
        op->GetDataInstance()->SetBool(SYLVO_MULTIPLY_COPIES, false);
        C4dParameterSet params;
        params.InitObject(op, nullptr);
        init(params, HOST_UNIT_LENGTH);
        return true;
    });
}

Bool SylvoObjectData::GetDDescription(GeListNode* node, Description* description, LONG& flags) {
    return ObjectData::GetDDescription(node, description, flags);
}

Bool SylvoObjectData::GetDParameter(GeListNode* node, const DescID& id, GeData& data, LONG& flags) {
    return ObjectData::GetDParameter(node, id, data, flags);
}

Bool SylvoObjectData::GetDEnabling(GeListNode* node, const DescID& id, GeData& data, LONG flags,
                                   const BaseContainer* itemdesc) {
    return ObjectData::GetDEnabling(node, id, data, flags, itemdesc);
}

Bool SylvoObjectData::SetDParameter(GeListNode* node, const DescID& id, const GeData& data, LONG& flags) {
    return withoutExceptions("a parameter", Bool(false), [&]() -> Bool {
        return ObjectData::SetDParameter(node, id, data, flags);
    });
}

SplineObject* SylvoObjectData::GetContour(BaseObject* /*op*/, BaseDocument* /*doc*/, Real /*lod*/,
                                          BaseThread* /*thread*/) {
    return nullptr;
}

bool SylvoObjectData::bindCollisionLink(BaseObject* op, BaseDocument* doc, C4dParameterSet& params) {
    BaseObject* link = op->GetDataInstance()->GetObjectLink(SYLVO_COLLISION_LINK, doc);
    if (!link) return false;
    params.SetLinkObject(SYLVO_COLLISION_LINK, HostNew<C4dObject>(link, doc));
    const int dirty = static_cast<int>(link->GetDirty(DIRTY_MATRIX | DIRTY_DATA));
    if (dirty == _lastLinkDirty) return false;
    _lastLinkDirty = dirty;
    return true;
}

BaseObject* SylvoObjectData::GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) {
    return withoutExceptions("a rebuild", static_cast<BaseObject*>(nullptr), [&] { return rebuild(op, hh); });
}

BaseObject* SylvoObjectData::rebuild(BaseObject* op, HierarchyHelp* hh) {
    if (!op || !hh) return nullptr;
    BaseDocument* doc = hh->GetDocument();
    std::vector<ChildWork> children = collectChildren(op);

    C4dParameterSet params;
    params.InitObject(op, doc);
    const bool linkChanged = bindCollisionLink(op, doc, params);

    std::vector<sy::LinkTypeFlag> flags;
    const unsigned n = static_cast<unsigned>(children.size());
    getLinkBehaviour(params, flags, n);
    // A component that appended too few flags leaves the rest of the children unused.
    for (unsigned i = 0; i < n; ++i) children[i].flag = sy::flagOfChild(flags, i);

    if (cacheIsCurrent(op, hh, children, linkChanged)) return op->GetCache(hh);

    fetchInputs(op, hh, children);
    const int mask = bindProfileAndPath(op, children, params);
    const bool makes = makesMesh(params);
    std::vector<sy::LinkSegment> segments;
    int produced = 0;
    BaseObject* result = buildOwnMesh(*this, op, params, mask, segments, static_cast<double>(hh->GetLOD()), produced);
    // Freed should placing throw; placeChildren frees it itself when it fails.
    struct Unfinished {
        BaseObject*& object;
        bool done = false;
        ~Unfinished() {
            if (!done) BaseObject::Free(object);
        }
    } unfinished{result};
    const bool placed = placeChildren(*this, op, hh, children, segments, produced, makes, result);
    unfinished.done = true;
    if (!placed) return nullptr;
    return unwrapSingleCopy(result);
}

#include "cinemaPlugin/sylvoObjectData.h"

#include <climits>

#include "cinemaPlugin/c4dObject.h"
#include "cinemaPlugin/c4dParameterSet.h"
#include "cinemaPlugin/c4dPolygonMesh.h"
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

// One child of the generator during a rebuild.
struct ChildWork {
    BaseObject* child = nullptr;
    sy::LinkTypeFlag flag = sy::LINK_NONE;
    // A hierarchy clone (owned) or the host's line object of a spline child (lent).
    BaseObject* clone = nullptr;
    bool owned = false;
    // The matrix the host gives back with the line object.
    Matrix lineMatrix;
};

bool isSpline(const BaseObject* op) { return (op->GetInfo() & OBJECT_INFO_SPLINE) != 0; }

void dropClone(ChildWork& work) {
    if (work.owned) BaseObject::Free(work.clone);
    work.clone = nullptr;
    work.owned = false;
}

// The generator's name and tags on a result object, its phong tag removed.
void dressResult(BaseObject* result, BaseObject* op) {
    result->SetName(op->GetName());
    result->KillTag(TAG_PHONG, 0);
    op->CopyTagsTo(result, 1, 0, 0, nullptr);
}

}  // namespace

Bool SylvoObjectData::Init(GeListNode* node) {
    BaseObject* op = dynamic_cast<BaseObject*>(node);
    if (!op) return true;
    op->GetDataInstance()->SetBool(SYLVO_MULTIPLY_COPIES, false);
    C4dParameterSet params;
    params.InitObject(op, nullptr);
    init(params, HOST_UNIT_LENGTH);
    return true;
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
    return ObjectData::SetDParameter(node, id, data, flags);
}

SplineObject* SylvoObjectData::GetContour(BaseObject* /*op*/, BaseDocument* /*doc*/, Real /*lod*/,
                                          BaseThread* /*thread*/) {
    return nullptr;
}

BaseObject* SylvoObjectData::GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) {
    if (!op || !hh) return nullptr;
    BaseDocument* doc = hh->GetDocument();
    std::vector<ChildWork> children;
    for (BaseObject* child = op->GetDown(); child; child = child->GetNext()) {
        ChildWork work;
        work.child = child;
        children.push_back(work);
    }
    const unsigned n = static_cast<unsigned>(children.size());

    C4dParameterSet params;
    params.InitObject(op, doc);

    bool linkChanged = false;
    if (BaseObject* link = op->GetDataInstance()->GetObjectLink(SYLVO_COLLISION_LINK, doc)) {
        params.SetLinkObject(SYLVO_COLLISION_LINK, HostNew<C4dObject>(link, doc));
        const int dirty = static_cast<int>(link->GetDirty(DIRTY_MATRIX | DIRTY_DATA));
        if (dirty != _lastLinkDirty) {
            _lastLinkDirty = dirty;
            linkChanged = true;
        }
    }

    std::vector<sy::LinkTypeFlag> flags;
    getLinkBehaviour(params, flags, n);
    // A component that appended too few flags leaves the rest of the children unused.
    for (unsigned i = 0; i < n; ++i) children[i].flag = sy::flagOfChild(flags, i);

    if (!op->CheckCache(hh) && !op->IsDirty(DIRTY_DATA)) {
        op->NewDependenceList();
        Bool dirty = false;
        for (ChildWork& work : children) {
            if (isSpline(work.child)) {
                LineObject* line = op->GetVirtualLineObject(work.child, hh, work.child->GetMl(), false, false,
                                                            &work.lineMatrix, &dirty);
                work.clone = line;
                if (line) op->AddDependence(hh, line);
            } else {
                // Only registers the child and updates the flag; what it answers is ours.
                BaseObject* unused = op->GetHierarchyClone(hh, work.child, HIERARCHYCLONE_ASIS, &dirty, nullptr);
                BaseObject::Free(unused);
            }
        }
        if (!dirty && op->CompareDependenceList() && !linkChanged) {
            op->TouchDependenceList();
            return op->GetCache(hh);
        }
    }

    op->NewDependenceList();
    for (ChildWork& work : children) {
        const bool handedOver = work.flag == sy::LINK_OBJECT || work.flag == sy::LINK_PATH;
        if (!isSpline(work.child) || !handedOver) {
            // A line object fetched by the cache test belongs to the host: just drop it.
            work.clone = op->GetHierarchyClone(hh, work.child, HIERARCHYCLONE_ASIS, nullptr, nullptr);
            work.owned = work.clone != nullptr;
            continue;
        }
        if (!work.clone) {
            Bool dirty = false;
            work.clone = op->GetVirtualLineObject(work.child, hh, work.child->GetMl(), false, false,
                                                  &work.lineMatrix, &dirty);
        }
        if (work.clone) {
            op->AddDependence(hh, work.clone);
            work.clone->Touch();
        }
    }

    int mask = 0;
    for (ChildWork& work : children) {
        if (work.flag == sy::LINK_OBJECT || work.flag == sy::LINK_PATH) {
            const long slot = work.flag == sy::LINK_OBJECT ? sy::CONTEXT_OBJECT_LINK : sy::CONTEXT_PATH_LINK;
            LineObject* line = work.clone ? ToLine(work.clone) : nullptr;
            if (line) {
                Matrix m = work.lineMatrix;
                // A Branch's profile is drawn in the x-y plane; the sweep wants it across z.
                if (work.flag == sy::LINK_OBJECT && op->GetType() == SYLVO_ID_BRANCH)
                    m = MatrixRotX(static_cast<Real>(-1.5707963267948966)) * m;
                // The set deletes the wrapper of an earlier child with the same flag.
                params.SetLinkObject(slot, HostNew<C4dObject>(line, m));
            } else {
                params.FreeLinkObject(slot);
            }
        }
        mask |= work.flag;
    }

    const bool makes = makesMesh(params);

    C4dPolygonMesh mesh;
    std::vector<sy::LinkSegment> segments;
    int produced = 0;
    {
        sy::OPolygonStream stream(mesh, true);
        produced = evaluate(params, stream, mask, segments, static_cast<double>(hh->GetLOD()));
        stream.flush();
    }

    BaseObject* result = nullptr;
    if (mesh) {
        mesh.finish();
        if (PolygonObject* poly = mesh.ReleaseObject()) {
            dressResult(poly, op);
            result = poly;
        }
    }

    auto placed = [makes](sy::LinkTypeFlag f) {
        return f != sy::LINK_NONE && f != sy::LINK_PATH && !(f == sy::LINK_OBJECT && makes);
    };
    long long total = 0;
    for (const ChildWork& work : children) {
        if (!placed(work.flag)) continue;
        for (const sy::LinkSegment& segment : segments)
            if (segment.type == work.flag) total += static_cast<long long>(segment.links.size());
    }
    if (updateFeedback) updateFeedback->startObject(op->GetName(), total > INT_MAX ? INT_MAX : static_cast<int>(total));

    const bool multiply = op->GetDataInstance()->GetBool(SYLVO_MULTIPLY_COPIES, true);
    BaseThread* thread = hh->GetThread();
    for (size_t i = 0; i < children.size(); ++i) {
        ChildWork& work = children[i];
        if (!placed(work.flag)) {
            dropClone(work);
            continue;
        }
        if (!work.clone) continue;
        if ((produced & work.flag) == 0) {
            dropClone(work);
            continue;
        }
        // The placement takes its template; the host's line object of a spline child is
        // not ours to give, so it gets a copy.
        Matrix templateMl = work.clone->GetMl();
        BaseObject* templateObject = work.clone;
        if (!work.owned) {
            templateMl = work.lineMatrix;
            templateObject = work.clone->GetClone(0, nullptr);
            work.clone = nullptr;
            if (!templateObject) continue;
            // The copies are named after the child, as any other child's.
            templateObject->SetName(work.child->GetName());
        }
        work.clone = nullptr;
        work.owned = false;
        if (!result) {
            result = BaseObject::Alloc(OBJECT_NULL);
            if (!result) {
                if (updateFeedback) updateFeedback->finishObject();
                BaseObject::Free(templateObject);
                for (size_t k = i + 1; k < children.size(); ++k) dropClone(children[k]);
                return nullptr;
            }
            dressResult(result, op);
        }
        if (multiply)
            MultiplyObjectsAlongLinks(op, hh, segments, work.flag, templateObject, templateMl, result, thread, 1.0f);
        else
            MergeObjectsAlongLinks(op, hh, result, segments, work.flag, templateObject, templateMl, op->GetMg(),
                                   thread, 1.0f);
    }
    if (updateFeedback) updateFeedback->finishObject();

    if (result && result->GetType() == OBJECT_NULL) {
        BaseObject* only = result->GetDown();
        if (only && !only->GetNext()) {
            only->Remove();
            BaseObject::Free(result);
            result = only;
        }
    }

    params.FreeLinkObject(sy::CONTEXT_OBJECT_LINK);
    params.FreeLinkObject(sy::CONTEXT_PATH_LINK);
    return result;
}

/*
 * Derives a spline or a line from objects that are splines or can produce one. virtualLine filters
 * the child, refreshes a generator's contour through evaluateContour, then returns the line kept
 * in the child's EvaluationState or has makeLine build a new one and runs the child's modifiers
 * over it. Contours and primitive forms live in the object's cache, where GetRealSpline looks for
 * them; the finished line has its own slot beside the checksum and level of detail it was built
 * for.
 */
#include "host/standin/splineForms.h"

#include "host/evaluation/hierarchyHelp.h"
#include "host/geometry/splineObject.h"
#include "host/geometry/splinePrimitives.h"
#include "host/nodes/baseDocument.h"
#include "host/nodes/nodeData.h"
#include "host/standin/splinePrimitives.h"

namespace {

ObjectData* objectDataOf(BaseObject* op) { return standin::asObjectData(op->GetNodeData()); }

bool isSplineGenerator(BaseObject* op) {
    const LONG info = op->GetInfo();
    // The spline flag has to stand alone: an object that also carries the generator or modifier
    // flag is refused, as is one without object data.
    return objectDataOf(op) && (info & OBJECT_INFO_SPLINE) && !(info & (OBJECT_INFO_GENERATOR | OBJECT_INFO_MODIFIER));
}

// A new line object for op's spline form, owned by the caller; null when there is none.
LineObject* makeLine(BaseObject* op, HierarchyHelp* hh) {
    BaseDocument* doc = hh ? hh->GetDocument() : nullptr;
    const Real lod = hh ? hh->GetLOD() : 1.0f;
    BaseThread* thread = hh ? hh->GetThread() : nullptr;
    if (LineObject* line = ToLine(op)) return ToLine(line->GetClone(COPY_NO_HIERARCHY, nullptr));
    if (standin::isSplinePrimitive(op->GetType())) {
        SplineObject* form = standin::splinePrimitiveForm(*op);
        LineObject* line = form ? form->GetLineObject(doc, lod, thread) : nullptr;
        // This form was made for this call and never entered the cache, so it is freed once the
        // line has been taken from it.
        SplineObject::Free(form);
        return line;
    }
    if (isSplineGenerator(op)) {
        // Without a caller's helper, a local one with no document, no thread and a level of detail
        // of 1 still lets the contour be evaluated.
        HierarchyHelp own(doc, lod, thread);
        standin::evaluateContour(op, hh ? *hh : own);
    }
    // For a generator this picks up the contour that evaluateContour left in the cache.
    SplineObject* spline = op->GetRealSpline();
    return spline ? spline->GetLineObject(doc, lod, thread) : nullptr;
}

}  // namespace

namespace standin {

void evaluateContour(BaseObject* op, HierarchyHelp& hh) {
    if (!isSplineGenerator(op) || !op->CheckCache(&hh)) return;
    SplineObject* spline = objectDataOf(op)->GetContour(op, hh.GetDocument(), hh.GetLOD(), hh.GetThread());
    // GetContour may hand back the very object that is cached; the cache is then left alone.
    if (spline != op->GetCache()) op->standinSetCache(spline);
    EvaluationState& st = op->standinEvaluation();
    st.built = true;
    // The dirty counts are read after the contour is built and cached, so changes made by those
    // steps are already included in the recorded state.
    st.builtData = op->GetDirty(DIRTY_DATA);
    st.builtMatrix = op->GetDirty(DIRTY_MATRIX);
    st.builtLod = hh.GetLOD();
}

BaseObject* virtualLine(BaseObject* child, HierarchyHelp* hh) {
    if (!ToSpline(child) && !ToLine(child) && !isSplineGenerator(child) && !standin::isSplinePrimitive(child->GetType()))
        return nullptr;
    const Real lod = hh ? hh->GetLOD() : 1.0f;
    EvaluationState& st = child->standinEvaluation();
    // A spline generator's contour is brought up to date first: it is part of the checksum.
    if (isSplineGenerator(child) && hh) evaluateContour(child, *hh);
    const unsigned long long checksum = hierarchyChecksum(child);
    // The level of detail counts beside the checksum: a line built at 1.0 is not reused at 0.5,
    // even if nothing in the hierarchy changed.
    if (st.line && st.lineChecksum == checksum && st.lineLod == lod) return st.line;

    LineObject* line = makeLine(child, hh);
    BaseObject::Free(st.line);
    if (!line) return nullptr;
    line->SetMl(child->GetMl());
    st.line = line;
    st.lineChecksum = checksum;
    st.lineLod = lod;
    // The modifiers under the spline act on its line, in child order, as if it stood where
    // the spline stands.
    const Matrix lineMg = child->GetMg();
    BaseDocument* doc = hh ? hh->GetDocument() : nullptr;
    BaseThread* thread = hh ? hh->GetThread() : nullptr;
    for (BaseObject* mod = child->GetDown(); mod; mod = mod->GetNext())
        if (objectDataOf(mod) && (mod->GetInfo() & OBJECT_INFO_MODIFIER))
            objectDataOf(mod)->ModifyObject(mod, doc, line, lineMg, mod->GetMg(), lod, 0, thread);
    // The line stays with the child's EvaluationState, and a later rebuild frees it, so the caller
    // must not free it.
    return st.line;
}

LineObject* asLineObject(BaseObject* line) { return ToLine(line); }

}  // namespace standin

SplineObject* BaseObject::GetRealSpline() {
    if (SplineObject* spline = ToSpline(this)) return spline;
    if (isSplineGenerator(this)) return ToSpline(GetCache());
    if (standin::isSplinePrimitive(GetType())) {
        // The form is kept as the cache and made anew once the parameters differ from it.
        SplineObject* form = ToSpline(GetCache());
        if (form && *form->GetDataInstance() == *GetDataInstance()) return form;
        form = standin::splinePrimitiveForm(*this);
        // If the cache does not take the form, it still belongs to this function and is freed
        // here.
        if (!form || !standinSetCache(form)) {
            SplineObject::Free(form);
            return nullptr;
        }
        return form;
    }
    return nullptr;
}

#include "host/standin/evaluation.h"

#include "host/evaluation/hierarchyHelp.h"
#include "host/geometry/hairObject.h"
#include "host/nodes/baseDocument.h"
#include "host/nodes/nodeData.h"
#include "host/standin/hairGeneration.h"
#include "host/standin/splineForms.h"

namespace {

// Caches inside caches are evaluated this deep at most: a generator whose output holds a
// copy of itself would otherwise never end.
const int MAX_CACHE_DEPTH = 64;
int cacheDepth = 0;
// Passes inside passes (the conversion command called by a generator) likewise.
const int MAX_PASS_DEPTH = 16;
int passDepth = 0;

// Depth alone does not bound the work: an output holding two copies of its generator doubles
// it at every level. A top-level pass and the passes inside it share a budget of builds.
long buildsLeft = 0;
bool outOfBuilds = false;
// Set when the pass running now left a cache unevaluated at the depth limit.
bool cacheTooDeep = false;

// Takes one build (or nested pass) from the budget; false once it is spent.
bool takeBuild() {
    if (buildsLeft <= 0) {
        outOfBuilds = true;
        return false;
    }
    --buildsLeft;
    return true;
}

ObjectData* objectDataOf(BaseObject* op) { return dynamic_cast<ObjectData*>(op->GetNodeData()); }

bool isGenerator(BaseObject* op) { return objectDataOf(op) && (op->GetInfo() & OBJECT_INFO_GENERATOR); }

bool isModifier(BaseObject* op) { return objectDataOf(op) && (op->GetInfo() & OBJECT_INFO_MODIFIER); }

// f for first, its following siblings (unless alone) and everything below them.
template <class F>
void forTree(BaseObject* first, bool intoCaches, F&& f, bool alone = false) {
    for (BaseObject* op = first; op; op = alone ? nullptr : op->GetNext()) {
        f(op);
        if (intoCaches) forTree(op->GetCache(), intoCaches, f);
        forTree(op->GetDown(), intoCaches, f);
    }
}

void checkDirty(BaseObject* first, BaseDocument* doc, bool alone = false) {
    forTree(
        first, false,
        [doc](BaseObject* op) {
            if (isModifier(op)) objectDataOf(op)->CheckDirty(op, doc);
        },
        alone);
}

void evaluateTree(BaseObject* first, HierarchyHelp& hh, bool alone = false);

void build(BaseObject* op, HierarchyHelp& hh) {
    if (!takeBuild()) return;
    BaseObject* answer = objectDataOf(op)->GetVirtualObjects(op, &hh);
    // The same pointer back means unchanged; a new one replaces (and frees) the old cache.
    if (answer != op->GetCache()) op->standinSetCache(answer);
    standin::EvaluationState& st = op->standinEvaluation();
    st.built = true;
    st.builtData = op->GetDirty(DIRTY_DATA);
    st.builtMatrix = op->GetDirty(DIRTY_MATRIX);
    st.builtLod = hh.GetLOD();
    st.completed = st.building;
    // Copies placed in the cache may be generators themselves.
    BaseObject* cache = op->GetCache();
    if (!cache) return;
    if (cacheDepth >= MAX_CACHE_DEPTH) {
        cacheTooDeep = true;
        return;
    }
    ++cacheDepth;
    checkDirty(cache, hh.GetDocument());
    evaluateTree(cache, hh);
    --cacheDepth;
}

void evaluateTree(BaseObject* first, HierarchyHelp& hh, bool alone) {
    for (BaseObject* op = first; op; op = alone ? nullptr : op->GetNext()) {
        if (isGenerator(op)) {
            build(op, hh);
            // An input generator pulls its children itself.
            if (op->GetInfo() & OBJECT_INFO_INPUT) continue;
        } else if (objectDataOf(op) && (op->GetInfo() & OBJECT_INFO_SPLINE)) {
            standin::evaluateContour(op, hh);
        } else if (HairObject* hair = ToHair(op)) {
            standin::GenerateHair(*hair, hh.GetDocument(), hh.GetThread());
        }
        evaluateTree(op->GetDown(), hh);
    }
}

// Objects that build no cache count as clean once a pass has seen them.
void recordSeen(BaseObject* first, bool alone) {
    forTree(
        first, true,
        [](BaseObject* op) {
            if (isGenerator(op)) return;
            standin::EvaluationState& st = op->standinEvaluation();
            st.builtData = op->GetDirty(DIRTY_DATA);
            st.builtMatrix = op->GetDirty(DIRTY_MATRIX);
        },
        alone);
}

Bool evaluate(BaseObject* first, BaseDocument* doc, const standin::EvaluationSettings& settings, bool alone) {
    // A pass may run inside another (the conversion command inside a rebuild).
    if (passDepth >= MAX_PASS_DEPTH) return false;
    if (passDepth == 0) {
        buildsLeft = standin::EVALUATION_BUILD_BUDGET;
        outOfBuilds = false;
    } else if (!takeBuild()) {
        return false;
    }
    ++passDepth;
    const bool outerTooDeep = cacheTooDeep;
    cacheTooDeep = false;
    BaseThread thread(settings.breakAfter);
    HierarchyHelp hh(doc, settings.lod, &thread);
    forTree(first, true, [](BaseObject* op) { op->standinEvaluation().touched = false; }, alone);
    checkDirty(first, doc, alone);
    evaluateTree(first, hh, alone);
    recordSeen(first, alone);
    --passDepth;
    const bool ok = !cacheTooDeep && !outOfBuilds;
    cacheTooDeep = outerTooDeep;
    return ok;
}

}  // namespace

namespace standin {

Bool EvaluateDocument(BaseDocument* doc, const EvaluationSettings& settings) {
    if (!doc) return false;
    return evaluate(doc->GetFirstObject(), doc, settings, false);
}

Bool EvaluateHierarchy(BaseObject* op, BaseDocument* doc, const EvaluationSettings& settings) {
    if (!op) return false;
    return evaluate(op, doc, settings, true);
}

}  // namespace standin

#include "host/standin/evaluation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "host/evaluation/hierarchyHelp.h"
#include "host/geometry/hairObject.h"
#include "host/interface/console.h"
#include "host/nodes/baseDocument.h"
#include "host/nodes/nodeData.h"
#include "host/standin/hairGeneration.h"
#include "host/standin/splineForms.h"
#include "host/standin/standin.h"
#include "host/values/hostIds.h"

namespace {

// Caches inside caches are evaluated this deep at most: a generator whose output holds a
// copy of itself would otherwise never end.
const int MAX_CACHE_DEPTH = 64;
// Passes inside passes (the conversion command called by a generator) likewise.
const int MAX_PASS_DEPTH = 16;
// The builds a top-level pass may make (standin::setEvaluationBuildBudget).
long buildBudget = standin::EVALUATION_BUILD_BUDGET;
const standin::ResetHook restoreBudget([] { buildBudget = standin::EVALUATION_BUILD_BUDGET; });

// The console line saying which bound stopped the evaluation.
void sayStopped(const std::string& why) { GePrint(String(("Evaluation stopped: " + why).c_str())); }

ObjectData* objectDataOf(BaseObject* op) { return standin::asObjectData(op->GetNodeData()); }

bool isGenerator(BaseObject* op) { return objectDataOf(op) && (op->GetInfo() & OBJECT_INFO_GENERATOR); }

bool isModifier(BaseObject* op) { return objectDataOf(op) && (op->GetInfo() & OBJECT_INFO_MODIFIER); }

// visit for first, its following siblings (unless alone) and everything below them (and in
// their caches when intoCaches), in the order of a depth-first recursion: an object, its cache,
// its children, its next sibling. visit answers whether the walk goes into the object's
// children; they are read after it answered. The levels are kept on an explicit stack, so a
// hierarchy of any depth takes no stack of its own.
template <class Visit>
void walkTree(BaseObject* first, bool intoCaches, bool alone, Visit&& visit) {
    struct Level {
        BaseObject* op;
        bool alone;  // the list ends at op
        int stage;
        bool intoChildren;
    };
    std::vector<Level> levels;
    levels.reserve(16);  // one allocation for the usual depths, not one per level
    levels.push_back({first, alone, 0, true});
    while (!levels.empty()) {
        Level& level = levels.back();
        BaseObject* op = level.op;
        if (!op) {
            levels.pop_back();
            continue;
        }
        switch (level.stage++) {
            case 0:
                level.intoChildren = visit(op);
                break;
            case 1:
                if (intoCaches && op->GetCache()) levels.push_back({op->GetCache(), false, 0, true});
                break;
            case 2:
                if (level.intoChildren && op->GetDown()) levels.push_back({op->GetDown(), false, 0, true});
                break;
            default:
                level.op = level.alone ? nullptr : op->GetNext();
                level.stage = 0;
        }
    }
}

// f for first, its following siblings (unless alone) and everything below them.
template <class F>
void forTree(BaseObject* first, bool intoCaches, F&& f, bool alone = false) {
    walkTree(first, intoCaches, alone, [&f](BaseObject* op) {
        f(op);
        return true;
    });
}

void checkDirty(BaseObject* first, BaseDocument* doc, bool alone = false) {
    forTree(
        first, false,
        [doc](BaseObject* op) {
            if (isModifier(op)) objectDataOf(op)->CheckDirty(op, doc);
        },
        alone);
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

// The evaluation running now: a top-level pass and the passes inside it (the conversion
// command inside a rebuild) share its depths and its budget of builds.
class Evaluation {
public:
    // One pass over first (and its following siblings unless alone); false when it ran out of
    // builds, left a cache unevaluated at the depth limit or was refused as too deep.
    Bool pass(BaseObject* first, BaseDocument* doc, const standin::EvaluationSettings& settings, bool alone);

private:
    // Takes one build (or nested pass) from the budget; false once it or the objects are spent.
    bool takeBuild();
    // Takes the objects of a new cache of the top-level pass from the budget; false once it is
    // spent. The caches of the passes inside it (conversions) are temporary and not counted.
    bool takeObjects(BaseObject* cache);
    bool outOfBudget() const { return _outOfBuilds || _outOfObjects; }
    void build(BaseObject* op, HierarchyHelp& hh);
    // An instance object's cache: a copy of what the object it links shows.
    void buildInstance(BaseObject* op, HierarchyHelp& hh);
    void evaluateTree(BaseObject* first, HierarchyHelp& hh, bool alone = false);
    // Leaves op without a cache, to be built anew.
    static void dropCache(BaseObject* op);

    int _cacheDepth = 0;
    int _passDepth = 0;
    // Depth alone does not bound the work: an output holding two copies of its generator
    // doubles it at every level.
    long _buildsLeft = buildBudget;
    bool _outOfBuilds = false;
    long _objectsLeft = standin::EVALUATION_OBJECT_BUDGET;
    bool _outOfObjects = false;
    // The objects whose copies instances are making now, by link number: an instance met again
    // inside such a copy would copy without end.
    std::vector<unsigned long long> _copying;
    // Set when the pass running now left a cache unevaluated at the depth limit.
    bool _cacheTooDeep = false;
    // Each bound is reported once per evaluation.
    bool _saidTooDeep = false;
    bool _saidPassesTooDeep = false;
};

bool Evaluation::takeBuild() {
    if (_outOfObjects) return false;
    if (_buildsLeft <= 0) {
        if (!_outOfBuilds) sayStopped("more than " + std::to_string(buildBudget) + " builds");
        _outOfBuilds = true;
        return false;
    }
    --_buildsLeft;
    return true;
}

bool Evaluation::takeObjects(BaseObject* cache) {
    if (_passDepth > 1) return true;
    long objects = 0;
    forTree(cache, false, [&objects](BaseObject*) { ++objects; });
    _objectsLeft -= objects;
    if (_objectsLeft >= 0) return true;
    if (!_outOfObjects)
        sayStopped("more than " + std::to_string(standin::EVALUATION_OBJECT_BUDGET) + " objects in the caches");
    _outOfObjects = true;
    return false;
}

void Evaluation::dropCache(BaseObject* op) {
    op->standinSetCache(nullptr);
    op->standinEvaluation().built = false;
}

void Evaluation::build(BaseObject* op, HierarchyHelp& hh) {
    if (!takeBuild()) return;
    BaseObject* answer = objectDataOf(op)->GetVirtualObjects(op, &hh);
    // The same pointer back means unchanged; a new one replaces (and frees) the old cache.
    const bool rebuilt = answer != op->GetCache();
    if (rebuilt) op->standinSetCache(answer);
    standin::EvaluationState& st = op->standinEvaluation();
    st.built = true;
    st.builtData = op->GetDirty(DIRTY_DATA);
    st.builtMatrix = op->GetDirty(DIRTY_MATRIX);
    st.builtLod = hh.GetLOD();
    st.completed = st.building;
    // Copies placed in the cache may be generators themselves.
    BaseObject* cache = op->GetCache();
    if (!cache) return;
    // A cache that ran the budget out, or in which it ran out, is only part of the result.
    const bool outBefore = outOfBudget();
    if (rebuilt && !takeObjects(cache)) {
        dropCache(op);
        return;
    }
    if (_cacheDepth >= MAX_CACHE_DEPTH) {
        if (!_saidTooDeep) sayStopped("caches nested deeper than " + std::to_string(MAX_CACHE_DEPTH) + " levels");
        _saidTooDeep = true;
        _cacheTooDeep = true;
        return;
    }
    ++_cacheDepth;
    checkDirty(cache, hh.GetDocument());
    evaluateTree(cache, hh);
    --_cacheDepth;
    if (!outBefore && outOfBudget()) dropCache(op);
}

// Whether target is op or holds it, through parents and cache parents.
bool holds(const BaseObject* target, const BaseObject* op) {
    for (const BaseObject* n = op; n; n = n->GetUp() ? n->GetUp() : n->GetCacheParent())
        if (n == target) return true;
    return false;
}

void Evaluation::buildInstance(BaseObject* op, HierarchyHelp& hh) {
    BaseDocument* doc = hh.GetDocument();
    BaseObject* target = op->GetDataInstance()->GetObjectLink(INSTANCEOBJECT_LINK, doc);
    // Nothing linked, a link to itself or to what holds it, or back into a copy being made:
    // the instance shows nothing.
    const bool copying = target && std::find(_copying.begin(), _copying.end(), target->standinSerial()) != _copying.end();
    if (!target || holds(target, op) || copying) {
        dropCache(op);
        return;
    }
    standin::EvaluationState& st = op->standinEvaluation();
    const bool targetChanged = standin::recordChecksum(st.asked, target, standin::hierarchyChecksum(target));
    if (op->GetCache() && st.built && !targetChanged && !op->IsDirty(DIRTY_DATA) && st.builtLod == hh.GetLOD())
        return;
    if (!takeBuild()) return;
    _copying.push_back(target->standinSerial());
    BaseObject* copy = standin::convertedClone(target, doc);
    _copying.pop_back();
    // The copy stands where the instance stands: the target's own placement is taken out.
    if (copy) copy->SetMl(!target->GetMl() * copy->GetMl());
    if (!op->standinSetCache(copy)) BaseObject::Free(copy);
    st.built = true;
    st.builtData = op->GetDirty(DIRTY_DATA);
    st.builtMatrix = op->GetDirty(DIRTY_MATRIX);
    st.builtLod = hh.GetLOD();
    // A failed copy is asked for again next time.
    if (!copy) st.asked.clear();
    if (op->GetCache() && !takeObjects(op->GetCache())) dropCache(op);
}

// A build evaluates its own cache (bounded by the cache depth) before the walk goes on.
void Evaluation::evaluateTree(BaseObject* first, HierarchyHelp& hh, bool alone) {
    walkTree(first, false, alone, [this, &hh](BaseObject* op) {
        if (isGenerator(op)) {
            build(op, hh);
            // An input generator pulls its children itself.
            return !(op->GetInfo() & OBJECT_INFO_INPUT);
        }
        if (op->GetType() == OBJECT_INSTANCE)
            buildInstance(op, hh);
        else if (objectDataOf(op) && (op->GetInfo() & OBJECT_INFO_SPLINE))
            standin::evaluateContour(op, hh);
        else if (HairObject* hair = ToHair(op))
            standin::GenerateHair(*hair, hh.GetDocument(), hh.GetThread());
        return true;
    });
}

Bool Evaluation::pass(BaseObject* first, BaseDocument* doc, const standin::EvaluationSettings& settings, bool alone) {
    if (_passDepth >= MAX_PASS_DEPTH) {
        if (!_saidPassesTooDeep)
            sayStopped("conversions nested deeper than " + std::to_string(MAX_PASS_DEPTH) + " levels");
        _saidPassesTooDeep = true;
        return false;
    }
    // A pass inside a pass costs one build.
    if (_passDepth > 0 && !takeBuild()) return false;
    ++_passDepth;
    const bool outerTooDeep = _cacheTooDeep;
    _cacheTooDeep = false;
    BaseThread thread(settings.breakAfter);
    HierarchyHelp hh(doc, settings.lod, &thread);
    forTree(first, true, [](BaseObject* op) { op->standinEvaluation().touched = false; }, alone);
    checkDirty(first, doc, alone);
    evaluateTree(first, hh, alone);
    recordSeen(first, alone);
    --_passDepth;
    const bool ok = !_cacheTooDeep && !outOfBudget();
    _cacheTooDeep = outerTooDeep;
    return ok;
}

// The stand-in evaluates on one thread: a pass started while one runs is a pass inside it.
Evaluation* running = nullptr;

Bool evaluate(BaseObject* first, BaseDocument* doc, const standin::EvaluationSettings& settings, bool alone) {
    if (running) return running->pass(first, doc, settings, alone);
    Evaluation evaluation;
    struct Running {
        explicit Running(Evaluation* e) { running = e; }
        ~Running() { running = nullptr; }
    } scope(&evaluation);
    return evaluation.pass(first, doc, settings, alone);
}

}  // namespace

namespace standin {

long setEvaluationBuildBudget(long builds) {
    const long previous = buildBudget;
    buildBudget = builds;
    return previous;
}

Bool EvaluateDocument(BaseDocument* doc, const EvaluationSettings& settings) {
    if (!doc) return false;
    return evaluate(doc->GetFirstObject(), doc, settings, false);
}

Bool EvaluateHierarchy(BaseObject* op, BaseDocument* doc, const EvaluationSettings& settings) {
    if (!op) return false;
    return evaluate(op, doc, settings, true);
}

}  // namespace standin

#pragma once
// The document evaluation: what the host does before it shows a document.
//
// 1. CheckDirty of every modifier (OBJECT_INFO_MODIFIER plug-ins), in hierarchy order.
// 2. Every generator (OBJECT_INFO_GENERATOR plug-ins) is asked for GetVirtualObjects with a
//    HierarchyHelp (the document, the level of detail, a thread with a scripted break test);
//    the answer becomes its cache (the same pointer back: nothing changes; another: the old
//    cache is freed) and the counters it was built from are recorded. Generators inside
//    the stored cache are evaluated next, the same way.
// 3. The children of an input generator (OBJECT_INFO_INPUT) are not evaluated on their
//    own: the generator pulls them (GetHierarchyClone, GetVirtualLineObject). Modifiers
//    act on their parent spline's line object inside GetVirtualLineObject.
// 4. Spline generators (OBJECT_INFO_SPLINE plug-ins without the generator flag) are asked
//    for GetContour when their cache check fails; the spline becomes their cache.
// 5. An instance object (OBJECT_INSTANCE) gets, as its cache, the object it links converted
//    as by the current-state command, where the instance stands; one that leads back to
//    itself gets none.

#include "host/values/hostTypes.h"

class BaseDocument;
class BaseObject;

namespace standin {

struct EvaluationSettings {
    Real lod = 1.0f;
    // The evaluation thread's break test answers false this many times, then true;
    // negative: never.
    LONG breakAfter = -1;
};

// Builds (GetVirtualObjects calls) and passes inside it (the conversion command) a top-level
// pass may make in all; past them it evaluates nothing more and answers false. It stops only
// runaway self-copying: a plant of ten million points takes about a million builds (every leaf
// copy costs a few), so the bound lies twenty times above that. The nesting depths (caches in
// caches, passes in passes) are the other bounds. The console says which bound stopped a pass:
// "Evaluation stopped: more than N builds", "Evaluation stopped: caches nested deeper than 64
// levels", "Evaluation stopped: conversions nested deeper than 16 levels".
const long EVALUATION_BUILD_BUDGET = 20000000;

// Objects the caches built by a top-level pass may hold in all (those of the passes inside it,
// conversions, are temporary and not counted): far above any plant, whose copies number in the
// thousands, while a generator of a thousand copies under another would make a million objects
// (a gigabyte). Past it the pass builds nothing more, says "Evaluation stopped: more than
// 500000 objects in the caches" and answers false. When either budget runs out, every
// generator whose cache was being evaluated then is left without a cache: a generator shows
// its whole result or nothing.
const long EVALUATION_OBJECT_BUDGET = 500000;

// For tests: the budget of the top-level passes started from now on (EVALUATION_BUILD_BUDGET
// until set); answers the one it replaces.
long setEvaluationBuildBudget(long builds);

// Evaluates every object of doc once; false for a null document, when the builds or objects ran out or
// when caches inside caches went deeper than the evaluation follows (64 levels).
Bool EvaluateDocument(BaseDocument* doc, const EvaluationSettings& settings = EvaluationSettings());

// Evaluates op's hierarchy (not in a document, or a part of one) against doc, as the
// evaluation does for a document's top level, with the same failures. For the conversion
// command: a pass inside a pass shares its budget, and is refused (false) deeper than 16.
Bool EvaluateHierarchy(BaseObject* op, BaseDocument* doc, const EvaluationSettings& settings = EvaluationSettings());

}  // namespace standin

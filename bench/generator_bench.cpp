// A generator with links of one type placing a child of 1,000 quadrangles, through the document
// evaluation as the host runs it: multiplied into separate copies, and merged into one result
// through the current-state command, each at three sizes ten times apart. Items are copies, so
// the time per item is the time per copy: flat across the sizes when placing is linear. Beside
// each stands its floor: the same copies made (cloned) or merged straight, without the rebuild
// around them. The cached case dirties nothing and shows that an unchanged generator answers its
// cache: the "rebuilds" counter stays 0.
//
// The Branch cases place a cube as a Branch at its node cap does (100,000 links on one path) and
// as a path of 100 segments does (up to 1,000 links on each): what grows there is the number of
// copies under one result, where finding the last child for every copy was quadratic. Their floor
// clones the cube as many times. The Branch nodes cases run a Branch from the menu itself, with
// a cube at each node, up to its node cap of 100,000.
//
// Heap use per copy: multiply clones the child with its tags and its data tag (one allocation per
// object and tag); merge converts the template once per link (a clone of it) and grows the
// result by exactly that copy, so the host's resize moves what was merged before: the merged
// case is quadratic in the number of copies, and its floor shows the same growth.
#include <benchmark/benchmark.h>

#include "cinemaPlugin/branchObject.h"
#include "cinemaPlugin/curveDataType.h"
#include "cinemaPlugin/mergePolygons.h"
#include "cinemaPlugin/sylvoIds.h"
#include "cinemaPlugin/sylvoTagData.h"
#include "cinemaPlugin/sylvoUpdateFeedback.h"
#include "host/files/resource.h"
#include "host/nodes/baseDocument.h"
#include "host/nodes/uvwTag.h"
#include "host/standin/activeDocument.h"
#include "host/standin/evaluation.h"
#include "host/standin/resource.h"
#include "host/standin/standin.h"
#include "tests/support/hostCubes.h"
#include "tests/support/testGenerator.h"

namespace {

// A flat grid of 25 x 40 quadrangles with a UVW tag.
PolygonObject* makeGrid() {
    const int nu = 25, nv = 40;
    PolygonObject* grid = PolygonObject::Alloc((nu + 1) * (nv + 1), nu * nv);
    grid->SetName(String("grid"));
    Vector* p = grid->GetPointW();
    for (int j = 0; j <= nv; ++j)
        for (int i = 0; i <= nu; ++i) p[j * (nu + 1) + i] = Vector(static_cast<Real>(i), 0, static_cast<Real>(j));
    CPolygon* q = grid->GetPolygonW();
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            const LONG a = j * (nu + 1) + i;
            q[j * nu + i] = CPolygon(a, a + 1, a + nu + 2, a + nu + 1);
        }
    grid->MakeVariableTag(TAG_UVW, nu * nv);
    return grid;
}

// A document holding the test generator with a child under it (the grid unless given), placing
// it at `links` links on each of `segments` segments.
struct Scene {
    explicit Scene(int links, bool multiply, int segments = 1, PolygonObject* child = nullptr) {
        standin::reset();
        standin::setString(10008, String("Data"));
        RegisterSylvoTag();
        registerTestGenerator();
        testScript().flags = {sy::LINK_NODES};
        testScript().links = links;
        testScript().segments = segments;
        testScript().produces = sy::LINK_NODES;
        updateFeedback = &feedback;
        doc = BaseDocument::Alloc();
        gen = BaseObject::Alloc(TEST_GENERATOR_ID);
        gen->GetDataInstance()->SetBool(SYLVO_MULTIPLY_COPIES, multiply);
        doc->InsertObject(gen, nullptr, nullptr);
        (child ? child : makeGrid())->InsertUnderLast(gen);
    }
    ~Scene() {
        BaseDocument::Free(doc);
        updateFeedback = nullptr;
        standin::reset();
    }
    SylvoUpdateFeedback feedback;
    BaseDocument* doc = nullptr;
    BaseObject* gen = nullptr;
};

void rebuild(benchmark::State& state, bool multiply) {
    const int links = static_cast<int>(state.range(0));
    Scene scene(links, multiply);
    for (auto _ : state) {
        scene.gen->SetDirty(DIRTY_DATA);  // forces the rebuild
        standin::EvaluateDocument(scene.doc);
        benchmark::DoNotOptimize(scene.gen->GetCache());
    }
    state.SetItemsProcessed(state.iterations() * links);
}

void BM_GeneratorMultiply(benchmark::State& state) { rebuild(state, true); }
void BM_GeneratorMerge(benchmark::State& state) { rebuild(state, false); }

// A cube at range(0) links on each of range(1) segments.
void branchCubes(benchmark::State& state, bool multiply) {
    const int links = static_cast<int>(state.range(0));
    const int segments = static_cast<int>(state.range(1));
    Scene scene(links, multiply, segments, makeCube("cube"));
    for (auto _ : state) {
        scene.gen->SetDirty(DIRTY_DATA);
        standin::EvaluateDocument(scene.doc);
        benchmark::DoNotOptimize(scene.gen->GetCache());
    }
    state.SetItemsProcessed(state.iterations() * links * segments);
}

void BM_BranchCubesMultiply(benchmark::State& state) { branchCubes(state, true); }
void BM_BranchCubesMerge(benchmark::State& state) { branchCubes(state, false); }

// A Branch from the menu (its circle and its straight path of three points) with a cube at each
// of range(0) nodes, up to its node cap; the tube stays the same, so the time per node is the
// node's frame and its copy.
void branchNodes(benchmark::State& state, bool multiply) {
    standin::reset();
    standin::setPluginPath(Filename(SYLVO_SOURCE_DIR));
    SylvoUpdateFeedback feedback;
    updateFeedback = &feedback;
    BaseDocument* doc = BaseDocument::Alloc();
    BaseObject* branch = nullptr;
    if (standin::loadResources() && RegisterCurveDataType() && RegisterSylvoTag() && RegisterBranchObject())
        branch = standin::createFromMenu(doc, SYLVO_ID_BRANCH);
    if (!branch) {
        state.SkipWithError("the Branch could not be made");
    } else {
        const int nodes = static_cast<int>(state.range(0));
        branch->SetParameter(DescID(DescLevel(sy::BRANCH_NODE_COUNT)), GeData(static_cast<Real>(nodes)), 0);
        branch->SetParameter(DescID(DescLevel(SYLVO_MULTIPLY_COPIES)), GeData(multiply), 0);
        makeCube("cube")->InsertUnderLast(branch);
        for (auto _ : state) {
            branch->SetDirty(DIRTY_DATA);
            if (!standin::EvaluateDocument(doc)) state.SkipWithError("the evaluation stopped");
            benchmark::DoNotOptimize(branch->GetCache());
        }
        state.SetItemsProcessed(state.iterations() * nodes);
    }
    BaseDocument::Free(doc);
    updateFeedback = nullptr;
    standin::reset();
}

void BM_BranchNodesMultiply(benchmark::State& state) { branchNodes(state, true); }
void BM_BranchNodesMerge(benchmark::State& state) { branchNodes(state, false); }

// Floor of multiply: the copies cloned one from the next and put under one object, each after
// the one before.
void cloneCopies(benchmark::State& state, PolygonObject* grid) {
    const int links = static_cast<int>(state.range(0));
    for (auto _ : state) {
        BaseObject* result = BaseObject::Alloc(OBJECT_NULL);
        BaseObject* previous = grid;
        for (int k = 0; k < links; ++k) {
            BaseObject* copy = previous->GetClone(0, nullptr);
            if (previous == grid)
                copy->InsertUnderLast(result);
            else
                copy->InsertAfter(previous);
            previous = copy;
        }
        BaseObject::Free(result);
    }
    PolygonObject::Free(grid);
    state.SetItemsProcessed(state.iterations() * links);
}

void BM_CloneCopiesFloor(benchmark::State& state) { cloneCopies(state, makeGrid()); }
// Floor of the Branch cases' copies.
void BM_CloneCubesFloor(benchmark::State& state) { cloneCopies(state, makeCube("cube")); }

// Floor of merge: the grid merged straight into one polygon object at every link.
void BM_MergeCopiesFloor(benchmark::State& state) {
    const int links = static_cast<int>(state.range(0));
    PolygonObject* grid = makeGrid();
    for (auto _ : state) {
        PolygonObject* result = PolygonObject::Alloc(0, 0);
        for (int k = 0; k < links; ++k) Merge(grid, result, MatrixMove(Vector(static_cast<Real>(k), 0, 0)));
        PolygonObject::Free(result);
    }
    PolygonObject::Free(grid);
    state.SetItemsProcessed(state.iterations() * links);
}

// Nothing changed: each evaluation answers the cache without asking the component.
void cached(benchmark::State& state, bool multiply) {
    const int links = static_cast<int>(state.range(0));
    Scene scene(links, multiply);
    standin::EvaluateDocument(scene.doc);
    const int before = testRecord().evaluations;
    for (auto _ : state) {
        standin::EvaluateDocument(scene.doc);
        benchmark::DoNotOptimize(scene.gen->GetCache());
    }
    state.counters["rebuilds"] = testRecord().evaluations - before;
}

void BM_GeneratorMultiplyCached(benchmark::State& state) { cached(state, true); }
void BM_GeneratorMergeCached(benchmark::State& state) { cached(state, false); }

}  // namespace

// Ten times the copies cost ten times the time: placing is linear in the copies.
BENCHMARK(BM_GeneratorMultiply)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CloneCopiesFloor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneratorMerge)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeCopiesFloor)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CloneCubesFloor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// {links per segment, segments}: one path up to the node cap, and 100 segments.
BENCHMARK(BM_BranchCubesMultiply)
    ->Args({1000, 1})->Args({10000, 1})->Args({100000, 1})
    ->Args({10, 100})->Args({100, 100})->Args({1000, 100})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BranchCubesMerge)
    ->Args({100, 1})->Args({1000, 1})->Args({10000, 1})
    ->Args({1, 100})->Args({10, 100})->Args({100, 100})
    ->Unit(benchmark::kMillisecond);
// A Branch itself, up to its node cap.
BENCHMARK(BM_BranchNodesMultiply)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BranchNodesMerge)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneratorMultiplyCached)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GeneratorMergeCached)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A bark-only tree built through the plug-in's menu objects and evaluated through the whole host
// path (document evaluation, generator rebuilds, placing, merging): a trunk, side branches at its
// nodes, twigs at theirs, every Branch with a 32-span circle profile and a path of 50 points. Beside
// it the floor: a grid of the same point count written straight into sy::MeshData. Items are
// output points, so the ratio of items per second between the tree and the floor of the same size
// is the host path's overhead; counters give the peak heap bytes (bench/countingAllocator.h).
// The leafy variant hangs a fan of six leaves (a Variation of a plane and a sphere) on each twig
// node instead of nothing, as the main job's plant does.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/countingAllocator.h"
#include "bench/pluginStart.h"
#include "bench/gridWriter.h"
#include "core/components/branch.h"
#include "core/foundation/meshData.h"
#include "core/foundation/parameterSetData.h"
#include "core/foundation/polygonStream.h"
#include "core/foundation/splineData.h"
#include "host/app/documentView.h"
#include "host/files/description.h"
#include "host/geometry/splineObject.h"
#include "host/geometry/splinePrimitives.h"
#include "host/nodes/activeDocument.h"
#include "host/nodes/baseDocument.h"
#include "host/standin/activeDocument.h"
#include "host/standin/evaluation.h"
#include "host/values/hostIds.h"
#include "host/values/matrix.h"
#include "tests/support/sceneNodes.h"

namespace {

enum : LONG {
    MENU_BRANCH = 1009761,
    MENU_VARIATION = 1011514,
    MENU_HYDRA = 1010598,
    BRANCH_GROWTH_FROM_PLACEMENT = 1106,
    BRANCH_NODE_COUNT = 1301,
    HYDRA_ARMS = 1500,
    HYDRA_ARM_LENGTH = 1501,
    VARIATION_MODE = 1000,
};

void set(BaseList2D* node, LONG id, const GeData& value) { node->SetParameter(DescID(DescLevel(id)), value, 0); }

void dragUnder(BaseObject* op, BaseObject* parent) {
    op->Remove();
    op->InsertUnderLast(parent);
}

const LONG PATH_POINTS = 50;

// A menu Branch with `nodes` nodes, its circle cut into 32 spans, its path of 50 points.
BaseObject* makeBarkBranch(BaseDocument& doc, int nodes, float scale) {
    BaseObject* branch = standin::createFromMenu(&doc, MENU_BRANCH);
    if (!branch || !branch->GetDown() || !branch->GetDown()->GetNext()) return nullptr;
    set(branch, BRANCH_NODE_COUNT, static_cast<float>(nodes));
    set(branch, BRANCH_GROWTH_FROM_PLACEMENT, false);
    BaseObject* circle = branch->GetDown();
    // Uniform: (count + 1) spans between each two of the circle's four control points.
    set(circle, PRIM_SPLINE_INTERMEDIATE, PRIM_SPLINE_UNIFORM);
    set(circle, PRIM_SPLINE_COUNT, 7);
    // The default path's three points replaced by 50 along the same line.
    SplineObject* path = SplineObject::Alloc(PATH_POINTS, 1);
    if (!path) return nullptr;
    Vector* points = path->GetPointW();
    for (LONG i = 0; i < PATH_POINTS; ++i) points[i] = Vector(0.0f, 400.0f * i / (PATH_POINTS - 1), 0.0f);
    path->Message(MSG_UPDATE);
    BaseObject* old = circle->GetNext();
    old->Remove();
    BaseObject::Free(old);
    path->InsertAfter(circle);
    if (scale != 1.0f) branch->SetMl(MatrixScale(Vector(scale, scale, scale)));
    return branch;
}

BaseObject* makeLeafFan(BaseDocument& doc) {
    BaseObject* blade = standin::createFromMenu(&doc, OBJECT_PLANE);
    BaseObject* berry = standin::createFromMenu(&doc, OBJECT_SPHERE);
    BaseObject* choice = standin::createFromMenu(&doc, MENU_VARIATION);
    if (!blade || !berry || !choice) return nullptr;
    set(blade, PRIM_PLANE_WIDTH, 24.0f);
    set(blade, PRIM_PLANE_HEIGHT, 60.0f);
    set(berry, PRIM_SPHERE_RAD, 9.0f);
    set(berry, PRIM_SPHERE_SUB, 8);
    set(choice, VARIATION_MODE, 2);
    dragUnder(blade, choice);
    dragUnder(berry, choice);
    doc.SetActiveObject(choice);
    BaseObject* fan = standin::createFromMenu(&doc, MENU_HYDRA);
    if (!fan || fan->GetDown() != choice) return nullptr;
    set(fan, HYDRA_ARMS, 6.0f);
    set(fan, HYDRA_ARM_LENGTH, 40.0f);
    return fan;
}

// Trunk with `sides` side branches, each with `twigs` twigs; leaves on the twigs when leafy.
bool buildBarkTree(BaseDocument& doc, int sides, int twigs, int leaves) {
    BaseObject* twig = makeBarkBranch(doc, leaves, 0.2f);
    BaseObject* side = makeBarkBranch(doc, twigs, 0.35f);
    BaseObject* trunk = makeBarkBranch(doc, sides, 1.0f);
    if (!twig || !side || !trunk) return false;
    if (leaves > 0) {
        BaseObject* fan = makeLeafFan(doc);
        if (!fan) return false;
        dragUnder(fan, twig);
    }
    dragUnder(twig, side);
    dragUnder(side, trunk);
    doc.SetActiveObject(trunk);
    return true;
}

double shownPoints(const BaseDocument& doc) {
    std::vector<standin::ShownObject> shown;
    std::string error;
    standin::collectShownObjects(doc, shown, error);
    double points = 0;
    for (const standin::ShownObject& o : shown) points += static_cast<double>(o.points.size());
    return points;
}

void evaluateTree(benchmark::State& state, int leaves) {
    if (!bench::pluginStarted()) {
        state.SkipWithError("the plug-in library could not be started");
        return;
    }
    const int sides = static_cast<int>(state.range(0)), twigs = static_cast<int>(state.range(1));
    long long peak = 0;
    double points = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::resetPeak();
        const long long base = bench::allocationCounts().live;
        BaseDocument* doc = BaseDocument::Alloc();
        const bool built = doc && buildBarkTree(*doc, sides, twigs, leaves);
        state.ResumeTiming();
        const bool evaluated = built && standin::EvaluateDocument(doc);
        state.PauseTiming();
        peak = bench::allocationCounts().peak - base;
        if (points == 0 && evaluated) points = shownPoints(*doc);
        BaseDocument::Free(doc);
        if (!evaluated) state.SkipWithError("the tree could not be built or evaluated");
        state.ResumeTiming();
    }
    state.counters["points"] = points;
    state.counters["peakBytes"] = static_cast<double>(peak);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points));
}

void BM_BarkTreeThroughHost(benchmark::State& state) { evaluateTree(state, 0); }
void BM_LeafyTreeThroughHost(benchmark::State& state) { evaluateTree(state, 3); }

// The floor: as many points as the tree shows, as one grid of 33 columns into sy::MeshData.
void BM_BarkTreeFloor(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    const int nu = 33, nv = points / nu;
    long long peak = 0;
    for (auto _ : state) {
        bench::resetPeak();
        const long long base = bench::allocationCounts().live;
        sy::MeshData mesh;
        benchmark::DoNotOptimize(writeGrid(mesh, nu, nv));
        benchmark::ClobberMemory();
        peak = bench::allocationCounts().peak - base;
    }
    state.counters["peakBytes"] = static_cast<double>(peak);
    state.SetItemsProcessed(state.iterations() * int64_t(nu) * nv);
}

// The core alone: one Branch with a 32-span circle swept along a path of as many points as
// make the tree's count, written through the polygon stream into sy::MeshData.
void BM_BarkCoreAlone(benchmark::State& state) {
    const unsigned pathPoints = static_cast<unsigned>(state.range(0)) / 32;
    sy::SplineData path;
    path.init(pathPoints, 1);
    for (unsigned i = 0; i < pathPoints; ++i) {
        const double u = double(i) / (pathPoints - 1);
        path.setLinearPoint(i, u, {std::sin(20.0 * u), std::cos(13.0 * u), 1000.0 * u});
    }
    path.setSegment(0, pathPoints, false);
    path.finish();
    sy::SplineData profile;
    profile.circle(1.0, 32);
    const SplineNode pathNode(&path), profileNode(&profile);
    sy::ParameterSetData ps;
    sy::Branch branch;
    branch.init(ps, 1.0);
    ps.setFloat(sy::BRANCH_NODE_COUNT, 0.0);
    ps.pathLink = &pathNode;
    ps.objectLink = &profileNode;
    long long peak = 0;
    double points = 0;
    for (auto _ : state) {
        bench::resetPeak();
        const long long base = bench::allocationCounts().live;
        sy::MeshData mesh;
        std::vector<sy::LinkSegment> segments;
        {
            sy::OPolygonStream stream(mesh, true);
            benchmark::DoNotOptimize(branch.evaluate(ps, stream, 15, segments, 1.0));
            stream.flush();
        }
        points = mesh.getPointCount();
        benchmark::ClobberMemory();
        peak = bench::allocationCounts().peak - base;
    }
    state.counters["points"] = points;
    state.counters["peakBytes"] = static_cast<double>(peak);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points));
}

}  // namespace

BENCHMARK(BM_BarkCoreAlone)->Arg(1000000)->Arg(4000000)->Unit(benchmark::kMillisecond);
// 1 M and 4 M points: 25 x 25 and 50 x 50 twigs of 1,600 points, with their sides and trunk.
BENCHMARK(BM_BarkTreeThroughHost)->Args({25, 25})->Args({50, 50})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarkTreeFloor)->Arg(1000000)->Arg(4000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeafyTreeThroughHost)->Args({25, 25})->Unit(benchmark::kMillisecond);

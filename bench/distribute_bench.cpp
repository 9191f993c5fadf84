// The Distribute object over a flat grid of n x n quadrangles textured once from (0, 0) to
// (1, 1), so that every sample of the 40 x 40 tile lands in exactly one quadrangle: about
// 1,600 markers whatever n is. Items are polygons. Each polygon tests the samples against its
// texture box, prints one line per side and two per sample inside (the console capture keeps
// them: about 4 n^2 + 3,200 lines a run) and makes a cone with a phong tag per kept sample.
// Beside it, its stages and floors: the neighbour table alone, and the same markers made
// straight under a null.
//
// Heap use: per polygon one string per printed line; per marker one object, its container
// entries and its phong tag; the neighbour table one record per polygon and an edge map.
#include <benchmark/benchmark.h>

#include "cinemaPlugin/distributeObject.h"
#include "host/geometry/neighbor.h"
#include "host/nodes/baseObject.h"
#include "host/standin/console.h"
#include "host/standin/standin.h"
#include "host/values/baseContainer.h"
#include "tests/support/texturedSurface.h"

namespace {

// The Distribute object's container at its defaults, density 1 and jitter 0.6.
BaseContainer distributeSettings() {
    BaseContainer bc;
    bc.SetReal(DISTRIBUTE_DENSITY, 1.0f);
    bc.SetReal(DISTRIBUTE_JITTER, 0.6f);
    bc.SetLong(DISTRIBUTE_ORIENTATION, 0);
    return bc;
}

LONG side(const benchmark::State& state) { return static_cast<LONG>(state.range(0)); }

void BM_DistributeOverGrid(benchmark::State& state) {
    standin::reset();
    PolygonObject* surface = texturedGrid(side(state), side(state), 800.0f);
    const BaseContainer bc = distributeSettings();
    long markers = 0, lines = 0;
    for (auto _ : state) {
        BaseObject* target = BaseObject::Alloc(OBJECT_NULL);
        benchmark::DoNotOptimize(DistributeObject::Recurse(nullptr, nullptr, target, surface, &bc));
        state.PauseTiming();
        markers = 0;
        for (BaseObject* m = target->GetDown(); m; m = m->GetNext()) ++markers;
        lines = static_cast<long>(standin::consoleLineCount());
        BaseObject::Free(target);
        standin::clearConsole();
        state.ResumeTiming();
    }
    state.counters["markers"] = static_cast<double>(markers);
    state.counters["console lines"] = static_cast<double>(lines);
    state.SetItemsProcessed(state.iterations() * side(state) * side(state));
    PolygonObject::Free(surface);
}
BENCHMARK(BM_DistributeOverGrid)->Arg(10)->Arg(32)->Arg(100)->Unit(benchmark::kMillisecond);

// Stage: the neighbour table over the same grid.
void BM_DistributeNeighborTable(benchmark::State& state) {
    standin::reset();
    PolygonObject* surface = texturedGrid(side(state), side(state), 800.0f);
    for (auto _ : state) {
        Neighbor n;
        benchmark::DoNotOptimize(n.Init(surface->GetPointCount(), surface->GetPolygonR(), surface->GetPolygonCount()));
    }
    state.SetItemsProcessed(state.iterations() * side(state) * side(state));
    PolygonObject::Free(surface);
}
BENCHMARK(BM_DistributeNeighborTable)->Arg(10)->Arg(32)->Arg(100)->Unit(benchmark::kMillisecond);

// Floor: 1,600 marker cones made straight under a null, as many as the grid receives.
void BM_DistributeMarkersFloor(benchmark::State& state) {
    standin::reset();
    for (auto _ : state) {
        BaseObject* target = BaseObject::Alloc(OBJECT_NULL);
        for (int k = 0; k < 1600; ++k) {
            BaseObject* cone = BaseObject::Alloc(OBJECT_CONE);
            cone->MakeTag(TAG_PHONG);
            cone->SetMl(Matrix(Vector(Real(k), 10, 0), Vector(0, 0, 1), Vector(0, 1, 0), Vector(-1, 0, 0)));
            BaseContainer* c = cone->GetDataInstance();
            c->SetReal(PRIM_CONE_TOP_RADIUS, 0.0f);
            c->SetReal(PRIM_CONE_BOTTOM_RADIUS, 10.0f);
            c->SetReal(PRIM_CONE_HEIGHT, 20.0f);
            c->SetLong(PRIM_CONE_ROTATION_SEGMENTS, 8);
            c->SetLong(PRIM_CONE_HEIGHT_SEGMENTS, 1);
            cone->InsertUnderLast(target);
        }
        BaseObject::Free(target);
    }
    state.SetItemsProcessed(state.iterations() * 1600);
}
BENCHMARK(BM_DistributeMarkersFloor)->Unit(benchmark::kMillisecond);

}  // namespace

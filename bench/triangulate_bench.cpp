// Ear clipping with and without the diagonal flips (second argument 0 or 1), on a convex and a
// star-shaped polygon. Heap allocation per call: the working index list and projected points, and
// with flips the edge table with its hash index and suspect set.
#include <vector>

#include <benchmark/benchmark.h>

#include "core/foundation/triangulate.h"
#include "tests/support/polygons.h"

static void run(benchmark::State& state, const std::vector<mt::Point>& polygon) {
    const bool optimize = state.range(1) != 0;
    std::vector<int> triangles((polygon.size() - 2) * 3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Triangulate(polygon, reinterpret_cast<int(*)[3]>(triangles.data()), optimize));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(polygon.size()));
}

static void BM_TriangulateConvex(benchmark::State& state) { run(state, convexPolygon(int(state.range(0)))); }
BENCHMARK(BM_TriangulateConvex)->ArgsProduct({{100, 1000}, {0, 1}});

static void BM_TriangulateStar(benchmark::State& state) { run(state, starPolygon(int(state.range(0)))); }
BENCHMARK(BM_TriangulateStar)->ArgsProduct({{100, 1000}, {0, 1}});

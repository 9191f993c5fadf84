// A patch of nu by nv points written through the polygon stream into sy::MeshData, beside the floor
// that writes the same grid straight into the mesh. Both count points; the 2000 x 1000 patch must
// take about twice as long as the 1000 x 1000 one. Heap allocation left in the stream: the position
// list grows by doubling while the points arrive (the stream is never told the count in advance,
// so a bad count cannot make it allocate), and the mesh's three lists once in the single enlarge.
#include <benchmark/benchmark.h>

#include "bench/gridWriter.h"
#include "core/foundation/meshData.h"
#include "core/foundation/polygonStream.h"

// The same grid as writeGrid: an open patch of order 2, points (column, row, 0).
static void writePatch(sy::OGeomStream& s, int nu, int nv) {
    s << sy::GE_PATCH << nu << 2 << '[' << 0 << 0;
    for (int k = 1; k < nu; ++k) s << k;
    s << nu - 1 << ']' << 0 << nu - 1;
    s << nv << 2 << '[' << 0 << 0;
    for (int k = 1; k < nv; ++k) s << k;
    s << nv - 1 << ']' << 0 << nv - 1;
    s << sy::GE_TOKEN_POSITION << '[';
    for (int r = 0; r < nv; ++r)
        for (int c = 0; c < nu; ++c) s << gridPoint(r, c);
    s << ']';
}

static void BM_PatchThroughStream(benchmark::State& state) {
    const int nu = static_cast<int>(state.range(0)), nv = static_cast<int>(state.range(1));
    for (auto _ : state) {
        sy::MeshData mesh;
        sy::OPolygonStream stream(mesh, true);
        writePatch(stream, nu, nv);
        benchmark::DoNotOptimize(stream.flush());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(nu) * nv);
}
BENCHMARK(BM_PatchThroughStream)->Args({1000, 1000})->Args({2000, 1000})->Unit(benchmark::kMillisecond);

static void BM_PatchFloor(benchmark::State& state) {
    const int nu = static_cast<int>(state.range(0)), nv = static_cast<int>(state.range(1));
    for (auto _ : state) {
        sy::MeshData mesh;
        benchmark::DoNotOptimize(writeGrid(mesh, nu, nv));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(nu) * nv);
}
BENCHMARK(BM_PatchFloor)->Args({1000, 1000})->Args({2000, 1000})->Unit(benchmark::kMillisecond);

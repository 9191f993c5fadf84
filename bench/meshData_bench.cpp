// Writing a grid straight into sy::MeshData: the floor for writing the same patch through the polygon
// stream. Heap allocation: the mesh's three lists, allocated once by the single enlarge.
#include <benchmark/benchmark.h>

#include "bench/gridWriter.h"
#include "core/foundation/meshData.h"

static void BM_GridIntoMeshData(benchmark::State& state) {
    const int nu = static_cast<int>(state.range(0)), nv = static_cast<int>(state.range(1));
    for (auto _ : state) {
        sy::MeshData mesh;
        benchmark::DoNotOptimize(writeGrid(mesh, nu, nv));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(nu - 1) * (nv - 1));  // quads
}
BENCHMARK(BM_GridIntoMeshData)->Args({1000, 1000})->Args({2000, 1000})->Unit(benchmark::kMillisecond);

// Merging a finished grid into another mesh: one enlarge, then every point mapped by a matrix.
static void BM_MergeGrid(benchmark::State& state) {
    sy::MeshData source;
    writeGrid(source, 1000, 1000);
    const mt::Matrix m = mt::translation({1, 2, 3});
    for (auto _ : state) {
        sy::MeshData mesh;
        benchmark::DoNotOptimize(mesh.merge(source, m, -1));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(source.getPolyCount()));
}
BENCHMARK(BM_MergeGrid)->Unit(benchmark::kMillisecond);

// Many small primitives into one mesh, each its own enlarge (as a scene's quads arrive one patch
// at a time): equal items per second at both sizes shows the growth stays linear.
static void BM_ManySmallEnlargements(benchmark::State& state) {
    const int primitives = static_cast<int>(state.range(0));
    for (auto _ : state) {
        sy::MeshData mesh;
        for (int k = 0; k < primitives; ++k) benchmark::DoNotOptimize(writeGrid(mesh, 2, 2));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(primitives));
}
BENCHMARK(BM_ManySmallEnlargements)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

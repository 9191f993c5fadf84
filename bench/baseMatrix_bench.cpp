// Matrix product and full inverse, the two out-of-line matrix operations; no heap allocation.
#include <benchmark/benchmark.h>

#include "core/foundation/baseMatrix.h"

// Rotations and a translation without scale, so the matrix always has an inverse for both
// benchmarks to use.
static mt::Matrix frame() { return mt::rotationX(0.3) * mt::rotationZ(1.1) * mt::translation({1, 2, 3}); }

static void BM_MatrixProduct(benchmark::State& state) {
    // The inverse is taken once, before the loop, so that only the product is timed.
    const mt::Matrix a = frame(), b = frame().inverted();
    for (auto _ : state) benchmark::DoNotOptimize(a * b);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MatrixProduct);

static void BM_MatrixInverse(benchmark::State& state) {
    const mt::Matrix a = frame();
    for (auto _ : state) benchmark::DoNotOptimize(a.inverted());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MatrixInverse);

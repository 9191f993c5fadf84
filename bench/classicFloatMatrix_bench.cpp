// The classic turn step, which the classic tropisms and the trunk code repeat once per frame:
// one 4x4 float inverse, a point transform and two rotations. No heap allocation.
#include <cstring>

#include <benchmark/benchmark.h>

#include "core/classic/classicFloatMatrix.h"

static void BM_ClassicTurnStep(benchmark::State& state) {
    // A frame at (1, 2, 3) turned toward points that go round it, so each call turns it anew.
    float frame[4][4];
    std::memcpy(frame, TSF_Identity, sizeof frame);
    frame[3][0] = 1;
    frame[3][1] = 2;
    frame[3][2] = 3;
    const float points[4][3] = {{2, 2, 4}, {1, 3, 4}, {0, 2, 4}, {1, 1, 4}};
    int k = 0;
    for (auto _ : state) {
        sy::classicBaseTurnToGlobalPoint3DWithMatrix(frame, frame, points[k]);
        k = (k + 1) & 3;
        benchmark::DoNotOptimize(frame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClassicTurnStep)->Iterations(1000000);

// The scene converter's per-segment and per-station curves, which a scene can make as long as the
// curvature spline's step cap: a leaf's width re-placed on its segments and a tree's tropism
// walked along its stations, each beside its floor (the segment positions alone, the same table
// built into a curve at once). Heap allocation: the position list and one curve vertex per entry.
#include <map>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/foundation/curveParam.h"
#include "core/scene/leafConversion.h"
#include "core/scene/treeConversion.h"

namespace {

const sy::CurveParam dense(0.0, 4.0, 1.0, 0.5, 1.0, sy::INTERPOLATION_SMOOTH);
const sy::CurveParam shape(0.0, 1.0, 1.0, 0.6, 0.5, sy::INTERPOLATION_SMOOTH);

}  // namespace

static void BM_LeafSegmentPositions(benchmark::State& state) {
    const double segments = static_cast<double>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(sy::leafSegmentPositions(dense, segments));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LeafSegmentPositions)->RangeMultiplier(10)->Range(10, 100000);

static void BM_LeafThickness(benchmark::State& state) {
    const double segments = static_cast<double>(state.range(0));
    const std::vector<double> positions = sy::leafSegmentPositions(dense, segments);
    for (auto _ : state) benchmark::DoNotOptimize(sy::leafThickness(shape, positions, segments));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LeafThickness)->RangeMultiplier(10)->Range(10, 100000);

static void BM_CurveFromTable(benchmark::State& state) {
    std::map<double, double> table;
    for (int k = 0; k <= state.range(0); ++k) table[k / double(state.range(0))] = 0.5;
    for (auto _ : state) benchmark::DoNotOptimize(sy::CurveParam(0.0, 1.0, table, false, "id"));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CurveFromTable)->RangeMultiplier(10)->Range(10, 100000);

static void BM_TreeTropismCurve(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    sy::TreeStations stations;
    sy::FrameList frames;
    for (int k = 0; k <= n; ++k) {
        mt::Matrix frame;
        frame.m[14] = k;
        stations.emplace_back(k / double(n), true);
        frames.emplace_back(k / double(n), frame);
    }
    const sy::CurveParam light(0.0, 1.0, 0.0, 0.8, 0.0, sy::INTERPOLATION_LINEAR);
    for (auto _ : state) benchmark::DoNotOptimize(sy::treeTropismCurve(light, sy::CurveParam(), stations, frames, 1.0));
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TreeTropismCurve)->RangeMultiplier(10)->Range(10, 100000);

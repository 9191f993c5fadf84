// A Tropism bending a wavy path of 10,000, 30,000 and 100,000 points towards +z. Items are path
// points: equal items per second at the three sizes show the bend costs one pass over the path.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/components/tropism.h"
#include "core/foundation/curveParam.h"
#include "core/foundation/parameterSetData.h"
#include "core/foundation/splineData.h"

namespace {

void fillWavyPath(sy::SplineData& path, unsigned n) {
    path.init(n, 1);
    for (unsigned i = 0; i < n; ++i) {
        const double u = double(i) / (n - 1);
        path.setLinearPoint(i, u, {std::sin(20.0 * u), std::cos(13.0 * u), 10.0 * u});
    }
    path.setSegment(0, n, false);
    path.finish();
}

void BM_TropismBend(benchmark::State& state) {
    const unsigned points = static_cast<unsigned>(state.range(0));
    sy::ParameterSetData ps;
    sy::Tropism tropism;
    tropism.init(ps, 1.0);
    ps.setCurve(sy::TROPISM_STRENGTH, sy::CurveParam(-1.0, 1.0, 0.5, 0.5, "id"));
    for (auto _ : state) {
        state.PauseTiming();
        sy::SplineData path;
        fillWavyPath(path, points);
        state.ResumeTiming();
        benchmark::DoNotOptimize(tropism.deform(ps, path, mt::Matrix()));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(points));
}
BENCHMARK(BM_TropismBend)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

// A phyllotaxis arrangement over a finely sampled profile: one pass over the samples plus one
// search per element.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/components/phyllotaxis.h"
#include "core/foundation/baseNode.h"
#include "core/foundation/parameterSetData.h"
#include "tests/support/recordingStream.h"
#include "tests/support/splineBuilder.h"
#include "tests/support/sceneNodes.h"

namespace {

}  // namespace

// Times the placing of range(0) elements along a half circle of radius 1; the profile and the
// parameters are built once, outside the timed loop.
static void BM_PhyllotaxisSphere(benchmark::State& state) {
    std::vector<mt::Point> points;
    for (int k = 0; k <= 2000; ++k) {
        // phi runs from 0 to pi, so the profile goes from (0, 0, -1) at k = 0 through about (1, 0,
        // 0) at k = 1000 to (0, 0, 1).
        const double phi = 3.14159265358979323846 * k / 2000;
        points.push_back({std::sin(phi), 0, -std::cos(phi)});
    }
    const LinearSpline sphere = polyline<LinearSpline>(points);
    const SplineNode node(&sphere);
    sy::Phyllotaxis phyllotaxis;
    sy::ParameterSetData ps;
    phyllotaxis.init(ps, 1.0);
    // Set after init, so that init cannot overwrite it.
    ps.pathLink = &node;
    ps.setFloat(sy::PARAM_ELEMENT_COUNT, static_cast<double>(state.range(0)));
    RecordingStream stream;
    std::vector<sy::LinkSegment> segments;
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so later rounds can reuse its storage.
        segments.clear();
        phyllotaxis.evaluate(ps, stream, sy::LINK_NODES, segments, 1.0);
        benchmark::DoNotOptimize(segments.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The 2,001 samples stay fixed: about 20 per element at 100 elements, 0.2 at 10,000.
BENCHMARK(BM_PhyllotaxisSphere)->Arg(100)->Arg(1000)->Arg(10000);

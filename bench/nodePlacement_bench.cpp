// Frames placed along a host line through the line adapter, at three sizes ten times apart in
// all: a Branch's node frames (1,000 to 10,000 nodes on 100,000 to 1,000,000 points) and a
// Deviation turning a path at its parent's nodes (10,000 to 100,000 nodes on as many times ten
// points). Items are path points plus nodes, so equal items per second at every size show that
// each node's search goes on from the last instead of from the path's start.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "cinemaPlugin/c4dLine.h"
#include "core/components/branch.h"
#include "core/components/deviation.h"
#include "core/foundation/curveParam.h"
#include "core/foundation/parameterSetData.h"
#include "host/geometry/lineObject.h"
#include "host/nodes/variableTag.h"
#include "tests/support/sceneNodes.h"

namespace {

// One wavy segment of n points, each with its line-data parameter i / (n - 1).
LineObject* makeWavyLine(LONG n) {
    LineObject* line = LineObject::Alloc(n, 1);
    if (!line) return nullptr;
    Vector* p = line->GetPointW();
    for (LONG i = 0; i < n; ++i) {
        const double u = double(i) / (n - 1);
        p[i] = Vector(static_cast<Real>(std::sin(20.0 * u)), static_cast<Real>(1000.0 * u),
                      static_cast<Real>(std::cos(13.0 * u)));
    }
    line->GetSegmentW()[0] = Segment{n, 0};
    line->KillTag(TAG_LINE);
    if (VariableTag* data = line->MakeVariableTag(TAG_LINE, n)) {
        LineData* t = static_cast<LineData*>(data->GetDataAddressW());
        for (LONG i = 0; i < n; ++i) t[i].t = static_cast<Real>(i) / static_cast<Real>(n - 1);
    }
    return line;
}

void BM_BranchNodesAlongHostLine(benchmark::State& state) {
    const LONG points = static_cast<LONG>(state.range(0));
    const double nodes = static_cast<double>(state.range(1));
    const C4dLine path(makeWavyLine(points), Matrix(), 1);
    const SplineNode pathNode(&path);
    sy::ParameterSetData ps;
    sy::Branch branch;
    branch.init(ps, 1.0);
    ps.setFloat(sy::BRANCH_NODE_COUNT, nodes);
    ps.pathLink = &pathNode;
    for (auto _ : state) {
        std::vector<sy::LinkSegment> segments;
        benchmark::DoNotOptimize(branch.evaluateLinks(ps, sy::LINK_NODES, segments, 1.0));
    }
    state.SetItemsProcessed(state.iterations() * (int64_t(points) + int64_t(nodes)));
}
BENCHMARK(BM_BranchNodesAlongHostLine)
    ->Args({100000, 1000})
    ->Args({300000, 3000})
    ->Args({1000000, 10000})
    ->Unit(benchmark::kMillisecond);

void BM_DeviationAlongHostLine(benchmark::State& state) {
    const LONG points = static_cast<LONG>(state.range(0));
    const double nodes = static_cast<double>(state.range(1));
    sy::ParameterSetData ps;
    sy::Deviation deviation;
    deviation.init(ps, 1.0);
    ps.setFloat(sy::CONTEXT_PARENT_NODE_COUNT, nodes);
    ps.setCurve(sy::CONTEXT_PARENT_DISTRIBUTION, sy::CurveParam(0.0, 1.0, 1.0, 1.0, "id"));
    ps.setCurve(sy::CONTEXT_PARENT_SCREW, sy::CurveParam(0.0, 6.3, 2.4, 2.4, "id"));
    for (auto _ : state) {
        state.PauseTiming();
        C4dLine path(makeWavyLine(points), Matrix(), 1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(deviation.deform(ps, path, mt::Matrix()));
    }
    state.SetItemsProcessed(state.iterations() * (int64_t(points) + int64_t(nodes)));
}
BENCHMARK(BM_DeviationAlongHostLine)
    ->Args({100000, 10000})
    ->Args({300000, 30000})
    ->Args({1000000, 100000})
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Reading a host line object through the line adapter. Every point of a line of one-point
// segments, and uniformPosition at as many places along one long segment as it has points:
// the segment table is built once per adapter, so the first costs the same per point at
// 5,000 and at 20,000 segments; the second scans one segment per call, twice the points
// making it four times the work and no more.
#include <benchmark/benchmark.h>

#include "cinemaPlugin/c4dLine.h"
#include "host/geometry/lineObject.h"
#include "host/nodes/variableTag.h"

// n points in n segments of one point, or in one segment of n points, each point with its
// line-data parameter.
static LineObject* makeBenchLine(LONG n, bool onePointSegments) {
    const LONG segments = onePointSegments ? n : 1;
    LineObject* line = LineObject::Alloc(n, segments);
    if (!line) return nullptr;
    for (LONG i = 0; i < n; ++i) line->GetPointW()[i] = Vector(static_cast<Real>(i), 0.0f, 1.0f);
    for (LONG s = 0; s < segments; ++s) line->GetSegmentW()[s] = Segment{onePointSegments ? 1 : n, 0};
    line->KillTag(TAG_LINE);
    if (VariableTag* data = line->MakeVariableTag(TAG_LINE, n)) {
        LineData* t = static_cast<LineData*>(data->GetDataAddressW());
        for (LONG i = 0; i < n; ++i) t[i].t = onePointSegments ? 0.0f : static_cast<Real>(i) / static_cast<Real>(n - 1);
    }
    return line;
}

static void BM_ReadLineOfOnePointSegments(benchmark::State& state) {
    const LONG n = static_cast<LONG>(state.range(0));
    LineObject* host = makeBenchLine(n, true);
    for (auto _ : state) {
        C4dLine line(host, Matrix(), 0);
        double sum = 0.0;
        double u = 0.0;
        mt::Point p;
        for (unsigned i = 0; i < line.getLinearPointCount(); ++i)
            if (line.getLinearPoint(i, u, p)) sum += u + p.x;
        for (unsigned s = 0; s < line.getSegmentCount(); ++s) sum += line.getSegmentPointCount(s);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
    LineObject::Free(host);
}
BENCHMARK(BM_ReadLineOfOnePointSegments)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

static void BM_UniformPositionAlongLongSegment(benchmark::State& state) {
    const LONG n = static_cast<LONG>(state.range(0));
    LineObject* host = makeBenchLine(n, false);
    for (auto _ : state) {
        C4dLine line(host, Matrix(), 0);
        double sum = 0.0;
        for (LONG k = 0; k < n; ++k) sum += line.uniformPosition(static_cast<double>(k) / n, 0).x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
    LineObject::Free(host);
}
BENCHMARK(BM_UniformPositionAlongLongSegment)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);

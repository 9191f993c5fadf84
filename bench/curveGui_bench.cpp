// One full redraw of the curve editor's plot: a 20-vertex smooth curve in a 300 x 120 area,
// one vertex selected with its handles shown, drawn into the stand-in's display list and
// canvas. Its floor is the curve alone: the same 297 column values evaluated without drawing.
// Heap allocation: none in steady state (the display list keeps its capacity from one redraw
// to the next; the canvas is sized once); the allocations per redraw are reported.
#include <map>

#include <benchmark/benchmark.h>

#include "bench/countingAllocator.h"
#include "cinemaPlugin/curveDataType.h"
#include "cinemaPlugin/curveGui.h"
#include "host/standin/geUserArea.h"
#include "host/standin/inputScript.h"

namespace {

constexpr LONG WIDTH = 300, HEIGHT = 120;

// Twenty vertices: the ends and eighteen smooth interior ones, one of them made free so the
// selected vertex shows its handles.
CurveDataType twentyVertices() {
    std::map<double, double> points;
    for (int k = 0; k < 20; ++k) points[k / 19.0] = (k % 4) * 0.3 - 0.05 * k;
    CurveDataType c(-2.0f, 2.0f, points, String("id"), 1);
    c.setCvInterpolationById(5, sy::INTERPOLATION_FREE);
    return c;
}

}  // namespace

static void BM_CurveGuiRedraw(benchmark::State& state) {
    CurveDataType curve = twentyVertices();
    CurveGui area;
    area.setCurve(&curve);
    standin::setAreaSize(area, WIDTH, HEIGHT);
    // Select the free vertex by clicking it (an empty input queue ends the drag at once).
    const sy::CurveParam::CVert& v = *curve.getCvById(5);
    const LONG px = static_cast<LONG>(2 + (WIDTH - 5) * v.x);
    const LONG py = static_cast<LONG>(2 + (1 - (v.y + 2) / 4) * (HEIGHT - 5));
    standin::pressLeft(area, px, py);
    standin::redraw(area);
    bench::resetPeak();
    for (auto _ : state) standin::redraw(area);
    state.counters["allocations/redraw"] =
        benchmark::Counter(static_cast<double>(bench::allocationCounts().calls) / static_cast<double>(state.iterations()));
    state.counters["drawCalls"] = static_cast<double>(standin::areaRecord(area).drawList.size());
    state.counters["selected"] = static_cast<double>(area.selection().size());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CurveGuiRedraw);

static void BM_CurveGuiRedrawFloor(benchmark::State& state) {
    const CurveDataType curve = twentyVertices();
    const LONG innerW = WIDTH - 4;
    for (auto _ : state) {
        double sum = 0.0;
        for (LONG px = 1; px <= WIDTH - 3; ++px) sum += curve.evaluateCurve(static_cast<float>(px - 2) / innerW);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CurveGuiRedrawFloor);

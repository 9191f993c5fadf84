// The main job's document: the plant the stand-in application builds through the plug-in's
// registered objects, evaluated as a whole, at its own size and with ten times the nodes.
// Reported per run: the evaluation time, and as counters the peak heap bytes above what was live
// before the document was built, while it is built and evaluated (a counting malloc,
// bench/countingAllocator.h), the allocations made, and the points and polygons it shows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/countingAllocator.h"
#include "bench/pluginStart.h"
#include "host/app/documentView.h"
#include "host/app/plantDocument.h"
#include "host/files/resource.h"
#include "host/nodes/baseDocument.h"
#include "host/standin/evaluation.h"

namespace {

void countShown(const BaseDocument& doc, benchmark::State& state) {
    std::vector<standin::ShownObject> shown;
    std::string error;
    standin::collectShownObjects(doc, shown, error);
    double points = 0, polygons = 0;
    for (const standin::ShownObject& o : shown) {
        points += static_cast<double>(o.points.size());
        polygons += static_cast<double>(o.polygons.size());
    }
    state.counters["points"] = points;
    state.counters["polygons"] = polygons;
}

// A fresh document built and evaluated once: every generator rebuilds.
void BM_PlantDocumentFirstEvaluation(benchmark::State& state) {
    if (!bench::pluginStarted()) {
        state.SkipWithError("the plug-in library could not be started");
        return;
    }
    const int scale = static_cast<int>(state.range(0));
    long long peak = 0;
    std::size_t calls = 0;
    bool counted = false;
    for (auto _ : state) {
        state.PauseTiming();
        bench::resetPeak();
        const long long base = bench::allocationCounts().live;
        BaseDocument* doc = BaseDocument::Alloc();
        const bool built = doc && standin::buildPlantDocument(*doc, scale);
        state.ResumeTiming();
        if (built) standin::EvaluateDocument(doc);
        state.PauseTiming();
        peak = bench::allocationCounts().peak - base;
        calls = bench::allocationCounts().calls;
        if (!counted && built) counted = (countShown(*doc, state), true);
        BaseDocument::Free(doc);
        if (!built) state.SkipWithError("the plant document could not be built");
        state.ResumeTiming();
    }
    state.counters["peakBytes"] = static_cast<double>(peak);
    state.counters["allocations"] = static_cast<double>(calls);
}
BENCHMARK(BM_PlantDocumentFirstEvaluation)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
// About ten million points: far more builds than the old budget of 100,000 allowed.
BENCHMARK(BM_PlantDocumentFirstEvaluation)->Arg(4400)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same document evaluated again without a change: every generator answers its cache.
void BM_PlantDocumentUnchangedEvaluation(benchmark::State& state) {
    if (!bench::pluginStarted()) {
        state.SkipWithError("the plug-in library could not be started");
        return;
    }
    BaseDocument* doc = BaseDocument::Alloc();
    if (!doc || !standin::buildPlantDocument(*doc, static_cast<int>(state.range(0)))) {
        BaseDocument::Free(doc);
        state.SkipWithError("the plant document could not be built");
        return;
    }
    standin::EvaluateDocument(doc);
    bench::resetPeak();
    const long long base = bench::allocationCounts().live;
    for (auto _ : state) standin::EvaluateDocument(doc);
    state.counters["peakBytes"] = static_cast<double>(bench::allocationCounts().peak - base);
    countShown(*doc, state);
    BaseDocument::Free(doc);
}
BENCHMARK(BM_PlantDocumentUnchangedEvaluation)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

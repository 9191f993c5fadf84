// The two imports as the host runs them: the largest example scene (examples/classicTree.syl)
// opened through the host's file import and the plug-in's registered scene loader into a fresh
// document. The mesh import (mode 2: the scene builder, the evaluation into a host polygon object
// through the mesh adapter, a host material and texture tag per scene material) beside its floor,
// the same file loaded and evaluated by the core alone into sy::MeshData; the object import
// (mode 3: the converting builder's host objects, materials and fitted lattices), alone and with
// the evaluation of the document it filled, which makes the geometry. Reported: time per import
// and, as counters, the polygons and the peak heap bytes above what was live before
// (bench/countingAllocator.h).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/countingAllocator.h"
#include "bench/pluginStart.h"
#include "core/foundation/meshData.h"
#include "core/foundation/parameterSetData.h"
#include "core/foundation/polygonStream.h"
#include "core/scene/sceneEvaluation.h"
#include "core/scene/sylSceneLoader.h"
#include "host/app/documentView.h"
#include "host/files/sceneImport.h"
#include "host/geometry/polygonObject.h"
#include "host/nodes/baseDocument.h"
#include "host/standin/evaluation.h"
#include "host/standin/sceneImport.h"

namespace {

const std::string& largestExample() {
    static const std::string path = std::string(SYLVO_SOURCE_DIR) + "/examples/classicTree.syl";
    return path;
}

// The scene loader's import mode, kept in its settings between imports.
bool setMode(LONG mode) {
    PluginSceneLoader* loader = standin::sceneLoaderNode(1009919);
    if (!loader) return false;
    loader->GetDataInstance()->SetLong(1004, mode);
    return true;
}

template <class Work>
void measure(benchmark::State& state, Work work) {
    long long peak = 0;
    long polygons = 0;
    for (auto _ : state) {
        bench::resetPeak();
        const long long base = bench::allocationCounts().live;
        polygons = work();
        peak = bench::allocationCounts().peak - base;
    }
    state.counters["polygons"] = static_cast<double>(polygons);
    state.counters["peakBytes"] = static_cast<double>(peak);
}

void BM_SceneImportMesh(benchmark::State& state) {
    if (!bench::pluginStarted() || !setMode(2)) {
        state.SkipWithError("the plug-in did not start");
        return;
    }
    measure(state, [] {
        BaseDocument* doc = BaseDocument::Alloc();
        long polygons = -1;
        if (MergeDocument(doc, Filename(largestExample().c_str()), SCENEFILTER_OBJECTS | SCENEFILTER_MATERIALS) ==
            FILEERROR_NONE)
            if (auto* poly = dynamic_cast<PolygonObject*>(doc->GetFirstObject())) polygons = poly->GetPolygonCount();
        BaseDocument::Free(doc);
        return polygons;
    });
}
BENCHMARK(BM_SceneImportMesh)->Unit(benchmark::kMillisecond);

// The floor: the core's load and evaluation of the same file, no host.
void BM_SceneImportMeshCoreFloor(benchmark::State& state) {
    measure(state, [] {
        sy::SceneGraph graph;
        sy::ParameterSetData settings;
        settings.setFloat(2011, 100.0);
        sy::SylSceneLoader builder(graph);
        builder.sceneLoad(settings, largestExample());
        sy::MeshData mesh;
        {
            sy::OPolygonStream stream(mesh, true);
            sy::EHierarchyHelp context;
            graph.evaluate(context, stream);
            stream.flush();
        }
        return static_cast<long>(mesh.getPolyCount());
    });
}
BENCHMARK(BM_SceneImportMeshCoreFloor)->Unit(benchmark::kMillisecond);

// The polygons doc shows once evaluated, -1 when it cannot be.
long shownPolygons(BaseDocument* doc) {
    std::vector<standin::ShownObject> shown;
    std::string error;
    if (!standin::EvaluateDocument(doc) || !standin::collectShownObjects(*doc, shown, error)) return -1;
    long polygons = 0;
    for (const standin::ShownObject& o : shown) polygons += static_cast<long>(o.polygons.size());
    return polygons;
}

// The object import, with evaluate the document's evaluation too. The polygons it shows are
// counted either way; for the import alone, outside what is timed and measured.
void objectImport(benchmark::State& state, bool evaluate) {
    if (!bench::pluginStarted() || !setMode(3)) {
        state.SkipWithError("the plug-in did not start");
        return;
    }
    long long peak = 0;
    long polygons = 0;
    for (auto _ : state) {
        BaseDocument* doc = BaseDocument::Alloc();
        bench::resetPeak();
        const long long base = bench::allocationCounts().live;
        const bool imported = MergeDocument(doc, Filename(largestExample().c_str()),
                                            SCENEFILTER_OBJECTS | SCENEFILTER_MATERIALS) == FILEERROR_NONE;
        if (evaluate) polygons = imported ? shownPolygons(doc) : -1;
        peak = bench::allocationCounts().peak - base;
        state.PauseTiming();
        if (!evaluate) polygons = imported ? shownPolygons(doc) : -1;
        BaseDocument::Free(doc);
        state.ResumeTiming();
    }
    state.counters["polygons"] = static_cast<double>(polygons);
    state.counters["peakBytes"] = static_cast<double>(peak);
}

void BM_SceneImportObjects(benchmark::State& state) { objectImport(state, false); }
BENCHMARK(BM_SceneImportObjects)->Unit(benchmark::kMillisecond);

void BM_SceneImportObjectsEvaluated(benchmark::State& state) { objectImport(state, true); }
BENCHMARK(BM_SceneImportObjectsEvaluated)->Unit(benchmark::kMillisecond);

}  // namespace

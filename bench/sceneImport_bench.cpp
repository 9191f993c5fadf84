// The mesh import as the host runs it: the largest example scene (examples/classicTree.syl)
// opened through the host's file import and the plug-in's registered scene loader into a fresh
// document (the scene builder, the evaluation into a host polygon object through the mesh
// adapter, a host material and texture tag per scene material), beside its floor, the same file
// loaded and evaluated by the core alone into sy::MeshData. Reported: time per import and, as
// counters, the polygons and the peak heap bytes above what was live before
// (bench/countingAllocator.h).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/countingAllocator.h"
#include "bench/pluginStart.h"
#include "core/foundation/meshData.h"
#include "core/foundation/parameterSetData.h"
#include "core/foundation/polygonStream.h"
#include "core/scene/sceneEvaluation.h"
#include "core/scene/sylSceneLoader.h"
#include "host/files/sceneImport.h"
#include "host/geometry/polygonObject.h"
#include "host/nodes/baseDocument.h"

namespace {

const std::string& largestExample() {
    static const std::string path = std::string(SYLVO_SOURCE_DIR) + "/examples/classicTree.syl";
    return path;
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
    if (!bench::pluginStarted()) {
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

}  // namespace

// A generated scene of classic trees under one camera, read through the scene builder into a
// scene graph and evaluated into one mesh, as the mesh import runs it. Each tree is a 12-point
// tube along 40 stations (480 points, 468 quads) with its own bark material. Measured apart: the
// load alone (file to graph), the evaluation of a graph loaded once, both together, and the
// floor of the load: the same file read into the reader's block tree alone (the reader's own
// benchmark, sceneReader_bench.cpp, measures it on a larger file). Reported: output points per
// second, and as counters the points, the polygons and the peak heap bytes above what was live
// before (bench/countingAllocator.h). Run at 250, 500 and 1,000 trees, to show the cost grows
// with the output alone. What stays on the heap: per node its component and parameter maps, per
// tree the swept points and polygons in the mesh; the evaluation copies a node's parameters per
// visit and frees them after.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bench/countingAllocator.h"
#include "core/foundation/meshData.h"
#include "core/foundation/parameterSetData.h"
#include "core/foundation/polygonStream.h"
#include "core/scene/chunk.h"
#include "core/scene/sceneEvaluation.h"
#include "core/scene/sylSceneLoader.h"

namespace {

std::string treeStruct(int k) {
    const std::string name = "Tree" + std::to_string(k);
    const double x = (k % 40) * 3.0, y = (k / 40) * 3.0;
    return "Struct {\nName \"" + name +
           "\"\nExistence 0, 1, \"id\", 0, 1\nTransform {\nScale {1,-1,20} {1,-1,20} {1,-1,20}\n"
           "Rotation {0,-3.14159,3.14159} {0,-3.14159,3.14159} {0,-3.14159,3.14159}\nTranslation {" +
           std::to_string(x) + ",-500,500} {" + std::to_string(y) +
           ",-500,500} {0,-50,50}\n}\nPrimitive {\nType \"Tube\"\nPoints 12\nColor \"bark\"\nUse_GFXColor\n"
           "GFXColor {\nDIFFUSE 0.45, 0.3, 0.15\n}\n}\nTree {\nVersion 6\nSegments {40,1,100}\nLength {3,0.001,20}\n"
           "Branch_Num {6,1,100}\nTop TRUE\nShape {\nSize 3\n0,0.08,0\n0.5,0.05,0\n1,0.02,0\n}\n}\n}\n";
}

std::string generatedScene(int trees) {
    std::string out = "Version 0.93\nModel {\nStruct {\nName \"Cam\"\nExistence 0, 1, \"id\", 0, 1\nChildren {\n";
    for (int k = 0; k < trees; ++k) out += "\"Tree" + std::to_string(k) + "\"\n";
    out += "}\nCamera {\n}\n}\n";
    for (int k = 0; k < trees; ++k) out += treeStruct(k);
    return out + "}\n";
}

// One file per size, written once for the process.
const std::string& sceneFile(int trees) {
    static std::map<int, std::string> files;
    std::string& path = files[trees];
    if (path.empty()) {
        path = (std::filesystem::temp_directory_path() / ("sceneBuilder_bench_" + std::to_string(trees) + ".syl"))
                   .string();
        std::ofstream(path, std::ios::binary) << generatedScene(trees);
    }
    return path;
}

std::unique_ptr<sy::SceneGraph> loadedGraph(const std::string& path) {
    auto graph = std::make_unique<sy::SceneGraph>();
    sy::ParameterSetData settings;
    settings.setFloat(2011, 1.0);
    sy::SylSceneLoader builder(*graph);
    builder.sceneLoad(settings, path);
    return graph;
}

std::unique_ptr<sy::MeshData> evaluated(const sy::SceneGraph& graph) {
    auto mesh = std::make_unique<sy::MeshData>();
    {
        sy::OPolygonStream stream(*mesh, true);
        sy::EHierarchyHelp context;
        graph.evaluate(context, stream);
        stream.flush();
    }
    return mesh;
}

// Runs the work once per iteration and takes the peak heap bytes while what it answers still
// lives; that answer's destruction is left out of the timing.
template <class Work>
void measure(benchmark::State& state, unsigned points, unsigned polygons, Work work) {
    long long peak = 0;
    for (auto _ : state) {
        bench::resetPeak();
        const long long base = bench::allocationCounts().live;
        {
            auto kept = work();
            benchmark::DoNotOptimize(kept);
            peak = bench::allocationCounts().peak - base;
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * points);
    state.counters["points"] = points;
    state.counters["polygons"] = polygons;
    state.counters["peakBytes"] = static_cast<double>(peak);
}

// The output's size, from one evaluation outside the measurement.
void outputSize(const std::string& path, unsigned& points, unsigned& polygons) {
    const std::unique_ptr<sy::MeshData> mesh = evaluated(*loadedGraph(path));
    points = mesh->getPointCount();
    polygons = mesh->getPolyCount();
}

void BM_SceneBuilderLoadAndEvaluate(benchmark::State& state) {
    const std::string& path = sceneFile(static_cast<int>(state.range(0)));
    unsigned points = 0, polygons = 0;
    outputSize(path, points, polygons);
    measure(state, points, polygons, [&] {
        const std::unique_ptr<sy::SceneGraph> graph = loadedGraph(path);
        return evaluated(*graph);
    });
}
BENCHMARK(BM_SceneBuilderLoadAndEvaluate)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_SceneBuilderLoad(benchmark::State& state) {
    const std::string& path = sceneFile(static_cast<int>(state.range(0)));
    unsigned points = 0, polygons = 0;
    outputSize(path, points, polygons);
    measure(state, points, polygons, [&] { return loadedGraph(path); });
}
BENCHMARK(BM_SceneBuilderLoad)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_SceneBuilderEvaluate(benchmark::State& state) {
    const std::string& path = sceneFile(static_cast<int>(state.range(0)));
    const std::unique_ptr<sy::SceneGraph> graph = loadedGraph(path);
    unsigned points = 0, polygons = 0;
    outputSize(path, points, polygons);
    measure(state, points, polygons, [&] { return evaluated(*graph); });
}
BENCHMARK(BM_SceneBuilderEvaluate)->Arg(1000)->Unit(benchmark::kMillisecond);

// The floor of the load: the file into the block tree, nothing built.
void BM_SceneBuilderFileTreeFloor(benchmark::State& state) {
    const std::string& path = sceneFile(static_cast<int>(state.range(0)));
    unsigned points = 0, polygons = 0;
    outputSize(path, points, polygons);
    measure(state, points, polygons, [&] {
        auto root = std::make_unique<sy::Chunk>();
        std::ifstream in(path, std::ios::binary);
        root->parse(in);
        return root;
    });
}
BENCHMARK(BM_SceneBuilderFileTreeFloor)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

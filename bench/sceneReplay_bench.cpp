// Replaying a generated scene of 10,000 objects into a builder that makes nothing (each hook
// answers the name it was asked for): a camera over 100 trees, each holding 99 objects of every
// kind (spheres, boxes, leaves, horns, hydras, phi-balls, wreaths, prunes and plain objects) as
// children and ribs, some behind switch masks, some with materials. Measured apart: the replay
// alone from records already read, the whole load from the file (reading included), and its
// floor, the reading alone. Reported: objects per second and the peak heap bytes above what was
// live before (bench/countingAllocator.h). What the replay keeps on the heap while it runs: the
// map of built objects and the loader's registry (two strings per object), the material list, and
// for the one object in hand its curves and spine, freed when its hook returns.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench/countingAllocator.h"
#include "core/foundation/parameterSetData.h"
#include "core/scene/keyFrame.h"
#include "core/scene/sceneLoading.h"
#include "tests/support/answeringLoader.h"

namespace {

constexpr int TREES = 100;
constexpr int PER_TREE = 99;
constexpr int OBJECTS = 1 + TREES + TREES * PER_TREE;

// Makes nothing, answering every name it is asked for.
using NullLoader = AnsweringLoader;

const char* const KINDS[] = {
    "Primitive {\nType \"Sphere\"\nResolution 8\n}\n",
    "Primitive {\nType \"Box\"\nColor \"bark\"\nUse_GFXColor\n}\n",
    "Primitive {\nType \"Circle\"\n}\nLeaf {\nSegments 8\nSpline\nKnots {\nSize 3\n0,0,0\n0,1,0\n0,2,0\n}\n}\n",
    "Primitive {\nType \"Tube\"\n}\nHorn {\nApplyShape\nRotX 0, 1, \"sin(frame()*2)\", -1, 1\n}\n",
    "Hydra {\nNumber {5,1,10}\n}\nSwitch {\n0xFFFE\n}\n",
    "Primitive {\nType \"Cone\"\nResolution 6\n}\nPhiBall {\n}\n",
    "Wreath {\nTranslation {2,0,10}\n}\n",
    "Prune {\n}\n",
    "Primitive {\nType \"Square\"\n}\nLeaf {\n}\n",
};

std::string generatedScene() {
    std::string out = "Version 0.93\nModel {\nStruct {\nName \"Cam\"\nChildren {\n";
    for (int t = 0; t < TREES; ++t) out += "\"T" + std::to_string(t) + "\"\n";
    out += "}\nCamera {\n}\n}\n";
    for (int t = 0; t < TREES; ++t) {
        const std::string tree = "T" + std::to_string(t);
        std::string children, ribs;
        for (int k = 0; k < PER_TREE; ++k) {
            const std::string line = "\"" + tree + "_" + std::to_string(k) + "\"\n";
            (k % 2 ? ribs : children) += line;
        }
        out += "Struct {\nName \"" + tree + "\"\nExistence 0, 1, \"id\", 0, 1\nChildren {\n" + children +
               "}\nTransform {\nRotation {0.1,-3.14159,3.14159} {0,-3.14159,3.14159} {0,-3.14159,3.14159}\n"
               "Translation {0,-50,50} {2,-50,50} {0,-50,50}\n}\nPrimitive {\nType \"Tube\"\nPoints 12\n}\n"
               "Tree {\nSpline\nKnots {\nSize 3\n0,0,0\n0,3,0\n0,4,0\n}\nRibs {\n" + ribs + "}\n}\n}\n";
        for (int k = 0; k < PER_TREE; ++k) {
            out += "Struct {\nName \"" + tree + "_" + std::to_string(k) + "\"\nExistence 0, 1, \"id\", 0, 1\n" +
                   KINDS[k % (sizeof KINDS / sizeof KINDS[0])] + "}\n";
        }
    }
    return out + "}\n";
}

const std::string& sceneFile() {
    static const std::string path = [] {
        const std::string file = (std::filesystem::temp_directory_path() / "sceneReplay_bench.syl").string();
        std::ofstream(file, std::ios::binary) << generatedScene();
        return file;
    }();
    return path;
}

const sy::ParameterSetData& settings() {
    static const sy::ParameterSetData set = [] {
        sy::ParameterSetData s;
        s.setFloat(sy::IMPORT_SCALE, 100.0);
        return s;
    }();
    return set;
}

template <class Work>
void measure(benchmark::State& state, Work work) {
    long long peak = 0;
    for (auto _ : state) {
        bench::resetPeak();
        const long long base = bench::allocationCounts().live;
        benchmark::DoNotOptimize(work());
        peak = bench::allocationCounts().peak - base;
    }
    state.SetItemsProcessed(state.iterations() * OBJECTS);
    state.counters["objects"] = OBJECTS;
    state.counters["peakBytes"] = static_cast<double>(peak);
    state.counters["peakBytesPerObject"] = static_cast<double>(peak) / OBJECTS;
}

// The translation alone, from the records of a file read once outside the measurement; each
// run a fresh builder, as each import has.
void BM_SceneReplay(benchmark::State& state) {
    std::ifstream in(sceneFile(), std::ios::binary);
    sy::Chunk root;
    root.parse(in);
    NullLoader reader;
    std::map<double, sy::KeyFrame> frames;
    for (const auto& block : root.children) sy::processChunk(reader, 0, block.first, *block.second, frames);
    const std::map<std::string, sy::StructData>& objects = frames.begin()->second.structs;
    const std::vector<std::string> roots = sy::rootObjects(objects);
    measure(state, [&] {
        NullLoader loader;
        return sy::translateRoots(settings(), loader, objects, roots);
    });
}
BENCHMARK(BM_SceneReplay)->Unit(benchmark::kMillisecond);

// The whole import into the builder, the file read and its records made included.
void BM_SceneLoad(benchmark::State& state) {
    measure(state, [] {
        NullLoader loader;
        return loader.load(settings(), sceneFile());
    });
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

// The floor of the load: the file read into its records, nothing replayed.
void BM_SceneLoadReadingFloor(benchmark::State& state) {
    measure(state, [] {
        NullLoader loader;
        std::ifstream in(sceneFile(), std::ios::binary);
        sy::Chunk root;
        root.parse(in);
        std::map<double, sy::KeyFrame> frames;
        for (const auto& block : root.children) sy::processChunk(loader, 0, block.first, *block.second, frames);
        return frames.size();
    });
}
BENCHMARK(BM_SceneLoadReadingFloor)->Unit(benchmark::kMillisecond);

}  // namespace

// Reading a generated scene file of about 10 MB: many objects, each a tree whose primitive and
// component carry long point profiles, the shape of file whose size is mostly numbers. Measured
// apart: the brace-block tree alone, the records read from a tree already parsed, both together
// as the importer runs them, and the floor (the same file's lines read into one buffer and
// dropped). Reported per run: bytes per second of file, and as counters the file's size, the
// peak heap bytes above what was live before (a counting malloc, bench/countingAllocator.h) and
// that peak divided by the file's size. What stays on the heap: the tree, each block's lines in
// one buffer with a 4-byte end per line, and per object its records with their point lists
// (24 bytes a point, about the size of the text it was read from).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "bench/countingAllocator.h"
#include "core/scene/chunk.h"
#include "core/scene/keyFrame.h"

namespace {

void appendProfile(std::string& out, const char* key, int points, int seed) {
    out += key;
    out += " {\nSize " + std::to_string(points) + "\n";
    char line[64];
    for (int k = 0; k < points; ++k) {
        const double x = static_cast<double>(k) / (points - 1);
        std::snprintf(line, sizeof line, "%.6f,%.6f,%.6f\n", x, 0.5 + 0.4 * ((k * 7 + seed) % 13) / 13.0, 0.001 * (k % 5));
        out += line;
    }
    out += "}\n";
}

// Objects until the text holds the given bytes; each lists the next as its child.
std::string generatedScene(std::size_t bytes) {
    std::string out = "Version 0.93\nBackground 128,128,128\nModel {\n";
    for (int k = 0; out.size() < bytes; ++k) {
        const std::string name = "Tree" + std::to_string(k);
        out += "Struct {\nName \"" + name + "\"\nExistence 0, 1, \"id\", 0, 1\nChildren {\n\"Tree" + std::to_string(k + 1) +
               "\"\n}\nTransform {\nScale {1,-1,20} {1,-1,20} {1,-1,20}\nRotation {0.1,-3.14159,3.14159} "
               "{0,-3.14159,3.14159} {0,-3.14159,3.14159}\nTranslation {0,-50,50} {2,-50,50} {0,-50,50}\n}\n";
        out += "Primitive {\nType \"Tube\"\nPoints 12\nUse_GFXColor\nGFXColor {\nDIFFUSE 0.45, 0.3, 0.15\n}\n";
        appendProfile(out, "Profil", 200, k);
        out += "}\nTree {\nSegments {20,1,100}\nBranch_Num {8,1,100}\nSteps 1, 1, \"id\", 1, 200\nTop TRUE\n";
        appendProfile(out, "Shape", 400, k + 1);
        appendProfile(out, "Dense", 400, k + 2);
        out += "}\n}\n";
    }
    return out + "}\n";
}

// The generated file, written once for the process, as the importer would open it.
const std::string& sceneFile(std::size_t& bytes) {
    static std::size_t size = 0;
    static const std::string path = [] {
        const std::string text = generatedScene(10u << 20);
        size = text.size();
        const std::string file = (std::filesystem::temp_directory_path() / "sceneReader_bench.syl").string();
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }();
    bytes = size;
    return path;
}

std::unique_ptr<sy::Chunk> parsedFile(const std::string& path) {
    auto root = std::make_unique<sy::Chunk>();
    std::ifstream in(path, std::ios::binary);
    root->parse(in);
    return root;
}

std::map<double, sy::KeyFrame> readFrames(const sy::Chunk& root) {
    std::map<double, sy::KeyFrame> frames;
    for (const auto& child : root.children) {
        if (child.first != "Model") continue;
        sy::KeyFrame frame;
        frame.addModel(child.second->depth, *child.second);
        frames.insert_or_assign(0.0, std::move(frame));
    }
    return frames;
}

// Runs the work once per iteration and takes the peak heap bytes while what it answers still
// lives; that answer's destruction is left out of the timing.
template <class Work>
void measure(benchmark::State& state, Work work) {
    std::size_t bytes = 0;
    const std::string& path = sceneFile(bytes);
    long long peak = 0;
    for (auto _ : state) {
        bench::resetPeak();
        const long long base = bench::allocationCounts().live;
        {
            auto kept = work(path);
            benchmark::DoNotOptimize(kept);
            peak = bench::allocationCounts().peak - base;
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["fileBytes"] = static_cast<double>(bytes);
    state.counters["peakBytes"] = static_cast<double>(peak);
    state.counters["peakPerFileByte"] = static_cast<double>(peak) / static_cast<double>(bytes);
}

// The floor: every line of the file read into the reader's buffer and dropped.
void BM_SceneFileLinesFloor(benchmark::State& state) {
    measure(state, [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        char line[1024];
        std::size_t lines = 0;
        while (in.getline(line, sizeof line)) ++lines;
        return lines;
    });
}
BENCHMARK(BM_SceneFileLinesFloor)->Unit(benchmark::kMillisecond);

void BM_SceneFileTree(benchmark::State& state) { measure(state, parsedFile); }
BENCHMARK(BM_SceneFileTree)->Unit(benchmark::kMillisecond);

// The records of a tree parsed once, outside the measurement.
void BM_SceneFileRecords(benchmark::State& state) {
    std::size_t bytes = 0;
    const std::unique_ptr<sy::Chunk> root = parsedFile(sceneFile(bytes));
    std::size_t objects = 0;
    measure(state, [&](const std::string&) {
        std::map<double, sy::KeyFrame> frames = readFrames(*root);
        objects = frames.empty() ? 0 : frames.begin()->second.structs.size();
        return frames;
    });
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_SceneFileRecords)->Unit(benchmark::kMillisecond);

// As the importer reads: the tree, then the records while the tree still lives.
void BM_SceneFileRead(benchmark::State& state) {
    measure(state, [](const std::string& path) {
        std::unique_ptr<sy::Chunk> root = parsedFile(path);
        std::map<double, sy::KeyFrame> frames = readFrames(*root);
        return std::make_pair(std::move(root), std::move(frames));
    });
}
BENCHMARK(BM_SceneFileRead)->Unit(benchmark::kMillisecond);

}  // namespace

// The default classic tree with a closed 16-point profile at 1, 10 and 100 times its resolution
// (stations 20200 and node count 20204 multiplied; the samples per node interval stay 2), all
// links asked for: into a mesh through the polygon stream, into the base stream alone (the tree
// and the sweep without the mesh), and the floor, the same grid written straight into
// sy::MeshData. Items are the points of the sweep. Heap allocation left in the tree: its node
// positions, samples, stations, trunk spline and frames (each sized once by the counts, the
// spline one map node per sample), the tropisms' copy of the frames, the profile copy and the
// links; the rest is the stream's buffers and the mesh.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/droppingStream.h"
#include "bench/gridWriter.h"
#include "core/classic/classicTree.h"
#include "core/foundation/meshData.h"
#include "core/foundation/parameterSetData.h"
#include "core/foundation/polygonStream.h"
#include "core/foundation/splineData.h"
#include "tests/support/sceneNodes.h"
#include "tests/support/splineBuilder.h"

namespace {

const unsigned PROFILE_POINTS = 16;

struct TreeInput {
    explicit TreeInput(int resolution) {
        tree.init(params, 1.0);
        params.setFloat(sy::CLASSIC_TREE_SAMPLES, 19.0 * resolution);
        params.setFloat(sy::CLASSIC_TREE_NODE_COUNT, 10.0 * resolution);
        params.objectLink = &profile;
        rows = 19 * resolution;
    }
    int into(sy::OGeomStream& stream) {
        std::vector<sy::LinkSegment> segments;
        return tree.evaluate(params, stream, sy::LINK_NODES | sy::LINK_TIP | sy::LINK_STANDARD, segments, 1.0);
    }
    int points() const { return rows * (PROFILE_POINTS + 1); }

    sy::ClassicTree tree;
    sy::ParameterSetData params;
    sy::SplineData circle = circlePath(1.0, PROFILE_POINTS);
    SplineNode profile{&circle};
    int rows = 0;
};

}  // namespace

static void BM_ClassicTree(benchmark::State& state) {
    TreeInput input(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        sy::MeshData mesh;
        sy::OPolygonStream stream(mesh, true);
        benchmark::DoNotOptimize(input.into(stream));
        benchmark::DoNotOptimize(stream.flush());
    }
    state.SetItemsProcessed(state.iterations() * input.points());
}
BENCHMARK(BM_ClassicTree)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

static void BM_ClassicTreeWithoutMesh(benchmark::State& state) {
    TreeInput input(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        DroppingStream stream;
        benchmark::DoNotOptimize(input.into(stream));
    }
    state.SetItemsProcessed(state.iterations() * input.points());
}
BENCHMARK(BM_ClassicTreeWithoutMesh)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

static void BM_ClassicTreeFloor(benchmark::State& state) {
    const int rows = 19 * static_cast<int>(state.range(0));
    for (auto _ : state) {
        sy::MeshData mesh;
        benchmark::DoNotOptimize(writeGrid(mesh, PROFILE_POINTS + 1, rows));
    }
    state.SetItemsProcessed(state.iterations() * rows * (PROFILE_POINTS + 1));
}
BENCHMARK(BM_ClassicTreeFloor)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

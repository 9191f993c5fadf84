// The classic sweep of a closed 16-point profile along 1,000 frames: into a mesh through the
// polygon stream, into the base stream alone (the sweep and the stream's parsing, no mesh), and
// the floor, the same 17 x 1,000 grid written straight into sy::MeshData. Heap allocation left in
// the sweep itself: the cross-section (17 points) per profile segment; the rest is the stream's
// growing buffers and the mesh.
#include <benchmark/benchmark.h>

#include "bench/droppingStream.h"
#include "bench/gridWriter.h"
#include "core/classic/extrusionMesh.h"
#include "core/foundation/baseGeomStream.h"
#include "core/foundation/curveParam.h"
#include "core/foundation/meshData.h"
#include "core/foundation/polygonStream.h"
#include "core/foundation/splineData.h"

namespace {

const int FRAMES = 1000;
const unsigned PROFILE_POINTS = 16;

sy::FrameList helix() {
    sy::FrameList frames;
    for (int i = 0; i < FRAMES; ++i)
        frames.push_back({double(i) / (FRAMES - 1), mt::rotationZ(0.01 * i) * mt::translation({0, 0, 0.01 * i})});
    return frames;
}

struct SweepInput {
    SweepInput() { profile.circle(1.0, PROFILE_POINTS); }
    bool into(sy::OGeomStream& stream) const {
        return sy::makeExtrusionMesh(stream, frames, thickness, profile, mt::Matrix(), 1.0, 1.0, false, profileScale,
                                     nullptr);
    }
    sy::FrameList frames = helix();
    sy::SplineData profile;
    sy::CurveParam thickness{0.0, 1.0, 1.0, 0.2, "id"};
    sy::CurveParam profileScale{0.0, 1.0, 0.0, 0.0, "id"};
};

}  // namespace

static void BM_ClassicSweep(benchmark::State& state) {
    const SweepInput input;
    for (auto _ : state) {
        sy::MeshData mesh;
        sy::OPolygonStream stream(mesh, false);
        input.into(stream);
        benchmark::DoNotOptimize(stream.flush());
    }
    state.SetItemsProcessed(state.iterations() * (PROFILE_POINTS + 1) * FRAMES);
}
BENCHMARK(BM_ClassicSweep)->Unit(benchmark::kMicrosecond);

static void BM_ClassicSweepWithoutMesh(benchmark::State& state) {
    const SweepInput input;
    for (auto _ : state) {
        DroppingStream stream;
        benchmark::DoNotOptimize(input.into(stream));
    }
    state.SetItemsProcessed(state.iterations() * (PROFILE_POINTS + 1) * FRAMES);
}
BENCHMARK(BM_ClassicSweepWithoutMesh)->Unit(benchmark::kMicrosecond);

static void BM_ClassicSweepFloor(benchmark::State& state) {
    for (auto _ : state) {
        sy::MeshData mesh;
        benchmark::DoNotOptimize(writeGrid(mesh, PROFILE_POINTS + 1, FRAMES));
    }
    state.SetItemsProcessed(state.iterations() * (PROFILE_POINTS + 1) * FRAMES);
}
BENCHMARK(BM_ClassicSweepFloor)->Unit(benchmark::kMicrosecond);

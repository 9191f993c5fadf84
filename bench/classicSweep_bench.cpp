// The classic sweep of a closed 16-point profile along 1,000 frames into a mesh through the polygon
// stream, beside its floor: the same 17 x 1,000 grid written straight into sy::MeshData. Heap
// allocation left in the sweep: the cross-section (17 points) per profile segment and the
// stream's growing buffers and mesh.
#include <benchmark/benchmark.h>

#include "bench/gridWriter.h"
#include "core/classic/extrusionMesh.h"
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

}  // namespace

static void BM_ClassicSweep(benchmark::State& state) {
    const sy::FrameList frames = helix();
    sy::SplineData profile;
    profile.circle(1.0, PROFILE_POINTS);
    const sy::CurveParam thickness(0.0, 1.0, 1.0, 0.2, "id");
    const sy::CurveParam profileScale(0.0, 1.0, 0.0, 0.0, "id");
    for (auto _ : state) {
        sy::MeshData mesh;
        sy::OPolygonStream stream(mesh, false);
        sy::makeExtrusionMesh(stream, frames, thickness, profile, mt::Matrix(), 1.0, 1.0, false, profileScale, nullptr);
        benchmark::DoNotOptimize(stream.flush());
    }
    state.SetItemsProcessed(state.iterations() * (PROFILE_POINTS + 1) * FRAMES);
}
BENCHMARK(BM_ClassicSweep)->Unit(benchmark::kMicrosecond);

static void BM_ClassicSweepFloor(benchmark::State& state) {
    for (auto _ : state) {
        sy::MeshData mesh;
        benchmark::DoNotOptimize(writeGrid(mesh, PROFILE_POINTS + 1, FRAMES));
    }
    state.SetItemsProcessed(state.iterations() * (PROFILE_POINTS + 1) * FRAMES);
}
BENCHMARK(BM_ClassicSweepFloor)->Unit(benchmark::kMicrosecond);

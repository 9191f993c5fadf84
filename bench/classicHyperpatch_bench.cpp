// The classic hyperpatch deforming a 100,000-point mesh (a 100 x 100 x 10 block of points) with
// lattices of 2, 3 and 5 points a side, beside its floor: the same copy of the mesh with every
// point read and written back unchanged through the mesh interface. Each iteration deforms a
// fresh copy (the copy is in the floor too). The deformation allocates nothing; the heap use is
// the copy's.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/classic/classicHyperpatch.h"
#include "core/foundation/meshData.h"
#include "core/foundation/parameterSetData.h"

namespace {

const int NX = 100, NY = 100, NZ = 10;
const int POINTS = NX * NY * NZ;

sy::MeshData block() {
    sy::MeshData mesh;
    mesh.init(POINTS, 0);
    unsigned i = 0;
    for (int z = 0; z < NZ; ++z)
        for (int y = 0; y < NY; ++y)
            for (int x = 0; x < NX; ++x) mesh.setPoint(i++, {0.01 * x, 0.01 * y, 0.05 * z});
    return mesh;
}

// The lattice that leaves space as it is, its inner points pushed out so that the volume bends.
std::vector<mt::Point> bentLattice(int m) {
    std::vector<mt::Point> lattice;
    for (int c = 0; c < m; ++c)
        for (int b = 0; b < m; ++b)
            for (int a = 0; a < m; ++a) {
                mt::Point p = mt::Point{double(a), double(b), double(c)} * (1.0 / (m - 1));
                if (a > 0 && a < m - 1) p.z += 0.2;
                lattice.push_back(p);
            }
    return lattice;
}

}  // namespace

static void BM_ClassicHyperpatch(benchmark::State& state) {
    const sy::MeshData source = block();
    sy::ClassicHyperpatch patch;
    patch.patchPoints = bentLattice(static_cast<int>(state.range(0)));
    const sy::ParameterSetData params;
    for (auto _ : state) {
        sy::MeshData mesh = source;
        benchmark::DoNotOptimize(patch.deform(params, mesh));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * POINTS);
}
BENCHMARK(BM_ClassicHyperpatch)->Arg(2)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

static void BM_ClassicHyperpatchFloor(benchmark::State& state) {
    const sy::MeshData source = block();
    for (auto _ : state) {
        sy::MeshData mesh = source;
        sy::EditableMesh& editable = mesh;
        for (unsigned p = 0; p < editable.getPointCount(); ++p) editable.setPoint(p, editable.getPoint(p));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * POINTS);
}
BENCHMARK(BM_ClassicHyperpatchFloor)->Unit(benchmark::kMillisecond);

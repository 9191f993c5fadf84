// A scene graph evaluated into one mesh: a Branch whose nodes each carry a Phyllotaxis of 50
// spheres (60 points and 50 quadrilaterals each once the seam is welded), 1000 nodes giving
// 3 million points; beside it the floor, the same spheres computed and written straight into
// sy::MeshData at the placements the graph gives them. Both count output points; 500 nodes must
// take about half as long as 1000. Counters: the output points and the peak heap bytes above
// what was live before the run, the mesh included. Heap allocation left in the evaluation: one
// copy of a node's parameter maps per placed instance (the spheres' three values, the
// phyllotaxis's curves), the link segments of each component, and the stream's position list.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/countingAllocator.h"
#include "core/foundation/baseGeomStream.h"
#include "core/foundation/meshData.h"
#include "core/foundation/polygonStream.h"
#include "core/scene/sceneEvaluation.h"
#include "core/scene/sceneGraph.h"
#include "tests/support/scenePlant.h"

namespace {

constexpr int ELEMENTS = 50;
constexpr int SPHERE_U = 10, SPHERE_V = 5;

std::unique_ptr<sy::SceneGraph> plant(int nodes) {
    auto graph = std::make_unique<sy::SceneGraph>();
    PlantShape shape;
    shape.nodes = nodes;
    shape.elements = ELEMENTS;
    shape.sphereU = SPHERE_U;
    shape.sphereV = SPHERE_V;
    addPlant(*graph, shape);
    return graph;
}

// The object-to-world matrix in force at every patch the evaluation writes.
struct PatchPlacements : sy::OBaseGeomStream {
    sy::OGeomStream& operator<<(sy::GEKeyWord k) override {
        if (k == sy::GE_PATCH) placements.push_back(getCurrentTransformation());
        return sy::OBaseGeomStream::operator<<(k);
    }
    sy::OGeomStream& operator<<(const mt::Point&) override { return *this; }
    using sy::OBaseGeomStream::operator<<;
    std::vector<mt::Matrix> placements;
};

// One sphere as the polygon stream lays out a welded patch: rows from pole to pole, the seam
// column left out, quadrilaterals wrapping round, texture corners from the grid.
void writeSphere(sy::MeshData& mesh, const mt::Matrix& placement, double radius, int material) {
    const int nu = SPHERE_U, nv = SPHERE_V;
    unsigned int first = 0, firstPoly = 0;
    mesh.enlarge(nu * (nv + 1), nu * nv, first, firstPoly);
    for (int i = 0; i <= nv; ++i) {
        const double phi = (static_cast<double>(i) / nv - 0.5) * mt::PI;
        for (int j = 0; j < nu; ++j) {
            const double a = 2 * mt::PI * j / nu;
            const mt::Point p{-std::sin(a) * radius * std::cos(phi), std::cos(a) * radius * std::cos(phi),
                              radius * std::sin(phi)};
            mesh.setPoint(first + i * nu + j, p * placement);
        }
    }
    for (int r = 0; r < nv; ++r)
        for (int c = 0; c < nu; ++c) {
            const int next = (c + 1) % nu;
            sy::Polygon q;
            q.a = first + (r + 1) * nu + c;
            q.b = first + (r + 1) * nu + next;
            q.c = first + r * nu + next;
            q.d = first + r * nu + c;
            q.material = material;
            mesh.setPolygon(firstPoly + r * nu + c, q);
            sy::TexturePolygon t;
            t.a = {double(c) / nu, double(r + 1) / nv, 0};
            t.b = {double(c + 1) / nu, double(r + 1) / nv, 0};
            t.c = {double(c + 1) / nu, double(r) / nv, 0};
            t.d = {double(c) / nu, double(r) / nv, 0};
            mesh.setTexturePolygon(firstPoly + r * nu + c, t);
        }
}

// Runs the pass (which fills a mesh) once per iteration and reports its output points and its
// peak heap bytes above what was live before it.
template <class Pass>
void measure(benchmark::State& state, Pass pass) {
    long long peak = 0;
    double points = 0;
    for (auto _ : state) {
        bench::resetPeak();
        const long long base = bench::allocationCounts().live;
        sy::MeshData mesh;
        if (!pass(mesh)) state.SkipWithError("the scene did not evaluate");
        peak = bench::allocationCounts().peak - base;
        points = mesh.getPointCount();
        benchmark::ClobberMemory();
    }
    state.counters["points"] = points;
    state.counters["peakBytes"] = static_cast<double>(peak);
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(points));
}

void BM_SceneGraphPlant(benchmark::State& state) {
    const std::unique_ptr<sy::SceneGraph> graph = plant(static_cast<int>(state.range(0)));
    measure(state, [&](sy::MeshData& mesh) {
        sy::EHierarchyHelp context;
        sy::OPolygonStream out(mesh, true);
        return graph->evaluate(context, out) && out.flush();
    });
}
BENCHMARK(BM_SceneGraphPlant)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_SceneGraphPlantFloor(benchmark::State& state) {
    std::vector<mt::Matrix> placements;
    {
        const std::unique_ptr<sy::SceneGraph> graph = plant(static_cast<int>(state.range(0)));
        PatchPlacements recorder;
        sy::EHierarchyHelp context;
        graph->evaluate(context, recorder);
        placements = std::move(recorder.placements);
    }
    measure(state, [&](sy::MeshData& mesh) {
        for (const mt::Matrix& placement : placements) writeSphere(mesh, placement, PlantShape().sphereRadius, 1);
        return true;
    });
}
BENCHMARK(BM_SceneGraphPlantFloor)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A chain of nodes linked from the root down (second argument 0) or from the leaves up (1), its
// freeing timed too when the third argument is 1: each link's cycle check must cost what the
// shorter of its two walks costs, and the freeing walks each node once, so twice the nodes take
// about twice as long every way.
void BM_SceneGraphChain(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool fromLeaves = state.range(1) != 0;
    for (auto _ : state) {
        auto graph = std::make_unique<sy::SceneGraph>();
        if (fromLeaves) {
            sy::Node* top = new sy::Node;
            for (int k = 1; k < n; ++k) {
                sy::Node* above = new sy::Node;
                above->insertUnder(top, "");
                top = above;
            }
            graph->insertUnder(top, "");
        } else {
            sy::Node* tip = graph.get();
            for (int k = 0; k < n; ++k) {
                sy::Node* next = new sy::Node;
                tip->insertUnder(next, "");
                tip = next;
            }
        }
        benchmark::ClobberMemory();
        if (state.range(2)) continue;  // freed with the building
        state.PauseTiming();
        graph.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SceneGraphChain)->ArgsProduct({{100000, 200000}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

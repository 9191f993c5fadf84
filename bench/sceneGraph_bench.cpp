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
#include "core/components/branch.h"
#include "core/components/phyllotaxis.h"
#include "core/components/solidIds.h"
#include "core/components/sphere.h"
#include "core/foundation/baseGeomStream.h"
#include "core/foundation/meshData.h"
#include "core/foundation/polygonStream.h"
#include "core/scene/sceneEvaluation.h"
#include "core/scene/sceneGraph.h"
#include "tests/support/splineBuilder.h"

namespace {

constexpr int ELEMENTS = 50;
constexpr int SPHERE_U = 10, SPHERE_V = 5;

template <class S>
sy::Node* splineNode(const std::string& name, const S& spline) {
    sy::Node* node = new sy::Node;
    node->setName(name);
    node->spline.reset(new S(spline));
    return node;
}

// World / Tree [Branch] (profile, path, Whorl [Phyllotaxis] at its nodes) / Ball [Sphere].
std::unique_ptr<sy::SceneGraph> plant(int nodes) {
    auto graph = std::make_unique<sy::SceneGraph>();
    sy::Node* tree = new sy::Node;
    tree->setName("Tree");
    tree->setObject(new sy::Branch);
    tree->params.setFloat(sy::BRANCH_NODE_COUNT, nodes);
    graph->insertUnder(tree, "");
    tree->insertUnder(splineNode("Profile", circlePath(0.1, 8)), "");
    sy::Node* path = splineNode("Path", straightPath<LinearSpline>(20.0));
    tree->insertUnder(path, "");
    tree->params.pathLink = path;

    sy::Node* whorl = new sy::Node;
    whorl->setName("Whorl");
    whorl->setObject(new sy::Phyllotaxis);
    whorl->params.setFloat(sy::PARAM_ELEMENT_COUNT, ELEMENTS);
    whorl->setMaterialID(1);
    tree->insertUnder(whorl, "");
    sy::Node* surface = splineNode("Surface", polyline<LinearSpline>({{1, 0, 0}, {1.5, 0, 0.5}, {1, 0, 1}}));
    whorl->insertUnder(surface, "");
    whorl->params.pathLink = surface;

    sy::Node* ball = new sy::Node;
    ball->setName("Ball");
    ball->setObject(new sy::Sphere);
    ball->params.setInt(sy::SOLID_SEGMENTS_U, SPHERE_U);
    ball->params.setInt(sy::SOLID_SEGMENTS_V, SPHERE_V);
    ball->params.setFloat(sy::SPHERE_RADIUS, 0.05);
    whorl->insertUnder(ball, "");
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

void report(benchmark::State& state, double points, long long peak) {
    state.counters["points"] = points;
    state.counters["peakBytes"] = static_cast<double>(peak);
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(points));
}

void BM_SceneGraphPlant(benchmark::State& state) {
    const std::unique_ptr<sy::SceneGraph> graph = plant(static_cast<int>(state.range(0)));
    long long peak = 0;
    double points = 0;
    for (auto _ : state) {
        bench::resetPeak();
        const long long base = bench::allocationCounts().live;
        sy::MeshData mesh;
        sy::EHierarchyHelp context;
        {
            sy::OPolygonStream out(mesh, true);
            if (!graph->evaluate(context, out)) state.SkipWithError("the scene did not evaluate");
        }
        peak = bench::allocationCounts().peak - base;
        points = mesh.getPointCount();
        benchmark::ClobberMemory();
    }
    report(state, points, peak);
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
    long long peak = 0;
    double points = 0;
    for (auto _ : state) {
        bench::resetPeak();
        const long long base = bench::allocationCounts().live;
        sy::MeshData mesh;
        for (const mt::Matrix& placement : placements) writeSphere(mesh, placement, 0.05, 1);
        peak = bench::allocationCounts().peak - base;
        points = mesh.getPointCount();
        benchmark::ClobberMemory();
    }
    report(state, points, peak);
}
BENCHMARK(BM_SceneGraphPlantFloor)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

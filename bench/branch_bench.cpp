// A default Branch (caps on) with 1,000 nodes swept along a wavy path of 1,000 and of 10,000
// points with a 32-point circle profile: the frames and the mesh through the polygon stream into
// sy::MeshData. Items are path points, so equal items per second on both paths mean the cost grows
// linearly with the path length. The path answers positions by a linear search over its points, as
// a host line does, so each node costs a walk along the path; with a fixed node count that too is
// linear in the path length.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/components/branch.h"
#include "core/foundation/baseNode.h"
#include "core/foundation/meshData.h"
#include "core/foundation/parameterSetData.h"
#include "core/foundation/polygonStream.h"
#include "core/foundation/splineData.h"

namespace {

// Positions at a parameter by interpolating between the stored points.
class BenchLine : public sy::SplineData {
public:
    mt::Point uniformPosition(double u, unsigned s) const override {
        if (s != 0 || getLinearPointCount() == 0) return mt::Point{};
        double previousU = 0.0, uk = 0.0;
        mt::Point previous, pk;
        for (unsigned k = 0; k < getSegmentPointCount(0); ++k) {
            getLinearPoint(k, uk, pk);
            if (u <= uk) {
                if (u == uk || k == 0) return pk;
                const double r = (u - previousU) / (uk - previousU);
                return previous * (1.0 - r) + pk * r;
            }
            previousU = uk;
            previous = pk;
        }
        return previous;
    }
};

class BenchNode : public sy::BaseNode {
public:
    explicit BenchNode(const sy::Spline* spline) : _spline(spline) {}
    std::string getName() const override { return "bench"; }
    mt::Matrix getWorldToObject() const override { return mt::Matrix(); }
    mt::Matrix getParentToObject() const override { return mt::Matrix(); }
    const sy::Spline* getObjSpline() const override { return _spline; }
    double intersect(const mt::Point&, const mt::Vector&, bool) const override { return -1.0; }

private:
    const sy::Spline* _spline;
};

BenchLine wavyPath(unsigned n) {
    BenchLine line;
    line.init(n, 1);
    for (unsigned i = 0; i < n; ++i) {
        const double u = double(i) / (n - 1);
        line.setLinearPoint(i, u, {std::sin(20.0 * u), std::cos(13.0 * u), 10.0 * u});
    }
    line.setSegment(0, n, false);
    line.finish();
    return line;
}

void BM_BranchFramesAndMesh(benchmark::State& state) {
    const unsigned points = static_cast<unsigned>(state.range(0));
    const BenchLine path = wavyPath(points);
    sy::SplineData profile;
    profile.circle(0.1, 32);
    const BenchNode pathNode(&path), profileNode(&profile);

    sy::ParameterSetData ps;
    sy::Branch branch;
    branch.init(ps, 1.0);
    ps.setFloat(sy::BRANCH_NODE_COUNT, 1000.0);
    ps.setBool(sy::BRANCH_START_CAP, true);
    ps.setBool(sy::BRANCH_END_CAP, true);
    ps.pathLink = &pathNode;
    ps.objectLink = &profileNode;

    for (auto _ : state) {
        sy::MeshData mesh;
        std::vector<sy::LinkSegment> segments;
        {
            sy::OPolygonStream stream(mesh, true);
            benchmark::DoNotOptimize(branch.evaluate(ps, stream, 15, segments, 1.0));
            stream.flush();
        }
        benchmark::DoNotOptimize(mesh.getPointCount());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(points));
}
BENCHMARK(BM_BranchFramesAndMesh)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

// Evaluation of a ten-vertex smooth curve across [0, 1], without and with an expression.
// Heap allocation: none without an expression. With one, the variables (a copy of the state with
// x and u set) live in a per-thread map that is rebuilt, allocating its nodes, only when the
// thread evaluates a curve whose state differs from the last one (after setState, or another
// curve's state); steady evaluation of one curve allocates nothing.
#include <map>

#include <benchmark/benchmark.h>

#include "core/foundation/curveParam.h"

namespace {

constexpr int SAMPLES = 64;

// Ten vertices: the ends and eight smooth interior ones.
sy::CurveParam tenVertices(const std::string& expression) {
    std::map<double, double> points;
    for (int k = 0; k <= 9; ++k) points[k / 9.0] = (k % 3) * 0.5 - 0.25 * k;
    return sy::CurveParam(-2, 2, points, false, expression);
}

void sweep(benchmark::State& state, const sy::CurveParam& curve) {
    for (auto _ : state) {
        double sum = 0.0;
        for (int k = 0; k < SAMPLES; ++k) sum += curve.evaluate(k / (SAMPLES - 1.0));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * SAMPLES);
}

}  // namespace

static void BM_CurveEvaluateWithoutExpression(benchmark::State& state) {
    const sy::CurveParam curve = tenVertices("");  // no expression
    sweep(state, curve);
}
BENCHMARK(BM_CurveEvaluateWithoutExpression);

static void BM_CurveEvaluateWithExpression(benchmark::State& state) {
    sy::CurveParam curve = tenVertices("x*t+sin(u)*0.1");
    // The letters the host binds for every curve it hands out.
    curve.setState({{'f', 0.5}, {'i', 3.0}, {'n', 10.0}, {'t', 2.0}}, 0);
    sweep(state, curve);
}
BENCHMARK(BM_CurveEvaluateWithExpression);

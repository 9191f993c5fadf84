// Parsing and evaluating a typical curve expression, beside the same formula written in C++.
// Parsing allocates the atoms of the tree, its shared holder, the letter set and, per nested
// sub-text, the parser's operand and operator lists (tokens are views into the text).
// Evaluation allocates nothing: it walks the tree and looks letters up in the caller's map.
#include <cmath>
#include <map>

#include <benchmark/benchmark.h>

#include "core/foundation/expression.h"
#include "core/foundation/noise.h"
#include "core/foundation/random.h"

static const char* const CURVE_TEXT = "sin(x*3.14159)*0.5+u^2";

static void BM_ExpressionParse(benchmark::State& state) {
    for (auto _ : state) {
        sy::Expression e;
        benchmark::DoNotOptimize(e.set(CURVE_TEXT));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExpressionParse);

static void BM_ExpressionEvaluate(benchmark::State& state) {
    sy::Expression e;
    e.set(CURVE_TEXT);
    std::map<char, double> variables = {{'x', 0.3}, {'u', 0.7}, {'i', 2}, {'n', 10}, {'t', 0}};
    double x = 0.0;
    for (auto _ : state) {
        variables['x'] = x;
        benchmark::DoNotOptimize(e.evaluate(variables));
        x += 1e-6;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExpressionEvaluate);

// The floor: the same formula compiled, with the same map lookups for x and u.
static void BM_ExpressionNative(benchmark::State& state) {
    std::map<char, double> variables = {{'x', 0.3}, {'u', 0.7}, {'i', 2}, {'n', 10}, {'t', 0}};
    double x = 0.0;
    for (auto _ : state) {
        variables['x'] = x;
        const double vx = variables.find('x')->second, vu = variables.find('u')->second;
        benchmark::DoNotOptimize(std::sin(vx * 3.14159) * 0.5 + std::pow(vu, 2.0));
        x += 1e-6;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExpressionNative);

static void BM_RandomNext(benchmark::State& state) {
    mt::Random random(4357);
    for (auto _ : state) benchmark::DoNotOptimize(random.next());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomNext);

static void BM_ValueNoise(benchmark::State& state) {
    const mt::ValueNoise noise;
    double x = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(noise.get(x));
        x += 0.37;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ValueNoise);

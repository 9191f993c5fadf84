// The random choice for every copy of a segment, in index order as the drivers place them: each
// copy needs the (index + 1)-th value of a freshly seeded generator, so the cost per segment
// should grow linearly with its length.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/components/variation.h"
#include "core/foundation/parameterSetData.h"

static void BM_VariationRandomSegment(benchmark::State& state) {
    sy::Variation variation;
    sy::ParameterSetData ps;
    variation.init(ps, 1.0);
    const int copies = static_cast<int>(state.range(0));
    std::vector<sy::LinkTypeFlag> flags;
    for (auto _ : state) {
        for (int i = 0; i < copies; ++i) {
            ps.linkIndex = i;
            flags.clear();
            variation.getLinkBehaviour(ps, flags, 5);
        }
        benchmark::DoNotOptimize(flags.data());
    }
    state.SetItemsProcessed(state.iterations() * copies);
}
BENCHMARK(BM_VariationRandomSegment)->Arg(100)->Arg(1000)->Arg(10000);

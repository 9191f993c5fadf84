// Building a document through its own insertion, as a scene import or a user does: a chain of
// nulls, each inserted under the one before, at depths 10 times apart. Items are levels, so a
// flat time per item shows that an insertion does not walk the levels above it.
#include <benchmark/benchmark.h>

#include "host/nodes/baseDocument.h"
#include "host/nodes/baseObject.h"

namespace {

void BM_DocumentChainThroughInsertObject(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    for (auto _ : state) {
        BaseDocument* doc = BaseDocument::Alloc();
        BaseObject* last = nullptr;
        for (int i = 0; i < depth; ++i) {
            BaseObject* next = BaseObject::Alloc(OBJECT_NULL);
            doc->InsertObject(next, last, nullptr);
            last = next;
        }
        benchmark::DoNotOptimize(last->GetDocument());
        BaseDocument::Free(doc);
    }
    state.SetItemsProcessed(state.iterations() * depth);
}

}  // namespace

BENCHMARK(BM_DocumentChainThroughInsertObject)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

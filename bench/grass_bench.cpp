// The grass tag planting guides of 6 segments on a lawn of 10 x 10 quadrangles, both passes as
// the Hair module runs them; items are guides. Beside it stands its floor: the same guide set
// allocated and its points written in one straight loop, without the random draws, noise and
// root look-ups of a tuft. 10,000 against 100,000 guides shows that the cost grows linearly.
//
// Heap use per generation: one guide set (its points and root records); nothing per guide.
#include <benchmark/benchmark.h>

#include "cinemaPlugin/swardoTagData.h"
#include "host/geometry/hairGuides.h"
#include "host/geometry/hairObject.h"
#include "host/geometry/polygonObject.h"
#include "host/nodes/baseDocument.h"
#include "host/standin/resource.h"
#include "host/standin/standin.h"

namespace {

const int SEGMENTS = 6;

// A lawn of n x n quadrangles of side 10 facing +y.
PolygonObject* makeLawn(int n) {
    PolygonObject* lawn = PolygonObject::Alloc((n + 1) * (n + 1), n * n);
    Vector* p = lawn->GetPointW();
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) p[j * (n + 1) + i] = Vector(10.0f * i, 0, 10.0f * j);
    CPolygon* q = lawn->GetPolygonW();
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const LONG a = j * (n + 1) + i;
            q[j * n + i] = CPolygon(a, a + n + 1, a + n + 2, a + 1);
        }
    return lawn;
}

// A hair object with a grass tag asking for `guides` guides (rounded up by one tuft of 20).
struct Lawn {
    explicit Lawn(int guides) {
        standin::reset();
        standin::setString(10026, String("Sward"));
        RegisterSwardoTag();
        doc = BaseDocument::Alloc();
        PolygonObject* lawn = makeLawn(10);
        doc->InsertObject(lawn, nullptr, nullptr);
        hair = HairObject::Alloc();
        doc->InsertObject(hair, nullptr, nullptr);
        hair->GetDataInstance()->SetLink(HAIR_ROOT_OBJECT, lawn);
        tag = hair->MakeTag(1019021);
        tag->GetDataInstance()->SetLink(SWARDO_OBJECT, lawn);
        tag->GetDataInstance()->SetLong(SWARDO_COUNT, guides - 20);
        tag->GetDataInstance()->SetLong(SWARDO_SEGMENTS, SEGMENTS);
    }
    ~Lawn() {
        BaseDocument::Free(doc);
        standin::reset();
    }
    BaseDocument* doc = nullptr;
    HairObject* hair = nullptr;
    BaseTag* tag = nullptr;
};

void BM_PlantGrass(benchmark::State& state) {
    const int guides = static_cast<int>(state.range(0));
    Lawn lawn(guides);
    for (auto _ : state) {
        _GenerateFn(lawn.doc, lawn.tag, lawn.hair, nullptr, nullptr, HAIR_PASS_SETTINGS, nullptr);
        HairGuides* planted = _GenerateFn(lawn.doc, lawn.tag, lawn.hair, nullptr, nullptr, HAIR_PASS_GUIDES, nullptr);
        if (!planted || planted->GetCount() != guides) {
            state.SkipWithError("the guides were not planted");
            break;
        }
        benchmark::DoNotOptimize(planted->GetPoints());
    }
    state.SetItemsProcessed(state.iterations() * guides);
}
BENCHMARK(BM_PlantGrass)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PlantGrassFloor(benchmark::State& state) {
    const int guides = static_cast<int>(state.range(0));
    const int k = SEGMENTS + 1;
    for (auto _ : state) {
        HairGuides* set = HairGuides::Alloc(guides, SEGMENTS);
        Vector* p = set->GetPoints();
        for (int g = 0; g < guides; ++g)
            for (int i = 0; i < k; ++i) p[g * k + i] = Vector(static_cast<Real>(g), static_cast<Real>(i), 0.0f);
        benchmark::DoNotOptimize(p);
        HairGuides::Free(set);
    }
    state.SetItemsProcessed(state.iterations() * guides);
}
BENCHMARK(BM_PlantGrassFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

#include "cinemaPlugin/swardoTagData.h"

#include <algorithm>

#include "cinemaPlugin/hostEntry.h"
#include "cinemaPlugin/registerObject.h"
#include "cinemaPlugin/sylvoIds.h"
#include "host/geometry/hairGuides.h"
#include "host/geometry/hairObject.h"
#include "host/geometry/polygonObject.h"
#include "host/interface/console.h"
#include "host/nodes/baseList2D.h"
#include "host/nodes/baseObject.h"
#include "host/values/hostMemory.h"
#include "host/values/noise.h"

namespace {

enum : LONG {
    SWARDO_TITLE = 10026,
    SWARDO_INFO = 9,
    EXECUTION_OK = 0,
    EXECUTION_FAILED = -1,  // any answer but 0 tells the host the execution failed
};

// Every generation starts the generator here, so the same settings plant the same grass.
const ULONG SWARDO_SEED = 84564;
// Roots of one tuft scatter this far from the tuft's surface point along each axis.
const Real TUFT_SPREAD = 5.0f;
// How much a blade bends down towards its tip.
const Real DROOP = 20.0f;

SwardoTagData* grassTagOf(BaseList2D* tag) {
    return tag ? dynamic_cast<SwardoTagData*>(tag->GetNodeData()) : nullptr;
}

}  // namespace

SwardoTagData::SwardoTagData() {
    _hooks.version = HAIR_HOOKS_VERSION;
    _hooks.size = HAIR_HOOKS_SIZE;
}

NodeData* SwardoTagData::Alloc() { return HostNew<SwardoTagData>(); }

Bool SwardoTagData::Init(GeListNode* node) {
    return withoutExceptions("an initialisation", Bool(false), [&]() -> Bool {
        BaseList2D* tag = dynamic_cast<BaseList2D*>(node);
        if (!tag) return true;
        BaseContainer* bc = tag->GetDataInstance();
        bc->SetLong(SWARDO_COUNT, 2000);
        bc->SetLong(SWARDO_SEGMENTS, 6);
        bc->SetReal(SWARDO_LENGTH, 10.0f);
        bc->SetReal(SWARDO_VARIATION, 5.0f);
        bc->SetReal(SWARDO_NOISE, 0.1f);
        bc->SetLong(SWARDO_TUFT, 20);
        return true;
    });
}

void SwardoTagData::Free(GeListNode* /*node*/) {}

Bool SwardoTagData::Message(GeListNode* node, LONG type, void* data) {
    if (type == MSG_HAIR_HOOKS && data) {
        _hooks.generate = _GenerateFn;
        static_cast<HairHookRequest*>(data)->data = &_hooks;
        return true;
    }
    return TagData::Message(node, type, data);
}

Bool SwardoTagData::GetDEnabling(GeListNode* node, const DescID& id, GeData& data, LONG flags,
                                 const BaseContainer* itemdesc) {
    return TagData::GetDEnabling(node, id, data, flags, itemdesc);
}

LONG SwardoTagData::Execute(BaseTag* /*tag*/, BaseDocument* /*doc*/, BaseObject* op, BaseThread* /*thread*/,
                            LONG /*priority*/, LONG /*flags*/) {
    return withoutExceptions("a tag", LONG(EXECUTION_FAILED), [&]() -> LONG {
        if (op && op->GetType() == OBJECT_HAIR) GePrint(String("Do not use Sward with Hair Object!!!"));
        return EXECUTION_OK;
    });
}

HairGuides* SwardoTagData::ReadSettings(BaseDocument* doc, BaseList2D* tag) {
    const BaseContainer* bc = tag->GetDataInstance();
    _linked = bc->GetLink(SWARDO_OBJECT, doc) != nullptr;
    if (!_linked) return nullptr;
    // Counts are clamped, so that no value can ask for a negative or unbounded allocation.
    LONG count = std::clamp<LONG>(bc->GetLong(SWARDO_COUNT), 0, SWARDO_MAX_COUNT);
    _tuftSize = std::min<LONG>(bc->GetLong(SWARDO_TUFT), SWARDO_MAX_TUFT);
    _segments = static_cast<Real>(std::clamp<LONG>(bc->GetLong(SWARDO_SEGMENTS), SWARDO_MIN_SEGMENTS, SWARDO_MAX_SEGMENTS));
    _length = bc->GetReal(SWARDO_LENGTH);
    _lengthVariation = bc->GetReal(SWARDO_VARIATION);
    _noise = bc->GetReal(SWARDO_NOISE);
    // Whole tufts, always more than asked for (2000 in tufts of 20 become 2020); no tufts,
    // no grass.
    if (_tuftSize < 1 || count < 1)
        count = 0;
    else
        count = count + _tuftSize - count % _tuftSize;
    _guideCount = count;
    return nullptr;
}

HairGuides* SwardoTagData::PlantGuides(BaseDocument* doc, BaseList2D* tag, HairObject* hair) {
    if (!hair) return nullptr;
    // A failed allocation answers no guides rather than planting into the previous ones.
    HairGuides* made = HairGuides::Alloc(_guideCount, static_cast<LONG>(_segments));
    if (!made) return nullptr;
    hair->SetGuides(made, false);
    HairGuides* guides = hair->GetGuides();
    if (!guides) return nullptr;
    if (!_linked) return guides;
    // The link is read again: the object pass 0 saw may have gone since.
    PolygonObject* surface = ToPoly(tag->GetDataInstance()->GetObjectLink(SWARDO_OBJECT, doc));
    if (!surface || !surface->GetPointR() || !surface->GetPolygonR() || surface->GetPolygonCount() < 1)
        return nullptr;
    _random.Init(SWARDO_SEED);
    if (_guideCount < 1) return guides;
    Vector* points = guides->GetPoints();
    for (LONG tuft = 0; static_cast<long long>(tuft) * _tuftSize < _guideCount; ++tuft)
        plantTuft(*surface, tuft, *guides, points);
    return guides;
}

// One tuft: a root on a polygon chosen at random, then its blades, each leaning a little
// further from the surface normal by noise. All arithmetic in single precision, the random
// draws in a fixed order (polygon, s, t, then per blade its length and three offsets), so
// that the grass is the same on every generation.
void SwardoTagData::plantTuft(const PolygonObject& surface, LONG tuft, HairGuides& guides, Vector* points) {
    const LONG polygonCount = surface.GetPolygonCount();
    const LONG polygon = std::min(static_cast<LONG>(_random.Get01() * static_cast<Real>(polygonCount)), polygonCount - 1);
    Real s = _random.Get01(), t = _random.Get01();
    const CPolygon& q = surface.GetPolygonR()[polygon];
    if (q.c == q.d) {
        while (s + t > 1.0f) {
            s = _random.Get01();
            t = _random.Get01();
        }
    }
    // Guide 0's root record serves every tuft to find the surface point.
    guides.SetRoot(0, HairRootData(polygon, HAIR_ROOT_TYPE_POLY, s, t, Vector(), Vector()), false);
    Vector root, normal;
    guides.GetRootData(0, &root, &normal, 0, 1, 0);

    const LONG k = static_cast<LONG>(1.0f + _segments);
    const Real f = 1.0f / static_cast<Real>(k - 1);
    const Real p = static_cast<Real>(polygon);
    Vector d = normal;
    for (LONG j = 0; j < _tuftSize; ++j) {
        const Real jf = static_cast<Real>(j);
        d = d + _noise * Vector(Noise(Vector(p, s, t)), Noise(Vector(jf, p, t)), Noise(Vector(p, s, jf)));
        const Real length = _length + _lengthVariation * _random.Get11();
        const Real l = Len(d);
        d = l != 0.0f ? d / l * length : Vector();
        const Real r1 = _random.Get11(), r2 = _random.Get11(), r3 = _random.Get11();
        const Vector base = root + TUFT_SPREAD * Vector(r3, r2, r1);
        Vector* blade = points + (static_cast<long long>(tuft) * _tuftSize + j) * k;
        blade[0] = base;
        Real droop = 0.0f;
        for (LONG i = 1; i < k; ++i) {
            const Real u = static_cast<Real>(i) * f;
            blade[i] = Vector(base.x + d.x * u, base.y + d.y * u + droop, base.z + d.z * u);
            droop -= DROOP * u * u * f;
        }
    }
}

HairGuides* _GenerateFn(BaseDocument* doc, BaseList2D* tag, HairObject* hair, BaseThread* /*thread*/,
                        VolumeData* /*vd*/, LONG pass, void* /*user*/) {
    return withoutExceptions("the grass", static_cast<HairGuides*>(nullptr), [&]() -> HairGuides* {
        SwardoTagData* grass = grassTagOf(tag);
        if (!grass) return nullptr;
        switch (pass) {
            case HAIR_PASS_SETTINGS:
                return grass->ReadSettings(doc, tag);
            case HAIR_PASS_GUIDES:
                return grass->PlantGuides(doc, tag, hair);
            default:
                return nullptr;
        }
    });
}

Vector _GenerateColor(BaseDocument* /*doc*/, BaseList2D* /*tag*/, HairObject* /*hair*/, HairGuides* /*guides*/,
                      const Vector& colour, LONG /*index*/, Real /*t*/) {
    return colour;
}

Real _GenerateTransparency(BaseDocument* /*doc*/, BaseList2D* /*tag*/, HairObject* /*hair*/, HairGuides* /*guides*/,
                           LONG /*index*/, Real /*t*/) {
    return 1.0f;
}

Bool _CalcHair(BaseDocument* /*doc*/, BaseList2D* /*tag*/, HairObject* /*hair*/, HairGuides* /*guides*/,
               LONG /*index*/) {
    return false;
}

bool RegisterSwardoTag() {
    return RegisterSylvoTagPlugin(SYLVO_ID_GRASS_TAG, SWARDO_TITLE, SWARDO_INFO, SwardoTagData::Alloc, "TSwardoTag",
                                  "SwardoTag.tif");
}

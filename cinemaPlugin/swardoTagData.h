#pragma once
// SwardoTagData: the grass tag. It hands the Hair module a guide generator that plants tufts
// of grass blades on the polygon object the tag links: pass 0 reads the tag's settings,
// pass 1 plants the guides into the hair object, which owns them. Every generation seeds the
// host's generator alike, so the same settings plant the same grass.

#include "host/geometry/hairHooks.h"
#include "host/nodes/nodeData.h"
#include "host/values/random.h"

class PolygonObject;
struct Vector;

// The tag's parameters.
enum : LONG {
    SWARDO_OBJECT = 1000,        // link: the polygon object the grass grows on
    SWARDO_COUNT = 1001,         // long: guides asked for
    SWARDO_SEGMENTS = 1002,      // long: segments per guide (points = segments + 1)
    SWARDO_LENGTH = 1003,        // real: blade length
    SWARDO_VARIATION = 1004,     // real: plus or minus this much length
    SWARDO_NOISE = 1005,         // real: noise added to the blade direction
    SWARDO_TUFT = 1006,          // long: guides per tuft

    // The ranges the counts are clamped to. A tuft size below 1 plants no grass.
    SWARDO_MAX_COUNT = 10000000,
    SWARDO_MIN_SEGMENTS = 1,
    SWARDO_MAX_SEGMENTS = 1000,
    SWARDO_MAX_TUFT = SWARDO_MAX_COUNT,
};

class SwardoTagData : public TagData {
public:
    SwardoTagData();
    // A new instance, or null when memory is exhausted.
    static NodeData* Alloc();
    // 2000 guides, 6 segments, length 10 plus or minus 5, noise 0.1, tufts of 20.
    Bool Init(GeListNode* node) override;
    void Free(GeListNode* node) override;
    Bool Message(GeListNode* node, LONG type, void* data) override;
    Bool GetDEnabling(GeListNode* node, const DescID& id, GeData& data, LONG flags,
                      const BaseContainer* itemdesc) override;
    // Warns when the tag sits on a hair object; always 0.
    LONG Execute(BaseTag* tag, BaseDocument* doc, BaseObject* op, BaseThread* thread, LONG priority,
                 LONG flags) override;

    // Pass 0: reads the settings of tag into the instance; answers null.
    HairGuides* ReadSettings(BaseDocument* doc, BaseList2D* tag);
    // Pass 1: plants the guides into hair and answers them (the hair object's), or null when
    // they cannot be made or the linked object has no polygons to grow on.
    HairGuides* PlantGuides(BaseDocument* doc, BaseList2D* tag, HairObject* hair);

    // The guide count pass 0 arrived at: the count asked for rounded up to whole tufts.
    LONG GuideCount() const { return _guideCount; }

private:
    void plantTuft(const PolygonObject& surface, LONG tuft, HairGuides& guides, Vector* points);

    HairHookTable _hooks;
    Random _random;
    // The settings pass 0 read, for the next pass 1.
    bool _linked = false;
    LONG _guideCount = 0;
    LONG _tuftSize = 0;
    Real _segments = 0.0f;
    Real _length = 0.0f;
    Real _lengthVariation = 0.0f;
    Real _noise = 0.0f;
};

// The Hair module's callbacks. _GenerateFn is the one the tag's table carries: pass 0 and 1
// as above, null for any other pass or a tag that is no grass tag. The other three exist
// with the module's signatures but are never put into the table.
HairGuides* _GenerateFn(BaseDocument* doc, BaseList2D* tag, HairObject* hair, BaseThread* thread, VolumeData* vd,
                        LONG pass, void* user);
Vector _GenerateColor(BaseDocument* doc, BaseList2D* tag, HairObject* hair, HairGuides* guides, const Vector& colour,
                      LONG index, Real t);
Real _GenerateTransparency(BaseDocument* doc, BaseList2D* tag, HairObject* hair, HairGuides* guides, LONG index,
                           Real t);
Bool _CalcHair(BaseDocument* doc, BaseList2D* tag, HairObject* hair, HairGuides* guides, LONG index);

// Registers the tag under the title of string 10026; true without registering when the title
// is empty.
bool RegisterSwardoTag();

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/swardoTagData.h"
#include "cinemaPlugin/sylvoIds.h"
#include "host/geometry/hairGuides.h"
#include "host/geometry/hairObject.h"
#include "host/geometry/polygonObject.h"
#include "host/nodes/baseObject.h"
#include "host/standin/console.h"
#include "host/standin/descriptionResource.h"
#include "host/standin/failureInjection.h"
#include "host/standin/hairGeneration.h"
#include "host/standin/registry.h"
#include "host/values/hostIds.h"
#include "tests/support/documentFixture.h"
#include "tests/support/hostNear.h"
#include "tests/support/resourceFiles.h"

namespace {

// A document holding a surface, a hair object growing on it and a grass tag on the hair
// object linking the surface, made by the host from the registered tag.
class Grass : public WithDocument {
protected:
    void SetUp() override {
        WithDocument::SetUp();
        ASSERT_TRUE(loadProjectResources());
        ASSERT_TRUE(RegisterSwardoTag());
        hair = HairObject::Alloc();
        ASSERT_NE(hair, nullptr);
        doc->InsertObject(hair, nullptr, nullptr);
        tag = hair->MakeTag(SYLVO_ID_GRASS_TAG);
        ASSERT_NE(tag, nullptr);
        grass = dynamic_cast<SwardoTagData*>(tag->GetNodeData());
        ASSERT_NE(grass, nullptr);
    }

    // Quadrangles of side 10 in the x-z plane facing +y, the i-th at x = 1000 i.
    PolygonObject* addQuads(int count) {
        PolygonObject* surface = PolygonObject::Alloc(4 * count, count);
        for (int i = 0; i < count; ++i) {
            const Real x = 1000.0f * i;
            Vector* p = surface->GetPointW() + 4 * i;
            p[0] = Vector(x, 0, 0);
            p[1] = Vector(x, 0, 10);
            p[2] = Vector(x + 10, 0, 10);
            p[3] = Vector(x + 10, 0, 0);
            surface->GetPolygonW()[i] = CPolygon(4 * i, 4 * i + 1, 4 * i + 2, 4 * i + 3);
        }
        grow(surface);
        return surface;
    }

    void grow(BaseObject* surface) {
        doc->InsertObject(surface, nullptr, nullptr);
        hair->GetDataInstance()->SetLink(HAIR_ROOT_OBJECT, surface);
        bc()->SetLink(SWARDO_OBJECT, surface);
    }

    // Both passes, as the Hair module runs them; the guides answered.
    HairGuides* generate() {
        EXPECT_EQ(_GenerateFn(doc, tag, hair, nullptr, nullptr, HAIR_PASS_SETTINGS, nullptr), nullptr);
        return _GenerateFn(doc, tag, hair, nullptr, nullptr, HAIR_PASS_GUIDES, nullptr);
    }

    static std::vector<Vector> pointsOf(const HairGuides& g) {
        return std::vector<Vector>(g.GetPoints(), g.GetPoints() + g.GetCount() * (g.GetSegmentCount() + 1));
    }

    BaseContainer* bc() { return tag->GetDataInstance(); }

    HairObject* hair = nullptr;
    BaseTag* tag = nullptr;
    SwardoTagData* grass = nullptr;
};

TEST(GrassTagRegistration, RegistersUnderItsTitleOrNotAtAll) {
    standin::reset();
    EXPECT_TRUE(RegisterSwardoTag());
    EXPECT_TRUE(standin::registrations().empty());
    standin::setString(10026, String("Sward"));
    ASSERT_TRUE(RegisterSwardoTag());
    const standin::Registration* r = standin::findRegistration(standin::PluginKind::TAG, 1019021);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->name, String("Sward"));
    EXPECT_EQ(r->info, 9);
    EXPECT_EQ(r->alloc, &SwardoTagData::Alloc);
    EXPECT_EQ(r->description, String("TSwardoTag"));
    EXPECT_EQ(r->icon, String("SwardoTag.tif"));
    EXPECT_EQ(r->level, 0);
    standin::failNext(standin::AllocKind::MEMORY);
    EXPECT_EQ(SwardoTagData::Alloc(), nullptr);
    standin::reset();
}

TEST_F(Grass, InitWritesTheDefaultsAndTheResourcesDescribeThem) {
    EXPECT_EQ(bc()->GetLong(SWARDO_COUNT), 2000);
    EXPECT_EQ(bc()->GetLong(SWARDO_SEGMENTS), 6);
    EXPECT_EQ(bc()->GetReal(SWARDO_LENGTH), 10.0f);
    EXPECT_EQ(bc()->GetReal(SWARDO_VARIATION), 5.0f);
    EXPECT_EQ(bc()->GetReal(SWARDO_NOISE), 0.1f);
    EXPECT_EQ(bc()->GetLong(SWARDO_TUFT), 20);
    EXPECT_EQ(bc()->GetCount(), 6);  // no link is written
    GeData unused;
    for (LONG id = 1000; id <= 1006; ++id) EXPECT_TRUE(grass->GetDEnabling(tag, DescID(DescLevel(id)), unused, 0, nullptr));

    std::vector<standin::DescriptionResourceEntry> entries;
    ASSERT_TRUE(standin::loadDescriptionResource(String("TSwardoTag"), entries));
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(entries[0].type, "link");
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].id, static_cast<LONG>(1000 + i));
        EXPECT_TRUE(GeLoadString(entries[i].name).Content()) << entries[i].id;
    }
    EXPECT_TRUE(isTiffIcon("SwardoTag.tif"));
}

TEST_F(Grass, TheHookMessageAnswersTheTableWithTheGenerator) {
    HairHookRequest request;
    EXPECT_TRUE(tag->Message(MSG_HAIR_HOOKS, &request));
    ASSERT_NE(request.data, nullptr);
    const HairHookTable* table = static_cast<const HairHookTable*>(request.data);
    EXPECT_EQ(table->version, 1000);
    EXPECT_EQ(table->size, 128);
    EXPECT_EQ(table->generate, &_GenerateFn);
    for (void* slot : table->reserved) EXPECT_EQ(slot, nullptr);
    for (void* slot : table->more) EXPECT_EQ(slot, nullptr);
    // Without a record to fill, and for other messages, the base answers.
    EXPECT_TRUE(tag->Message(MSG_HAIR_HOOKS, nullptr));
    EXPECT_TRUE(tag->Message(MSG_UPDATE, nullptr));
}

TEST_F(Grass, ExecutingOnAHairObjectWarnsEachTime) {
    EXPECT_EQ(grass->Execute(tag, doc, hair, nullptr, 0, 0), 0);
    EXPECT_EQ(grass->Execute(tag, doc, hair, nullptr, 0, 0), 0);
    const std::vector<std::string> warned(2, "Do not use Sward with Hair Object!!!");
    EXPECT_EQ(standin::consoleLines(), warned);
    BaseObject* other = BaseObject::Alloc(OBJECT_NULL);
    EXPECT_EQ(grass->Execute(tag, doc, other, nullptr, 0, 0), 0);
    EXPECT_EQ(grass->Execute(tag, doc, nullptr, nullptr, 0, 0), 0);
    EXPECT_EQ(standin::consoleLines(), warned);
    BaseObject::Free(other);
}

// The count asked for becomes whole tufts, always more than asked (the tuft size divides
// it); counts are clamped so that no setting asks for a negative or unbounded allocation.
TEST_F(Grass, TheSettingsPassRoundsAndClampsTheCounts) {
    addQuads(1);
    struct Case { LONG count, tuft, segments; LONG guides, points; const char* why; };
    const Case cases[] = {
        {2000, 20, 6, 2020, 7, "the defaults: 101 tufts"},
        {20, 20, 6, 40, 7, "a whole number of tufts still gains one"},
        {1, 1, 6, 2, 7, "tufts of one"},
        {0, 20, 6, 0, 7, "no guides asked for"},
        {-5, 20, 6, 0, 7, "a negative count"},
        {2000, 0, 6, 0, 7, "a tuft size of 0 would divide by zero: no grass"},
        {2000, -3, 6, 0, 7, "a negative tuft size"},
        {2147483647, 20, 1, 10000020, 2, "a huge count: at most 10 million, then rounded"},
        {50, 20, 0, 60, 2, "no segments: one"},
        {50, 20, -4, 60, 2, "negative segments: one"},
        {50, 20, 5000, 60, 1001, "at most 1000 segments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        bc()->SetLong(SWARDO_COUNT, c.count);
        bc()->SetLong(SWARDO_TUFT, c.tuft);
        bc()->SetLong(SWARDO_SEGMENTS, c.segments);
        EXPECT_EQ(grass->ReadSettings(doc, tag), nullptr);
        EXPECT_EQ(grass->GuideCount(), c.guides);
        if (c.guides * static_cast<long long>(c.points) > 1000000) continue;  // not planted here
        HairGuides* guides = grass->PlantGuides(doc, tag, hair);
        ASSERT_NE(guides, nullptr);
        EXPECT_EQ(guides->GetCount(), c.guides);
        EXPECT_EQ(guides->GetSegmentCount() + 1, c.points);
    }
}

TEST_F(Grass, WithoutALinkedObjectTheGuidesStayUnplanted) {
    grass->ReadSettings(doc, tag);
    EXPECT_EQ(grass->GuideCount(), 0);  // nothing read
    HairGuides* guides = grass->PlantGuides(doc, tag, hair);
    ASSERT_NE(guides, nullptr);
    EXPECT_EQ(guides, hair->GetGuides());
    EXPECT_EQ(guides->GetCount(), 0);

    // Settings read with a link, the object freed before the guides: none planted (the tag
    // keeps no pointer to it between the passes).
    PolygonObject* surface = addQuads(1);
    grass->ReadSettings(doc, tag);
    PolygonObject::Free(surface);
    EXPECT_EQ(grass->PlantGuides(doc, tag, hair), nullptr);
}

TEST_F(Grass, SurfacesWithoutPolygonsPlantNothing) {
    struct Case { BaseObject* surface; const char* why; };
    const Case cases[] = {
        {PolygonObject::Alloc(4, 0), "a polygon object without polygons"},
        {PolygonObject::Alloc(0, 0), "an empty polygon object"},
        {BaseObject::Alloc(OBJECT_NULL), "an object that is no polygon object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        grow(c.surface);
        EXPECT_EQ(generate(), nullptr);
    }
}

// A failed allocation answers no guides; the hair object's previous ones are not planted
// into (they are smaller than the new count).
TEST_F(Grass, AFailedAllocationAnswersNoGuides) {
    addQuads(1);
    hair->SetGuides(HairGuides::Alloc(1, 1), false);
    HairGuides* previous = hair->GetGuides();
    standin::failNext(standin::AllocKind::GUIDES);
    EXPECT_EQ(generate(), nullptr);
    EXPECT_EQ(hair->GetGuides(), previous);
    for (const Vector& p : pointsOf(*previous)) EXPECT_EQ(p, Vector());
}

// 2020 guides of 7 points: each guide rises from a root within 5 of its tuft's surface point
// along the (noisy) normal, over a length of 10 plus or minus 5, drooping by 20 f^3 (1^2 +
// ... + (i-1)^2) at point i, f = 1/6.
TEST_F(Grass, PlantsTuftsOfDroopingBladesReproducibly) {
    addQuads(1);
    HairGuides* guides = generate();
    ASSERT_NE(guides, nullptr);
    ASSERT_EQ(guides, hair->GetGuides());
    ASSERT_EQ(guides->GetCount(), 2020);
    ASSERT_EQ(guides->GetSegmentCount(), 6);
    const std::vector<Vector> points = pointsOf(*guides);
    const double f = 1.0 / 6.0;
    for (LONG g = 0; g < 2020; ++g) {
        SCOPED_TRACE(g);
        const Vector* blade = points.data() + 7 * g;
        const Vector d = (blade[1] - blade[0]) * 6.0f;  // no droop at the second point
        ASSERT_GE(Len(d), 5.0f - 1e-4f);
        ASSERT_LE(Len(d), 15.0f + 1e-4f);
        ASSERT_GT(d.y / Len(d), 0.9f);  // close to the surface's normal, +y
        double sumOfSquares = 0.0;
        for (int i = 1; i < 7; ++i) {
            const Vector straight = blade[0] + d * static_cast<Real>(i * f);
            ASSERT_TRUE(nearHostVector(blade[i], straight - Vector(0, static_cast<Real>(20 * f * f * f * sumOfSquares), 0), 1e-4));
            sumOfSquares += i * i;
        }
        // Roots: on the square of side 10, scattered by at most 5 along each axis.
        ASSERT_GE(blade[0].x, -5.0f);
        ASSERT_LE(blade[0].x, 15.0f);
        ASSERT_LE(std::fabs(blade[0].y), 5.0f);
        // A tuft's roots share one surface point.
        const Vector* first = points.data() + 7 * (g / 20 * 20);
        ASSERT_LE(std::fabs(blade[0].x - first[0].x), 10.0f);
        ASSERT_LE(std::fabs(blade[0].z - first[0].z), 10.0f);
    }
    EXPECT_TRUE(nearHostVector(points[2] - points[0] - (points[1] - points[0]) * 2.0f,
                               Vector(0, static_cast<Real>(-20.0 / 216.0), 0), 1e-5));

    // Every tuft's root went through guide 0's record; the others stay zeroed.
    EXPECT_EQ(guides->GetRoot(0).type, HAIR_ROOT_TYPE_POLY);
    for (LONG g = 1; g < 2020; ++g) ASSERT_EQ(guides->GetRoot(g).type, 0);

    // The next generation plants the same grass into new guides.
    HairGuides* again = generate();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(pointsOf(*again), points);
}

// Each tuft picks one of the P polygons as min(int(Get01() P), P - 1), so every polygon is
// as likely; two squares far apart each get about half of 101 tufts.
TEST_F(Grass, TuftsSpreadOverEveryPolygon) {
    addQuads(2);
    HairGuides* guides = generate();
    ASSERT_NE(guides, nullptr);
    int farTufts = 0;
    for (LONG g = 0; g < guides->GetCount(); g += 20) farTufts += guides->GetPoints()[7 * g].x > 500.0f;
    EXPECT_GT(farTufts, 30);
    EXPECT_LT(farTufts, 71);
}

// On a triangle the root parameters are drawn again until s + t <= 1.
TEST_F(Grass, RootsOnATriangleStayInsideIt) {
    PolygonObject* surface = PolygonObject::Alloc(3, 1);
    surface->GetPointW()[0] = Vector(0, 0, 0);
    surface->GetPointW()[1] = Vector(0, 0, 1000);
    surface->GetPointW()[2] = Vector(1000, 0, 0);
    surface->GetPolygonW()[0] = CPolygon(0, 1, 2);
    grow(surface);
    HairGuides* guides = generate();
    ASSERT_NE(guides, nullptr);
    const HairRootData last = guides->GetRoot(0);
    EXPECT_LE(last.s + last.t, 1.0f);
    for (LONG g = 0; g < guides->GetCount(); ++g) {
        const Vector root = guides->GetPoints()[7 * g];
        ASSERT_GE(root.x, -5.0f);
        ASSERT_GE(root.z, -5.0f);
        ASSERT_LE(root.x + root.z, 1010.0f);
    }
}

TEST_F(Grass, TheDocumentEvaluationGrowsTheGrass) {
    addQuads(3);
    bc()->SetLong(SWARDO_COUNT, 100);
    bc()->SetLong(SWARDO_TUFT, 10);
    ASSERT_TRUE(standin::EvaluateDocument(doc));
    ASSERT_NE(hair->GetGuides(), nullptr);
    EXPECT_EQ(hair->GetGuides()->GetCount(), 110);
    const std::vector<Vector> first = pointsOf(*hair->GetGuides());
    ASSERT_TRUE(standin::EvaluateDocument(doc));
    EXPECT_EQ(pointsOf(*hair->GetGuides()), first);
}

TEST_F(Grass, TheCallbacksAnswerOnlyTheirPasses) {
    addQuads(1);
    EXPECT_EQ(_GenerateFn(doc, tag, hair, nullptr, nullptr, 2, nullptr), nullptr);
    EXPECT_EQ(_GenerateFn(doc, tag, hair, nullptr, nullptr, -1, nullptr), nullptr);
    EXPECT_EQ(hair->GetGuides(), nullptr);
    // A tag that is no grass tag, or none.
    BaseTag* phong = hair->MakeTag(TAG_PHONG);
    EXPECT_EQ(_GenerateFn(doc, phong, hair, nullptr, nullptr, HAIR_PASS_GUIDES, nullptr), nullptr);
    EXPECT_EQ(_GenerateFn(doc, nullptr, hair, nullptr, nullptr, HAIR_PASS_GUIDES, nullptr), nullptr);
    // The ones never put into the table.
    EXPECT_EQ(_GenerateColor(doc, tag, hair, nullptr, Vector(0.1f, 0.2f, 0.3f), 0, 0.5f), Vector(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(_GenerateTransparency(doc, tag, hair, nullptr, 0, 0.5f), 1.0f);
    EXPECT_FALSE(_CalcHair(doc, tag, hair, nullptr, 0));
}

}  // namespace

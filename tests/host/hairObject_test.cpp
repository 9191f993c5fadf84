/*
 * Checks how guide sets are allocated, how a guide's root becomes a point and a normal on the
 * linked surface, who owns the guides a hair object holds, and how evaluation lets tags generate
 * them. The fixture links a hair object to a small surface; the root tests give that object a
 * one-guide set through guidesWithRoot and read the root back with GetRootData. The last test
 * registers a tag whose hook table leads evaluation to probeGenerate. The global probe carries the
 * wanted answer in and the passes seen out, so it has to be reset before use.
 */
#include <vector>

#include <gtest/gtest.h>

#include "host/geometry/hairGuides.h"
#include "host/geometry/hairHooks.h"
#include "host/geometry/hairObject.h"
#include "host/geometry/polygonObject.h"
#include "host/nodes/baseDocument.h"
#include "host/nodes/nodeData.h"
#include "host/standin/evaluation.h"
#include "host/standin/failureInjection.h"
#include "host/standin/hairGeneration.h"
#include "host/standin/registry.h"
#include "host/values/hostIds.h"
#include "tests/support/hostNear.h"
#include "tests/support/standinFixture.h"
#include "tests/support/testPlugins.h"

namespace {

// A document with a hair object growing on a surface of one quadrangle and one triangle:
// the quadrangle (0,0,0) (0,0,10) (10,0,10) (10,0,0), wound as the stand-in's plane is, so it
// faces +y, and the triangle (0,0,0) (10,0,0) (0,10,0), facing +z.
class WithHair : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        doc = BaseDocument::Alloc();
        ASSERT_NE(doc, nullptr);
        surface = PolygonObject::Alloc(5, 2);
        ASSERT_NE(surface, nullptr);
        Vector* p = surface->GetPointW();
        p[0] = Vector(0, 0, 0);
        p[1] = Vector(0, 0, 10);
        p[2] = Vector(10, 0, 10);
        p[3] = Vector(10, 0, 0);
        p[4] = Vector(0, 10, 0);
        surface->GetPolygonW()[0] = CPolygon(0, 1, 2, 3);
        // The triangle shares points 0 and 3 with the quadrangle, which is why five points are
        // enough for both polygons.
        surface->GetPolygonW()[1] = CPolygon(0, 3, 4);
        doc->InsertObject(surface, nullptr, nullptr);
        BaseObject* made = BaseObject::Alloc(OBJECT_HAIR);
        hair = ToHair(made);
        ASSERT_NE(hair, nullptr);
        // The hair object comes after the surface as its sibling, not under it, so moving the
        // surface leaves the hair object where it is.
        doc->InsertObject(hair, nullptr, surface);
        // Root lookups go through this link; without it they give zero vectors.
        hair->GetDataInstance()->SetLink(HAIR_ROOT_OBJECT, surface);
    }
    void TearDown() override {
        // The document frees the objects inserted into it, so surface and hair are not freed
        // separately.
        BaseDocument::Free(doc);
        WithStandin::TearDown();
    }

    // Guides given to the hair object with one root record.
    HairGuides* guidesWithRoot(const HairRootData& root) {
        HairGuides* guides = HairGuides::Alloc(1, 2);
        // The object takes over the set itself, not a copy, so the root written next through the
        // same pointer reaches it. A later call replaces this set and frees it, so a pointer from
        // an earlier call must not be used again.
        hair->SetGuides(guides, false);
        guides->SetRoot(0, root, false);
        return guides;
    }

    BaseDocument* doc = nullptr;
    PolygonObject* surface = nullptr;
    HairObject* hair = nullptr;
};

TEST(HairGuidesAlloc, HoldsSegmentsPlusOnePointsPerGuideOrNothing) {
    standin::reset();
    HairGuides* guides = HairGuides::Alloc(2020, 6);
    ASSERT_NE(guides, nullptr);
    EXPECT_EQ(guides->GetCount(), 2020);
    EXPECT_EQ(guides->GetSegmentCount(), 6);
    // Six segments need seven points, so 2020 guides hold 14140 points in one array, zero from the
    // start.
    for (LONG i = 0; i < 2020 * 7; ++i) ASSERT_EQ(guides->GetPoints()[i], Vector());
    HairGuides::Free(guides);
    EXPECT_EQ(guides, nullptr);

    struct Case { LONG count, segments; bool made; const char* why; };
    // Seven segments make eight points a guide, hence the division by 8. In the last case
    // 2147483647 guides of 1001 points each would need about 2.15e12 points, which a 32-bit
    // product cannot hold.
    const Case cases[] = {
        {0, 6, true, "an empty set"},
        {-1, 6, false, "a negative count"},
        {10, -1, false, "negative segments"},
        {HAIR_GUIDES_MAX_POINTS / 8 + 1, 7, false, "one guide more than the host holds"},
        {2147483647, 1000, false, "a count whose points overflow 32 bits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        HairGuides* g = HairGuides::Alloc(c.count, c.segments);
        EXPECT_EQ(g != nullptr, c.made);
        // Runs for the refused cases too, where g is null.
        HairGuides::Free(g);
    }
    // The failure is used up by one allocation: the next one returns null and the one after it
    // succeeds.
    standin::failNext(standin::AllocKind::GUIDES);
    EXPECT_EQ(HairGuides::Alloc(1, 1), nullptr);
    HairGuides* after = HairGuides::Alloc(1, 1);
    EXPECT_NE(after, nullptr);
    HairGuides::Free(after);
    standin::reset();
}

TEST_F(WithHair, RootDataIsThePointAndNormalOfTheRootsPolygon) {
    struct Case { LONG polygon; Real s, t; Vector point, normal; const char* why; };
    // For s = 0.25 and t = 0.5 the weights of a, b, c and d are 0.375, 0.125, 0.125 and 0.375.
    // Then x = 10 * (0.125 + 0.375) = 5 and z = 10 * (0.125 + 0.125) = 2.5. On the triangle b is
    // point 3 and c is point 4, so the root lies at x = 0.5 * 10 and y = 0.25 * 10.
    const Case cases[] = {
        // Bilinear on the quadrangle: (1-s)(1-t)a + s(1-t)b + st c + (1-s)t d.
        // s runs along z, t along x.
        {0, 0.25f, 0.5f, Vector(5, 0, 2.5f), Vector(0, 1, 0), "inside the quadrangle"},
        {0, 1.0f, 1.0f, Vector(10, 0, 10), Vector(0, 1, 0), "its third corner"},
        // a + s(b - a) + t(c - a) on the triangle.
        {1, 0.5f, 0.25f, Vector(5, 2.5f, 0), Vector(0, 0, 1), "inside the triangle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        HairGuides* guides = guidesWithRoot(HairRootData(c.polygon, HAIR_ROOT_TYPE_POLY, c.s, c.t, Vector(), Vector()));
        Vector point, normal;
        guides->GetRootData(0, &point, &normal, 0, 1, 0);
        EXPECT_TRUE(nearHostVector(point, c.point, 1e-5));
        EXPECT_TRUE(nearHostVector(normal, c.normal, 1e-6));
    }
}

TEST_F(WithHair, RootDataIsGivenInTheHairObjectsSpace) {
    surface->SetMl(MatrixMove(Vector(100, 0, 0)));
    hair->SetMl(MatrixMove(Vector(0, 50, 0)));
    HairGuides* guides = guidesWithRoot(HairRootData(0, HAIR_ROOT_TYPE_POLY, 0.5f, 0.5f, Vector(), Vector()));
    Vector point, normal;
    guides->GetRootData(0, &point, &normal, 0, 1, 0);
    // The quadrangle's middle (5, 0, 5) lies at (105, 0, 5) in the world once the surface has
    // moved; taking off the hair object's offset of 50 in y gives (105, -50, 5). The normal is a
    // direction, so neither move changes it.
    EXPECT_TRUE(nearHostVector(point, Vector(105, -50, 5), 1e-5));
    EXPECT_TRUE(nearHostVector(normal, Vector(0, 1, 0), 1e-6));
}

TEST_F(WithHair, RootsThatNameNothingGiveZeroVectors) {
    surface->GetPolygonW()[1] = CPolygon(0, 3, 99);  // a corner past the points
    struct Case { LONG polygon; LONG type; const char* why; };
    const Case cases[] = {
        {2, HAIR_ROOT_TYPE_POLY, "a polygon past the surface's"},
        {-1, HAIR_ROOT_TYPE_POLY, "a negative polygon"},
        {1, HAIR_ROOT_TYPE_POLY, "a polygon naming a point the surface lacks"},
        {0, 0, "a root of another type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        HairGuides* guides = guidesWithRoot(HairRootData(c.polygon, c.type, 0.5f, 0.5f, Vector(), Vector()));
        // Starting from ones shows that the call writes zeros and does not merely leave its
        // outputs alone.
        Vector point(1, 1, 1), normal(1, 1, 1);
        guides->GetRootData(0, &point, &normal, 0, 1, 0);
        EXPECT_EQ(point, Vector());
        EXPECT_EQ(normal, Vector());
    }
    // Guides of no hair object, and a hair object growing on nothing.
    HairGuides* loose = HairGuides::Alloc(1, 1);
    Vector point(1, 1, 1);
    // The normal may be null when only the point is wanted.
    loose->GetRootData(0, &point, nullptr, 0, 1, 0);
    EXPECT_EQ(point, Vector());
    HairGuides::Free(loose);
    hair->GetDataInstance()->SetLink(HAIR_ROOT_OBJECT, nullptr);
    HairGuides* guides = guidesWithRoot(HairRootData(0, HAIR_ROOT_TYPE_POLY, 0.5f, 0.5f, Vector(), Vector()));
    guides->GetRootData(0, &point, nullptr, 0, 1, 0);
    EXPECT_EQ(point, Vector());
}

// The second argument of SetGuides decides ownership: false hands the set over, true stores a copy
// and leaves the original with the caller.
TEST_F(WithHair, TheHairObjectOwnsOrCopiesItsGuides) {
    HairGuides* first = HairGuides::Alloc(3, 2);
    hair->SetGuides(first, false);
    EXPECT_EQ(hair->GetGuides(), first);
    EXPECT_EQ(first->standinOwner(), hair);
    // Replacing a set frees the old one, so the same pointer has to be recognised, or the object
    // would be left holding freed guides.
    hair->SetGuides(first, false);  // the same set again changes nothing
    EXPECT_EQ(hair->GetGuides(), first);

    HairGuides* mine = HairGuides::Alloc(2, 1);
    // One segment gives two points a guide, so index 3 is the last point of the second guide;
    // finding it in the copy shows that the points were copied to the end.
    mine->GetPoints()[3] = Vector(1, 2, 3);
    mine->SetRoot(1, HairRootData(7, HAIR_ROOT_TYPE_POLY, 0.5f, 0.25f, Vector(), Vector()), false);
    hair->SetGuides(mine, true);  // frees first, keeps a copy
    ASSERT_NE(hair->GetGuides(), nullptr);
    EXPECT_NE(hair->GetGuides(), mine);
    EXPECT_EQ(hair->GetGuides()->GetPoints()[3], Vector(1, 2, 3));
    EXPECT_EQ(hair->GetGuides()->GetRoot(1).polygon, 7);
    // Only a copy was stored, so the caller still has to free its own set.
    HairGuides::Free(mine);

    hair->SetGuides(nullptr, false);
    EXPECT_EQ(hair->GetGuides(), nullptr);
    // A clone grows its own guides.
    hair->SetGuides(HairGuides::Alloc(1, 1), false);
    BaseObject* clone = hair->GetClone(0, nullptr);
    ASSERT_NE(ToHair(clone), nullptr);
    EXPECT_EQ(ToHair(clone)->GetGuides(), nullptr);
    // The clone was never inserted into the document, so it is freed here.
    BaseObject::Free(clone);
}

// A tag whose generator records the passes and answers new guides, its hair object's, or
// null, as told.
enum class Answer { NEW, KEPT, NONE };
struct Probe {
    std::vector<LONG> passes;
    Answer answer = Answer::NEW;
};
// Global because probeGenerate is a plain function, shared between the tag and the test.
Probe probe;

// Records each pass before looking at it, so the settings pass is seen too, although only the
// guides pass can answer with guides.
HairGuides* probeGenerate(BaseDocument*, BaseList2D*, HairObject* hair, BaseThread*, VolumeData*, LONG pass, void*) {
    probe.passes.push_back(pass);
    if (pass != HAIR_PASS_GUIDES) return nullptr;
    switch (probe.answer) {
        case Answer::NEW:
            return HairGuides::Alloc(4, 3);
        case Answer::KEPT:
            // Returns the pointer the object already owns, so the caller must neither free it nor
            // take it for a new set.
            return hair->GetGuides();
        default:
            return nullptr;
    }
}

class ProbeTag : public TagData {
public:
    // Answers the hook request by pointing it at this tag's own table; other messages go on to the
    // base class. The table is a member, so the pointer is good only as long as the tag's data
    // lives.
    Bool Message(GeListNode* node, LONG type, void* data) override {
        if (type != MSG_HAIR_HOOKS) return TagData::Message(node, type, data);
        static_cast<HairHookRequest*>(data)->data = &_table;
        return true;
    }
    HairHookTable _table{HAIR_HOOKS_VERSION, HAIR_HOOKS_SIZE, {}, probeGenerate, {}};
};

const LONG PROBE_TAG = 1999001;

TEST_F(WithHair, EvaluationRunsBothPassesOfEveryGeneratingTag) {
    ASSERT_TRUE(registerTestTag<ProbeTag>(PROBE_TAG, "Probe", 0));
    probe = Probe();
    ASSERT_NE(hair->MakeTag(TAG_PHONG), nullptr);  // a tag without hooks is passed over
    ASSERT_NE(hair->MakeTag(PROBE_TAG), nullptr);
    ASSERT_TRUE(standin::EvaluateDocument(doc));
    // One evaluation calls the generator once for each pass, settings before guides.
    EXPECT_EQ(probe.passes, (std::vector<LONG>{HAIR_PASS_SETTINGS, HAIR_PASS_GUIDES}));
    ASSERT_NE(hair->GetGuides(), nullptr);
    EXPECT_EQ(hair->GetGuides()->GetCount(), 4);

    // Its own guides answered back stay; null leaves it without guides.
    HairGuides* kept = hair->GetGuides();
    probe.answer = Answer::KEPT;
    EXPECT_EQ(standin::GenerateHair(*hair, doc, nullptr), 1);
    EXPECT_EQ(hair->GetGuides(), kept);
    probe.answer = Answer::NONE;
    // The tag still counts as run when it answers null, so the result stays 1 while the object
    // loses its guides.
    EXPECT_EQ(standin::GenerateHair(*hair, doc, nullptr), 1);
    EXPECT_EQ(hair->GetGuides(), nullptr);
}

}  // namespace

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/distributeObject.h"
#include "cinemaPlugin/sylvoIds.h"
#include "host/evaluation/hierarchyHelp.h"
#include "host/interface/registry.h"
#include "host/standin/console.h"
#include "host/standin/evaluation.h"
#include "host/standin/failureInjection.h"
#include "host/values/baseContainer.h"
#include "tests/support/documentFixture.h"
#include "tests/support/hostNear.h"
#include "tests/support/idTable.h"
#include "tests/support/texturedSurface.h"

namespace {

class Distribute : public WithDocument {
protected:
    void SetUp() override {
        WithDocument::SetUp();
        ASSERT_TRUE(RegisterDistributeObject());
        op = BaseObject::Alloc(SYLVO_ID_DISTRIBUTE);
        ASSERT_NE(op, nullptr);
        doc->InsertObject(op, nullptr, nullptr);
    }

    // surface into the document, linked; answers it.
    BaseObject* link(BaseObject* surface) {
        doc->InsertObject(surface, nullptr, nullptr);
        bc()->SetLink(DISTRIBUTE_LINK, surface);
        return surface;
    }
    BaseContainer* bc() { return op->GetDataInstance(); }
    // A parameter edit as the attribute view makes it: the object's data counts as changed.
    void edit(LONG id, const GeData& value) { ASSERT_TRUE(op->SetParameter(DescID(DescLevel(id)), value, 0)); }
    // The markers of one evaluation, in order.
    std::vector<BaseObject*> markers() {
        std::vector<BaseObject*> out;
        EXPECT_TRUE(standin::EvaluateDocument(doc));
        BaseObject* result = op->GetCache();
        if (!result) return out;
        EXPECT_EQ(result->GetType(), OBJECT_NULL);
        for (BaseObject* m = result->GetDown(); m; m = m->GetNext()) out.push_back(m);
        return out;
    }
    ObjectData* data() { return static_cast<ObjectData*>(op->GetNodeData()); }

    BaseObject* op = nullptr;
};

// The sample tile at density 1 over an 800 x 800 quadrangle textured (0, 0) to (1, 1): each
// texture point (u, v) is the object point (800 u, 0, 800 v), so a sample at the centre of
// cell (row i, column j) lands on (20 j + 10, 0, 20 i + 10).
PolygonObject* wholeTile() { return texturedQuads({flatQuad(0, 0, 800, 800, 0, 0, 1, 1)}); }

bool onCellCentre(const Vector& p) {
    const Real j = (p.x - 10.0f) / 20.0f, i = (p.z - 10.0f) / 20.0f;
    const Real rj = std::round(j), ri = std::round(i);
    return std::fabs(j - rj) < 1e-3f && std::fabs(i - ri) < 1e-3f && rj >= 0 && rj < 40 && ri >= 0 && ri < 40;
}

TEST_F(Distribute, StartsWithoutLinkAtDensityOneAndJitterPointSix) {
    EXPECT_EQ(bc()->GetLink(DISTRIBUTE_LINK, doc), nullptr);
    EXPECT_EQ(bc()->GetReal(DISTRIBUTE_DENSITY), 1.0f);
    EXPECT_EQ(bc()->GetReal(DISTRIBUTE_JITTER), 0.6f);
    EXPECT_EQ(bc()->GetLong(DISTRIBUTE_ORIENTATION), 0);
    EXPECT_TRUE(data()->Message(op, 12345, nullptr));
}

TEST_F(Distribute, WithoutJitterTheMarkersStandOnTheCellCentres) {
    link(wholeTile());
    bc()->SetReal(DISTRIBUTE_JITTER, 0.0f);
    const std::vector<BaseObject*> cones = markers();
    // The quadrangle's own ratio is the global one: every sample passes, but for entries
    // where the product of the two correction factors rounds just below 1.
    EXPECT_GE(cones.size(), 1500u);
    EXPECT_LE(cones.size(), 1600u);
    for (BaseObject* cone : cones) {
        ASSERT_EQ(cone->GetType(), OBJECT_CONE);
        const Matrix m = cone->GetMl();
        EXPECT_NEAR(m.off.y, 10.0f, 1e-4f);  // lifted along the normal by 10
        EXPECT_TRUE(onCellCentre(m.off)) << m.off.x << " " << m.off.z;
        EXPECT_TRUE(nearHostVector(m.v2, Vector(0, 1, 0), 1e-6));   // the normal (Pb - Pa) x (Pd - Pa)
        EXPECT_TRUE(nearHostVector(m.v1, Vector(0, 0, 1), 1e-6));   // along Pb - Pa
        EXPECT_TRUE(nearHostVector(m.v3, Vector(-1, 0, 0), 1e-6));  // E x N
        const BaseContainer* c = cone->GetDataInstance();
        EXPECT_EQ(c->GetReal(PRIM_CONE_TOP_RADIUS, -1), 0.0f);
        EXPECT_EQ(c->GetReal(PRIM_CONE_BOTTOM_RADIUS), 10.0f);
        EXPECT_EQ(c->GetReal(PRIM_CONE_HEIGHT), 20.0f);
        EXPECT_EQ(c->GetLong(PRIM_CONE_ROTATION_SEGMENTS), 8);
        EXPECT_EQ(c->GetLong(PRIM_CONE_HEIGHT_SEGMENTS), 1);
        EXPECT_NE(cone->GetTag(TAG_PHONG), nullptr);
    }
    // Column by column: the first markers share the first column.
    ASSERT_GE(cones.size(), 2u);
    EXPECT_NEAR(cones[0]->GetMl().off.x, 10.0f, 1e-3f);
    EXPECT_NEAR(cones[1]->GetMl().off.x, 10.0f, 1e-3f);
}

TEST_F(Distribute, ThePrintedValuesAndTheirVolume) {
    link(wholeTile());
    markers();
    const std::vector<std::string>& lines = standin::consoleLines();
    // One line per object, one per side, two per sample inside the quadrangle (all 1,600).
    ASSERT_EQ(lines.size(), 1u + 4u + 2u * 1600u);
    EXPECT_EQ(lines[0], "Texture to Object Space: [800 800]");
    // Sides a-b and c-d run along v, b-c and d-a along u: Lu 0 or 800 over du 0 or 1.
    EXPECT_EQ(lines[1], "0, 0");
    EXPECT_EQ(lines[2], "800, 1");
    EXPECT_EQ(lines[3], "0, 0");
    EXPECT_EQ(lines[4], "800, 1");
    EXPECT_EQ(lines[5], "Scale: [800 800]");
    EXPECT_EQ(lines[6].rfind("Korrekturfaktor: [", 0), 0u);
    EXPECT_EQ(standin::text(VectorToString(Vector(1.5f, -2, 0.25f))), "[1.5 -2 0.25]");
}

TEST_F(Distribute, APolygonAtAFractionOfTheGlobalRatioKeepsThatShareOfSamples) {
    // Left: 400 units for half the texture in u, 800 for all of v: the global ratio 800.
    // Right: 240 units for half in u (ratio 480, a factor 0.6) and 400 for all of v (0.5).
    // 0.3 passes the thresholds 1/16 to 4/16, a quarter of the dither matrix.
    link(texturedQuads({flatQuad(0, 0, 400, 800, 0, 0, 0.5f, 1), flatQuad(400, 0, 640, 400, 0.5f, 0, 1, 1)}));
    bc()->SetReal(DISTRIBUTE_JITTER, 0.0f);
    LONG left = 0, right = 0;
    for (BaseObject* cone : markers()) (cone->GetMl().off.x < 400.0f ? left : right)++;
    EXPECT_EQ(right, 800 / 4);
    EXPECT_GE(left, 750);  // 800, but for entries 16/16 that a product just below 1 misses
}

TEST_F(Distribute, OrientationOneStandsEveryMarkerUpright) {
    // A slope rising 300 over 400 along x: its normal (Pb - Pa) x (Pd - Pa) leans back.
    TexturedQuad slope = flatQuad(0, 0, 400, 800, 0, 0, 1, 1);
    slope.p[2].y = slope.p[3].y = 300.0f;
    link(texturedQuads({slope}));
    const struct {
        LONG orientation;
        Vector n, e;
    } cases[] = {
        {1, Vector(0, 1, 0), Vector(0, 0, 1)},
        {0, Vector(-0.6f, 0.8f, 0), Vector(0, 0, 1)},  // (0,0,800) x (400,300,0), normalised
        {7, Vector(-0.6f, 0.8f, 0), Vector(0, 0, 1)},  // any other value: along the normal
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        edit(DISTRIBUTE_ORIENTATION, GeData(c.orientation));
        const std::vector<BaseObject*> cones = markers();
        ASSERT_FALSE(cones.empty());
        for (BaseObject* cone : cones) {
            EXPECT_TRUE(nearHostVector(cone->GetMl().v2, c.n, 1e-5));
            EXPECT_TRUE(nearHostVector(cone->GetMl().v1, c.e, 1e-5));
        }
    }
}

TEST_F(Distribute, EveryPolygonObjectDrawsTheSameSamples) {
    BaseObject* group = BaseObject::Alloc(OBJECT_NULL);
    PolygonObject* first = wholeTile();
    PolygonObject* second = texturedQuads({flatQuad(1000, 0, 1800, 800, 0, 0, 1, 1)});
    first->InsertUnderLast(group);
    second->InsertUnderLast(group);
    link(group);
    const std::vector<BaseObject*> cones = markers();  // jitter 0.6
    ASSERT_FALSE(cones.empty());
    ASSERT_EQ(cones.size() % 2, 0u);
    const size_t half = cones.size() / 2;
    for (size_t k = 0; k < half; ++k) {
        const Vector a = cones[k]->GetMl().off, b = cones[half + k]->GetMl().off;
        EXPECT_TRUE(nearHostVector(b, a + Vector(1000, 0, 0), 1e-3)) << k;
    }
}

TEST_F(Distribute, WhereNoMarkersGo) {
    const struct {
        const char* why;
        PolygonObject* (*surface)();
        Real density;
        size_t lines;  // printed for the object
    } cases[] = {
        {"a triangle: its three sides count and print, it tests no sample",
         [] {
             PolygonObject* tri = wholeTile();
             tri->GetPolygonW()[0].d = tri->GetPolygonR()[0].c;
             return tri;
         },
         1.0f, 1 + 3},
        {"all texture coordinates equal: the factors stay 0",
         [] { return texturedQuads({flatQuad(0, 0, 800, 800, 0.5f, 0.5f, 0.5f, 0.5f)}); }, 1.0f, 1 + 4},
        {"a density not above 0 counts as 0.001: the samples lie far beyond the texture",
         wholeTile, -1.0f, 1 + 4},
        {"no UVW tag", [] { return PolygonObject::Alloc(4, 1); }, 1.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        standin::clearConsole();
        BaseObject* surface = link(c.surface());
        bc()->SetReal(DISTRIBUTE_DENSITY, c.density);
        EXPECT_TRUE(markers().empty());
        EXPECT_NE(op->GetCache(), nullptr);  // an empty null: no failure
        EXPECT_EQ(standin::consoleLines().size(), c.lines);
        BaseObject::Free(surface);
    }
}

TEST_F(Distribute, TheDensitySetsTheTextureRangeTheTileCovers) {
    // At density 2 the tile covers 800 / (800 * 2): half the texture in u and v.
    link(wholeTile());
    bc()->SetReal(DISTRIBUTE_DENSITY, 2.0f);
    const std::vector<BaseObject*> cones = markers();
    ASSERT_FALSE(cones.empty());
    for (BaseObject* cone : cones) {
        EXPECT_LT(cone->GetMl().off.x, 400.0f);
        EXPECT_LT(cone->GetMl().off.z, 400.0f);
    }
}

TEST_F(Distribute, KeepsItsCacheWhileTheSurfaceIsUnchanged) {
    BaseObject* surface = link(wholeTile());
    ASSERT_FALSE(markers().empty());
    BaseObject* first = op->GetCache();
    markers();
    EXPECT_EQ(op->GetCache(), first);
    surface->SetDirty(DIRTY_DATA);
    markers();
    BaseObject* second = op->GetCache();
    EXPECT_NE(second, first);
    // Its own parameters count too: a new density shows without touching the surface.
    edit(DISTRIBUTE_DENSITY, GeData(2.0f));
    markers();
    EXPECT_NE(op->GetCache(), second);
    EXPECT_NE(op->GetCache(), nullptr);
}

TEST_F(Distribute, ALinkThatWouldNeverEndGivesNothing) {
    // Itself, and an object above it: converting either would rebuild this object inside.
    bc()->SetLink(DISTRIBUTE_LINK, op);
    EXPECT_TRUE(markers().empty());
    EXPECT_EQ(op->GetCache(), nullptr);

    BaseObject* group = BaseObject::Alloc(OBJECT_NULL);
    doc->InsertObject(group, nullptr, nullptr);
    op->Remove();
    op->InsertUnder(group);
    wholeTile()->InsertUnderLast(group);
    bc()->SetLink(DISTRIBUTE_LINK, group);
    EXPECT_TRUE(markers().empty());
    EXPECT_EQ(op->GetCache(), nullptr);

}

// Counts the rebuilds of every Distribute object.
class CountingDistribute : public DistributeObject {
public:
    static NodeData* Alloc() { return new CountingDistribute; }
    BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) override {
        ++rebuilds;
        return DistributeObject::GetVirtualObjects(op, hh);
    }
    static int rebuilds;
};
int CountingDistribute::rebuilds = 0;

class DistributeCycle : public WithDocument {};

TEST_F(DistributeCycle, TwoDistributeObjectsLinkingEachOtherStopAtTheFirstRepeat) {
    ASSERT_TRUE(RegisterObjectPlugin(SYLVO_ID_DISTRIBUTE, String("Distribute"), 12, CountingDistribute::Alloc,
                                     String("Osydistribution"), String("ketterby.tif"), 0));
    BaseObject* first = BaseObject::Alloc(SYLVO_ID_DISTRIBUTE);
    BaseObject* second = BaseObject::Alloc(SYLVO_ID_DISTRIBUTE);
    doc->InsertObject(second, nullptr, nullptr);
    doc->InsertObject(first, nullptr, nullptr);
    first->GetDataInstance()->SetLink(DISTRIBUTE_LINK, second);
    second->GetDataInstance()->SetLink(DISTRIBUTE_LINK, first);
    CountingDistribute::rebuilds = 0;
    EXPECT_TRUE(standin::EvaluateDocument(doc));
    // Each rebuilds itself, its copy inside its link's conversion and, inside that, the copy
    // of the other, which finds its link's conversion running and stops.
    EXPECT_EQ(CountingDistribute::rebuilds, 2 * 3);
}

TEST_F(Distribute, FailuresLeaveNothingBehind) {
    BaseObject* surface = link(wholeTile());
    // Which call of its kind fails, counted in a rebuild that goes through: the conversion's
    // calls come first, then the null, then one object and one phong tag per marker.
    enum Which { THE_NULL, FIRST_MARKER, THE_ONLY };
    const struct {
        const char* why;
        standin::AllocKind kind;
        Which which;
    } cases[] = {
        {"the null", standin::AllocKind::OBJECT, THE_NULL},
        {"a marker", standin::AllocKind::OBJECT, FIRST_MARKER},
        {"a marker's phong tag", standin::AllocKind::TAG, FIRST_MARKER},
        {"the neighbour table", standin::AllocKind::NEIGHBOR, THE_ONLY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        HierarchyHelp hh(doc, 1.0f, nullptr);
        surface->SetDirty(DIRTY_DATA);
        const long callsBefore = standin::allocationCalls(c.kind);
        BaseObject* whole = data()->GetVirtualObjects(op, &hh);
        ASSERT_NE(whole, nullptr);
        long made = 0;
        for (BaseObject* m = whole->GetDown(); m; m = m->GetNext()) ++made;
        ASSERT_GT(made, 0);
        BaseObject::Free(whole);
        const long calls = standin::allocationCalls(c.kind) - callsBefore;
        const long after = c.which == THE_NULL ? made : (c.which == FIRST_MARKER ? made - 1 : 0);

        const long live = standin::liveNodes();
        surface->SetDirty(DIRTY_DATA);
        standin::failNext(c.kind, 1, static_cast<int>(calls - 1 - after));
        EXPECT_EQ(data()->GetVirtualObjects(op, &hh), nullptr);
        EXPECT_EQ(standin::liveNodes(), live);
    }
}

TEST_F(Distribute, ABreakEndsTheRebuild) {
    BaseObject* surface = link(wholeTile());
    for (LONG breakAfter : {0, 1}) {
        SCOPED_TRACE(breakAfter);
        surface->SetDirty(DIRTY_DATA);
        BaseThread thread(breakAfter);
        HierarchyHelp hh(doc, 1.0f, &thread);
        const long live = standin::liveNodes();
        EXPECT_EQ(data()->GetVirtualObjects(op, &hh), nullptr);
        EXPECT_EQ(standin::liveNodes(), live);
    }
}

// The surface at the end of a chain of 100,000 nulls gets the markers it gets alone: the walk
// through the hierarchy takes no stack per level.
TEST_F(Distribute, ASurfaceDeepInAHierarchyGetsItsMarkers) {
    const auto markersOver = [this](BaseObject* source) {
        BaseObject* target = BaseObject::Alloc(OBJECT_NULL);
        EXPECT_TRUE(DistributeObject::Recurse(nullptr, nullptr, target, source, bc()));
        int n = 0;
        for (BaseObject* m = target->GetDown(); m; m = m->GetNext()) ++n;
        BaseObject::Free(target);
        return n;
    };
    BaseObject* surface = wholeTile();
    const int alone = markersOver(surface);
    EXPECT_GT(alone, 0);
    BaseObject* top = BaseObject::Alloc(OBJECT_NULL);
    BaseObject* last = top;
    for (int i = 1; i < 100000; ++i) {
        BaseObject* next = BaseObject::Alloc(OBJECT_NULL);
        next->InsertUnder(last);
        last = next;
    }
    surface->InsertUnder(last);
    EXPECT_EQ(markersOver(top), alone);
    BaseObject::Free(top);
}

TEST_F(Distribute, NothingWithoutALink) {
    EXPECT_TRUE(markers().empty());
    EXPECT_EQ(op->GetCache(), nullptr);
    EXPECT_TRUE(standin::consoleLines().empty());
}

}  // namespace

TEST(DistributeObjectIds, KeepTheirNumbers) {
    expectIds({
        ID_CASE(DISTRIBUTE_LINK, 1001),
        ID_CASE(DISTRIBUTE_DENSITY, 1002),
        ID_CASE(DISTRIBUTE_JITTER, 1003),
        ID_CASE(DISTRIBUTE_ORIENTATION, 1004),
    });
}

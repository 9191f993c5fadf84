// The attractor deformer and its gizmo tag: registration (never at start-up), the wire balls it
// draws, and the push it gives the points of a polygon object.

#include "cinemaPlugin/attractorObject.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/attractorTag.h"
#include "cinemaPlugin/pluginMain.h"
#include "cinemaPlugin/sylvoIds.h"
#include "core/foundation/message.h"
#include "core/foundation/progress.h"
#include "host/geometry/polygonObject.h"
#include "host/interface/baseDraw.h"
#include "host/nodes/baseObject.h"
#include "host/standin/baseDraw.h"
#include "host/standin/failureInjection.h"
#include "host/standin/registry.h"
#include "tests/support/hostNear.h"
#include "tests/support/standinFixture.h"

namespace {

const double PI = 3.14159265358979323846;

class AttractorPlugin : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        ASSERT_TRUE(loadProjectResources());
        ASSERT_TRUE(RegisterAttractorObjectAndTag());
        deformer = BaseObject::Alloc(SYLVO_ID_ATTRACTOR);
        ASSERT_NE(deformer, nullptr);
        data = dynamic_cast<AttractorObjectData*>(deformer->GetNodeData());
        ASSERT_NE(data, nullptr);
    }
    void TearDown() override {
        BaseObject::Free(deformer);
        WithStandin::TearDown();
    }

    // A null under parent at offset, marked as a gizmo.
    BaseObject* gizmo(BaseObject* parent, const Vector& offset) {
        BaseObject* g = BaseObject::Alloc(OBJECT_NULL);
        g->InsertUnderLast(parent);
        g->SetMl(MatrixMove(offset));
        EXPECT_NE(g->MakeTag(SYLVO_ID_ATTRACTOR_TAG), nullptr);
        return g;
    }

    BaseObject* deformer = nullptr;
    AttractorObjectData* data = nullptr;
};

}  // namespace

TEST_F(AttractorPlugin, RegistersTheDeformerAndItsGizmoTagUnderOneTitle) {
    const standin::Registration* object = standin::findRegistration(standin::PluginKind::OBJECT, 1011498);
    const standin::Registration* tag = standin::findRegistration(standin::PluginKind::TAG, 1011499);
    ASSERT_NE(object, nullptr);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(standin::text(object->name), "Attractor");
    EXPECT_EQ(object->info, 1);
    EXPECT_EQ(standin::text(object->description), "Oattractor");
    EXPECT_EQ(standin::text(object->icon), "ketterby.tif");
    EXPECT_EQ(standin::text(tag->name), "Attractor Gizmo");
    EXPECT_EQ(tag->info, 1);
    EXPECT_EQ(standin::text(tag->description), "Tattractor");
    EXPECT_EQ(standin::text(tag->icon), "ketterby_small.tif");
    EXPECT_EQ(object->level, 0);
    EXPECT_EQ(tag->level, 0);
    EXPECT_EQ(data->type(), "Attractor");  // the core component it is

    // Refused registrations are not its failure; exhausted memory makes no instance.
    standin::reset();
    ASSERT_TRUE(loadProjectResources());
    standin::refuseRegistration(1011498);
    standin::refuseRegistration(1011499);
    EXPECT_TRUE(RegisterAttractorObjectAndTag());
    standin::failNext(standin::AllocKind::MEMORY, 2);
    EXPECT_EQ(AttractorObjectData::Alloc(), nullptr);
    EXPECT_EQ(AttractorTagData::Alloc(), nullptr);
}

TEST_F(AttractorPlugin, WithoutATitleNothingIsRegistered) {
    standin::reset();  // no strings loaded
    EXPECT_TRUE(RegisterAttractorObjectAndTag());
    EXPECT_TRUE(standin::registrations().empty());
}

TEST_F(AttractorPlugin, StartUpLeavesBothUnregistered) {
    standin::reset();
    ASSERT_TRUE(loadProjectResources());
    ASSERT_TRUE(PluginStart());
    EXPECT_EQ(standin::findRegistration(standin::PluginKind::OBJECT, SYLVO_ID_ATTRACTOR), nullptr);
    EXPECT_EQ(standin::findRegistration(standin::PluginKind::TAG, SYLVO_ID_ATTRACTOR_TAG), nullptr);
    PluginEnd();
    sy::msg.freeHandler();
    sy::progress.freeHandler();
}

TEST_F(AttractorPlugin, DrawsTwelveRingsRoundEachGizmoInTheDeformersColour) {
    BaseObject* g = gizmo(deformer, Vector(0, 0, 0));
    BaseObject* below = gizmo(g, Vector(0, 0, 0));
    below->SetMl(Matrix(Vector(10, 20, 30), Vector(0, 1, 0), Vector(-1, 0, 0), Vector(0, 0, 1)));  // turned about z
    BaseDraw bd;
    BaseDrawHelp bh;
    standin::setObjectColor(bd, deformer, Vector(1, 0, 0));
    standin::setObjectColor(bd, g, Vector(0, 1, 0));
    EXPECT_TRUE(data->Draw(deformer, 1, &bd, &bh));  // another pass draws nothing
    EXPECT_TRUE(standin::drawRecord(bd).circles.empty());
    EXPECT_TRUE(data->Draw(deformer, DRAWPASS_OBJECT, &bd, &bh));

    const std::vector<standin::DrawnCircle>& circles = standin::drawRecord(bd).circles;
    ASSERT_EQ(circles.size(), 24u);  // the deformer carries no tag itself
    for (const standin::DrawnCircle& c : circles) EXPECT_EQ(c.pen, Vector(1, 0, 0));
    // Per axis of the gizmo, rings k = 1..4 of radius 100 sin(pi k / 5) at 100 cos(pi k / 5)
    // along it, spanned by the two other axes.
    const Vector axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (int k = 1; k <= 4; ++k) {
            const standin::DrawnCircle& c = circles[axis * 4 + k - 1];
            SCOPED_TRACE(axis * 4 + k);
            const double a = PI * k / 5;
            EXPECT_TRUE(nearHostVector(c.m.off, axes[axis] * static_cast<Real>(100 * std::cos(a)), 1e-4));
            EXPECT_NEAR(Len(c.m.v1), 100 * std::sin(a), 1e-4);
            EXPECT_NEAR(Len(c.m.v2), 100 * std::sin(a), 1e-4);
            EXPECT_NEAR(Dot(c.m.v1, axes[axis]), 0, 1e-4);
            EXPECT_NEAR(Dot(c.m.v2, axes[axis]), 0, 1e-4);
            EXPECT_NEAR(Dot(c.m.v1, c.m.v2), 0, 1e-3);
        }
    // The second ball is placed by its gizmo: the x rings lie along the world's y.
    const standin::DrawnCircle& turned = circles[12];
    EXPECT_TRUE(nearHostVector(turned.m.off, Vector(10, 20 + 100 * std::cos(PI / 5), 30), 1e-4));
}

TEST_F(AttractorPlugin, PushesPointsNearAGizmoAwayFromIt) {
    // A gizmo turned a quarter about z, 300 units along x, below the deformer.
    BaseObject* g = gizmo(deformer, Vector(0, 0, 0));
    g->SetMl(Matrix(Vector(300, 0, 0), Vector(0, 1, 0), Vector(-1, 0, 0), Vector(0, 0, 1)));
    // The polygon object sits at (100, 0, 0): its own points are offset from the world's.
    PolygonObject* poly = PolygonObject::Alloc(4, 0);
    ASSERT_NE(poly, nullptr);
    poly->SetMl(MatrixMove(Vector(100, 0, 0)));
    Vector* points = poly->GetPointW();
    points[0] = Vector(140, 0, 0);   // 60 short of the gizmo along world x: moves 40 back
    points[1] = Vector(200, 30, 0);  // 30 along world y from it: moves 70 further along y
    points[2] = Vector(200, 0, 150);  // too far
    points[3] = Vector(200, 0, 0);   // at its origin: no direction
    EXPECT_TRUE(data->ModifyObject(deformer, nullptr, poly, poly->GetMg(), deformer->GetMg(), 1.0f, 0, nullptr));
    EXPECT_TRUE(nearHostVector(points[0], Vector(100, 0, 0), 1e-3));
    EXPECT_TRUE(nearHostVector(points[1], Vector(200, 100, 0), 1e-3));
    EXPECT_TRUE(nearHostVector(points[2], Vector(200, 0, 150), 0));
    EXPECT_TRUE(nearHostVector(points[3], Vector(200, 0, 0), 0));

    // Anything but a polygon object passes untouched.
    BaseObject* null = BaseObject::Alloc(OBJECT_NULL);
    EXPECT_TRUE(data->ModifyObject(deformer, nullptr, null, Matrix(), Matrix(), 1.0f, 0, nullptr));
    data->CheckDirty(deformer, nullptr);
    BaseObject::Free(null);
    BaseObject* asObject = poly;
    BaseObject::Free(asObject);
}

TEST_F(AttractorPlugin, AnObjectWithACacheIsWalkedThroughItsCacheNotItsChildren) {
    BaseObject* g = gizmo(deformer, Vector(0, 0, 0));
    gizmo(g, Vector(0, 0, 0));  // hidden behind the cache
    BaseObject* cache = BaseObject::Alloc(OBJECT_NULL);
    ASSERT_NE(cache->MakeTag(SYLVO_ID_ATTRACTOR_TAG), nullptr);
    gizmo(cache, Vector(0, 0, 0));
    ASSERT_TRUE(g->standinSetCache(cache));
    BaseDraw bd;
    EXPECT_TRUE(DrawAttractorGizmoRecursive(deformer, deformer, &bd, nullptr));
    EXPECT_EQ(standin::drawRecord(bd).circles.size(), 3u * 12u);  // g, its cache and the cache's child
}

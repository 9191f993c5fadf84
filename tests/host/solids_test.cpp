#include <cmath>

#include <gtest/gtest.h>

#include "host/geometry/modelingCommand.h"
#include "host/geometry/rayCollider.h"
#include "host/nodes/uvwTag.h"
#include "host/standin/failureInjection.h"
#include "host/standin/primitives.h"
#include "tests/support/standinFixture.h"

namespace {

class HostSolids : public WithStandin {};

LONG uvwCount(const BaseObject* op) {
    const BaseTag* t = op->GetTag(TAG_UVW);
    return t ? static_cast<const VariableTag*>(t)->GetDataCount() : -1;
}

}  // namespace

TEST_F(HostSolids, CubeIsEightCornersAndSixOutwardQuadrangles) {
    BaseObject* cube = BaseObject::Alloc(OBJECT_CUBE);
    ASSERT_NE(cube, nullptr);
    cube->GetDataInstance()->SetVector(PRIM_CUBE_LEN, Vector(200, 100, 50));
    PolygonObject* poly = standin::primitivePolygons(*cube);
    ASSERT_NE(poly, nullptr);
    ASSERT_EQ(poly->GetPointCount(), 8);
    ASSERT_EQ(poly->GetPolygonCount(), 6);
    EXPECT_EQ(uvwCount(poly), 6);
    const Vector* p = poly->GetPointR();
    for (LONG i = 0; i < 8; ++i) {
        EXPECT_EQ(std::fabs(p[i].x), 100.0f);
        EXPECT_EQ(std::fabs(p[i].y), 50.0f);
        EXPECT_EQ(std::fabs(p[i].z), 25.0f);
    }
    for (LONG k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const CPolygon& q = poly->GetPolygonR()[k];
        const Vector normal = Cross(p[q.b] - p[q.a], p[q.c] - p[q.a]);
        const Vector centre = (p[q.a] + p[q.b] + p[q.c] + p[q.d]) * 0.25f;
        EXPECT_GT(Dot(normal, centre), 0.0f);  // counter-clockwise seen from outside
        EXPECT_EQ(Len(centre), std::fabs(centre.x + centre.y + centre.z));  // on one axis
    }
    PolygonObject::Free(poly);
    BaseObject::Free(cube);
}

TEST_F(HostSolids, SphereAndPlaneKeepToTheirSize) {
    BaseObject* sphere = BaseObject::Alloc(OBJECT_SPHERE);
    EXPECT_EQ(sphere->GetDataInstance()->GetReal(PRIM_SPHERE_RAD), 100.0f);
    PolygonObject* poly = standin::primitivePolygons(*sphere);
    ASSERT_NE(poly, nullptr);
    // 24 segments, 12 rings: two poles and 11 rings of 24 points; 24 polygons per ring.
    EXPECT_EQ(poly->GetPointCount(), 2 + 11 * 24);
    EXPECT_EQ(poly->GetPolygonCount(), 12 * 24);
    EXPECT_EQ(uvwCount(poly), 12 * 24);
    for (LONG i = 0; i < poly->GetPointCount(); ++i) EXPECT_NEAR(Len(poly->GetPointR()[i]), 100.0f, 1e-4);
    PolygonObject::Free(poly);
    BaseObject::Free(sphere);

    BaseObject* plane = BaseObject::Alloc(OBJECT_PLANE);
    poly = standin::primitivePolygons(*plane);
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->GetPointCount(), 4);
    EXPECT_EQ(poly->GetPointR()[2], Vector(200, 0, 200));
    PolygonObject::Free(poly);
    BaseObject::Free(plane);
}

TEST_F(HostSolids, RayColliderFindsTheNearestFaceWithinTheLength) {
    BaseObject* cube = BaseObject::Alloc(OBJECT_CUBE);
    PolygonObject* poly = standin::primitivePolygons(*cube);
    GeRayCollider* rc = GeRayCollider::Alloc();
    ASSERT_NE(rc, nullptr);
    EXPECT_FALSE(rc->Init(cube));  // no polygon object
    ASSERT_TRUE(rc->Init(poly));
    const Vector start(10, 20, -300);
    const Vector ahead(0, 0, 1);
    RayHit hit;
    ASSERT_TRUE(rc->Intersect(start, ahead, 1e38f));
    EXPECT_EQ(rc->GetIntersectionCount(), 2);  // in at -z, out at +z
    ASSERT_TRUE(rc->GetNearestIntersection(&hit));
    EXPECT_FLOAT_EQ(hit.distance, 200.0f);
    EXPECT_EQ(hit.position, Vector(10, 20, -100));
    EXPECT_EQ(hit.polygon, 0);
    EXPECT_TRUE(rc->Intersect(start, ahead, 200.0f));
    EXPECT_FALSE(rc->Intersect(start, ahead, 199.0f));
    EXPECT_FALSE(rc->Intersect(start, -ahead, 1e38f));
    EXPECT_FALSE(rc->GetNearestIntersection(&hit));
    EXPECT_FALSE(rc->Intersect(start, Vector(), 1e38f));
    EXPECT_FALSE(rc->Intersect(Vector(200, 0, -300), ahead, 1e38f));  // beside the cube

    // Polygons pointing past the points are left out.
    poly->GetPolygonW()[0] = CPolygon(0, 1, 99, 2);
    ASSERT_TRUE(rc->Init(poly));
    EXPECT_TRUE(rc->Intersect(start, ahead, 1e38f));
    EXPECT_EQ(rc->GetIntersectionCount(), 1);

    standin::failNext(standin::AllocKind::COLLIDER);
    EXPECT_FALSE(rc->Init(poly));
    GeRayCollider::Free(rc);
    standin::failNext(standin::AllocKind::COLLIDER);
    EXPECT_EQ(GeRayCollider::Alloc(), nullptr);
    PolygonObject::Free(poly);
    BaseObject::Free(cube);
}

TEST_F(HostSolids, CurrentStateToObjectGivesPolygonsOfTheObjectInItsDocument) {
    const long before = standin::liveNodes();
    BaseDocument* doc = BaseDocument::Alloc();
    BaseObject* cube = BaseObject::Alloc(OBJECT_CUBE);
    cube->SetName("box");
    cube->SetMl(MatrixMove(Vector(1, 2, 3)));
    cube->MakeTag(TAG_PHONG);
    BaseObject* child = BaseObject::Alloc(OBJECT_NULL);
    child->InsertUnder(cube);
    BaseObject* grandchild = BaseObject::Alloc(OBJECT_SPHERE);
    grandchild->InsertUnder(child);

    ModelingCommandData data;
    data.doc = doc;
    data.op = cube;
    BaseDocument* other = BaseDocument::Alloc();
    other->InsertObject(cube, nullptr, nullptr);
    EXPECT_FALSE(SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, data));  // in another document
    EXPECT_EQ(data.result, nullptr);
    doc->InsertObject(cube, nullptr, nullptr);
    BaseDocument::Free(other);
    EXPECT_FALSE(SendModelingCommand(246, data));
    ASSERT_TRUE(SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, data));
    PolygonObject* poly = ToPoly(data.result);
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->GetDocument(), nullptr);
    EXPECT_EQ(standin::text(poly->GetName()), "box");
    EXPECT_EQ(poly->GetMl(), MatrixMove(Vector(1, 2, 3)));
    EXPECT_EQ(poly->GetPointCount(), 8);
    EXPECT_EQ(uvwCount(poly), 6);
    EXPECT_NE(poly->GetTag(TAG_PHONG), nullptr);
    ASSERT_NE(poly->GetDown(), nullptr);
    EXPECT_EQ(poly->GetDown()->GetType(), OBJECT_NULL);
    EXPECT_NE(ToPoly(poly->GetDown()->GetDown()), nullptr);
    BaseObject::Free(data.result);

    // A polygon object gives a copy of itself; the command's calls are counted.
    data.op = grandchild;
    ASSERT_TRUE(SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, data));
    BaseObject* first = data.result;
    data.op = first;
    doc->InsertObject(first, nullptr, nullptr);
    ASSERT_TRUE(SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, data));
    EXPECT_EQ(ToPoly(data.result)->GetPolygonCount(), 12 * 24);
    BaseObject::Free(data.result);
    EXPECT_EQ(standin::allocationCalls(standin::AllocKind::COMMAND), 5);

    standin::failNext(standin::AllocKind::COMMAND);
    EXPECT_FALSE(SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, data));
    EXPECT_EQ(data.result, nullptr);
    BaseDocument::Free(doc);
    EXPECT_EQ(standin::liveNodes(), before);
}

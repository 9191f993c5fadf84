/*
 * Turns parametric primitives into polygon objects and checks their counts, sizes and facing, then
 * uses such objects to test ray hits and the conversion command. A primitive is allocated, its
 * container is filled, and standin::primitivePolygons reads the values at the call and returns an
 * object of its own, so primitive and form are freed separately. Facing is tested with Cross(b -
 * a, c - a), which makes the corner order of a polygon part of what is checked. The last two tests
 * also use standin::failNext, armed just before the call that is to fail.
 */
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

// Gives -1 when there is no UVW tag, which keeps a missing tag apart from an empty one. The tests
// expect one entry per polygon.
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
        // The lengths are full edges centred on the origin: 200, 100 and 50 put the corners at
        // 100, 50 and 25 on either side.
        EXPECT_EQ(std::fabs(p[i].x), 100.0f);
        EXPECT_EQ(std::fabs(p[i].y), 50.0f);
        EXPECT_EQ(std::fabs(p[i].z), 25.0f);
    }
    for (LONG k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const CPolygon& q = poly->GetPolygonR()[k];
        // The cube surrounds the origin, so a face's centre also points outward, and a positive
        // dot product means that the normal does too.
        const Vector normal = Cross(p[q.b] - p[q.a], p[q.c] - p[q.a]);
        const Vector centre = (p[q.a] + p[q.b] + p[q.c] + p[q.d]) * 0.25f;
        EXPECT_GT(Dot(normal, centre), 0.0f);  // counter-clockwise seen from outside
        // The length equals the sum only if the other two coordinates are 0: (100, 0, 0) gives 100
        // and 100, while (3, 4, 0) would give 5 and 7.
        EXPECT_EQ(Len(centre), std::fabs(centre.x + centre.y + centre.z));  // on one axis
    }
    PolygonObject::Free(poly);
    BaseObject::Free(cube);
}

TEST_F(HostSolids, SphereAndPlaneKeepToTheirSize) {
    BaseObject* sphere = BaseObject::Alloc(OBJECT_SPHERE);
    // No parameter is set here, so the counts and radii below rest on the defaults that Alloc
    // fills in.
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
    // The corner at (200, 0, 200) shows that the default plane lies flat at y = 0 and reaches 200
    // from the origin in x and z.
    EXPECT_EQ(poly->GetPointR()[2], Vector(200, 0, 200));
    PolygonObject::Free(poly);
    BaseObject::Free(plane);
}

// Shapes are kept between conversions: a changed parameter must still give the new shape, and
// each form is an object of its own, so changing one leaves the next untouched.
TEST_F(HostSolids, AFormFollowsTheParametersAsTheyAreNow) {
    BaseObject* sphere = BaseObject::Alloc(OBJECT_SPHERE);
    ASSERT_NE(sphere, nullptr);
    PolygonObject* first = standin::primitivePolygons(*sphere);
    ASSERT_NE(first, nullptr);
    // Overwrites point 0 of the first form. If the forms shared their points, the second would
    // show (1, 2, 3) instead of the pole.
    first->GetPointW()[0] = Vector(1, 2, 3);
    PolygonObject* second = standin::primitivePolygons(*sphere);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetPointR()[0], Vector(0, 100, 0));  // the north pole
    // Both values change after two conversions with the old ones, so a kept shape that ignored
    // either would fail the point count or the radius check.
    sphere->GetDataInstance()->SetReal(PRIM_SPHERE_RAD, 30.0f);
    sphere->GetDataInstance()->SetLong(PRIM_SPHERE_SUB, 8);
    PolygonObject* third = standin::primitivePolygons(*sphere);
    ASSERT_NE(third, nullptr);
    // 8 segments, 4 rings: two poles and 3 rings of 8 points.
    EXPECT_EQ(third->GetPointCount(), 2 + 3 * 8);
    for (LONG i = 0; i < third->GetPointCount(); ++i) EXPECT_NEAR(Len(third->GetPointR()[i]), 30.0f, 1e-4);
    for (PolygonObject* p : {first, second, third}) PolygonObject::Free(p);
    BaseObject::Free(sphere);
}

// The corners of every polygon of poly, checked by check(point).
template <class Check>
void forCorners(const PolygonObject& poly, Check&& check) {
    // Goes through the polygons, not the point array: a point shared by several polygons is
    // checked once for each use, and one that no polygon names is not checked.
    for (LONG i = 0; i < poly.GetPolygonCount(); ++i) {
        const CPolygon& q = poly.GetPolygonR()[i];
        for (LONG k : {q.a, q.b, q.c, q.d}) check(poly.GetPointR()[k]);
    }
}

TEST_F(HostSolids, CylinderIsAClosedTubeAlongY) {
    BaseObject* cylinder = BaseObject::Alloc(OBJECT_CYLINDER);
    ASSERT_NE(cylinder, nullptr);
    EXPECT_EQ(cylinder->GetInfo(), OBJECT_INFO_GENERATOR);
    BaseContainer* bc = cylinder->GetDataInstance();
    bc->SetReal(PRIM_CYLINDER_RADIUS, 2.0f);
    bc->SetReal(PRIM_CYLINDER_HEIGHT, 6.0f);
    bc->SetLong(PRIM_CYLINDER_ROTATION_SEGMENTS, 8);
    bc->SetLong(PRIM_CYLINDER_HEIGHT_SEGMENTS, 3);
    PolygonObject* poly = standin::primitivePolygons(*cylinder);
    ASSERT_NE(poly, nullptr);
    // 4 rings of 8 and two centres; 3 bands of 8 quadrangles and two fans of 8 triangles.
    EXPECT_EQ(poly->GetPointCount(), 4 * 8 + 2);
    EXPECT_EQ(poly->GetPolygonCount(), 3 * 8 + 2 * 8);
    EXPECT_EQ(uvwCount(poly), 3 * 8 + 2 * 8);
    for (LONG i = 0; i < poly->GetPointCount(); ++i) {
        const Vector p = poly->GetPointR()[i];
        const Real r = std::sqrt(p.x * p.x + p.z * p.z);
        // A point lies either on the tube, at radius 2, or exactly on the axis, as the two cap
        // centres do. Anything between would be a stray point.
        EXPECT_TRUE(std::fabs(r - 2.0f) < 1e-5 || r == 0.0f) << i;
        EXPECT_LE(std::fabs(p.y), 3.0f + 1e-6);
    }
    for (LONG k = 0; k < poly->GetPolygonCount(); ++k) {
        const Vector* p = poly->GetPointR();
        const CPolygon& q = poly->GetPolygonR()[k];
        // The tube is convex and surrounds the origin, so the centre serves as the outward
        // direction for bands and caps alike. A corner named twice only shifts the average within
        // the polygon.
        const Vector centre = (p[q.a] + p[q.b] + p[q.c] + p[q.d]) * 0.25f;
        EXPECT_GT(Dot(Cross(p[q.b] - p[q.a], p[q.c] - p[q.a]), centre), 0.0f) << k;  // facing out
    }
    PolygonObject::Free(poly);
    BaseObject::Free(cylinder);
}

TEST_F(HostSolids, DiscIsARingFacingUpFromItsInnerToItsOuterRadius) {
    BaseObject* disc = BaseObject::Alloc(OBJECT_DISC);
    ASSERT_NE(disc, nullptr);
    BaseContainer* bc = disc->GetDataInstance();
    // Parameters for one conversion and the counts expected from it. With an inner radius of 0
    // there are 1 + rings * around points; otherwise there is one more circle than rings, so 2
    // rings of 8 need 3 * 8 = 24 points.
    struct Case {
        Real inner;
        LONG rings, around;
        LONG points, polygons;
    };
    // The last two rows go out of range: rings are raised to at least 1, and the segments around
    // are held between 3 and 1000, so 2 becomes 3 and 1 << 30 becomes 1000.
    const Case cases[] = {
        {0.0f, 1, 16, 1 + 16, 16},       // a fan around the centre
        {0.0f, 3, 10, 1 + 3 * 10, 30},   // the fan, then quadrangles
        {1.0f, 2, 8, 3 * 8, 2 * 8},      // no centre
        {0.0f, 0, 2, 1 + 3, 3},          // at least one ring of three
        {0.0f, -4, 1 << 30, 1 + 1000, 1000},
    };
    // Set once, because it stays the same for all cases; the loop overwrites the other three
    // parameters each time, so no case inherits them from the one before.
    bc->SetReal(PRIM_DISC_OUTER_RADIUS, 4.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.inner << " " << c.rings << " " << c.around);
        bc->SetReal(PRIM_DISC_INNER_RADIUS, c.inner);
        bc->SetLong(PRIM_DISC_RING_SEGMENTS, c.rings);
        bc->SetLong(PRIM_DISC_ROTATION_SEGMENTS, c.around);
        PolygonObject* poly = standin::primitivePolygons(*disc);
        ASSERT_NE(poly, nullptr);
        EXPECT_EQ(poly->GetPointCount(), c.points);
        EXPECT_EQ(poly->GetPolygonCount(), c.polygons);
        const Vector* p = poly->GetPointR();
        for (LONG i = 0; i < poly->GetPointCount(); ++i) {
            EXPECT_EQ(p[i].y, 0.0f);
            const Real r = std::sqrt(p[i].x * p[i].x + p[i].z * p[i].z);
            EXPECT_GE(r, c.inner - 1e-5f);
            EXPECT_LE(r, 4.0f + 1e-5f);
        }
        for (LONG k = 0; k < poly->GetPolygonCount(); ++k) {
            const CPolygon& q = poly->GetPolygonR()[k];
            // Only the sign of y matters: the points all have y = 0, so the normal can point only
            // up or down.
            EXPECT_GT(Cross(p[q.b] - p[q.a], p[q.c] - p[q.a]).y, 0.0f) << k;
        }
        PolygonObject::Free(poly);
    }
    BaseObject::Free(disc);
}

TEST_F(HostSolids, SinglePolygonFacesTheSideItIsGiven) {
    BaseObject* single = BaseObject::Alloc(OBJECT_SINGLEPOLY);
    ASSERT_NE(single, nullptr);
    // The default is read before the loop changes it. An orientation outside 0 to 5 gives the same
    // result as this one, as the row for 9 shows.
    EXPECT_EQ(single->GetDataInstance()->GetLong(PRIM_SINGLEPOLY_ORIENTATION), 2);
    BaseContainer* bc = single->GetDataInstance();
    bc->SetReal(PRIM_SINGLEPOLY_WIDTH, 4.0f);
    bc->SetReal(PRIM_SINGLEPOLY_HEIGHT, 2.0f);
    // Orientation, the side faced, and the axes along which the width and the height run.
    struct Case {
        LONG orientation;
        Vector facing, widthAxis, heightAxis;
    };
    const Vector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    const Case cases[] = {
        {0, x, z, y}, {1, -x, y, z}, {2, y, x, z}, {3, -y, z, x}, {4, z, y, x}, {5, -z, x, y}, {9, y, x, z},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        bc->SetLong(PRIM_SINGLEPOLY_ORIENTATION, c.orientation);
        PolygonObject* poly = standin::primitivePolygons(*single);
        ASSERT_NE(poly, nullptr);
        ASSERT_EQ(poly->GetPolygonCount(), 1);
        ASSERT_EQ(poly->GetPointCount(), 4);
        const Vector* p = poly->GetPointR();
        const CPolygon& q = poly->GetPolygonR()[0];
        const Vector normal = Cross(p[q.b] - p[q.a], p[q.c] - p[q.a]);
        EXPECT_GT(Dot(normal, c.facing), 0.0f);
        // Equal only if the normal runs along the facing axis; a tilted polygon would have a
        // longer normal than its share along that axis.
        EXPECT_EQ(Len(normal), std::fabs(Dot(normal, c.facing)));
        forCorners(*poly, [&](const Vector& corner) {
            // Width 4 and height 2 are full sizes around the origin, so the corners lie 2 and 1
            // away along their axes and 0 along the facing one. Swapped axes would fail here.
            EXPECT_EQ(std::fabs(Dot(corner, c.widthAxis)), 2.0f);
            EXPECT_EQ(std::fabs(Dot(corner, c.heightAxis)), 1.0f);
            EXPECT_EQ(Dot(corner, c.facing), 0.0f);
        });
        PolygonObject::Free(poly);
    }
    BaseObject::Free(single);
}

TEST_F(HostSolids, RayColliderFindsTheNearestFaceWithinTheLength) {
    BaseObject* cube = BaseObject::Alloc(OBJECT_CUBE);
    PolygonObject* poly = standin::primitivePolygons(*cube);
    GeRayCollider* rc = GeRayCollider::Alloc();
    ASSERT_NE(rc, nullptr);
    // The collider takes polygon objects only; a parametric cube must be converted first.
    EXPECT_FALSE(rc->Init(cube));  // no polygon object
    ASSERT_TRUE(rc->Init(poly));
    const Vector start(10, 20, -300);
    const Vector ahead(0, 0, 1);
    RayHit hit;
    ASSERT_TRUE(rc->Intersect(start, ahead, 1e38f));
    EXPECT_EQ(rc->GetIntersectionCount(), 2);  // in at -z, out at +z
    ASSERT_TRUE(rc->GetNearestIntersection(&hit));
    // The default cube reaches from -100 to 100, so from z = -300 the near face is 200 away and
    // the far one 400.
    EXPECT_FLOAT_EQ(hit.distance, 200.0f);
    EXPECT_EQ(hit.position, Vector(10, 20, -100));
    EXPECT_EQ(hit.polygon, 0);
    // The length limit includes its end: 200 still reaches the near face, 199 does not.
    EXPECT_TRUE(rc->Intersect(start, ahead, 200.0f));
    EXPECT_FALSE(rc->Intersect(start, ahead, 199.0f));
    EXPECT_FALSE(rc->Intersect(start, -ahead, 1e38f));
    // A miss also clears the earlier result, so no old hit is handed out. The zero direction on
    // the next line counts as a miss too.
    EXPECT_FALSE(rc->GetNearestIntersection(&hit));
    EXPECT_FALSE(rc->Intersect(start, Vector(), 1e38f));
    EXPECT_FALSE(rc->Intersect(Vector(200, 0, -300), ahead, 1e38f));  // beside the cube

    // Polygons pointing past the points are left out.
    poly->GetPolygonW()[0] = CPolygon(0, 1, 99, 2);
    ASSERT_TRUE(rc->Init(poly));
    EXPECT_TRUE(rc->Intersect(start, ahead, 1e38f));
    EXPECT_EQ(rc->GetIntersectionCount(), 1);

    // The same kind of failure covers both Init and Alloc, so it is armed again before the second
    // call. A collider whose Init failed must still be freed.
    standin::failNext(standin::AllocKind::COLLIDER);
    EXPECT_FALSE(rc->Init(poly));
    GeRayCollider::Free(rc);
    standin::failNext(standin::AllocKind::COLLIDER);
    EXPECT_EQ(GeRayCollider::Alloc(), nullptr);
    PolygonObject::Free(poly);
    BaseObject::Free(cube);
}

TEST_F(HostSolids, CurrentStateToObjectGivesPolygonsOfTheObjectInItsDocument) {
    // Taken before anything is allocated and compared at the end, so a node leaked by the command
    // or by the test shows up.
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
    // The cube now sits in another document than data.doc, which the command must refuse.
    other->InsertObject(cube, nullptr, nullptr);
    EXPECT_FALSE(SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, data));  // in another document
    EXPECT_EQ(data.result, nullptr);
    // Inserting moves the cube out of the other document, so freeing that one leaves the cube and
    // its children alive.
    doc->InsertObject(cube, nullptr, nullptr);
    BaseDocument::Free(other);
    EXPECT_FALSE(SendModelingCommand(246, data));
    ASSERT_TRUE(SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, data));
    PolygonObject* poly = ToPoly(data.result);
    ASSERT_NE(poly, nullptr);
    // The result belongs to no document, so the caller must free it or insert it somewhere.
    EXPECT_EQ(poly->GetDocument(), nullptr);
    EXPECT_EQ(standin::text(poly->GetName()), "box");
    EXPECT_EQ(poly->GetMl(), MatrixMove(Vector(1, 2, 3)));
    EXPECT_EQ(poly->GetPointCount(), 8);
    EXPECT_EQ(uvwCount(poly), 6);
    EXPECT_NE(poly->GetTag(TAG_PHONG), nullptr);
    ASSERT_NE(poly->GetDown(), nullptr);
    EXPECT_EQ(poly->GetDown()->GetType(), OBJECT_NULL);
    // The whole branch is converted: the null object stays a null object, and the sphere two
    // levels down becomes polygons.
    EXPECT_NE(ToPoly(poly->GetDown()->GetDown()), nullptr);
    BaseObject::Free(data.result);

    // A polygon object gives a copy of itself; the command's calls are counted.
    data.op = grandchild;
    ASSERT_TRUE(SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, data));
    BaseObject* first = data.result;
    data.op = first;
    // From here the document owns the object and frees it at the end; only the copy made from it
    // is freed by hand.
    doc->InsertObject(first, nullptr, nullptr);
    ASSERT_TRUE(SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, data));
    EXPECT_EQ(ToPoly(data.result)->GetPolygonCount(), 12 * 24);
    BaseObject::Free(data.result);
    // Failed calls count as well: the wrong document, the unknown command 246 and the three
    // successful conversions make 5.
    EXPECT_EQ(standin::allocationCalls(standin::AllocKind::COMMAND), 5);

    standin::failNext(standin::AllocKind::COMMAND);
    EXPECT_FALSE(SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, data));
    // A failed call leaves the result null, so the pointer from an earlier conversion cannot be
    // taken for a new one.
    EXPECT_EQ(data.result, nullptr);
    BaseDocument::Free(doc);
    EXPECT_EQ(standin::liveNodes(), before);
}

/*
 * Sets cone parameters, has the standin turn the object into a polygon mesh, and checks that mesh.
 * One test runs a table of radii and segment counts and compares point, triangle and quadrangle
 * totals; the other takes a cone with untouched parameters and measures its extent. The generator
 * and the mesh made from it are separate objects, so the tests free both.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "host/nodes/uvwTag.h"
#include "host/standin/primitives.h"
#include "tests/support/standinFixture.h"

namespace {

class HostCone : public WithStandin {};

struct Counts {
    LONG points, triangles, quadrangles;
};

// Sorts polygons by their last two corners: a triangle is stored as a CPolygon with d equal to c,
// so (0, 1, 2, 2) counts as a triangle and (0, 1, 2, 3) as a quadrangle.
Counts counts(const PolygonObject& poly) {
    Counts c{poly.GetPointCount(), 0, 0};
    for (LONG k = 0; k < poly.GetPolygonCount(); ++k) {
        const CPolygon& q = poly.GetPolygonR()[k];
        (q.c == q.d ? c.triangles : c.quadrangles)++;
    }
    return c;
}

}  // namespace

TEST_F(HostCone, ShapesByRadiiAndSegments) {
    const struct {
        const char* why;
        Real top, bottom;
        LONG segments, rows;
        Counts expected;
    } cases[] = {
        // 8 bottom points, the apex, the bottom centre; 8 side triangles and 8 in the cap.
        {"a pointed cone, the defaults", 0, 100, 8, 1, {8 + 1 + 1, 8 + 8, 0}},
        // Two rings and two centres; 8 side quadrangles and two caps of 8.
        {"a frustum", 50, 100, 8, 1, {8 + 8 + 2, 16, 8}},
        // Three bands: 8 + 8 + 8 ring points and the apex, 16 quadrangles, 8 + 8 triangles.
        {"three bands", 0, 100, 8, 3, {8 * 3 + 1 + 1, 16, 16}},
        {"at least 3 segments", 0, 100, 1, 0, {3 + 1 + 1, 3 + 3, 0}},
        {"nothing but a line: no surface", 0, 0, 8, 1, {2, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        BaseObject* cone = BaseObject::Alloc(OBJECT_CONE);
        ASSERT_NE(cone, nullptr);
        EXPECT_EQ(cone->GetInfo(), OBJECT_INFO_GENERATOR);
        BaseContainer* bc = cone->GetDataInstance();
        bc->SetReal(PRIM_CONE_TOP_RADIUS, c.top);
        bc->SetReal(PRIM_CONE_BOTTOM_RADIUS, c.bottom);
        bc->SetLong(PRIM_CONE_ROTATION_SEGMENTS, c.segments);
        // The fourth case passes 1 segment and 0 rows and expects the mesh of 3 segments and 1
        // row: 3 ring points, the apex and the bottom centre make 5 points, with 3 side and 3 cap
        // triangles.
        bc->SetLong(PRIM_CONE_HEIGHT_SEGMENTS, c.rows);
        PolygonObject* poly = standin::primitivePolygons(*cone);
        ASSERT_NE(poly, nullptr);
        const Counts got = counts(*poly);
        EXPECT_EQ(got.points, c.expected.points);
        EXPECT_EQ(got.triangles, c.expected.triangles);
        EXPECT_EQ(got.quadrangles, c.expected.quadrangles);
        // One UVW entry per polygon; the line case therefore still needs the tag, with 0 entries.
        EXPECT_EQ(static_cast<const VariableTag*>(poly->GetTag(TAG_UVW))->GetDataCount(), poly->GetPolygonCount());
        for (LONG k = 0; k < poly->GetPolygonCount(); ++k) {
            const CPolygon& q = poly->GetPolygonR()[k];
            // Triangles have their repeated d checked too.
            for (LONG i : {q.a, q.b, q.c, q.d}) ASSERT_TRUE(i >= 0 && i < got.points);
        }
        PolygonObject::Free(poly);
        BaseObject::Free(cone);
    }
}

TEST_F(HostCone, StandsOnItsBaseAlongY) {
    BaseObject* cone = BaseObject::Alloc(OBJECT_CONE);
    const BaseContainer* bc = cone->GetDataInstance();
    EXPECT_EQ(bc->GetReal(PRIM_CONE_TOP_RADIUS, -1), 0.0f);
    EXPECT_EQ(bc->GetReal(PRIM_CONE_BOTTOM_RADIUS), 100.0f);
    EXPECT_EQ(bc->GetReal(PRIM_CONE_HEIGHT), 200.0f);
    PolygonObject* poly = standin::primitivePolygons(*cone);
    ASSERT_NE(poly, nullptr);
    // Start values far outside the cone, so the first point replaces them.
    Real lowest = 1e9f, highest = -1e9f, widest = 0.0f;
    for (LONG i = 0; i < poly->GetPointCount(); ++i) {
        const Vector p = poly->GetPointR()[i];
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
        widest = std::max(widest, std::hypot(p.x, p.z));
    }
    // The height of 200 is centred on the origin, so y runs from -100 to 100.
    EXPECT_EQ(lowest, -100.0f);
    EXPECT_EQ(highest, 100.0f);
    // The radius comes out of a square root over x and z, so it gets a tolerance, unlike the two
    // heights.
    EXPECT_NEAR(widest, 100.0f, 1e-4f);
    PolygonObject::Free(poly);
    BaseObject::Free(cone);
}

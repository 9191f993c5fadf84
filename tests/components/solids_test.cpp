/*
 * Runs the solid primitives through init, evaluate and isInside and compares the results with
 * hand-derived points and counts. The values init writes into the parameter set are the input of
 * the later calls, so a test that needs another shape changes them after init. A recording stream
 * keeps the raw items and points for exact checks, while the mesh test sends the same kind of
 * output through a polygon stream and counts what arrives in the mesh. Messages captured by the
 * fixture show what was logged on the way.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "core/components/attractorPrim.h"
#include "core/components/box.h"
#include "core/components/disk.h"
#include "core/components/plane.h"
#include "core/components/solidCone.h"
#include "core/components/solidCylinder.h"
#include "core/components/solidIds.h"
#include "core/components/sphere.h"
#include "core/foundation/meshData.h"
#include "core/foundation/parameterSetData.h"
#include "core/foundation/polygonStream.h"
#include "tests/support/capturingHandler.h"
#include "tests/support/idTable.h"
#include "tests/support/near.h"
#include "tests/support/recordingStream.h"

namespace {

// Tolerance for coordinates of about 0.5. It leaves ample room for rounding in doubles, whose
// relative step is about 2.2e-16.
const double EPS = 1e-12;

// A solid with its defaults written by init with unit 1, as the scene graph does.
template <class T>
struct Initialised {
    // The members are constructed before this body runs, although they are declared below it, so
    // init gets a ready solid and parameter set. EXPECT is needed because gtest's ASSERT macros
    // return from the function, which a constructor does not allow.
    Initialised() { EXPECT_TRUE(solid.init(params, 1.0)); }
    // Returns the link answer of the solid. The segments vector is a member, so anything appended
    // would stay there for a second call.
    int evaluate(sy::OGeomStream& stream) { return solid.evaluate(params, stream, 0, segments, 1.0); }
    T solid;
    sy::ParameterSetData params;
    std::vector<sy::LinkSegment> segments;
};

}  // namespace

// Gives the tests _captured, which the box and the huge-count tests inspect. gtest builds a new
// fixture object for each test.
class Solids : public WithMessages {};

TEST_F(Solids, DefaultsNamesAndFlags) {
    struct Case {
        // Held through the base class so that one loop can drive solids of different types.
        std::unique_ptr<sy::Simple> solid;
        const char* type;
        // Number of flags getLinkBehaviour adds to an empty vector for two children: one per child
        // for the box, none for the others.
        unsigned flagsFor2Children;
    };
    Case cases[] = {
        {std::make_unique<sy::Box>(), "Box", 2},
        {std::make_unique<sy::Sphere>(), "Sphere", 0},
        {std::make_unique<sy::SolidCone>(), "Cone", 0},
        {std::make_unique<sy::SolidCylinder>(), "Cylinder", 0},
        {std::make_unique<sy::Disk>(), "Disk", 0},
        {std::make_unique<sy::Plane>(), "Plane", 0},
        {std::make_unique<sy::AttractorPrim>(), "AttractorPrim", 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.type);
        sy::ParameterSetData params;
        EXPECT_TRUE(c.solid->init(params, 2.0));
        EXPECT_EQ(c.solid->type(), c.type);
        EXPECT_TRUE(c.solid->makesMesh(params));
        EXPECT_EQ(c.solid->isDeformer(), 0);
        std::vector<sy::LinkTypeFlag> flags;
        EXPECT_TRUE(c.solid->getLinkBehaviour(params, flags, 2));
        EXPECT_EQ(flags.size(), c.flagsFor2Children);
        // Whatever the mask, a solid answers the standard link and appends no segment.
        RecordingStream stream;
        // Both calls share this vector, so the single emptiness check covers mask 0 and mask 31.
        std::vector<sy::LinkSegment> segments;
        EXPECT_EQ(c.solid->evaluate(params, stream, 0, segments, 1.0), sy::LINK_STANDARD);
        EXPECT_EQ(c.solid->evaluate(params, stream, 31, segments, 1.0), sy::LINK_STANDARD);
        EXPECT_TRUE(segments.empty());
    }
}

TEST_F(Solids, InitWritesTheTableScaledByUnit) {
    sy::ParameterSetData params;
    // A temporary solid is enough here, because the values read below live in params and outlast
    // it.
    sy::SolidCylinder().init(params, 100.0);
    // The counts do not scale with the unit: a cylinder initialised with unit 1 also has 8 and 4
    // segments. The radius does, from 0.5 to 50.
    EXPECT_EQ(params.getInt(sy::SOLID_SEGMENTS_U), 8);
    EXPECT_EQ(params.getInt(sy::SOLID_SEGMENTS_V), 4);
    EXPECT_EQ(params.getInt(sy::SOLID_SEGMENTS_CAP), 1);
    EXPECT_EQ(params.getFloat(sy::CYLINDER_RADIUS), 50.0);
    EXPECT_EQ(params.getFloat(sy::CYLINDER_HEIGHT), 100.0);
    sy::Box().init(params, 100.0);
    // Unlike the radius and height above, the box size stays at 1 when the unit is 100.
    EXPECT_EQ(params.getVector(sy::BOX_SIZE), (mt::Vector{1, 1, 1}));
    // Starts as true, so the false expected below must have been written by getInt.
    bool found = true;
    params.getInt(sy::BOX_SEGMENTS, &found);
    EXPECT_FALSE(found);
}

TEST_F(Solids, SpherePatchFromPoleToPole) {
    Initialised<sy::Sphere> sphere;
    RecordingStream stream;
    sphere.evaluate(stream);
    // Header: 5 points along u and v, order 2, knots 0 0 1 2 3 4 4, bounds 0 4.
    const std::vector<std::string> direction{"i5", "i2", "c[", "i0", "i0", "i1", "i2", "i3", "i4", "i4", "c]", "i0", "i4"};
    // The direction list goes in twice because u and v have equal counts. Four segments make 5
    // points, and 5 points of order 2 need 5 + 2 = 7 knots.
    std::vector<std::string> header{"K16"};
    header.insert(header.end(), direction.begin(), direction.end());
    header.insert(header.end(), direction.begin(), direction.end());
    header.insert(header.end(), {"T1", "c["});
    // Must stop the test on failure, since the range built next would otherwise run past the end
    // of the items.
    ASSERT_GE(stream.items.size(), header.size());
    EXPECT_EQ(std::vector<std::string>(stream.items.begin(), stream.items.begin() + header.size()), header);
    EXPECT_EQ(stream.items.back(), "c]");
    ASSERT_EQ(stream.points.size(), 25u);
    // All five points of the first row fall on the lower pole, so the patch keeps its full 5 by 5
    // grid.
    for (int j = 0; j < 5; ++j) EXPECT_TRUE(nearPoint(stream.points[j], {0, 0, -0.5}, EPS)) << j;
    // The equator starts at (0, 0.5, 0) and turns towards -x.
    EXPECT_TRUE(nearPoint(stream.points[10], {0, 0.5, 0}, EPS));
    // Row 2 starts at index 2 * 5 = 10, and one of four steps around is a quarter turn.
    EXPECT_TRUE(nearPoint(stream.points[11], {-0.5, 0, 0}, EPS));
    for (int j = 20; j < 25; ++j) EXPECT_TRUE(nearPoint(stream.points[j], {0, 0, 0.5}, EPS)) << j;
}

TEST_F(Solids, ConeAndCylinderRows) {
    Initialised<sy::SolidCone> cone;
    RecordingStream coneStream;
    cone.evaluate(coneStream);
    ASSERT_EQ(coneStream.points.size(), 25u);
    EXPECT_TRUE(nearPoint(coneStream.points[0], {0, 0.5, -0.5}, EPS));  // base circle at -h/2
    // Row 4 is the apex, where the radius has shrunk to 0 and the five points coincide.
    for (int j = 20; j < 25; ++j) EXPECT_TRUE(nearPoint(coneStream.points[j], {0, 0, 0.5}, EPS)) << j;

    Initialised<sy::SolidCylinder> cylinder;
    RecordingStream cylinderStream;
    cylinder.evaluate(cylinderStream);
    ASSERT_EQ(cylinderStream.points.size(), 9u * 5u);
    // Eight segments: j = 2 is a quarter turn, (-r, 0); row 4 is the top.
    EXPECT_TRUE(nearPoint(cylinderStream.points[2], {-0.5, 0, -0.5}, EPS));
    // Index 4 * 9 + 4 = 40 is four of eight steps into the top row, half a turn from the start,
    // hence y = -0.5.
    EXPECT_TRUE(nearPoint(cylinderStream.points[4 * 9 + 4], {0, -0.5, 0.5}, EPS));
}

TEST_F(Solids, PlaneAndItsTurns) {
    // Order of the flat grid: x runs fastest, from 0.5 down to -0.5, and y rises from one row to
    // the next.
    const mt::Point flat[] = {{0.5, -0.5, 0}, {-0.5, -0.5, 0}, {0.5, 0.5, 0}, {-0.5, 0.5, 0}};
    struct Case {
        int orientation;
        double zOfY;  // z as a multiple of the flat y
    } cases[] = {{0, 0}, {1, 0}, {2, -1}, {3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        Initialised<sy::Plane> plane;
        plane.params.setInt(sy::PLANE_ORIENTATION, c.orientation);
        RecordingStream stream;
        plane.evaluate(stream);
        ASSERT_EQ(stream.points.size(), 4u);
        for (int k = 0; k < 4; ++k) {
            // A factor of 0 marks an orientation that stays in the xy plane. Otherwise y moves
            // into z: for orientation 2 the first point (0.5, -0.5, 0) becomes (0.5, 0, 0.5).
            const mt::Point expected = c.zOfY == 0 ? flat[k] : mt::Point{flat[k].x, 0, c.zOfY * flat[k].y};
            EXPECT_TRUE(nearPoint(stream.points[k], expected, 1e-15)) << k;
        }
    }
}

TEST_F(Solids, BoxFacesCloseTheCube) {
    Initialised<sy::Box> box;
    // init leaves this count unset, and without it the box would write no patch.
    box.params.setInt(sy::BOX_SEGMENTS, 1);
    RecordingStream stream;
    box.evaluate(stream);
    // The whole list is compared, so a further debug message from init or evaluate would fail the
    // test.
    EXPECT_EQ(_captured.debugs, std::vector<std::string>{"Box::evaluate"});
    EXPECT_EQ(stream.count("K16"), 6);
    ASSERT_EQ(stream.points.size(), 24u);
    // Face centres lie on the six axes: face k's first point is local (0.5, 0.5, 0.5) turned.
    const mt::Point firsts[] = {{0.5, 0.5, 0.5}, {0.5, 0.5, -0.5}, {-0.5, 0.5, -0.5},
                                {-0.5, 0.5, 0.5}, {0.5, 0.5, -0.5}, {0.5, -0.5, 0.5}};
    // One segment each way gives 2 * 2 = 4 points per face, so face k starts at index 4 * k.
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(nearPoint(stream.points[4 * k], firsts[k], EPS)) << k;
    // Every point is a corner of the unit cube.
    for (const mt::Point& p : stream.points)
        EXPECT_TRUE(std::fabs(std::fabs(p.x) - 0.5) < EPS && std::fabs(std::fabs(p.y) - 0.5) < EPS &&
                    std::fabs(std::fabs(p.z) - 0.5) < EPS);
}

TEST_F(Solids, DiskAndMarkerWriteNothing) {
    Initialised<sy::Disk> disk;
    Initialised<sy::AttractorPrim> marker;
    // Both solids write to this one stream, so a single check shows that neither added an item.
    RecordingStream stream;
    disk.evaluate(stream);
    marker.evaluate(stream);
    EXPECT_TRUE(stream.items.empty());
}

TEST_F(Solids, CountsBelowOneWriteNoPatch) {
    // The box has no default count; a zero or negative count must not produce non-numbers.
    Initialised<sy::Box> box;
    RecordingStream boxStream;
    box.evaluate(boxStream);
    EXPECT_TRUE(boxStream.points.empty());

    for (int count : {0, -3}) {
        SCOPED_TRACE(count);
        Initialised<sy::Sphere> sphere;
        // A bad count in one direction is enough to suppress the patch; the other keeps its
        // default. The link answer stays the same, so callers cannot tell from it that nothing was
        // written.
        sphere.params.setInt(sy::SOLID_SEGMENTS_V, count);
        RecordingStream stream;
        EXPECT_EQ(sphere.evaluate(stream), sy::LINK_STANDARD);
        EXPECT_TRUE(stream.items.empty());
    }
}

TEST_F(Solids, HugeCountsAreCapped) {
    Initialised<sy::Plane> plane;
    // The largest 32-bit int: adding 1 for the point count would overflow, so the cap has to apply
    // before that sum.
    plane.params.setInt(sy::SOLID_SEGMENTS_U, 2147483647);
    RecordingStream stream;
    plane.evaluate(stream);
    // With the limit at 1024, u has 1025 points. The default v count of 1 gives 2 rows, so 2050
    // points are expected.
    EXPECT_EQ(stream.points.size(), static_cast<std::size_t>(sy::SOLID_SEGMENTS_LIMIT + 1) * 2);
    EXPECT_EQ(_captured.warnings.size(), 1u);
}

TEST_F(Solids, IsInsideIncludesTheBoundary) {
    Initialised<sy::Sphere> sphere;
    EXPECT_TRUE(sphere.solid.isInside(sphere.params, {0, 0.5, 0}));
    EXPECT_FALSE(sphere.solid.isInside(sphere.params, {0, 0.5000001, 0}));
    // A negative radius contains nothing, not even the centre. Comparing squared lengths alone
    // would lose the sign and let the centre in.
    sphere.params.setFloat(sy::SPHERE_RADIUS, -1.0);
    EXPECT_FALSE(sphere.solid.isInside(sphere.params, {0, 0, 0}));

    Initialised<sy::SolidCylinder> cylinder;
    // This point lies on the side and on the top at once, so both limits must be inclusive.
    EXPECT_TRUE(cylinder.solid.isInside(cylinder.params, {0.5, 0, 0.5}));
    EXPECT_FALSE(cylinder.solid.isInside(cylinder.params, {0, 0, 0.5000001}));
    cylinder.params.setFloat(sy::CYLINDER_HEIGHT, -1.0);  // the height counts by its size
    EXPECT_TRUE(cylinder.solid.isInside(cylinder.params, {0, 0, -0.5}));

    // The cone tests its bounding cylinder: a point near the apex rim is inside.
    Initialised<sy::SolidCone> cone;
    EXPECT_TRUE(cone.solid.isInside(cone.params, {0.5, 0, 0.5}));

    Initialised<sy::Box> box;
    EXPECT_TRUE(box.solid.isInside(box.params, {0.5, -0.5, 0.5}));
    EXPECT_FALSE(box.solid.isInside(box.params, {0, 0, 0.6}));
}

TEST_F(Solids, MeshCountsThroughThePolygonStream) {
    // Closed surfaces weld their seam: nu quads around, nv along; the box n x n per face.
    struct Case {
        const char* name;
        std::unique_ptr<sy::Simple> solid;
        // Zero keeps the counts written by init; another value goes into BOX_SEGMENTS.
        int segments;
        unsigned points, quads;
    };
    // The sphere's 5 by 5 points lose one column at the seam, leaving 4 * 5 = 20; the pole rows
    // still count 4 points each. Box faces share no points: two segments give 6 * 9 = 54, not the
    // 26 distinct positions on the surface.
    Case cases[] = {
        {"sphere 4x4", std::make_unique<sy::Sphere>(), 0, 4 * 5, 16},
        {"cylinder 8x4", std::make_unique<sy::SolidCylinder>(), 0, 8 * 5, 32},
        {"plane 1x1", std::make_unique<sy::Plane>(), 0, 4, 1},
        {"box 2", std::make_unique<sy::Box>(), 2, 6 * 9, 6 * 4},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        sy::ParameterSetData params;
        c.solid->init(params, 1.0);
        if (c.segments) params.setInt(sy::BOX_SEGMENTS, c.segments);
        sy::MeshData mesh;
        {
            // The inner block ends the stream's life before the mesh is counted, so its destructor
            // cannot act after the checks.
            sy::OPolygonStream stream(mesh, true);
            std::vector<sy::LinkSegment> segments;
            c.solid->evaluate(params, stream, 0, segments, 1.0);
            EXPECT_TRUE(stream.flush());
        }
        EXPECT_EQ(mesh.getPointCount(), c.points);
        EXPECT_EQ(mesh.getPolyCount(), c.quads);
    }
}

// Compares names with literal numbers, which catches a renumbering that tests using only the names
// would miss. The last entry is a limit rather than an id: HugeCountsAreCapped computes its
// expected size from the same constant and would not notice a change.
TEST(SolidIds, KeepTheirNumbers) {
    expectIds({
        ID_CASE(sy::SOLID_SEGMENTS_U, 10000),
        ID_CASE(sy::SOLID_SEGMENTS_V, 10001),
        ID_CASE(sy::SOLID_SEGMENTS_CAP, 10002),
        ID_CASE(sy::BOX_SEGMENTS, 10003),
        ID_CASE(sy::SPHERE_RADIUS, 10100),
        ID_CASE(sy::CONE_RADIUS, 10200),
        ID_CASE(sy::CONE_HEIGHT, 10201),
        ID_CASE(sy::CYLINDER_RADIUS, 10300),
        ID_CASE(sy::CYLINDER_HEIGHT, 10301),
        ID_CASE(sy::PLANE_SIZE, 10400),
        ID_CASE(sy::PLANE_ORIENTATION, 10401),
        ID_CASE(sy::DISK_RADIUS, 10500),
        ID_CASE(sy::BOX_SIZE, 10600),
        ID_CASE(sy::ATTRACTOR_VALUE, 5000),
        ID_CASE(sy::ATTRACTOR_VALUE2, 5001),
        ID_CASE(sy::ATTRACTOR_KIND, 5002),
        ID_CASE(sy::SOLID_SEGMENTS_LIMIT, 1024),
    });
}

/*
 * Tests C4dObject, which wraps a host object and answers its name, matrices, mesh, spline and ray
 * distance in core axes, where y and z are exchanged. The ray tests shoot from host z = -300 at a
 * cube whose near face is at z = -100 unless it is resized or transformed. The later tests also
 * count live nodes and allocations around the wrapper's scope, to show that conversions are reused
 * and freed.
 */
#include <string>

#include <gtest/gtest.h>

#include "cinemaPlugin/c4dObject.h"
#include "host/standin/failureInjection.h"
#include "host/standin/primitives.h"
#include "tests/support/hostLines.h"
#include "tests/support/near.h"
#include "tests/support/standinFixture.h"

namespace {

class HostNode : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        _doc = BaseDocument::Alloc();
        _before = standin::liveNodes();
    }
    void TearDown() override {
        // Objects inserted in the document go with it here, so tests free only what they never
        // inserted, such as the first test's line.
        BaseDocument::Free(_doc);
        WithStandin::TearDown();
    }
    // A polygon cube of edge 200 about the origin, in the document.
    PolygonObject* polygonCube() {
        BaseObject* cube = BaseObject::Alloc(OBJECT_CUBE);
        // The polygon object does not depend on the cube it was made from, which is freed at once;
        // the document then owns it, so callers must not free it.
        PolygonObject* poly = standin::primitivePolygons(*cube);
        BaseObject::Free(cube);
        _doc->InsertObject(poly, nullptr, nullptr);
        return poly;
    }
    BaseDocument* _doc = nullptr;
    long _before = 0;
};

// Host (x, y, z) in core axes.
mt::Point core(double x, double y, double z) { return {x, z, y}; }
mt::Vector coreDir(double x, double y, double z) { return {x, z, y}; }

}  // namespace

TEST_F(HostNode, WrapperOfALineOrOfNothingAnswersNeutralValues) {
    LineObject* line = makeLine({{0, 0, 0}, {0, 10, 0}}, {{2, 0}}, {0.0f, 1.0f});
    {
        // The matrix given with the line moves the spline only: its end (0, 10, 0) reads as (5,
        // 10, 0), while both matrix getters keep their default answer.
        C4dObject node(line, MatrixMove(Vector(5, 0, 0)));
        EXPECT_EQ(node.getName(), "");
        EXPECT_TRUE(nearMatrix(node.getWorldToObject(), mt::Matrix(), 0.0));
        EXPECT_TRUE(nearMatrix(node.getParentToObject(), mt::Matrix(), 0.0));
        EXPECT_EQ(node.getObjMesh(), nullptr);
        const sy::Spline* spline = node.getObjSpline();
        ASSERT_NE(spline, nullptr);
        EXPECT_TRUE(nearPoint(spline->uniformPosition(1.0, 0), core(5, 10, 0), 0.0));
        EXPECT_EQ(node.intersect(core(0, 0, 0), coreDir(0, 0, 1), false), -1.0);
    }
    EXPECT_EQ(line->GetPointCount(), 2);  // lent, still there
    LineObject::Free(line);

    C4dObject none;
    EXPECT_EQ(none.getName(), "");
    EXPECT_EQ(none.getObjMesh(), nullptr);
    EXPECT_EQ(none.getObjSpline(), nullptr);
    EXPECT_EQ(none.intersect(core(0, 0, 0), coreDir(0, 0, 1), false), -1.0);
    C4dObject nullObject(nullptr, _doc);
    EXPECT_EQ(nullObject.getObjMesh(), nullptr);
    EXPECT_EQ(nullObject.getObjSpline(), nullptr);
}

TEST_F(HostNode, WrapsPolygonAndLineObjectsWithTheirNamesAndMatrices) {
    BaseObject* parent = BaseObject::Alloc(OBJECT_NULL);
    _doc->InsertObject(parent, nullptr, nullptr);
    parent->SetMl(MatrixMove(Vector(0, 0, 100)));
    PolygonObject* poly = PolygonObject::Alloc(3, 1);
    poly->GetPointW()[2] = Vector(1, 2, 3);
    poly->InsertUnder(parent);
    poly->SetMl(MatrixMove(Vector(10, 0, 0)));
    // A name longer than any fixed buffer, ending in a two-byte character.
    const std::string name = std::string(3000, 'n') + "\xC3\xBC";
    poly->SetName(name.c_str());

    C4dObject node(poly, _doc);
    EXPECT_EQ(node.getName(), name);
    // The parent's and the object's own offsets add up to host (10, 0, 100), which is core (10,
    // 100, 0). The answer is this forward translation, not its inverse.
    EXPECT_TRUE(nearMatrix(node.getWorldToObject(), mt::translation(coreDir(10, 0, 100)), 1e-4));
    EXPECT_TRUE(nearMatrix(node.getParentToObject(), mt::translation(coreDir(10, 0, 0)), 1e-4));
    EXPECT_EQ(node.getObjSpline(), nullptr);
    const sy::IMesh* mesh = node.getObjMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getPointCount(), 3u);
    // Mesh points stay in the object's own space: neither matrix is applied to (1, 2, 3), only the
    // axes are exchanged.
    EXPECT_TRUE(nearPoint(mesh->getPoint(2), core(1, 2, 3), 0.0));

    LineObject* line = makeLine({{0, 0, 0}, {0, 10, 0}}, {{2, 0}}, {0.0f, 1.0f});
    _doc->InsertObject(line, nullptr, nullptr);
    line->SetMl(MatrixMove(Vector(5, 0, 0)));
    // Another object for a wrapper keeps its mesh; a line object adds the line, read
    // without the object's matrix.
    node.setBaseObject(line);
    EXPECT_EQ(node.getObjMesh(), mesh);
    ASSERT_NE(node.getObjSpline(), nullptr);
    EXPECT_TRUE(nearPoint(node.getObjSpline()->uniformPosition(1.0, 0), core(0, 10, 0), 0.0));
}

TEST_F(HostNode, IntersectAnswersTheDistanceToTheNearFace) {
    PolygonObject* cube = polygonCube();
    C4dObject node(cube, _doc);
    struct Case {
        const char* name;
        mt::Vector dir;
        bool segment;
        double expected;
    };
    // The start is 200 from the near face. Without segment the direction's length does not matter;
    // with it the length is the reach, so 250 hits and 150 misses. The ray along (1, 0, 1) passes
    // z = -100 at x = 200, outside the cube's half edge of 100.
    const Case cases[] = {
        {"toward the centre", coreDir(0, 0, 300), false, 200.0},
        {"short direction, unbounded", coreDir(0, 0, 1), false, 200.0},
        {"segment long enough", coreDir(0, 0, 250), true, 200.0},
        {"segment too short", coreDir(0, 0, 150), true, -1.0},
        {"away", coreDir(0, 0, -1), false, -1.0},
        {"past the cube", coreDir(1, 0, 1), false, -1.0},
        {"zero direction", coreDir(0, 0, 0), false, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(node.intersect(core(0, 0, -300), c.dir, c.segment), c.expected, 1e-4);
    }
    EXPECT_EQ(standin::allocationCalls(standin::AllocKind::COMMAND), 0);  // a polygon object is used as it is
}

TEST_F(HostNode, IntersectMeasuresInTheCallersUnitsOnATransformedObject) {
    PolygonObject* cube = polygonCube();
    C4dObject node(cube, _doc);
    // Scaled by 2, the ray starts at z = -150 in the cube's own space, 50 from the face at -100,
    // and that 50 has to come back as 100. A segment's reach counts in world units too, so 90
    // falls short. The flattened cases scale x and y by 4 but z by 0.5, so one common factor for
    // all axes would fail them.
    struct Case {
        const char* name;
        Matrix ml;
        mt::Vector dir;
        bool segment;
        double expected;
    };
    // World faces: scaled by 2 the near face is at z = -200 (100 from the start); scaled by
    // 0.5 along z at -50 (250 away); turned a quarter about x the cube maps onto itself.
    const Case cases[] = {
        {"uniformly scaled", MatrixScale(Vector(2, 2, 2)), coreDir(0, 0, 1), false, 100.0},
        {"scaled, segment long enough", MatrixScale(Vector(2, 2, 2)), coreDir(0, 0, 120), true, 100.0},
        {"scaled, segment too short", MatrixScale(Vector(2, 2, 2)), coreDir(0, 0, 90), true, -1.0},
        {"flattened", MatrixScale(Vector(4, 4, 0.5f)), coreDir(0, 0, 7), false, 250.0},
        {"flattened, segment too short", MatrixScale(Vector(4, 4, 0.5f)), coreDir(0, 0, 240), true, -1.0},
        {"moved", MatrixMove(Vector(0, 0, 50)), coreDir(0, 0, 3), false, 250.0},
        {"turned", MatrixRotX(1.5707964f), coreDir(0, 0, 1), false, 200.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The wrapper was made before this call, so intersect has to use the object's current
        // matrix rather than one kept from construction.
        cube->SetMl(c.ml);
        EXPECT_NEAR(node.intersect(core(0, 0, -300), c.dir, c.segment), c.expected, 1e-3);
    }
}

TEST_F(HostNode, PrimitiveIsConvertedOnceAndTheCopiesFreedOnce) {
    BaseObject* cube = BaseObject::Alloc(OBJECT_CUBE);
    _doc->InsertObject(cube, nullptr, nullptr);
    const long withCube = standin::liveNodes();
    const long documents = standin::allocationCalls(standin::AllocKind::DOCUMENT);
    {
        C4dObject node(cube, _doc);
        EXPECT_EQ(node.getObjMesh(), nullptr);
        EXPECT_NEAR(node.intersect(core(0, 0, -300), coreDir(0, 0, 1), false), 200.0, 1e-4);
        // The kept polygon version: an object with point, polygon and UVW tags. The clone and
        // the temporary document are gone.
        EXPECT_EQ(standin::liveNodes(), withCube + 4);
        // An edge of 400 would put the near face at z = -200 and the distance at 100. Still
        // getting 200 shows that the kept version is used, so a wrapper does not see later
        // parameter changes.
        cube->GetDataInstance()->SetVector(PRIM_CUBE_LEN, Vector(400, 400, 400));  // not rebuilt
        EXPECT_NEAR(node.intersect(core(0, 0, -300), coreDir(0, 0, 1), false), 200.0, 1e-4);
        EXPECT_EQ(standin::allocationCalls(standin::AllocKind::COMMAND), 1);
        EXPECT_EQ(standin::allocationCalls(standin::AllocKind::DOCUMENT), documents + 1);
    }
    EXPECT_EQ(standin::liveNodes(), withCube);
    // The conversion worked on a clone, so the original is still in its own document.
    EXPECT_EQ(cube->GetDocument(), _doc);
}

TEST_F(HostNode, EveryFailureOfIntersectAnswersMinusOneAndLeaksNothing) {
    struct Case {
        const char* name;
        standin::AllocKind kind;
        // Requests of that kind let through before the one that fails: with skip 1 the first
        // COLLIDER request succeeds and the second fails.
        int skip;
    };
    const Case cases[] = {
        {"collider", standin::AllocKind::COLLIDER, 0},
        {"collider set-up", standin::AllocKind::COLLIDER, 1},
        {"temporary document", standin::AllocKind::DOCUMENT, 0},
        {"clone", standin::AllocKind::OBJECT, 0},
        {"conversion", standin::AllocKind::COMMAND, 0},
    };
    BaseObject* cube = BaseObject::Alloc(OBJECT_CUBE);
    _doc->InsertObject(cube, nullptr, nullptr);
    const long withCube = standin::liveNodes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin::reset();
        {
            C4dObject node(cube, _doc);
            // Armed after the wrapper exists and for one failure only, so it strikes the first
            // intersect and leaves the second free to succeed.
            standin::failNext(c.kind, 1, c.skip);
            EXPECT_EQ(node.intersect(core(0, 0, -300), coreDir(0, 0, 1), false), -1.0);
            // Nothing is kept from a failed attempt: the next one converts afresh.
            EXPECT_NEAR(node.intersect(core(0, 0, -300), coreDir(0, 0, 1), false), 200.0, 1e-4);
        }
        EXPECT_EQ(standin::liveNodes(), withCube);
    }

    // An object whose current state has no polygons.
    BaseObject* null = BaseObject::Alloc(OBJECT_NULL);
    _doc->InsertObject(null, nullptr, nullptr);
    const long withNull = standin::liveNodes();
    {
        C4dObject node(null, _doc);
        // A baseline is needed because the cases above have already run conversions since the last
        // reset.
        const long commands = standin::allocationCalls(standin::AllocKind::COMMAND);
        // Unlike a failed conversion, one that succeeds without polygons is remembered, so the
        // second and third rays answer -1 with no new command.
        for (int ray = 0; ray < 3; ++ray) EXPECT_EQ(node.intersect(core(0, 0, -300), coreDir(0, 0, 1), false), -1.0);
        // Converted once: a path walked past such an object must not convert it at every step.
        EXPECT_EQ(standin::allocationCalls(standin::AllocKind::COMMAND), commands + 1);
    }
    EXPECT_EQ(standin::liveNodes(), withNull);
}

TEST_F(HostNode, ANewObjectIsCollidedWithItself) {
    BaseObject* small = BaseObject::Alloc(OBJECT_CUBE);
    BaseObject* large = BaseObject::Alloc(OBJECT_CUBE);
    large->GetDataInstance()->SetVector(PRIM_CUBE_LEN, Vector(400, 400, 400));
    _doc->InsertObject(small, nullptr, nullptr);
    _doc->InsertObject(large, nullptr, nullptr);
    const long withCubes = standin::liveNodes();
    {
        C4dObject node(small, _doc);
        EXPECT_NEAR(node.intersect(core(0, 0, -300), coreDir(0, 0, 1), false), 200.0, 1e-4);
        // Rebinding has to drop the polygons and collider kept for the small cube; otherwise the
        // answer would stay 200 instead of 300 - 200 = 100.
        node.setBaseObject(large);  // its face at 200 from the centre
        EXPECT_NEAR(node.intersect(core(0, 0, -300), coreDir(0, 0, 1), false), 100.0, 1e-4);
    }
    EXPECT_EQ(standin::liveNodes(), withCubes);
}

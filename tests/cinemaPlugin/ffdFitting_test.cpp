// Lattices from hyper-patch points and their fitting: the grid size from the point count, the
// patch's axes exchanged into the host's (indices and coordinates), the regular point where the
// patch has none; fitting makes a cube of the geometry's largest extent around its box, inner
// lattices first, leaves the geometry where it was, and an identity hyper-patch then moves
// nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cinemaPlugin/ffdFitting.h"
#include "host/geometry/modelingCommand.h"
#include "host/standin/failureInjection.h"
#include "tests/support/hostCubes.h"
#include "tests/support/documentFixture.h"

namespace {

class FfdFitting : public WithDocument {
protected:
    FfdObject* lattice(const std::vector<mt::Point>& patch) {
        auto* ffd = static_cast<FfdObject*>(BaseObject::Alloc(OBJECT_FFD));
        EXPECT_TRUE(fillLattice(*ffd, patch));
        return ffd;
    }
};

// The patch points of the undeformed hyper-patch of b per axis, in the core's order.
std::vector<mt::Point> identityPatch(int b) {
    std::vector<mt::Point> p;
    for (int c = 0; c < b; ++c)
        for (int y = 0; y < b; ++y)
            for (int x = 0; x < b; ++x) p.push_back({x / double(b - 1), y / double(b - 1), c / double(b - 1)});
    return p;
}

void expectNear(const Vector& a, const Vector& b, const std::string& what, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST_F(FfdFitting, GridSizesFollowThePointCount) {
    const std::pair<size_t, LONG> sizes[] = {{8, 2}, {27, 3}, {64, 4}, {125, 5}, {0, 4}, {10, 4}, {216, 4}};
    for (auto [count, b] : sizes) EXPECT_EQ(latticeGridSize(count), b) << count;
}

TEST_F(FfdFitting, ThePatchAxesBecomeTheHostAxes) {
    // Patch point i holds (i, 100 + i, 200 + i): the host point shows where it came from.
    std::vector<mt::Point> patch;
    for (int i = 0; i < 64; ++i) patch.push_back({double(i), 100.0 + i, 200.0 + i});
    FfdObject* ffd = lattice(patch);
    ASSERT_EQ(ffd->GetPointCount(), 64);
    EXPECT_EQ(ffd->GetDataInstance()->GetVector(FFDOBJECT_SIZE), Vector(1, 1, 1));
    EXPECT_EQ(ffd->GetDataInstance()->GetLong(FFDOBJECT_SUBY), 4);
    // Host point 1 (x) from patch point 1, 4 (y) from 16, 16 (z) from 4; core y and z change
    // places in the coordinates too.
    const std::pair<int, int> from[] = {{0, 0}, {1, 1}, {4, 16}, {16, 4}, {63, 63}};
    for (auto [host, source] : from)
        expectNear(ffd->GetPointR()[host], Vector(source - 0.5f, 199.5f + source, 99.5f + source), std::to_string(host));
    BaseObject* op = ffd;
    BaseObject::Free(op);
}

TEST_F(FfdFitting, MissingPatchPointsTakeTheRegularPlace) {
    std::vector<mt::Point> patch = identityPatch(4);
    patch.resize(20);
    for (auto& p : patch) p.x += 7.0;  // the given points are visibly moved
    FfdObject* ffd = lattice(patch);
    ASSERT_EQ(ffd->GetPointCount(), 64);
    // Host point 63 (3, 3, 3) would come from patch point 63: the regular corner.
    expectNear(ffd->GetPointR()[63], Vector(0.5f, 0.5f, 0.5f), "missing corner");
    // Host point 1 from patch point 1, which exists.
    expectNear(ffd->GetPointR()[1], Vector(1.0f / 3 - 0.5f + 7, -0.5f, -0.5f), "given point");
    BaseObject* op = ffd;
    BaseObject::Free(op);
}

TEST_F(FfdFitting, ALatticeBecomesACubeAroundItsGeometry) {
    FfdObject* ffd = lattice(identityPatch(2));
    doc->InsertObject(ffd, nullptr, nullptr);
    // Geometry from (-1, 0, -1) to (1, 2, 3) in the lattice's space.
    PolygonObject* poly = PolygonObject::Alloc(2, 0);
    poly->GetPointW()[0] = Vector(-1, 0, -1);
    poly->GetPointW()[1] = Vector(1, 2, 3);
    poly->InsertUnder(ffd);
    ASSERT_TRUE(scaleFfdsToBounds(doc, ffd));
    const Real h = 4.0002f;
    EXPECT_NEAR(ffd->GetDataInstance()->GetVector(FFDOBJECT_SIZE).x, h, 1e-5);
    expectNear(ffd->GetMl().off, Vector(0, 1, 1), "position");
    expectNear(ffd->GetPointR()[7], Vector(h / 2, h / 2, h / 2), "corner");
    // The geometry stays where it was in the world.
    expectNear(ffd->GetMg() * (poly->GetMl() * poly->GetPointR()[1]), Vector(1, 2, 3), "geometry");
}

TEST_F(FfdFitting, FlatEmptyAndNestedLattices) {
    // A flat polygon: h is the larger other extent plus 0.0002.
    FfdObject* flat = lattice(identityPatch(3));
    doc->InsertObject(flat, nullptr, nullptr);
    PolygonObject* plane = PolygonObject::Alloc(2, 0);
    plane->GetPointW()[0] = Vector(0, 0, 0);
    plane->GetPointW()[1] = Vector(2, 0, 1);
    plane->InsertUnder(flat);
    // An empty lattice stays as it was made.
    FfdObject* empty = lattice(identityPatch(2));
    doc->InsertObject(empty, nullptr, nullptr);
    ASSERT_TRUE(scaleFfdsToBounds(doc, flat));
    ASSERT_TRUE(scaleFfdsToBounds(doc, empty));
    EXPECT_NEAR(flat->GetDataInstance()->GetVector(FFDOBJECT_SIZE).y, 2.0002f, 1e-5);
    EXPECT_EQ(empty->GetDataInstance()->GetVector(FFDOBJECT_SIZE), Vector(1, 1, 1));
    expectNear(empty->GetPointR()[7], Vector(0.5f, 0.5f, 0.5f), "empty lattice");

    // An outer lattice over an inner one over a cube of edge 2: the inner is fitted first
    // (h = 2.0002), the outer then measures the inner's current state, the cube the inner
    // regular lattice leaves as it is (the lattice points are no geometry): h = 2.0002 again.
    FfdObject* outer = lattice(identityPatch(2));
    FfdObject* inner = lattice(identityPatch(2));
    doc->InsertObject(outer, nullptr, nullptr);
    inner->InsertUnder(outer);
    makeCube("cube", 1.0f, Vector(5, 0, 0))->InsertUnder(inner);
    ASSERT_TRUE(scaleFfdsToBounds(doc, outer));
    EXPECT_NEAR(inner->GetDataInstance()->GetVector(FFDOBJECT_SIZE).x, 2.0002f, 1e-5);
    EXPECT_NEAR(outer->GetDataInstance()->GetVector(FFDOBJECT_SIZE).x, 2.0002f, 1e-5);
    expectNear(outer->GetMl().off, Vector(5, 0, 0), "outer position");
}

TEST_F(FfdFitting, FailuresLeaveTheLatticeAlone) {
    FfdObject* ffd = lattice(identityPatch(2));
    doc->InsertObject(ffd, nullptr, nullptr);
    makeCube("cube", 3.0f)->InsertUnder(ffd);
    EXPECT_FALSE(scaleFfdsToBounds(nullptr, ffd));
    standin::failNext(standin::AllocKind::COMMAND);
    EXPECT_FALSE(scaleFfdsToBounds(doc, ffd));
    EXPECT_EQ(ffd->GetDataInstance()->GetVector(FFDOBJECT_SIZE), Vector(1, 1, 1));
    expectNear(ffd->GetMl().off, Vector(), "unmoved");
    Vector min, max;
    EXPECT_FALSE(FindPolygonHierarchyBound(nullptr, Matrix(), min, max));
}

TEST_F(FfdFitting, AnIdentityHyperPatchLeavesEveryPointInPlace) {
    for (int b : {2, 3, 4, 5}) {
        FfdObject* ffd = lattice(identityPatch(b));
        Matrix placed;
        placed.off = Vector(10, -4, 3);
        ffd->SetMl(placed);
        doc->InsertObject(ffd, nullptr, nullptr);
        PolygonObject* cube = makeCube("cube", 2.0f, Vector(1, 2, -3));
        cube->InsertUnder(ffd);
        ASSERT_TRUE(scaleFfdsToBounds(doc, ffd));
        // What the lattice makes of the cube, in the world.
        ModelingCommandData cd;
        cd.doc = doc;
        cd.op = ffd;
        ASSERT_TRUE(SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, cd));
        const auto* deformed = static_cast<const PolygonObject*>(cd.result->GetDown());
        ASSERT_NE(deformed, nullptr);
        const Matrix world = ffd->GetMg() * deformed->GetMl();
        for (int i = 0; i < 8; ++i)
            expectNear(world * deformed->GetPointR()[i], placed.off + cube->GetPointR()[i], "b " + std::to_string(b), 1e-3f);
        BaseObject::Free(cd.result);
        // The lattice's world box is the geometry's: centred on it, its largest extent wide.
        expectNear(ffd->GetMg().off, Vector(11, -2, 0), "lattice centre");
        BaseObject* op = ffd;
        BaseObject::Free(op);
    }
}

}  // namespace

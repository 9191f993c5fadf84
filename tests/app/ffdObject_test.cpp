// The lattice deformer: its points run x fastest, then y, then z; the regular grid leaves
// what it deforms in place; a moved lattice point moves the points below it by the Bezier
// weights of their place, in the document view and in the current-state conversion alike;
// points outside the box and malformed lattices deform nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/app/documentView.h"
#include "host/geometry/ffdObject.h"
#include "host/geometry/modelingCommand.h"
#include "host/nodes/baseDocument.h"
#include "host/standin/ffdObject.h"
#include "tests/support/hostCubes.h"
#include "tests/support/standinFixture.h"

namespace {

class Lattices : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        doc = BaseDocument::Alloc();
        ffd = static_cast<FfdObject*>(BaseObject::Alloc(OBJECT_FFD));
        ASSERT_NE(ffd, nullptr);
        doc->InsertObject(ffd, nullptr, nullptr);
    }
    void TearDown() override {
        BaseDocument::Free(doc);
        WithStandin::TearDown();
    }
    // A 2 x 2 x 2 lattice of edge 2 around the origin.
    void makeUnitGrid() {
        BaseContainer* bc = ffd->GetDataInstance();
        bc->SetVector(FFDOBJECT_SIZE, Vector(2, 2, 2));
        for (LONG id : {FFDOBJECT_SUBX, FFDOBJECT_SUBY, FFDOBJECT_SUBZ}) bc->SetLong(id, 2);
        ASSERT_TRUE(ffd->ResizeObject(8));
        for (LONG k = 0; k < 2; ++k)
            for (LONG j = 0; j < 2; ++j)
                for (LONG i = 0; i < 2; ++i)
                    ffd->GetPointW()[i + 2 * j + 4 * k] = Vector(i ? 1.0f : -1.0f, j ? 1.0f : -1.0f, k ? 1.0f : -1.0f);
    }
    std::vector<Vector> shownPoints() {
        std::vector<standin::ShownObject> shown;
        std::string error;
        EXPECT_TRUE(standin::collectShownObjects(*doc, shown, error)) << error;
        return shown.empty() ? std::vector<Vector>() : shown[0].points;
    }
    BaseDocument* doc = nullptr;
    FfdObject* ffd = nullptr;
};

void expectNear(const Vector& a, const Vector& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5) << what;
}

TEST_F(Lattices, ANewLatticeIsTheRegularGridOfItsSize) {
    const BaseContainer* bc = ffd->GetDataInstance();
    EXPECT_EQ(bc->GetLong(FFDOBJECT_SUBX), 3);
    EXPECT_EQ(bc->GetLong(FFDOBJECT_SUBZ), 3);
    ASSERT_EQ(ffd->GetPointCount(), 27);
    // x fastest: point 1 is one step along x, 3 along y, 9 along z, from (-50, -50, -50).
    expectNear(ffd->GetPointR()[0], Vector(-50, -50, -50), "first");
    expectNear(ffd->GetPointR()[1], Vector(0, -50, -50), "x");
    expectNear(ffd->GetPointR()[3], Vector(-50, 0, -50), "y");
    expectNear(ffd->GetPointR()[9], Vector(-50, -50, 0), "z");
    expectNear(ffd->GetPointR()[26], Vector(50, 50, 50), "last");
    EXPECT_EQ(ffd->GetInfo() & OBJECT_INFO_MODIFIER, OBJECT_INFO_MODIFIER);
}

TEST_F(Lattices, TheRegularGridLeavesPointsInPlace) {
    PolygonObject* cube = makeCube("cube", 20.0f, Vector(5, -3, 7));
    cube->InsertUnder(ffd);
    const std::vector<Vector> shown = shownPoints();
    ASSERT_EQ(shown.size(), 8u);
    for (int i = 0; i < 8; ++i) expectNear(shown[i], cube->GetPointR()[i], "point");
}

TEST_F(Lattices, AMovedLatticePointMovesThePointsByTheirWeights) {
    makeUnitGrid();
    // Lattice point 1 is the corner (+x, -y, -z); moving it by 8 along x moves that corner by
    // 8, the centre by 8 / 8 (trilinear weight 1/8), the opposite corner not at all.
    ffd->GetPointW()[1] = ffd->GetPointR()[1] + Vector(8, 0, 0);
    PolygonObject* poly = PolygonObject::Alloc(4, 0);
    poly->GetPointW()[0] = Vector(1, -1, -1);
    poly->GetPointW()[1] = Vector(0, 0, 0);
    poly->GetPointW()[2] = Vector(-1, 1, 1);
    poly->GetPointW()[3] = Vector(3, 0, 0);  // outside the box
    poly->InsertUnder(ffd);
    // The lattice stands moved; the deformation happens in its space.
    Matrix ml;
    ml.off = Vector(100, 0, 0);
    ffd->SetMl(ml);
    const std::vector<Vector> shown = shownPoints();
    ASSERT_EQ(shown.size(), 4u);
    expectNear(shown[0], Vector(109, -1, -1), "the moved corner");
    expectNear(shown[1], Vector(101, 0, 0), "the centre");
    expectNear(shown[2], Vector(99, 1, 1), "the opposite corner");
    expectNear(shown[3], Vector(103, 0, 0), "outside");

    // The current state of the lattice holds the deformed polygons, in the lattice's space.
    ModelingCommandData cd;
    cd.doc = doc;
    cd.op = ffd;
    ASSERT_TRUE(SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, cd));
    const auto* converted = static_cast<const PolygonObject*>(cd.result->GetDown());
    ASSERT_NE(converted, nullptr);
    expectNear(converted->GetPointR()[0], Vector(9, -1, -1), "converted corner");
    expectNear(converted->GetPointR()[1], Vector(1, 0, 0), "converted centre");
    BaseObject::Free(cd.result);
}

TEST_F(Lattices, MalformedLatticesDeformNothing) {
    struct Case {
        const char* what;
        LONG sub;
        Vector size;
        LONG points;
    };
    const Case cases[] = {
        {"a count below 2", 1, Vector(2, 2, 2), 1},
        {"too few points", 2, Vector(2, 2, 2), 7},
        {"a flat box", 2, Vector(2, 0, 2), 8},
        {"a count far too large", 100000, Vector(2, 2, 2), 8},
    };
    for (const Case& c : cases) {
        makeUnitGrid();
        ffd->GetPointW()[7] = Vector(5, 5, 5);
        BaseContainer* bc = ffd->GetDataInstance();
        bc->SetVector(FFDOBJECT_SIZE, c.size);
        bc->SetLong(FFDOBJECT_SUBX, c.sub);
        ASSERT_TRUE(ffd->ResizeObject(c.points));
        expectNear(standin::ffdDeform(*ffd, Vector(0.5f, 0.5f, 0.5f)), Vector(0.5f, 0.5f, 0.5f), c.what);
    }
}

}  // namespace

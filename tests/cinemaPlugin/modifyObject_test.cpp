#include <gtest/gtest.h>

#include "cinemaPlugin/axisConversion.h"
#include "core/components/tropism.h"
#include "host/geometry/splineObject.h"
#include "host/nodes/baseDocument.h"
#include "host/standin/failureInjection.h"
#include "tests/support/hostCubes.h"
#include "tests/support/hostLines.h"
#include "tests/support/standinFixture.h"
#include "tests/support/testGenerator.h"

namespace {

class Deformation : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        ASSERT_TRUE(registerTestDeformer());
        doc = BaseDocument::Alloc();
        mod = BaseObject::Alloc(TEST_DEFORMER_ID);
        ASSERT_NE(mod, nullptr);
        doc->InsertObject(mod, nullptr, nullptr);
        line = makeLine({Vector(1, 2, 3), Vector(4, 5, 6)}, {Segment{2, 0}}, {0.0f, 1.0f});
    }
    void TearDown() override {
        LineObject::Free(line);
        BaseDocument::Free(doc);
        WithStandin::TearDown();
    }
    Bool modify(BaseObject* op, const Matrix& opMg = Matrix()) {
        return static_cast<ObjectData*>(mod->GetNodeData())
            ->ModifyObject(mod, doc, op, opMg, Matrix(), 1.0f, 0, nullptr);
    }

    BaseDocument* doc = nullptr;
    BaseObject* mod = nullptr;
    LineObject* line = nullptr;
};

}  // namespace

TEST_F(Deformation, BendsALineInPlaceWithItsMatrixInCoreSpace) {
    const Matrix opMg = MatrixMove(Vector(0, 7, 0));
    EXPECT_TRUE(modify(line, opMg));
    EXPECT_EQ(testDeformerRecord().deforms, 1);
    // Core z is host y: the points went up by 10.
    EXPECT_EQ(line->GetPointR()[0], Vector(1, 12, 3));
    EXPECT_EQ(line->GetPointR()[1], Vector(4, 15, 6));
    // The host's +y offset arrives along core +z.
    EXPECT_NEAR(testDeformerRecord().matrix.m[14], 7.0, 1e-5);
    EXPECT_NEAR(testDeformerRecord().matrix.m[13], 0.0, 1e-5);
    EXPECT_FALSE(testDeformerRecord().hasLinkedSpline);
    EXPECT_FALSE(testDeformerRecord().hasLinkedMesh);
}

TEST_F(Deformation, AnythingButALineWithLineDataPassesUntouched) {
    PolygonObject* cube = makeCube("cube");
    EXPECT_TRUE(modify(cube));
    EXPECT_EQ(cube->GetPointR()[7], Vector(1, 1, 1));
    PolygonObject::Free(cube);
    line->KillTag(TAG_LINE);
    EXPECT_TRUE(modify(line));
    EXPECT_TRUE(modify(nullptr));
    EXPECT_EQ(line->GetPointR()[0], Vector(1, 2, 3));
    EXPECT_EQ(testDeformerRecord().deforms, 0);
}

TEST_F(Deformation, ALinkedSplineArrivesAsItsLinePlacedByItsMatrix) {
    SplineObject* guide = SplineObject::Alloc(2, 0);
    guide->GetPointW()[0] = Vector(10, 20, 30);
    guide->GetPointW()[1] = Vector(10, 20, 40);
    guide->SetMl(MatrixMove(Vector(1, 0, 0)));
    doc->InsertObject(guide, nullptr, nullptr);
    mod->GetDataInstance()->SetLink(sy::DEFORMER_LINK, guide);
    const long before = standin::liveNodes();
    EXPECT_TRUE(modify(line));
    ASSERT_TRUE(testDeformerRecord().hasLinkedSpline);
    // Host (11, 20, 30) in core axes; the line made for the call is gone again.
    EXPECT_NEAR(testDeformerRecord().linkedPoint.x, 11.0, 1e-4);
    EXPECT_NEAR(testDeformerRecord().linkedPoint.y, 30.0, 1e-4);
    EXPECT_NEAR(testDeformerRecord().linkedPoint.z, 20.0, 1e-4);
    EXPECT_EQ(standin::liveNodes(), before);
}

TEST_F(Deformation, ALinkedPolygonObjectArrivesWithItsMesh) {
    PolygonObject* cube = makeCube("cube");
    doc->InsertObject(cube, nullptr, nullptr);
    mod->GetDataInstance()->SetLink(sy::DEFORMER_LINK, cube);
    EXPECT_TRUE(modify(line));
    EXPECT_TRUE(testDeformerRecord().hasLinkedMesh);
    EXPECT_FALSE(testDeformerRecord().hasLinkedSpline);
}

namespace {

// What a deformer was handed under 7002: a wrapper at all, and one with a spline.
struct LinkSeen {
    int deforms = 0;
    bool wrapper = false, spline = false;
};

LinkSeen& linkSeen() {
    static LinkSeen seen;
    return seen;
}

class LinkWatcher : public SylvoObjectData {
public:
    static NodeData* Alloc() { return new (std::nothrow) LinkWatcher(); }
    int isDeformer() const override { return sy::DEFORM_SPLINE; }
    bool deform(const sy::ParameterSet& params, sy::Spline&, const mt::Matrix&) const override {
        const sy::BaseNode* linked = params.getObject(sy::DEFORMER_LINK);
        linkSeen() = {linkSeen().deforms + 1, linked != nullptr, linked && linked->getObjSpline()};
        return true;
    }
};

constexpr LONG LINK_WATCHER_ID = 1990090;

struct LinkFailure {
    const char* name;
    standin::AllocKind kind;  // what fails once during the call
    bool wrapper;             // whether the deformer is handed a wrapper
};

}  // namespace

// A linked spline whose line object cannot be made still gives the deformer a wrapper (without
// a spline); a wrapper that cannot be made leaves the slot empty. Either way the line is bent
// and the call answers true, leaving no node behind.
TEST_F(Deformation, ALinkThatCannotBeHandedOverLeavesTheDeformationGoing) {
    const LinkFailure cases[] = {
        {"line object", standin::AllocKind::OBJECT, true},
        {"wrapper", standin::AllocKind::MEMORY, false},
    };
    ASSERT_TRUE(RegisterObjectPlugin(LINK_WATCHER_ID, String("Link watcher"), 1, LinkWatcher::Alloc,
                                     String("Olinkwatcher"), String("test.tif"), 0));
    BaseObject* watcher = BaseObject::Alloc(LINK_WATCHER_ID);
    ASSERT_NE(watcher, nullptr);
    doc->InsertObject(watcher, nullptr, nullptr);
    SplineObject* guide = SplineObject::Alloc(2, 0);
    doc->InsertObject(guide, nullptr, nullptr);
    watcher->GetDataInstance()->SetLink(sy::DEFORMER_LINK, guide);
    for (const LinkFailure& c : cases) {
        SCOPED_TRACE(c.name);
        linkSeen() = LinkSeen();
        const long before = standin::liveNodes();
        standin::failNext(c.kind);
        EXPECT_TRUE(static_cast<ObjectData*>(watcher->GetNodeData())
                        ->ModifyObject(watcher, doc, line, Matrix(), Matrix(), 1.0f, 0, nullptr));
        EXPECT_EQ(linkSeen().deforms, 1);
        EXPECT_EQ(linkSeen().wrapper, c.wrapper);
        EXPECT_FALSE(linkSeen().spline);
        EXPECT_EQ(standin::liveNodes(), before);
    }
    // With nothing failing the wrapper holds the guide's line.
    linkSeen() = LinkSeen();
    static_cast<ObjectData*>(watcher->GetNodeData())->ModifyObject(watcher, doc, line, Matrix(), Matrix(), 1.0f, 0, nullptr);
    EXPECT_TRUE(linkSeen().spline);
}

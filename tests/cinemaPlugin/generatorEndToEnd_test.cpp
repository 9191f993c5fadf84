// A Branch generator run the way the host runs it: a profile, a path and a cube under it,
// evaluated through the document; the tube with the cube at every node, as separate copies or
// merged, a modifier under the path bending it first, and a second evaluation from the cache.

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "cinemaPlugin/curveDataType.h"
#include "cinemaPlugin/sylvoIds.h"
#include "cinemaPlugin/sylvoObjectData.h"
#include "cinemaPlugin/sylvoTagData.h"
#include "cinemaPlugin/sylvoUpdateFeedback.h"
#include "core/components/branch.h"
#include "host/files/resource.h"
#include "host/geometry/splineObject.h"
#include "host/interface/registry.h"
#include "host/nodes/baseDocument.h"
#include "host/nodes/variableTag.h"
#include "host/standin/evaluation.h"
#include "host/standin/primitives.h"
#include "host/standin/resource.h"
#include "tests/support/documentFixture.h"
#include "tests/support/testGenerator.h"

namespace {

class BranchObjectForTests : public SylvoObjectData, public sy::Branch {
public:
    static NodeData* Alloc() { return new (std::nothrow) BranchObjectForTests(); }
};

class GeneratorEndToEnd : public WithDocument {
protected:
    void SetUp() override {
        WithDocument::SetUp();
        standin::setString(10008, String("Data"));
        ASSERT_TRUE(RegisterCustomDataTypePlugin(String("Curve"), 7, new CurveDataTypeClass, 3));
        ASSERT_TRUE(RegisterSylvoTag());
        ASSERT_TRUE(RegisterObjectPlugin(SYLVO_ID_BRANCH, String("Branch"), 12, BranchObjectForTests::Alloc,
                                         String("Obranch"), String("branch.tif"), 0));
        branch = BaseObject::Alloc(SYLVO_ID_BRANCH);
        ASSERT_NE(branch, nullptr);
        branch->SetName(String("Branch"));
        doc->InsertObject(branch, nullptr, nullptr);

        // A closed square of radius 20 drawn in the x-y plane, a path 400 up host y, a cube.
        SplineObject* profile = SplineObject::Alloc(4, 0);
        const Vector square[] = {{20, 0, 0}, {0, 20, 0}, {-20, 0, 0}, {0, -20, 0}};
        for (int i = 0; i < 4; ++i) profile->GetPointW()[i] = square[i];
        VariableTag* seg = profile->MakeVariableTag(TAG_SEGMENT, 1);
        static_cast<Segment*>(seg->GetDataAddressW())[0] = Segment{4, 1};
        profile->InsertUnderLast(branch);
        path = SplineObject::Alloc(3, 0);
        for (int i = 0; i < 3; ++i) path->GetPointW()[i] = Vector(0, 200.0f * i, 0);
        path->InsertUnderLast(branch);
        BaseObject* cube = BaseObject::Alloc(OBJECT_CUBE);
        cube->SetName(String("cube"));
        cube->GetDataInstance()->SetVector(PRIM_CUBE_LEN, Vector(10, 10, 10));
        cube->InsertUnderLast(branch);
    }
    BaseObject* evaluate() {
        standin::EvaluateDocument(doc);
        return branch->GetCache();
    }
    static Real lowestY(PolygonObject* poly) {
        Real low = 1e30f;
        for (LONG i = 0; i < poly->GetPointCount(); ++i) low = std::min(low, poly->GetPointR()[i].y);
        return low;
    }

    BaseObject* branch = nullptr;
    SplineObject* path = nullptr;
};

}  // namespace

TEST_F(GeneratorEndToEnd, MultipliedCopiesSitAtTheNodesOfTheTube) {
    branch->GetDataInstance()->SetBool(SYLVO_MULTIPLY_COPIES, true);
    BaseObject* result = evaluate();
    PolygonObject* tube = ToPoly(result);
    ASSERT_NE(tube, nullptr);
    EXPECT_EQ(tube->GetName(), String("Branch"));
    EXPECT_GT(tube->GetPolygonCount(), 0);
    EXPECT_NEAR(lowestY(tube), 0.0f, 1e-3);

    // One named copy per node, each with its own data tag saying where it sits.
    std::set<LONG> indices;
    LONG copies = 0;
    for (BaseObject* c = result->GetDown(); c; c = c->GetNext(), ++copies) {
        BaseTag* tag = c->GetTag(SYLVO_ID_DATA_TAG);
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(c->GetTag(SYLVO_ID_DATA_TAG, 1), nullptr);
        const LONG index = tag->GetDataInstance()->GetLong(sy::CONTEXT_LINK_INDEX);
        EXPECT_EQ(standin::text(c->GetName()), "cube." + std::to_string(index));
        EXPECT_EQ(c->GetType(), OBJECT_CUBE);  // live copies, for the host to evaluate
        // Nodes lie on the path, which runs up host y from 0 to 400.
        EXPECT_GE(c->GetMl().off.y, -1e-3f);
        EXPECT_LE(c->GetMl().off.y, 400.0f + 1e-3f);
        indices.insert(index);
    }
    EXPECT_GT(copies, 1);
    EXPECT_EQ(static_cast<LONG>(indices.size()), copies);

    // Unchanged: the host's cache as it was.
    EXPECT_EQ(evaluate(), result);
    EXPECT_EQ(result->GetDown()->GetNext() != nullptr, true);
}

TEST_F(GeneratorEndToEnd, MergedCopiesBecomePolygonsOfTheResult) {
    BaseObject* result = evaluate();
    PolygonObject* tube = ToPoly(result);
    ASSERT_NE(tube, nullptr);
    // Count the nodes the same Branch makes when multiplying, in a document of its own.
    branch->GetDataInstance()->SetBool(SYLVO_MULTIPLY_COPIES, true);
    branch->SetDirty(DIRTY_DATA);
    BaseObject* multiplied = evaluate();
    LONG nodes = 0, tubePoints = ToPoly(multiplied)->GetPointCount();
    for (BaseObject* c = multiplied->GetDown(); c; c = c->GetNext()) ++nodes;
    ASSERT_GT(nodes, 1);

    branch->GetDataInstance()->SetBool(SYLVO_MULTIPLY_COPIES, false);
    branch->SetDirty(DIRTY_DATA);
    result = evaluate();
    // Every copy converted to an 8-point cube and folded in: into the tube itself or into
    // polygon objects under it, split by their tags; no data tags remain.
    LONG points = ToPoly(result)->GetPointCount();
    for (BaseObject* c = result->GetDown(); c; c = c->GetNext()) {
        ASSERT_NE(ToPoly(c), nullptr);
        EXPECT_EQ(c->GetTag(SYLVO_ID_DATA_TAG), nullptr);
        EXPECT_EQ(c->GetDown(), nullptr);
        points += ToPoly(c)->GetPointCount();
    }
    EXPECT_EQ(points, tubePoints + 8 * nodes);
    EXPECT_EQ(evaluate(), result);
}

TEST_F(GeneratorEndToEnd, AModifierUnderThePathBendsTheTube) {
    ASSERT_TRUE(registerTestDeformer());
    BaseObject* lift = BaseObject::Alloc(TEST_DEFORMER_ID);
    lift->InsertUnderLast(path);
    PolygonObject* tube = ToPoly(evaluate());
    ASSERT_NE(tube, nullptr);
    EXPECT_EQ(testDeformerRecord().deforms, 1);
    // The deformer lifts the path by 10 along core z, host y: the tube starts at 10.
    EXPECT_NEAR(lowestY(tube), 10.0f, 1e-3);
    EXPECT_EQ(ToPoly(evaluate()), tube);
    EXPECT_EQ(testDeformerRecord().deforms, 1);
}

// The Tropism and Deviation deformer objects: enabling, dirty tests, and their bend of a
// generator's path within one document evaluation.

#include <cmath>

#include <gtest/gtest.h>

#include "cinemaPlugin/sylvoIds.h"
#include "core/components/branch.h"
#include "host/geometry/polygonObject.h"
#include "host/geometry/splineObject.h"
#include "tests/support/objectPlugins.h"
#include "tests/support/pathRecorder.h"

namespace {

class Deformers : public WithObjectPlugins {
protected:
    void SetUp() override {
        WithObjectPlugins::SetUp();
        ASSERT_TRUE(registerPathRecorder());
    }

    // A straight spline of four points 100 apart along host x.
    static SplineObject* straightPath() {
        SplineObject* path = SplineObject::Alloc(4, 0);
        for (int i = 0; i < 4; ++i) path->GetPointW()[i] = Vector(100.0f * i, 0, 0);
        return path;
    }
    // A path recorder at the top of the document, the straight path under it.
    BaseObject* recorderWithStraightPath() {
        BaseObject* generator = BaseObject::Alloc(PATH_RECORDER_ID);
        doc->InsertObject(generator, nullptr, nullptr);
        straightPath()->InsertUnder(generator);
        return generator;
    }
    // Runs op's dirty test and answers whether it marked op's data dirty.
    bool marksDirty(BaseObject* op) {
        const ULONG before = op->GetDirty(DIRTY_DATA);
        static_cast<ObjectData*>(op->GetNodeData())->CheckDirty(op, doc);
        return op->GetDirty(DIRTY_DATA) != before;
    }
    static Matrix moved(Real x) {
        Matrix m;
        m.off = Vector(x, 0, 0);
        return m;
    }
};

}  // namespace

TEST_F(Deformers, InitWritesTheComponentsDefaults) {
    BaseObject* tropism = BaseObject::Alloc(SYLVO_ID_TROPISM);
    BaseObject* deviation = BaseObject::Alloc(SYLVO_ID_DEVIATION);
    ASSERT_NE(tropism, nullptr);
    ASSERT_NE(deviation, nullptr);
    const BaseContainer* t = tropism->GetDataInstance();
    EXPECT_FALSE(t->GetBool(SYLVO_MULTIPLY_COPIES, true));
    EXPECT_EQ(t->GetLong(sy::TROPISM_MODE, -1), 0);
    EXPECT_EQ(t->GetLong(sy::TROPISM_AXIS), 4);
    EXPECT_FALSE(t->GetBool(sy::TROPISM_DIVIDE_BY_GROWTH, true));
    EXPECT_NE(t->GetCustomDataType(sy::TROPISM_STRENGTH, ID_CURVEDATATYPE), nullptr);
    EXPECT_NE(deviation->GetDataInstance()->GetCustomDataType(sy::DEVIATION_ANGLE, ID_CURVEDATATYPE), nullptr);
    EXPECT_EQ(tropism->GetInfo(), OBJECT_INFO_MODIFIER);
    BaseObject::Free(tropism);
    BaseObject::Free(deviation);
}

TEST_F(Deformers, TheTropismBendsThePathBeforeTheGeneratorReadsIt) {
    BaseObject* path = recorderWithStraightPath()->GetDown();
    // Made from the menu while the path is selected, then moved under it, as a user does.
    doc->SetActiveObject(path);
    BaseObject* tropism = createFromMenu(SYLVO_ID_TROPISM);
    ASSERT_NE(tropism, nullptr);
    EXPECT_EQ(standin::text(tropism->GetName()), "Tropism");
    tropism->InsertUnder(path);

    standin::EvaluateDocument(doc);
    // The default pulls towards core +z (host +y): the first point stays, each later one
    // rises further, and every bend turns the rest of the path, so the steps stay 100 long.
    const std::vector<mt::Point>& p = recordedPath();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_NEAR(p[0].x, 0.0, 1e-9);
    EXPECT_NEAR(p[0].z, 0.0, 1e-9);
    for (int i = 1; i < 4; ++i) {
        EXPECT_GT(p[i].z, p[i - 1].z + 1e-3) << i;
        EXPECT_NEAR(p[i].y, 0.0, 1e-3) << i;
        EXPECT_NEAR(mt::length(p[i] - p[i - 1]), 100.0, 1e-3) << i;
    }
}

// The centre of a tube's points below or above a height, in host space.
static Vector centre(const PolygonObject* tube, Real height, bool above) {
    double x = 0.0, y = 0.0, z = 0.0;
    int n = 0;
    for (LONG i = 0; i < tube->GetPointCount(); ++i) {
        const Vector& p = tube->GetPointR()[i];
        if ((p.y > height) != above) continue;
        x += p.x;
        y += p.y;
        z += p.z;
        ++n;
    }
    return n ? Vector(Real(x / n), Real(y / n), Real(z / n)) : Vector();
}
static double meanX(const PolygonObject* tube, Real height, bool above) { return centre(tube, height, above).x; }

TEST_F(Deformers, ATropismUnderABranchsPathBendsTheTube) {
    // Two Branches from the menu, their paths 400 up the host's y axis; the second's path gets
    // a Tropism pulling towards core +x, which is the host's +x.
    BaseObject* straight = createFromMenu(SYLVO_ID_BRANCH);
    BaseObject* bent = createFromMenu(SYLVO_ID_BRANCH);
    ASSERT_NE(straight, nullptr);
    ASSERT_NE(bent, nullptr);
    BaseObject* path = bent->GetDown()->GetNext();
    ASSERT_EQ(path->GetType(), OBJECT_SPLINE);
    BaseObject* tropism = createFromMenu(SYLVO_ID_TROPISM);
    tropism->GetDataInstance()->SetLong(sy::TROPISM_AXIS, 0);
    tropism->InsertUnder(path);

    standin::EvaluateDocument(doc);
    const PolygonObject* s = ToPoly(straight->GetCache());
    const PolygonObject* b = ToPoly(bent->GetCache());
    ASSERT_NE(s, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(s->GetPointCount(), b->GetPointCount());
    // The straight tube stands round the y axis; the bent one keeps its foot there and leans
    // its top to +x.
    EXPECT_NEAR(meanX(s, 300.0f, true), 0.0, 1e-3);
    EXPECT_NEAR(meanX(b, 10.0f, false), 0.0, 1e-3);
    EXPECT_GT(meanX(b, 300.0f, true), 20.0);
}

// The Deviation zigzags the path at the Branch's nodes; a new node count two levels up makes its
// dirty test redo the path, so the tube changes with it.
TEST_F(Deformers, ADeviationUnderABranchsPathFollowsTheBranch) {
    BaseObject* branch = createFromMenu(SYLVO_ID_BRANCH);
    ASSERT_NE(branch, nullptr);
    BaseObject* path = branch->GetDown()->GetNext();
    BaseObject* deviation = createFromMenu(SYLVO_ID_DEVIATION);
    deviation->InsertUnder(path);
    branch->SetParameter(DescID(DescLevel(sy::BRANCH_NODE_COUNT)), GeData(2.0f), 0);

    standin::EvaluateDocument(doc);
    ASSERT_NE(ToPoly(branch->GetCache()), nullptr);
    const Vector top2 = centre(ToPoly(branch->GetCache()), 200.0f, true);
    EXPECT_GT(std::hypot(top2.x, top2.z), 10.0);

    branch->SetParameter(DescID(DescLevel(sy::BRANCH_NODE_COUNT)), GeData(5.0f), 0);
    standin::EvaluateDocument(doc);
    ASSERT_NE(ToPoly(branch->GetCache()), nullptr);
    const Vector top5 = centre(ToPoly(branch->GetCache()), 200.0f, true);
    EXPECT_GT(std::hypot(top5.x - top2.x, top5.z - top2.z), 1.0);
}

TEST_F(Deformers, MovingTheTropismsTargetRedoesTheBend) {
    BaseObject* path = recorderWithStraightPath()->GetDown();
    BaseObject* group = BaseObject::Alloc(OBJECT_NULL);
    doc->InsertObject(group, nullptr, nullptr);
    BaseObject* target = BaseObject::Alloc(OBJECT_NULL);
    target->InsertUnder(group);
    target->SetMl(Matrix(Vector(300, 1000, 0), Vector(1, 0, 0), Vector(0, 1, 0), Vector(0, 0, 1)));
    BaseObject* tropism = BaseObject::Alloc(SYLVO_ID_TROPISM);
    tropism->GetDataInstance()->SetLong(sy::TROPISM_MODE, 1);
    tropism->GetDataInstance()->SetLink(sy::DEFORMER_LINK, target);
    tropism->InsertUnder(path);

    // Towards the target above (host +y is core +z), then, once the group above the target
    // moves it below, towards it there.
    standin::EvaluateDocument(doc);
    ASSERT_EQ(recordedPath().size(), 4u);
    EXPECT_GT(recordedPath()[3].z, 1.0);
    group->SetMl(Matrix(Vector(0, -2000, 0), Vector(1, 0, 0), Vector(0, 1, 0), Vector(0, 0, 1)));
    standin::EvaluateDocument(doc);
    ASSERT_EQ(recordedPath().size(), 4u);
    EXPECT_LT(recordedPath()[3].z, -1.0);
}

TEST_F(Deformers, TheTropismFollowsItsParentsTurnsAndInModeOneItsMoves) {
    BaseObject* parent = BaseObject::Alloc(OBJECT_NULL);
    doc->InsertObject(parent, nullptr, nullptr);
    BaseObject* tropism = BaseObject::Alloc(SYLVO_ID_TROPISM);
    tropism->InsertUnder(parent);
    BaseObject* deviation = BaseObject::Alloc(SYLVO_ID_DEVIATION);
    deviation->InsertUnderLast(parent);  // a deformer beside it does not matter

    // A new Tropism always redoes its work once; an identity parent is no change after that.
    EXPECT_TRUE(marksDirty(tropism));
    EXPECT_FALSE(marksDirty(tropism));
    parent->SetMl(moved(50));
    EXPECT_FALSE(marksDirty(tropism));
    parent->SetMl(MatrixRotX(0.5f) * moved(50));
    EXPECT_TRUE(marksDirty(tropism));
    EXPECT_FALSE(marksDirty(tropism));
    parent->SetMl(MatrixScale(Vector(2, 2, 2)));
    EXPECT_TRUE(marksDirty(tropism));

    tropism->GetDataInstance()->SetLong(sy::TROPISM_MODE, 1);
    parent->SetMl(MatrixScale(Vector(2, 2, 2)) * moved(-10));
    EXPECT_TRUE(marksDirty(tropism));
    EXPECT_FALSE(marksDirty(tropism));
}

TEST_F(Deformers, BesideAnotherObjectTheTropismIgnoresItsParent) {
    BaseObject* parent = BaseObject::Alloc(OBJECT_NULL);
    doc->InsertObject(parent, nullptr, nullptr);
    BaseObject* tropism = BaseObject::Alloc(SYLVO_ID_TROPISM);
    tropism->InsertUnder(parent);
    BaseObject* spline = straightPath();
    spline->InsertUnder(parent);  // before the Tropism
    EXPECT_TRUE(marksDirty(tropism));

    parent->SetMl(MatrixRotX(1.0f));
    EXPECT_FALSE(marksDirty(tropism));
    // The stored matrix was kept: alone again, the turn counts.
    BaseObject::Free(spline);
    EXPECT_TRUE(marksDirty(tropism));
}

TEST_F(Deformers, TheTropismFollowsItsLinkAndEverythingAboveIt) {
    BaseObject* grand = BaseObject::Alloc(OBJECT_NULL);
    doc->InsertObject(grand, nullptr, nullptr);
    BaseObject* mid = BaseObject::Alloc(OBJECT_NULL);
    mid->InsertUnder(grand);
    BaseObject* target = BaseObject::Alloc(OBJECT_NULL);
    target->InsertUnder(mid);
    BaseObject* tropism = BaseObject::Alloc(SYLVO_ID_TROPISM);
    doc->InsertObject(tropism, nullptr, nullptr);
    tropism->GetDataInstance()->SetLink(sy::DEFORMER_LINK, target);
    EXPECT_TRUE(marksDirty(tropism));
    EXPECT_FALSE(marksDirty(tropism));

    for (BaseObject* op : {target, mid, grand}) {
        op->SetMl(moved(7));
        EXPECT_TRUE(marksDirty(tropism));
        EXPECT_FALSE(marksDirty(tropism));
    }
    // Removing the link counts once.
    tropism->GetDataInstance()->SetLink(sy::DEFORMER_LINK, nullptr);
    EXPECT_TRUE(marksDirty(tropism));
    EXPECT_FALSE(marksDirty(tropism));

    EXPECT_EQ(MatrixGetDirtyRecursive(nullptr), 0);
    EXPECT_EQ(MatrixGetDirtyRecursive(target), static_cast<long long>(target->GetDirty(DIRTY_MATRIX)) +
                                                   mid->GetDirty(DIRTY_MATRIX) + grand->GetDirty(DIRTY_MATRIX));
}

TEST_F(Deformers, TheTropismsAxisIsGreyedOutInModeOne) {
    BaseObject* tropism = BaseObject::Alloc(SYLVO_ID_TROPISM);
    NodeData* data = tropism->GetNodeData();
    GeData unused;
    const DescID axis{DescLevel(sy::TROPISM_AXIS)};
    for (LONG mode : {0, 1, 2}) {
        tropism->GetDataInstance()->SetLong(sy::TROPISM_MODE, mode);
        EXPECT_EQ(data->GetDEnabling(tropism, axis, unused, 0, nullptr), mode != 1) << mode;
        EXPECT_TRUE(data->GetDEnabling(tropism, DescID(DescLevel(sy::TROPISM_STRENGTH)), unused, 0, nullptr));
    }
    BaseObject* deviation = BaseObject::Alloc(SYLVO_ID_DEVIATION);
    EXPECT_TRUE(deviation->GetNodeData()->GetDEnabling(deviation, axis, unused, 0, nullptr));
    BaseObject::Free(deviation);
    BaseObject::Free(tropism);
}

TEST_F(Deformers, TheDeviationFollowsTheGeneratorTwoLevelsUp) {
    BaseObject* generator = recorderWithStraightPath();
    BaseObject* path = generator->GetDown();
    BaseObject* deviation = BaseObject::Alloc(SYLVO_ID_DEVIATION);
    deviation->InsertUnder(path);
    standin::EvaluateDocument(doc);
    EXPECT_FALSE(marksDirty(deviation));

    generator->GetDataInstance()->SetLong(9999, 1);
    generator->Message(MSG_UPDATE);
    EXPECT_TRUE(marksDirty(deviation));

    // Directly under a top-level object there is no generator to follow.
    BaseObject* top = BaseObject::Alloc(OBJECT_NULL);
    doc->InsertObject(top, nullptr, nullptr);
    BaseObject* lone = BaseObject::Alloc(SYLVO_ID_DEVIATION);
    lone->InsertUnder(top);
    top->Message(MSG_UPDATE);
    EXPECT_FALSE(marksDirty(lone));
    top->SetDirty(DIRTY_DATA);
    EXPECT_FALSE(marksDirty(lone));
}

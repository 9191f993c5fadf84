// The Branch object plug-in (a bare object, in no document, unless a test makes one from the
// menu): its values after Init, the default children of a new object,
// the enabling of the node attributes, the node presets, and a new object evaluated in a
// document into its tube.

#include <cmath>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/branchObject.h"
#include "host/geometry/polygonObject.h"
#include "host/geometry/splineObject.h"
#include "host/geometry/splinePrimitives.h"
#include "host/nodes/phongTag.h"
#include "host/standin/failureInjection.h"
#include "tests/support/hostCubes.h"
#include "tests/support/idTable.h"
#include "tests/support/objectPlugins.h"

namespace {

class BranchObjectTest : public WithPluginObject<PLUGIN_BRANCH> {
protected:
    const sy::CurveParam* curve(LONG id) {
        return static_cast<const CurveDataType*>(bc()->GetCustomDataType(id, ID_CURVEDATATYPE));
    }
    Bool set(LONG id, const GeData& value, LONG& flags) { return data->SetDParameter(op, DescID(DescLevel(id)), value, flags); }
    // A constant curve with its range and both ends at y.
    static void expectConstant(const sy::CurveParam* c, double min, double max, double y) {
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->getMin(), min);
        EXPECT_EQ(c->getMax(), max);
        ASSERT_EQ(c->getCvCount(), 2u);
        EXPECT_EQ(c->getCv(0)->y, y);
        EXPECT_EQ(c->getCv(1)->y, y);
        EXPECT_EQ(c->getExpression(), sy::CurveParam(0.0, 1.0, 0.0, 0.0, "id").getExpression());
    }
};

}  // namespace

TEST_F(BranchObjectTest, InitWritesThePresetTheVersionAndTheComponentDefaults) {
    EXPECT_EQ(bc()->GetLong(BRANCH_OBJECT_NODE_PRESET), 1);
    EXPECT_EQ(bc()->GetLong(BRANCH_OBJECT_VERSION), 5);
    EXPECT_FALSE(bc()->GetBool(SYLVO_MULTIPLY_COPIES, true));
    EXPECT_EQ(bc()->GetReal(sy::BRANCH_NODE_COUNT), 10.0f);
    // The component's own screw, in double precision, not the presets' float.
    expectConstant(curve(sy::BRANCH_NODE_SCREW), 0.0, 2.0 * 3.141592653589793, 3.883221519818898);
}

TEST_F(BranchObjectTest, NodeAttributesAreEnabledByTheirSwitches) {
    struct Case {
        LONG id, switchId, switchValue;
        bool enabled;
    };
    const Case cases[] = {
        {sy::BRANCH_WHORL_SIZE, sy::BRANCH_NODE_ARRANGEMENT, 1, false},
        {sy::BRANCH_WHORL_SIZE, sy::BRANCH_NODE_ARRANGEMENT, 0, true},
        {sy::BRANCH_NODE_DENSITY, sy::BRANCH_NODE_DENSITY_FROM_CURVE, 1, true},
        {sy::BRANCH_NODE_DENSITY, sy::BRANCH_NODE_DENSITY_FROM_CURVE, 0, false},
        {sy::PARAM_GROWTH, sy::PARAM_USE_GROWTH, 1, true},
        {sy::PARAM_GROWTH, sy::PARAM_USE_GROWTH, 0, false},
        // Not one of the three: the host's answer, whatever the switches say.
        {sy::BRANCH_NODE_COUNT, sy::PARAM_USE_GROWTH, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.id << " with " << c.switchId << " = " << c.switchValue);
        bc()->SetLong(c.switchId, c.switchValue);
        EXPECT_EQ(enabled(c.id), c.enabled);
    }
}

TEST_F(BranchObjectTest, NewObjectGetsCircleProfilePathAndPhongTag) {
    EXPECT_TRUE(op->Message(MSG_MENUPREPARE));
    ASSERT_EQ(childTypes(op), (std::vector<LONG>{OBJECT_CIRCLE, OBJECT_SPLINE}));

    const BaseContainer* circle = op->GetDown()->GetDataInstance();
    EXPECT_EQ(circle->GetLong(PRIM_CIRCLE_PLANE, -1), 0);
    EXPECT_EQ(circle->GetReal(PRIM_CIRCLE_RADIUS), 20.0f);
    EXPECT_EQ(circle->GetLong(PRIM_SPLINE_INTERMEDIATE), 3);
    EXPECT_EQ(circle->GetReal(PRIM_SPLINE_ANGLE), 0.34906584f);

    SplineObject* path = ToSpline(op->GetDown()->GetNext());
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->GetSplineType(), 1);
    ASSERT_EQ(path->GetPointCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(path->GetPointR()[i], Vector(0.0f, 200.0f * i, 0.0f));
    EXPECT_EQ(path->GetDataInstance()->GetLong(PRIM_SPLINE_INTERMEDIATE), 2);
    EXPECT_EQ(path->GetDataInstance()->GetLong(PRIM_SPLINE_COUNT), 9);
    EXPECT_GT(path->GetDirty(DIRTY_DATA), 0u);  // sent its update

    BaseTag* phong = op->GetTag(TAG_PHONG);
    ASSERT_NE(phong, nullptr);
    EXPECT_TRUE(phong->GetDataInstance()->GetBool(PHONGTAG_PHONG_ANGLELIMIT));
    EXPECT_EQ(phong->GetDataInstance()->GetReal(PHONGTAG_PHONG_ANGLE), 1.3962634f);
    EXPECT_TRUE(phong->GetDataInstance()->GetBool(PHONGTAG_PHONG_USEEDGES));

    // Any other message only reaches the host's default.
    EXPECT_TRUE(op->Message(MSG_UPDATE));
    EXPECT_EQ(childTypes(op).size(), 2u);
}

TEST_F(BranchObjectTest, FailedAllocationInTheSetUpAnswersFalseAndKeepsWhatCameBefore) {
    struct Case {
        standin::AllocKind kind;
        LONG skip;
        std::vector<LONG> children;
        bool tag;
    };
    const Case cases[] = {
        {standin::AllocKind::OBJECT, 0, {}, false},              // the circle
        {standin::AllocKind::OBJECT, 1, {OBJECT_CIRCLE}, false},  // the path
        {standin::AllocKind::TAG, 0, {OBJECT_CIRCLE, OBJECT_SPLINE}, false},
    };
    for (const Case& c : cases) {
        BaseObject* fresh = BaseObject::Alloc(PLUGIN_BRANCH);
        ASSERT_NE(fresh, nullptr);
        standin::failNext(c.kind, 1, c.skip);
        EXPECT_FALSE(fresh->Message(MSG_MENUPREPARE));
        EXPECT_EQ(childTypes(fresh), c.children);
        EXPECT_EQ(fresh->GetTag(TAG_PHONG) != nullptr, c.tag);
        BaseObject::Free(fresh);
    }
}

TEST_F(BranchObjectTest, EditingANodeCurveOrArrangementClearsThePreset) {
    const LONG edited[] = {sy::BRANCH_NODE_FLAP, sy::BRANCH_WHORL_SIZE, sy::BRANCH_NODE_SCREW,
                           sy::BRANCH_NODE_ARRANGEMENT};
    for (LONG id : edited) {
        SCOPED_TRACE(id);
        bc()->SetLong(BRANCH_OBJECT_NODE_PRESET, 3);
        LONG flags = 0;
        EXPECT_TRUE(set(id, GeData(2), flags));
        EXPECT_EQ(bc()->GetLong(BRANCH_OBJECT_NODE_PRESET, -1), 0);
        EXPECT_EQ(bc()->GetLong(id), 2);  // the host stored the value
    }
    // Other ids leave the preset alone.
    bc()->SetLong(BRANCH_OBJECT_NODE_PRESET, 3);
    LONG flags = 0;
    EXPECT_TRUE(set(sy::BRANCH_NODE_COUNT, GeData(4.0f), flags));
    EXPECT_EQ(bc()->GetLong(BRANCH_OBJECT_NODE_PRESET), 3);
    EXPECT_EQ(bc()->GetReal(sy::BRANCH_NODE_COUNT), 4.0f);
}

TEST_F(BranchObjectTest, PresetsWriteTheirCurvesWhorlAndArrangement) {
    // The presets' constants are single precision: pi, pi/2, 2 pi and the screw as floats.
    const double pi = 3.1415927f, halfPi = 1.5707964f, twoPi = 6.2831855f, screw = 3.8832216f;
    struct Preset {
        LONG v;
        double flap, screw;
        bool opposite;
    };
    const Preset presets[] = {{1, pi, screw, false}, {2, halfPi, screw, false}, {3, pi, pi, false},
                              {4, halfPi, pi, false}, {5, pi, pi, true},      {6, halfPi, pi, true}};
    for (const Preset& p : presets) {
        SCOPED_TRACE(p.v);
        bc()->SetLong(sy::BRANCH_WHORL_SIZE, 7);
        bc()->SetLong(sy::BRANCH_NODE_ARRANGEMENT, 2);
        LONG flags = 0;
        EXPECT_TRUE(set(BRANCH_OBJECT_NODE_PRESET, GeData(static_cast<int>(p.v)), flags));
        expectConstant(curve(sy::BRANCH_NODE_FLAP), -pi, twoPi, p.flap);
        expectConstant(curve(sy::BRANCH_NODE_SCREW), 0.0, twoPi, p.screw);
        EXPECT_EQ(bc()->GetLong(sy::BRANCH_WHORL_SIZE), 1);
        EXPECT_EQ(bc()->GetLong(sy::BRANCH_NODE_ARRANGEMENT), p.opposite ? 1 : 0);
        EXPECT_EQ(bc()->GetLong(BRANCH_OBJECT_NODE_PRESET), p.v);
        // Only preset 4 marks the flags.
        EXPECT_EQ(flags, p.v == 4 ? 2 : 0);
    }
}

TEST_F(BranchObjectTest, PresetOutsideOneToSixChangesNothingButThePreset) {
    for (LONG v : {0, 7, -1}) {
        SCOPED_TRACE(v);
        BaseContainer before = *bc();
        LONG flags = 0;
        EXPECT_TRUE(set(BRANCH_OBJECT_NODE_PRESET, GeData(static_cast<int>(v)), flags));
        EXPECT_EQ(bc()->GetLong(BRANCH_OBJECT_NODE_PRESET, -99), v);
        before.SetLong(BRANCH_OBJECT_NODE_PRESET, v);
        EXPECT_TRUE(*bc() == before);
        EXPECT_EQ(flags, 0);
    }
}

namespace {

// Distance of p from the host's y axis.
double radius(const Vector& p) { return std::sqrt(double(p.x) * p.x + double(p.z) * p.z); }

}  // namespace

TEST_F(BranchObjectTest, NewObjectFromTheMenuEvaluatesIntoItsTube) {
    BaseObject* branch = createFromMenu(PLUGIN_BRANCH);
    ASSERT_NE(branch, nullptr);
    ASSERT_TRUE(standin::EvaluateDocument(doc));

    PolygonObject* tube = ToPoly(branch->GetCache());
    ASSERT_NE(tube, nullptr);
    EXPECT_EQ(standin::text(tube->GetName()), "Branch");
    EXPECT_EQ(tube->GetDown(), nullptr);
    // The circle of 20 degree spans has 18 points; one ring at each of the path's 3 points,
    // 18 quadrangles between neighbouring rings.
    ASSERT_EQ(tube->GetPointCount(), 54);
    EXPECT_EQ(tube->GetPolygonCount(), 36);
    // Ring heights 0, 200, 400; radii 20 times the default thickness cos(pi/2 u) at u = 0,
    // 0.5, 1 (the last about 0).
    std::map<int, int> perRing;
    for (LONG i = 0; i < tube->GetPointCount(); ++i) {
        const Vector& p = tube->GetPointR()[i];
        const int ring = static_cast<int>(std::lround(p.y / 200.0f));
        ASSERT_NEAR(p.y, 200.0f * ring, 1e-3) << i;
        EXPECT_NEAR(radius(p), 20.0 * std::cos(3.141592653589793 / 4 * ring), 1e-3) << i;
        ++perRing[ring];
    }
    EXPECT_EQ(perRing, (std::map<int, int>{{0, 18}, {1, 18}, {2, 18}}));
    EXPECT_NE(tube->GetTag(TAG_PHONG), nullptr);  // the Branch's own, handed on
    EXPECT_TRUE(captured.empty());

    // Nothing changed: the cache stays. A wider circle, once marked changed, rebuilds it.
    ASSERT_TRUE(standin::EvaluateDocument(doc));
    EXPECT_EQ(branch->GetCache(), tube);
    BaseObject* circle = branch->GetDown();
    circle->GetDataInstance()->SetReal(PRIM_CIRCLE_RADIUS, 30.0f);
    circle->SetDirty(DIRTY_DATA);
    ASSERT_TRUE(standin::EvaluateDocument(doc));
    PolygonObject* wider = ToPoly(branch->GetCache());
    ASSERT_NE(wider, nullptr);
    EXPECT_NE(wider, tube);
    EXPECT_NEAR(radius(wider->GetPointR()[0]), 30.0, 1e-3);
}

TEST_F(BranchObjectTest, NodeChildIsMergedAtTheTenDefaultNodes) {
    BaseObject* branch = createFromMenu(PLUGIN_BRANCH);
    ASSERT_NE(branch, nullptr);
    PolygonObject* leaf = makeCube("Leaf", 2.0f);
    leaf->InsertUnderLast(branch);
    ASSERT_TRUE(standin::EvaluateDocument(doc));

    PolygonObject* tube = ToPoly(branch->GetCache());
    ASSERT_NE(tube, nullptr);
    EXPECT_EQ(tube->GetPointCount(), 54);
    // Ten nodes (count 10, all on the fully grown path), one whorl member each: ten cubes of
    // 8 points and 6 quadrangles, merged into one polygon object. The cube lacks the tube's
    // phong tag, so it goes under the tube rather than into it.
    PolygonObject* leaves = ToPoly(tube->GetDown());
    ASSERT_NE(leaves, nullptr);
    EXPECT_EQ(standin::text(leaves->GetName()), "Leaf");
    EXPECT_EQ(leaves->GetPointCount(), 80);
    EXPECT_EQ(leaves->GetPolygonCount(), 60);
    // Every node lies on the path, inside the tube's height.
    for (LONG i = 0; i < leaves->GetPointCount(); ++i) {
        const Vector& p = leaves->GetPointR()[i];
        EXPECT_GT(p.y, -5.0f);
        EXPECT_LT(p.y, 405.0f);
        EXPECT_LT(radius(p), 5.0);
    }
}

TEST_F(BranchObjectTest, TakingTheNodeChildAwayRebuildsWithoutIt) {
    BaseObject* branch = createFromMenu(PLUGIN_BRANCH);
    ASSERT_NE(branch, nullptr);
    PolygonObject* leaf = makeCube("Leaf", 2.0f);
    leaf->InsertUnderLast(branch);
    ASSERT_TRUE(standin::EvaluateDocument(doc));
    ASSERT_NE(ToPoly(branch->GetCache()), nullptr);
    ASSERT_NE(branch->GetCache()->GetDown(), nullptr);

    // The remaining children are unchanged; only the missing one tells the cache is stale.
    leaf->Remove();
    PolygonObject::Free(leaf);
    ASSERT_TRUE(standin::EvaluateDocument(doc));
    ASSERT_NE(ToPoly(branch->GetCache()), nullptr);
    EXPECT_EQ(branch->GetCache()->GetDown(), nullptr);
}

TEST(BranchObjectIds, KeepTheirNumbers) {
    expectIds({
        ID_CASE(BRANCH_OBJECT_NODE_PRESET, 1349),
        ID_CASE(BRANCH_OBJECT_VERSION, 1005),
    });
}

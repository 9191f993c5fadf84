// The Phyllotaxis object plug-in: the arc a new object starts with, the enabling of its
// attributes, and a new object evaluated in a document, first with its arc alone, then with
// an element placed over the sphere the arc sweeps.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "host/geometry/polygonObject.h"
#include "host/geometry/splinePrimitives.h"
#include "host/standin/failureInjection.h"
#include "tests/support/hostCubes.h"
#include "tests/support/objectPlugins.h"

namespace {

class PhyllotaxisObjectTest : public WithPluginObject<PLUGIN_PHYLLOTAXIS> {};

}  // namespace

TEST_F(PhyllotaxisObjectTest, InitWritesTheComponentDefaultsAndMerges) {
    const BaseContainer* bc = op->GetDataInstance();
    EXPECT_FALSE(bc->GetBool(SYLVO_MULTIPLY_COPIES, true));
    EXPECT_EQ(bc->GetReal(sy::PARAM_ELEMENT_COUNT), 50.0f);
    EXPECT_TRUE(bc->GetBool(sy::PHYLLOTAXIS_FOLLOW_PATH));
    EXPECT_NE(bc->GetCustomDataType(sy::PHYLLOTAXIS_DIVERGENCE, ID_CURVEDATATYPE), nullptr);
}

TEST_F(PhyllotaxisObjectTest, NewObjectGetsAHalfCircleArc) {
    EXPECT_TRUE(op->Message(MSG_MENUPREPARE));
    ASSERT_EQ(childTypes(op), std::vector<LONG>{OBJECT_ARC});
    const BaseContainer* arc = op->GetDown()->GetDataInstance();
    EXPECT_EQ(arc->GetReal(PRIM_ARC_RADIUS), 100.0f);
    EXPECT_EQ(arc->GetReal(PRIM_ARC_START), -1.5707964f);
    EXPECT_EQ(arc->GetReal(PRIM_ARC_END), 1.5707964f);

    // Every other message answers true and changes nothing.
    const BaseContainer before = *op->GetDataInstance();
    for (LONG type : {0, 5, 21, 23, 1018952}) {
        EXPECT_TRUE(op->Message(type)) << type;
    }
    EXPECT_EQ(childTypes(op).size(), 1u);
    EXPECT_TRUE(*op->GetDataInstance() == before);
}

TEST_F(PhyllotaxisObjectTest, FailedArcAnswersFalseAndAddsNothing) {
    standin::failNext(standin::AllocKind::OBJECT);
    EXPECT_FALSE(op->Message(MSG_MENUPREPARE));
    EXPECT_EQ(op->GetDown(), nullptr);
}

TEST_F(PhyllotaxisObjectTest, AttributesAreEnabledByTheirModes) {
    struct Case {
        LONG id, switchId, switchValue;
        bool enabled;
    };
    const Case cases[] = {
        {sy::PHYLLOTAXIS_LOD_COUNT, sy::PHYLLOTAXIS_LOD_MODE, 0, false},
        {sy::PHYLLOTAXIS_LOD_COUNT, sy::PHYLLOTAXIS_LOD_MODE, 1, true},
        // Enabled, though the component blends the count only for mode 1.
        {sy::PHYLLOTAXIS_LOD_COUNT, sy::PHYLLOTAXIS_LOD_MODE, 2, true},
        {sy::PHYLLOTAXIS_LOD_COMPENSATION, sy::PHYLLOTAXIS_LOD_MODE, 0, false},
        {sy::PHYLLOTAXIS_LOD_COMPENSATION, sy::PHYLLOTAXIS_LOD_MODE, 2, true},
        {sy::PARAM_GROWTH, sy::PARAM_USE_GROWTH, 1, true},
        {sy::PARAM_GROWTH, sy::PARAM_USE_GROWTH, 0, false},
        {sy::PHYLLOTAXIS_TILT, sy::PHYLLOTAXIS_FOLLOW_PATH, 1, false},
        {sy::PHYLLOTAXIS_TILT, sy::PHYLLOTAXIS_FOLLOW_PATH, 0, true},
        {sy::PARAM_ELEMENT_COUNT, sy::PHYLLOTAXIS_LOD_MODE, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.id << " with " << c.switchId << " = " << c.switchValue);
        op->GetDataInstance()->SetLong(c.switchId, c.switchValue);
        EXPECT_EQ(enabled(c.id), c.enabled);
    }
}

TEST_F(PhyllotaxisObjectTest, NewObjectPlacesNothingUntilAnElementFollowsTheArc) {
    BaseObject* phyllo = createFromMenu(PLUGIN_PHYLLOTAXIS);
    ASSERT_NE(phyllo, nullptr);
    ASSERT_TRUE(standin::EvaluateDocument(doc));
    EXPECT_EQ(phyllo->GetCache(), nullptr);

    PolygonObject* element = makeCube("Seed", 2.0f);
    element->InsertUnderLast(phyllo);
    ASSERT_TRUE(standin::EvaluateDocument(doc));
    // The 50 default elements merged into one polygon object: 50 cubes of 8 points and 6
    // quadrangles; the null holding it alone gives way to it.
    PolygonObject* seeds = ToPoly(phyllo->GetCache());
    ASSERT_NE(seeds, nullptr);
    EXPECT_EQ(standin::text(seeds->GetName()), "Seed");
    ASSERT_EQ(seeds->GetPointCount(), 400);
    EXPECT_EQ(seeds->GetPolygonCount(), 300);
    // The arc turned about the host's y axis sweeps a sphere of radius 100: every element's
    // centre lies on it (within the 5 degree chords' sag, 100 (1 - cos 2.5 degrees) < 0.1),
    // the first at the bottom pole where the arc starts, the last at the top.
    std::vector<Vector> centres;
    for (LONG copy = 0; copy < 50; ++copy) {
        Vector c;
        for (int k = 0; k < 8; ++k) c = c + seeds->GetPointR()[copy * 8 + k];
        centres.push_back(c * 0.125f);
        EXPECT_NEAR(Len(centres.back()), 100.0f, 0.1f) << copy;
    }
    EXPECT_NEAR(centres.front().y, -100.0f, 1e-3);
    EXPECT_NEAR(centres.back().y, 100.0f, 0.1f);
    EXPECT_TRUE(captured.empty());
}

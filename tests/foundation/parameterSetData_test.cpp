/*
 * Stores values under numeric ids and reads them back through a getter of the same kind, with an
 * optional flag that tells a stored value from a default. Two sources answer the getters: ordinary
 * ids read what a setter stored, while the context ids read public fields such as linkValue and
 * worldPlacement, filled directly or through setLinkContext. The cases also pin what is lent by
 * pointer, what a setter discards and what clear leaves standing. Each case builds its own set, so
 * they do not depend on one another.
 */
#include "core/foundation/parameterSetData.h"

#include <gtest/gtest.h>

#include "core/foundation/baseNode.h"

namespace {

// Gives the set a node to point at. The cases compare its address and ask it for a spline, which
// it does not supply; the matrices and the -1.0 are mere fillers.
struct NamedNode : sy::BaseNode {
    std::string getName() const override { return "n"; }
    mt::Matrix getWorldToObject() const override { return {}; }
    mt::Matrix getParentToObject() const override { return {}; }
    double intersect(const mt::Point&, const mt::Vector&, bool) const override { return -1.0; }
};

}  // namespace

TEST(ParameterSetData, StoredAndMissingValues) {
    sy::ParameterSetData set;
    bool found = false;
    EXPECT_TRUE(set.setFloat(1101, 2.5));
    EXPECT_EQ(set.getFloat(1101, &found), 2.5);
    EXPECT_TRUE(found);
    // The flag is still true from the call before, so this also shows that a miss writes false
    // instead of leaving it alone.
    EXPECT_EQ(set.getFloat(1102, &found), 0.0);
    EXPECT_FALSE(found);
    EXPECT_EQ(set.getFloat(1102), 0.0);

    // Each kind keeps its own map: an int under 1101 is not the double.
    EXPECT_EQ(set.getInt(1101, &found), 0);
    EXPECT_FALSE(found);

    set.setString(7, "leaf");
    set.setInt(8, -3);
    set.setVector(9, {1, 2, 3});
    set.setBool(10, true);
    EXPECT_EQ(set.getString(7, &found), "leaf");
    EXPECT_TRUE(found);
    EXPECT_EQ(set.getInt(8), -3);
    EXPECT_EQ(set.getVector(9), (mt::Vector{1, 2, 3}));
    EXPECT_TRUE(set.getBool(10, &found));
    EXPECT_TRUE(found);
    EXPECT_EQ(set.getString(70, &found), "");
    EXPECT_FALSE(found);
    // A missing bool reads false just as a stored false would, so only the flag tells the two
    // apart.
    EXPECT_FALSE(set.getBool(11, &found));
    EXPECT_FALSE(found);
}

TEST(ParameterSetData, ContextIdsAnswerTheFixedFields) {
    sy::ParameterSetData set;
    bool found = false;
    // A value stored under a context id sits where no getter looks.
    set.setFloat(sy::CONTEXT_LINK_VALUE, 3.0);
    // The stored 3.0 does not show: the answer is the linkValue field, still at its initial 1.0.
    EXPECT_EQ(set.getFloat(sy::CONTEXT_LINK_VALUE, &found), 1.0);
    EXPECT_TRUE(found);
    EXPECT_EQ(set.getFloat(sy::CONTEXT_LINK_VALUE2), 1.0);
    EXPECT_EQ(set.getFloat(sy::CONTEXT_LINK_VALUE3), 1.0);
    EXPECT_EQ(set.getInt(sy::CONTEXT_LINK_INDEX, &found), 0);
    EXPECT_TRUE(found);
    EXPECT_EQ(set.getInt(sy::CONTEXT_LINK_COUNT), 1);

    EXPECT_EQ(set.getObject(sy::CONTEXT_OBJECT_LINK, &found), nullptr);
    EXPECT_TRUE(found);  // a null context node is still answered
    // The same id and the same null link, but getSpline reports it as not found where getObject
    // reports it as found.
    EXPECT_EQ(set.getSpline(sy::CONTEXT_OBJECT_LINK, &found), nullptr);
    EXPECT_FALSE(found);

    set.worldPlacement = mt::translation({1, 2, 3});
    set.linkIndex = 4;
    NamedNode path;
    set.pathLink = &path;
    EXPECT_EQ(set.getMatrix(sy::CONTEXT_WORLD_PLACEMENT, &found), mt::translation({1, 2, 3}));
    EXPECT_TRUE(found);
    // Only the world placement was assigned, so the parent placement still equals a default
    // matrix.
    EXPECT_EQ(set.getMatrix(sy::CONTEXT_PARENT_PLACEMENT), mt::Matrix());
    EXPECT_EQ(set.getInt(sy::CONTEXT_LINK_INDEX), 4);
    EXPECT_EQ(set.getObject(sy::CONTEXT_PATH_LINK), &path);
}

TEST(ParameterSetData, ALinkContextIsHandedOverWhole) {
    sy::LinkContext link;
    // The five values differ from each other and from the initial 1.0, 0 and 1, so a field that
    // was skipped or swapped would show.
    link.linkValue = 0.25;
    link.linkIndex = 3;
    link.linkCount = 9;
    link.linkValue2 = 0.5;
    link.linkValue3 = 0.75;
    sy::ParameterSetData set;
    set.setLinkContext(link);
    EXPECT_EQ(set.getFloat(sy::CONTEXT_LINK_VALUE), 0.25);
    EXPECT_EQ(set.getInt(sy::CONTEXT_LINK_INDEX), 3);
    EXPECT_EQ(set.getInt(sy::CONTEXT_LINK_COUNT), 9);
    EXPECT_EQ(set.getFloat(sy::CONTEXT_LINK_VALUE2), 0.5);
    EXPECT_EQ(set.getFloat(sy::CONTEXT_LINK_VALUE3), 0.75);
}

TEST(ParameterSetData, MatricesAreDropped) {
    sy::ParameterSetData set;
    bool found = true;
    // The setter answers true although nothing is kept, so its result does not prove that the
    // value can be read back.
    EXPECT_TRUE(set.setMatrix(50, mt::translation({5, 5, 5})));
    EXPECT_EQ(set.getMatrix(50, &found), mt::Matrix());
    EXPECT_FALSE(found);
}

TEST(ParameterSetData, NodesAndCurvesAreLent) {
    sy::ParameterSetData set;
    NamedNode node;
    bool found = false;
    set.setObject(42, &node);
    EXPECT_EQ(set.getObject(42, &found), &node);
    EXPECT_TRUE(found);
    // Without a spline the node yields none.
    EXPECT_EQ(set.getSpline(42, &found), nullptr);
    EXPECT_FALSE(found);

    EXPECT_EQ(set.getCurve(1104, &found), nullptr);
    EXPECT_FALSE(found);
    set.setCurve(1104, sy::CurveParam(0, 1, 0.25, 0.75, "id"));
    const sy::CurveParam* lent = set.getCurve(1104, &found);
    ASSERT_NE(lent, nullptr);
    EXPECT_TRUE(found);
    // 0.5 lies midway between 0.25 and 0.75. The replacement below gives 1.0 at the same argument,
    // so the two curves cannot be confused.
    EXPECT_DOUBLE_EQ(lent->evaluate(0.5), 0.5);
    // Replaced in place: the lent pointer now shows the new curve.
    set.setCurve(1104, sy::CurveParam(0, 1, 1.0, 1.0, "id"));
    EXPECT_EQ(set.getCurve(1104), lent);
    EXPECT_DOUBLE_EQ(lent->evaluate(0.5), 1.0);
}

TEST(ParameterSetData, ClearForgetsParametersButNotContext) {
    sy::ParameterSetData set;
    set.setFloat(1, 1.0);
    set.setInt(2, 2);
    set.setCurve(3, sy::CurveParam());
    set.linkValue = 7.0;
    set.linkCount = 9;
    set.clear();
    // Starts as true, so the false below must come from the getter.
    bool found = true;
    set.getFloat(1, &found);
    EXPECT_FALSE(found);
    set.getInt(2, &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(set.getCurve(3), nullptr);
    // clear leaves the link fields as they were assigned, so a reused set carries its old context
    // until someone overwrites it.
    EXPECT_EQ(set.getFloat(sy::CONTEXT_LINK_VALUE), 7.0);
    EXPECT_EQ(set.getInt(sy::CONTEXT_LINK_COUNT), 9);
}

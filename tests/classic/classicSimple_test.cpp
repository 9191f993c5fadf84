/*
 * Checks the behaviour ClassicSimple gives to classic components and how ClassicPrune departs from
 * it. The tests run init to write the defaults into a parameter set, then evaluate with a link
 * mask and inspect the segments appended to the caller's vector. The default tropism settings
 * written by init show up later as the rotation of the single standard link, so init has to
 * precede evaluate wherever that rotation is expected. Other tests cover the link flags per child,
 * a singular parent placement and a parameter set that throws.
 */
#include "core/classic/classicSimple.h"

#include <new>

#include <gtest/gtest.h>

#include "core/classic/classicPrune.h"
#include "core/classic/tropismCorrection.h"
#include "core/foundation/curveParam.h"
#include "core/foundation/parameterSetData.h"
#include "tests/support/near.h"
#include "tests/support/recordingStream.h"

namespace {

// Tolerance for results that went through the tropism rotation; the unturned placement below is
// held to 1e-12 instead.
const double EPS = 1e-5;

// A component with its set, stream and segments. The constructor body runs after all members
// exist, so init may use params although it is declared after component. Segments are not cleared
// between calls: a second evaluate appends behind the first.
struct ClassicNode {
    ClassicNode() { component.init(params, 1.0); }
    int evaluate(int mask) { return component.evaluate(params, stream, mask, segments, 1.0); }

    sy::ClassicSimple component;
    sy::ParameterSetData params;
    RecordingStream stream;
    std::vector<sy::LinkSegment> segments;
};

// A set that runs out of memory on its matrices or its curves.
struct ExhaustedSet : sy::ParameterSetData {
    // The two overrides hit different calls: setCurve stops init, which has to store the profile
    // scale curve, and getMatrix is there for evaluate.
    mt::Matrix getMatrix(long, bool* = nullptr) const override { throw std::bad_alloc(); }
    bool setCurve(long, const sy::CurveParam&) override { throw std::bad_alloc(); }
};

}  // namespace

// Two units show which default follows the unit: the scale becomes 1 or 100, while the tropism
// strength stays 1 in both runs.
TEST(ClassicSimple, InitWritesTheSharedDefaults) {
    for (double unit : {1.0, 100.0}) {
        SCOPED_TRACE(unit);
        sy::ParameterSetData params;
        sy::ClassicSimple component;
        ASSERT_TRUE(component.init(params, unit));
        EXPECT_EQ(params.getFloat(sy::CLASSIC_RESERVED_20100), 0.0);
        EXPECT_EQ(params.getFloat(sy::CLASSIC_RESERVED_20101), 1.0);
        EXPECT_EQ(params.getFloat(sy::CLASSIC_SCALE), unit);
        EXPECT_EQ(params.getInt(sy::CLASSIC_TROPISM_AXIS), 0);
        EXPECT_EQ(params.getInt(sy::CLASSIC_TROPISM_MODE), 0);
        EXPECT_EQ(params.getFloat(sy::CLASSIC_TROPISM_STRENGTH), 1.0);
        EXPECT_TRUE(params.getBool(sy::CLASSIC_RESERVED_20106));
        const sy::CurveParam* profileScale = params.getCurve(sy::CLASSIC_PROFILE_SCALE);
        ASSERT_NE(profileScale, nullptr);
        EXPECT_EQ(profileScale->getMin(), 0.0);
        EXPECT_EQ(profileScale->getMax(), 1.0);
        EXPECT_EQ(profileScale->getCvCount(), 2u);
        EXPECT_EQ(profileScale->evaluate(0.3), 0.0);
        // The expected text is printed by a curve built the same way, because an expression is
        // printed again from its parse tree and need not match the characters "id".
        EXPECT_EQ(profileScale->getExpression(), sy::CurveParam(0, 1, 0, 0, "id").getExpression());
    }
    const sy::ClassicSimple component;
    EXPECT_EQ(component.type(), "ClassicSimple");
    EXPECT_FALSE(component.makesMesh(sy::ParameterSetData()));
    EXPECT_EQ(component.isDeformer(), 0);
    EXPECT_TRUE(component.checkSwitch(0));
    EXPECT_TRUE(component.checkSwitch(12345));
    EXPECT_EQ(component.getTransformation(0.7), mt::Matrix());
}

// New flags go behind those already in the vector: two kept plus three children make five, and a
// call for zero children leaves it at five.
TEST(ClassicSimple, EveryChildIsStandard) {
    const sy::ClassicSimple component;
    std::vector<sy::LinkTypeFlag> flags{sy::LINK_OBJECT, sy::LINK_NODES};
    EXPECT_TRUE(component.getLinkBehaviour(sy::ParameterSetData(), flags, 3));
    EXPECT_EQ(flags, (std::vector<sy::LinkTypeFlag>{sy::LINK_OBJECT, sy::LINK_NODES, sy::LINK_STANDARD,
                                                    sy::LINK_STANDARD, sy::LINK_STANDARD}));
    EXPECT_TRUE(component.getLinkBehaviour(sy::ParameterSetData(), flags, 0));
    EXPECT_EQ(flags.size(), 5u);
}

TEST(ClassicSimple, TheDefaultTropismTurnsTheLinkXAxisUp) {
    ClassicNode node;
    node.segments.emplace_back();  // an earlier segment stays first
    // A mask without the standard bit yields neither an answer nor a segment. With both bits set,
    // the answer names only the standard link, the one kind produced.
    EXPECT_EQ(node.evaluate(sy::LINK_NODES), 0);
    EXPECT_EQ(node.segments.size(), 1u);
    EXPECT_EQ(node.evaluate(sy::LINK_STANDARD | sy::LINK_NODES), sy::LINK_STANDARD);
    ASSERT_EQ(node.segments.size(), 2u);
    const sy::LinkSegment& segment = node.segments[1];
    EXPECT_EQ(segment.type, sy::LINK_STANDARD);
    EXPECT_FALSE(segment.closed);
    ASSERT_EQ(segment.links.size(), 1u);
    const sy::Link& link = segment.links[0];
    // The rotation about y that takes x onto +z takes z onto -x.
    EXPECT_TRUE(nearVector(mt::axis(link.matrix, 0), {0, 0, 1}, EPS));
    EXPECT_TRUE(nearVector(mt::axis(link.matrix, 1), {0, 1, 0}, EPS));
    EXPECT_TRUE(nearVector(mt::axis(link.matrix, 2), {-1, 0, 0}, EPS));
    EXPECT_TRUE(nearPoint(mt::origin(link.matrix), {0, 0, 0}, EPS));
    EXPECT_FALSE(link.valid);
    EXPECT_EQ(link.position, 0.0);
    EXPECT_EQ(link.linkIndex, 0);
    EXPECT_EQ(link.linkCount, 1);
    EXPECT_EQ(link.linkValue, 1.0);
    EXPECT_EQ(link.linkValue2, 1.0);
    EXPECT_EQ(link.linkValue3, 1.0);
    EXPECT_TRUE(link.points.empty());
    EXPECT_TRUE(node.stream.items.empty());
    // The defaults (axis 0, strength 1, mode 0) are read from the set, so the result must equal
    // the direct call with these numbers, exactly and without a tolerance.
    EXPECT_EQ(node.component.getOrientationTropism(node.params, mt::Matrix()),
              sy::applySimpleTropism(mt::Matrix(), 0, 1.0, 0));
}

// With strength 0 no turn is applied, and the link is the parent placement combined with its own
// inverse. For an invertible parent that cancels to the identity, up to rounding, whatever the
// world placement is.
TEST(ClassicSimple, WithoutStrengthChildrenArePlacedUnturned) {
    ClassicNode node;
    node.params.setFloat(sy::CLASSIC_TROPISM_STRENGTH, 0.0);
    node.params.parentPlacement = mt::rotationX(0.4) * mt::scaling(2, 2, 2) * mt::translation({1, 2, 3});
    node.params.worldPlacement = mt::rotationZ(1.0) * mt::translation({4, 0, 0});
    node.evaluate(sy::LINK_STANDARD);
    EXPECT_TRUE(nearMatrix(node.segments.at(0).links.at(0).matrix, mt::Matrix(), 1e-12));
    // A singular parent inverts to the identity, so the link is the parent itself.
    node.params.parentPlacement = mt::scaling(1, 0, 1) * mt::translation({1, 2, 3});
    node.evaluate(sy::LINK_STANDARD);
    // Index 1, because the first evaluate left its segment in place. The comparison can be exact,
    // since multiplying by the identity changes nothing.
    EXPECT_EQ(node.segments.at(1).links.at(0).matrix, node.params.parentPlacement);
}

// The bad_alloc must not escape either call: init reports false and evaluate 0, and the segment
// already in the vector remains the only one.
TEST(ClassicSimple, RunningOutOfMemoryAnswersNothing) {
    ExhaustedSet params;
    sy::ClassicSimple component;
    EXPECT_FALSE(component.init(params, 1.0));
    RecordingStream stream;
    std::vector<sy::LinkSegment> segments(1);
    EXPECT_EQ(component.evaluate(params, stream, sy::LINK_STANDARD, segments, 1.0), 0);
    EXPECT_EQ(segments.size(), 1u);
}

// The last child gets the standard flag and those before it get none, so three children give none,
// none, standard. A single child is also the last and is placed.
TEST(ClassicPrune, OnlyTheLastChildIsPlaced) {
    const sy::ClassicPrune prune;
    EXPECT_EQ(prune.type(), "ClassicPrune");
    EXPECT_FALSE(prune.makesMesh(sy::ParameterSetData()));
    EXPECT_EQ(prune.isDeformer(), 0);
    struct Case {
        unsigned children;
        std::vector<sy::LinkTypeFlag> expected;
    } cases[] = {
        {0, {sy::LINK_TIP}},
        {1, {sy::LINK_TIP, sy::LINK_STANDARD}},
        {3, {sy::LINK_TIP, sy::LINK_NONE, sy::LINK_NONE, sy::LINK_STANDARD}},
    };
    for (const Case& c : cases) {
        std::vector<sy::LinkTypeFlag> flags{sy::LINK_TIP};  // kept, the new flags follow
        EXPECT_TRUE(prune.getLinkBehaviour(sy::ParameterSetData(), flags, c.children));
        EXPECT_EQ(flags, c.expected) << c.children;
    }
}

// The link is turned as in ClassicSimple, x onto +z. That turn rests on the strength of 1 that
// init writes, so init comes first.
TEST(ClassicPrune, PlacesItsContentAtTheBaseLink) {
    sy::ClassicPrune prune;
    sy::ParameterSetData params;
    ASSERT_TRUE(prune.init(params, 1.0));
    EXPECT_EQ(params.getFloat(sy::CLASSIC_TROPISM_STRENGTH), 1.0);
    RecordingStream stream;
    std::vector<sy::LinkSegment> segments;
    EXPECT_EQ(prune.evaluate(params, stream, sy::LINK_STANDARD, segments, 1.0), sy::LINK_STANDARD);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_TRUE(nearVector(mt::axis(segments[0].links.at(0).matrix, 0), {0, 0, 1}, EPS));
}

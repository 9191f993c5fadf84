/*
 * Checks how a Variation picks one child per copy under its four modes, and what it reports and
 * places. The fixture fills one parameter set through init, and each test then overrides only the
 * values it needs. A helper writes the copy's index and count into that set, asks for link flags
 * and reduces them to the number of the single flagged child, or -1. Because init leaves the mode
 * at random with seed 4357, a fixture test that sets no mode exercises random choice.
 */
#include "core/components/variation.h"

#include <gtest/gtest.h>

#include "core/foundation/baseNode.h"
#include "core/foundation/parameterSetData.h"
#include "tests/support/capturingHandler.h"
#include "tests/support/idTable.h"
#include "tests/support/recordingStream.h"

namespace {

// Smallest concrete node that can be handed over as a distance reference; its matrices are default
// ones and intersect always answers -1.
struct PlainNode : sy::BaseNode {
    std::string getName() const override { return "reference"; }
    mt::Matrix getWorldToObject() const override { return {}; }
    mt::Matrix getParentToObject() const override { return {}; }
    double intersect(const mt::Point&, const mt::Vector&, bool) const override { return -1.0; }
};

class VariationTest : public WithMessages {
protected:
    void SetUp() override {
        // The base set-up runs first; init must follow before any test body, since tests rely on
        // the defaults it writes.
        WithMessages::SetUp();
        ASSERT_TRUE(variation.init(ps, 100.0));
    }
    // The child flagged for copy `index` of `count`, -1 when none is.
    int chosen(unsigned children, int index, int count = 1) {
        ps.linkIndex = index;
        ps.linkCount = count;
        // Starts empty, so the size check below proves that the call itself makes one flag per
        // child.
        std::vector<sy::LinkTypeFlag> flags;
        EXPECT_TRUE(variation.getLinkBehaviour(ps, flags, children));
        EXPECT_EQ(flags.size(), children);
        int result = -1;
        for (unsigned j = 0; j < flags.size(); ++j) {
            if (flags[j] == sy::LINK_STANDARD) {
                // A result other than -1 here means an earlier child was already flagged; the
                // check keeps the choice exclusive.
                EXPECT_EQ(result, -1) << "two children chosen";
                result = static_cast<int>(j);
            } else {
                EXPECT_EQ(flags[j], sy::LINK_NONE);
            }
        }
        return result;
    }
    // The count stays 1 in the cyclic, random and matching tests although the indices run past it;
    // only the proportional test passes a real count.
    std::vector<int> sequence(unsigned children, int copies, int count = 1) {
        std::vector<int> out;
        for (int i = 0; i < copies; ++i) out.push_back(chosen(children, i, count));
        return out;
    }

    sy::Variation variation;
    sy::ParameterSetData ps;
};

using Choices = std::vector<int>;

}  // namespace

TEST_F(VariationTest, CyclicModeWrapsTheIndex) {
    // 7 and -1 are no named mode, and they behave like cyclic mode 0.
    for (int mode : {0, 7, -1}) {
        ps.setInt(sy::VARIATION_MODE, mode);
        EXPECT_EQ(sequence(3, 6), (Choices{0, 1, 2, 0, 1, 2})) << mode;
    }
    // A negative index wraps as unsigned: 2^32 - 1 is 0 modulo 3 and 3 modulo 4.
    EXPECT_EQ(chosen(3, -1), 0);
    EXPECT_EQ(chosen(4, -1), 3);
    EXPECT_EQ(chosen(1, 5), 0);
}

TEST_F(VariationTest, ProportionalModeSplitsTheCopies) {
    ps.setInt(sy::VARIATION_MODE, sy::VARIATION_PROPORTIONAL);
    // The child is index * children / count, truncated: copy 1 gives 1 * 3 / 6 = 0.5, child 0, and
    // copy 5 gives 2.5, child 2.
    EXPECT_EQ(sequence(3, 6, 6), (Choices{0, 0, 1, 1, 2, 2}));
    // An uneven split gives 0, 0.75, 1.5 and 2.25, so child 0 takes the extra copy.
    EXPECT_EQ(sequence(3, 4, 4), (Choices{0, 0, 1, 2}));
    struct Case {
        int index, count, expected;
    };
    const Case cases[] = {
        {6, 6, -1},   // index at the count: past the last child
        {9, 6, -1},
        {-1, 6, 0},   // -0.5 truncates toward zero
        {-2, 1, -1},
        {0, 0, -1},   // a count of 0 chooses nothing instead of dividing by it
        {3, 0, -1},
        {-3, 0, -1},
        {2, -4, -1},
        {2147483647, 1, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(chosen(3, c.index, c.count), c.expected) << c.index << "/" << c.count;
}

TEST_F(VariationTest, RandomModeTakesTheValueOfTheCopyIndex) {
    // Expected choices: floor(r / (1/n)) for the (i+1)-th value of MT19937 seeded the 1998 way
    // (word k = 69069 word k-1), computed independently in Python. Seed 4357 starts 0.817330,
    // 0.999061, 0.510354, 0.131533, ...
    EXPECT_EQ(sequence(4, 12), (Choices{3, 3, 2, 0, 0, 3, 2, 0, 1, 0, 3, 3}));
    EXPECT_EQ(sequence(2, 12), (Choices{1, 1, 1, 0, 0, 1, 1, 0, 0, 0, 1, 1}));
    EXPECT_EQ(sequence(1, 5), (Choices{0, 0, 0, 0, 0}));
    // The seed is taken as unsigned: -1 seeds with 2^32 - 1.
    ps.setInt(sy::VARIATION_SEED, -1);
    EXPECT_EQ(sequence(3, 12), (Choices{1, 1, 0, 1, 0, 1, 1, 2, 0, 1, 0, 0}));
    ps.setInt(sy::VARIATION_SEED, 12345);
    EXPECT_EQ(sequence(5, 12), (Choices{2, 4, 2, 4, 4, 1, 3, 1, 2, 4, 2, 4}));
    // A negative index draws nothing: the value 0 chooses child 0.
    EXPECT_EQ(chosen(5, -7), 0);
}

TEST_F(VariationTest, RandomChoiceDoesNotDependOnTheOrderOfCopies) {
    // Values 624, 625 and 1300 of seed 4357 (past one and two regenerations of the state) are
    // 0.170171841, 0.517377246 and 0.348299536: children 1, 3 and 2 of 7.
    const std::pair<int, int> asked[] = {{1299, 2}, {5, 6}, {623, 1}, {624, 3}, {0, 5}, {623, 1}, {2, 3}};
    // The indices jump forwards and backwards and 623 comes twice, so a generator that merely
    // continued from its last draw would fail.
    for (const auto& a : asked) EXPECT_EQ(chosen(7, a.first), a.second) << a.first;
    // The same as fresh: a seed changed in between starts over.
    ps.setInt(sy::VARIATION_SEED, 12345);
    // Agrees with the second entry of the seed 12345 sequence in the previous test.
    EXPECT_EQ(chosen(5, 1), 4);
    ps.setInt(sy::VARIATION_SEED, 4357);
    EXPECT_EQ(chosen(4, 1), 3);
    // The raw 32-bit word is divided by 2^32 - 1, not 2^32, which gives 0.817330 for the first
    // value.
    EXPECT_DOUBLE_EQ(sy::Variation::randomValue(4357, 0), 3510405877.0 / 4294967295.0);
}

TEST_F(VariationTest, MatchingModeChoosesChildOneForOneIndex) {
    ps.setInt(sy::VARIATION_MODE, sy::VARIATION_MATCHING);
    ps.setInt(sy::VARIATION_MATCH_INDEX, 4);
    // Only copy 4 equals the match index and gets child 1; the others get child 0, and child 2 is
    // left out.
    EXPECT_EQ(sequence(3, 7), (Choices{0, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(sequence(2, 6), (Choices{0, 0, 0, 0, 1, 0}));
    // With a single child there is no child 1, so the matching copy falls back to child 0.
    EXPECT_EQ(sequence(1, 6), (Choices{0, 0, 0, 0, 0, 0}));
}

TEST_F(VariationTest, DistanceReferenceOnlyReports) {
    PlainNode reference;
    ps.setObject(sy::VARIATION_DISTANCE_REFERENCE, &reference);
    // Random mode is still in force: these are the choices for copies 0 and 3 of four children
    // without a reference, so setting one changes nothing but the log.
    EXPECT_EQ(chosen(4, 0), 3);
    EXPECT_EQ(chosen(4, 3), 0);
    // One message per call, hence two so far.
    ASSERT_EQ(_captured.debugs.size(), 2u);
    EXPECT_EQ(_captured.debugs[0], "Distance Reference found...");

    // Without children nothing is read, so nothing is reported.
    std::vector<sy::LinkTypeFlag> flags;
    EXPECT_TRUE(variation.getLinkBehaviour(ps, flags, 0));
    EXPECT_TRUE(flags.empty());
    EXPECT_EQ(_captured.debugs.size(), 2u);
}

TEST_F(VariationTest, PlacesTheChosenChildAtItsOrigin) {
    RecordingStream stream;
    std::vector<sy::LinkSegment> segments;
    // Without LINK_STANDARD in the requested mask nothing is produced; with it, only that bit
    // comes back, along with one segment holding one identity link.
    EXPECT_EQ(variation.evaluate(ps, stream, sy::LINK_NODES, segments, 1.0), 0);
    EXPECT_TRUE(segments.empty());
    EXPECT_EQ(variation.evaluate(ps, stream, sy::LINK_STANDARD | sy::LINK_NODES, segments, 1.0), sy::LINK_STANDARD);
    ASSERT_EQ(segments.size(), 1u);
    ASSERT_EQ(segments[0].links.size(), 1u);
    EXPECT_EQ(segments[0].links[0].matrix, mt::Matrix());
    EXPECT_FALSE(variation.makesMesh(ps));
    EXPECT_EQ(variation.type(), "Variation");
}

TEST(Variation, InitWritesTheDefaults) {
    sy::Variation variation;
    sy::ParameterSetData ps;
    ASSERT_TRUE(variation.init(ps, 1.0));
    bool found = false;
    // The mode is compared with a bare 2, which the id test below ties to VARIATION_RANDOM.
    EXPECT_EQ(ps.getInt(sy::VARIATION_MODE, &found), 2);
    EXPECT_TRUE(found);
    EXPECT_EQ(ps.getInt(sy::VARIATION_SEED), 4357);
    EXPECT_EQ(ps.getInt(sy::VARIATION_MATCH_INDEX, &found), 0);
    // The flag tells a stored 0 from a parameter that was not written.
    EXPECT_TRUE(found);
    EXPECT_EQ(ps.getInt(sy::VARIATION_RESERVED_INT, &found), 0);
    EXPECT_TRUE(found);
    EXPECT_EQ(ps.getFloat(sy::VARIATION_RESERVED_A, &found), 0.0);
    EXPECT_TRUE(found);
    // Stays 100 although init was given 1.0, so this default does not come from that argument.
    EXPECT_EQ(ps.getFloat(sy::VARIATION_RESERVED_B), 100.0);
    EXPECT_EQ(ps.getObject(sy::VARIATION_DISTANCE_REFERENCE, &found), nullptr);
    // The flag was true before this lookup, so the getter has to clear it; init leaves the
    // reference unset.
    EXPECT_FALSE(found);
}

// Pins both the parameter ids and the mode values, so reordering or renumbering either enum fails
// here.
TEST(VariationIds, KeepTheirNumbers) {
    expectIds({
        ID_CASE(sy::VARIATION_MODE, 1000),
        ID_CASE(sy::VARIATION_SEED, 1001),
        ID_CASE(sy::VARIATION_MATCH_INDEX, 1002),
        ID_CASE(sy::VARIATION_RESERVED_INT, 9003),
        ID_CASE(sy::VARIATION_RESERVED_A, 9004),
        ID_CASE(sy::VARIATION_RESERVED_B, 9005),
        ID_CASE(sy::VARIATION_DISTANCE_REFERENCE, 9006),
        ID_CASE(sy::VARIATION_CYCLIC, 0),
        ID_CASE(sy::VARIATION_PROPORTIONAL, 1),
        ID_CASE(sy::VARIATION_RANDOM, 2),
        ID_CASE(sy::VARIATION_MATCHING, 3),
    });
}

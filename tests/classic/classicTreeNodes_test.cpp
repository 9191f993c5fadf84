/*
 * Checks the two steps that place positions along a trunk. getNodeParameters turns a density
 * curve, a count, a mode and a divisor into node positions that cut the area under the curve into
 * equal shares. classicParameterInsertNew then takes such positions and spreads extra samples
 * between them, flagging the given positions true and the added ones false. Both are called
 * directly with literal input, so no tree has to be evaluated.
 */
#include "core/classic/classicTreeNodes.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/classic/classicTree.h"
#include "core/foundation/curveParam.h"

namespace {

sy::CurveParam density(double start, double middle, double end) {
    return sy::CurveParam(0.0, 1.0, start, middle, end, sy::INTERPOLATION_SMOOTH);
}

struct NodeCase {
    const char* name;
    sy::CurveParam density;
    double count;
    unsigned short mode;
    double divisor;
    std::vector<double> expected;
};

}  // namespace

TEST(ClassicTreeNodes, PositionsAtEqualSharesOfTheDensityArea) {
    // Area 0.125 for the default density (0, 0.2, 0.1); the first positions solve 0.2 x^2 = target.
    const NodeCase cases[] = {
        {"flat density, count 3", density(1, 1, 1), 3, 0, 1, {0.0, 0.25, 0.5, 0.75, 1.0}},
        {"default density, count 4: the second target ends the first segment", density(0, 0.2, 0.1), 4, 0, 1,
         {0.0, 0.3536, 0.5, 0.6340, 0.7929, 1.0}},
        {"default density, count 10", density(0, 0.2, 0.1), 10, 6, 1,
         {0.0, 0.2384, 0.3371, 0.4129, 0.4767, 0.5347, 0.5955, 0.6606, 0.7313, 0.8092, 0.8970, 1.0}},
        {"mode 4 divides by 2: half the area", density(0, 0.2, 0.1), 3, 4, 2, {0.0, 0.5646, 1.0}},
        {"a fractional count leaves the last node before the tip", density(1, 1, 1), 2.7, 0, 1,
         {0.0, 0.2703, 0.5405, 0.8108}},
        {"mode 3 does not divide", density(1, 1, 1), 1, 3, 4, {0.0, 0.5, 1.0}},
        {"zero density", density(0, 0, 0), 10, 0, 1, {}},
        {"negative count", density(1, 1, 1), -3, 0, 1, {}},
        {"no whole node", density(1, 1, 1), -0.5, 0, 1, {}},
        {"a negative divisor in mode 4", density(1, 1, 1), 3, 4, -1, {}},
        {"not a number", density(1, 1, 1), std::nan(""), 0, 1, {}},
    };
    for (const NodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> got = sy::ClassicTree::getNodeParameters(c.density, c.count, c.mode, c.divisor);
        // Has to stop the test on a mismatch, because the loop below indexes both lists by the
        // size of one.
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-4) << i;
    }
}

TEST(ClassicTreeNodes, HostileCountsAreCapped) {
    // A divisor of 0 asks for infinitely many nodes; they are capped, all at the first foot of area.
    const std::vector<double> got = sy::ClassicTree::getNodeParameters(density(0, 0.2, 0.1), 3, 4, 0.0);
    ASSERT_EQ(got.size(), static_cast<std::size_t>(sy::CLASSIC_TREE_MAX_NODES) + 1);
    for (double p : got) EXPECT_EQ(p, 0.0);
    // 1e300 fits no integer type, so the limit has to act before any conversion to one. The extra
    // 1 is the start position.
    EXPECT_EQ(sy::ClassicTree::getNodeParameters(density(1, 1, 1), 1e300, 0, 1).size(),
              static_cast<std::size_t>(sy::CLASSIC_TREE_MAX_NODES) + 1);
}

TEST(ClassicTreeNodes, InsertionSpreadsTheExtraPositions) {
    using Entries = std::vector<std::pair<double, bool>>;
    // Each half takes two of the four samples, which cut it into three steps of 0.5 / 3 = 1/6.
    const Entries fourInTwo = sy::classicParameterInsertNew({0.0, 0.5, 1.0}, 4);
    const Entries expected = {{0, true},       {1.0 / 6, false}, {2.0 / 6, false}, {0.5, true},
                              {4.0 / 6, false}, {5.0 / 6, false}, {1.0, true}};
    ASSERT_EQ(fourInTwo.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(fourInTwo[i].first, expected[i].first, 1e-12) << i;
        EXPECT_EQ(fourInTwo[i].second, expected[i].second) << i;
    }

    // Ten samples over three equal intervals: 3, 2 and the remaining 5.
    const Entries ten = sy::classicParameterInsertNew({0.0, 1.0 / 3, 2.0 / 3, 1.0}, 10);
    std::vector<int> perInterval;
    // A true entry opens an interval and a false one counts into the interval last opened, so the
    // first entry must be true. The closing 1.0 opens one more that stays empty, hence the final
    // 0.
    for (const auto& e : ten) {
        if (e.second)
            perInterval.push_back(0);
        else
            ++perInterval.back();
    }
    EXPECT_EQ(perInterval, (std::vector<int>{3, 2, 5, 0}));

    // Without extra samples the positions come back alone, without a final 1.0.
    const Entries none = sy::classicParameterInsertNew({0.0, 0.4, 0.8}, 0);
    EXPECT_EQ(none, (Entries{{0.0, true}, {0.4, true}, {0.8, true}}));
    EXPECT_EQ(sy::classicParameterInsertNew({0.0, 0.4}, -5), (Entries{{0.0, true}, {0.4, true}}));
    // A single position has no interval to fill, so the seven samples are dropped.
    EXPECT_EQ(sy::classicParameterInsertNew({0.3}, 7), (Entries{{0.3, true}}));
    EXPECT_TRUE(sy::classicParameterInsertNew({}, 7).empty());
}

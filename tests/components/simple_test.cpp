#include "core/components/simple.h"

#include <gtest/gtest.h>

#include "core/components/switch.h"

TEST(Simple, DefaultAnswers) {
    sy::Simple simple;
    EXPECT_EQ(simple.type(), "Simple");
    EXPECT_EQ(simple.isDeformer(), 0);
    sy::Switch sw;
    EXPECT_EQ(sw.type(), "Switch");
}

TEST(Link, DefaultsAndDegenerateFrames) {
    const sy::Link link;
    EXPECT_EQ(link.matrix, mt::Matrix());
    EXPECT_FALSE(link.valid);
    EXPECT_EQ(link.index, 0);
    EXPECT_EQ(link.count, 1);
    EXPECT_EQ(link.value6000, 1.0);
    EXPECT_EQ(link.value6003, 1.0);
    EXPECT_EQ(link.value6004, 1.0);
    EXPECT_TRUE(link.points.empty());
    EXPECT_FALSE(sy::isDegenerateFrame(link.matrix));

    mt::Matrix collapsed = mt::scaling(1e-6, -1e-6, 0);
    collapsed.m[12] = 50;  // the origin does not count
    collapsed.m[3] = 5;    // nor does the fourth column
    EXPECT_TRUE(sy::isDegenerateFrame(collapsed));
    collapsed.m[9] = 2e-6;
    EXPECT_FALSE(sy::isDegenerateFrame(collapsed));
}

TEST(Link, MissingFlagReadsAsNone) {
    const std::vector<sy::LinkTypeFlag> flags{sy::LINK_NODES};
    EXPECT_EQ(sy::flagOfChild(flags, 0), sy::LINK_NODES);
    EXPECT_EQ(sy::flagOfChild(flags, 1), sy::LINK_NONE);
}

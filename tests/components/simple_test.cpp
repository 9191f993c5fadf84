/*
 * Checks how components and links answer before anything is set on them: type names, the fields of
 * a fresh link, and the results for an empty parameter set. The evaluate test passes one segments
 * vector to two calls, so the first must leave it empty for the size check after the second to
 * hold. Link behaviour is read from a flags vector that the call extends in place.
 */
#include "core/components/simple.h"

#include <gtest/gtest.h>

#include "core/components/switch.h"
#include "core/foundation/parameterSetData.h"
#include "tests/support/recordingStream.h"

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
    EXPECT_EQ(link.linkIndex, 0);
    EXPECT_EQ(link.linkCount, 1);
    EXPECT_EQ(link.linkValue, 1.0);
    EXPECT_EQ(link.linkValue2, 1.0);
    EXPECT_EQ(link.linkValue3, 1.0);
    EXPECT_TRUE(link.points.empty());
    EXPECT_FALSE(sy::isDegenerateFrame(link.matrix));

    // Entries of size 1e-6 still count as collapsed, while 2e-6 in m[9] does not, so the limit
    // lies between the two.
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
    // An index past the end must read as LINK_NONE.
    EXPECT_EQ(sy::flagOfChild(flags, 1), sy::LINK_NONE);
}

TEST(Simple, DefaultEvaluatePlacesOnePlainLinkForStandardChildren) {
    sy::Simple simple;
    sy::ParameterSetData params;
    RecordingStream stream;
    std::vector<sy::LinkSegment> segments;
    // Without the LINK_STANDARD bit the answer is 0 and no segment is added.
    EXPECT_EQ(simple.evaluate(params, stream, sy::LINK_NODES, segments, 1.0), 0);
    EXPECT_TRUE(segments.empty());
    EXPECT_EQ(simple.evaluate(params, stream, sy::LINK_NODES | sy::LINK_STANDARD, segments, 1.0), sy::LINK_STANDARD);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].type, sy::LINK_STANDARD);
    EXPECT_FALSE(segments[0].closed);
    ASSERT_EQ(segments[0].links.size(), 1u);
    EXPECT_EQ(segments[0].links[0].matrix, mt::Matrix());
    EXPECT_FALSE(segments[0].links[0].valid);
    EXPECT_TRUE(stream.items.empty());

    // The flag already present survives, and one LINK_STANDARD is appended for each of the 3
    // children, giving four entries.
    std::vector<sy::LinkTypeFlag> flags{sy::LINK_PATH};
    EXPECT_TRUE(simple.getLinkBehaviour(params, flags, 3));
    EXPECT_EQ(flags, (std::vector<sy::LinkTypeFlag>{sy::LINK_PATH, sy::LINK_STANDARD, sy::LINK_STANDARD,
                                                    sy::LINK_STANDARD}));
    flags.clear();
    EXPECT_TRUE(simple.getLinkBehaviour(params, flags, 0));
    EXPECT_TRUE(flags.empty());
    // The switch uses none of its children.
    sy::Switch sw;
    flags.clear();
    EXPECT_TRUE(sw.getLinkBehaviour(params, flags, 2));
    EXPECT_TRUE(flags.empty());
}

// The builder interface: identification, import defaults, the point-list spline, the registry and
// the records the system makes itself.

#include <cstring>

#include <gtest/gtest.h>

#include "core/foundation/parameterSetData.h"
#include "tests/scene/recordingLoader.h"

namespace {

// Twelve bytes, "Version 0.93", decide. The newline is not needed, a length of 11 is too short
// whatever the buffer holds, and a null buffer is refused.
TEST(SylLoaderIdentify, FirstTwelveBytes) {
    RecordingLoader loader;
    const unsigned char good[] = "Version 0.93\n";
    EXPECT_TRUE(loader.identify(good, 13));
    EXPECT_TRUE(loader.identify(good, 12));
    EXPECT_FALSE(loader.identify(good, 11));
    const unsigned char lower[] = "version 0.93\n";
    EXPECT_FALSE(loader.identify(lower, 13));
    const unsigned char other[] = "Version 0.94";
    EXPECT_FALSE(loader.identify(other, 12));
    EXPECT_FALSE(loader.identify(nullptr, 12));
}

TEST(SylLoaderInit, WritesTheImportDefaults) {
    RecordingLoader loader;
    sy::ParameterSetData settings;
    // Set to true first, so that reading false below proves init overwrote it.
    settings.setBool(2007, true);
    EXPECT_TRUE(loader.init(settings, 100.0));
    EXPECT_EQ(settings.getFloat(2011), 100.0);
    EXPECT_EQ(settings.getInt(2005), 1);
    bool found = false;
    for (long id : {2007L, 2008L, 2009L}) {
        // The found flag tells a stored false from an id that was not written.
        EXPECT_FALSE(settings.getBool(id, &found));
        EXPECT_TRUE(found);
    }
}

TEST(SylLoaderCreateSpline, PointListBecomesOneSegment) {
    RecordingLoader loader;
    EXPECT_EQ(loader.createSpline("S", true, mt::Matrix(), sy::SPLINE_LINEAR, true, 0,
                                  std::vector<mt::Point>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}),
              "S");
    ASSERT_EQ(loader.calls.size(), 1u);
    EXPECT_EQ(loader.calls[0].line, "createSpline(S, true, I, 0, 0, segments 3c, points 3)");
    // Parameters are spread evenly from 0 to 1: three points give 0/2, 1/2 and 2/2.
    EXPECT_EQ(loader.calls[0].parameters, (std::vector<double>{0, 0.5, 1}));
    EXPECT_EQ(loader.calls[0].points[2].x, 3);

    loader.calls.clear();
    // With a single point there is no interval to divide by, so its parameter is plain 0.
    loader.createSpline("One", false, mt::Matrix(), sy::SPLINE_CUBIC, false, 2, std::vector<mt::Point>{{4, 5, 6}});
    EXPECT_EQ(loader.calls[0].line, "createSpline(One, false, I, 1, 2, segments 1o, points 1)");
    EXPECT_EQ(loader.calls[0].parameters, (std::vector<double>{0}));

    loader.calls.clear();
    // An empty list still reaches the segment form of the hook, as one open segment of no points.
    loader.createSpline("None", false, mt::Matrix(), sy::SPLINE_LINEAR, false, 0, std::vector<mt::Point>{});
    EXPECT_EQ(loader.calls[0].line, "createSpline(None, false, I, 0, 0, segments 0o, points 0)");
}

// The registry maps a name to the one it was given in the scene, and an empty answer means
// unknown; that is why neither side of an entry may be empty. A second registration of A answers
// true but changes nothing, so A_2 stays.
TEST(SylLoaderRegistry, FirstRegistrationStays) {
    RecordingLoader loader;
    EXPECT_EQ(loader.objectExists("A"), "");
    EXPECT_FALSE(loader.objectRegister("", "x"));
    EXPECT_FALSE(loader.objectRegister("A", ""));
    EXPECT_EQ(loader.objectExists(""), "");
    EXPECT_TRUE(loader.objectRegister("A", "A_2"));
    EXPECT_TRUE(loader.objectRegister("A", "A_3"));
    EXPECT_EQ(loader.objectExists("A"), "A_2");
}

// These values also reach the nodes that the scene builder adds on its own, such as the
// placeholder under a tree without a profile, so a change here shows up there.
TEST(SystemParams, DefaultsOfARecordTheSystemMakes) {
    const sy::ComponentParams p = sy::systemParams("Standard_Link");
    EXPECT_EQ(p.name, "Standard_Link");
    EXPECT_FALSE(p.hide);
    EXPECT_EQ(p.existenceStart, 0.0);
    EXPECT_EQ(p.existenceEnd, 1.0);
    EXPECT_EQ(p.matrix, mt::Matrix());
    EXPECT_TRUE(p.switchMasks.empty());
    EXPECT_EQ(p.photoAxis, 1);
    EXPECT_EQ(p.photoMode, 0);
    EXPECT_EQ(p.photoStrength, 0.0);
    EXPECT_EQ(p.primitiveType, "Undefined");
    EXPECT_FALSE(p.smooth);
    EXPECT_EQ(p.attractorMode, 0);
    EXPECT_EQ(p.attractorCenter, 0.0);
    EXPECT_EQ(p.attractorStrength, 0.0);
    EXPECT_EQ(p.primitiveScale, mt::Vector());
}

// The float members are compared with float literals, because 0.1f and the double 0.1 differ.
TEST(DefaultMaterial, AsEveryRootStarts) {
    const sy::SylMaterial m;
    EXPECT_EQ(m.name, "Default");
    EXPECT_TRUE(m.colorName.empty() && m.texture.empty() && m.textureFile.empty());
    EXPECT_EQ(m.ambient.r, 0.1f);
    EXPECT_EQ(m.diffuse.g, 0.6f);
    EXPECT_EQ(m.specular.b, 0.0f);
    EXPECT_EQ(m.alpha, 1.0);
    EXPECT_EQ(m.textureScale, (mt::Vector{1, 1, 1}));
    EXPECT_EQ(m.textureOffset, mt::Vector());
}

}  // namespace

namespace {

// A missing name answers the size of the list, which is also the position it gets if it is
// appended next: 2 for "a" in a list of two. One lookup object is used throughout, so whatever it
// remembers has to follow the list as it grows, shrinks and changes its names.
TEST(MaterialLookup, FirstPositionFollowsTheList) {
    std::vector<sy::SylMaterial> list(2);  // two "Default"
    sy::MaterialLookup lookup;
    // Of two equal names the first position is the answer.
    EXPECT_EQ(lookup.find(list, "Default"), 0u);
    EXPECT_EQ(lookup.find(list, "a"), 2u);
    list.push_back(sy::SylMaterial());
    list.back().name = "a";
    EXPECT_EQ(lookup.find(list, "a"), 2u);
    list.clear();
    list.resize(1);
    list[0].name = "b";
    // The list is now shorter than the position found for "a" before, so a remembered 2 would
    // point past its end.
    EXPECT_EQ(lookup.find(list, "a"), 1u);
    EXPECT_EQ(lookup.find(list, "b"), 0u);
}

}  // namespace

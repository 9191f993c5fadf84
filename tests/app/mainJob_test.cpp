#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/app/documentView.h"
#include "host/app/objWriter.h"
#include "host/app/plantDocument.h"
#include "host/app/pluginLibrary.h"
#include "host/files/resource.h"
#include "host/interface/console.h"
#include "host/nodes/baseDocument.h"
#include "host/standin/console.h"
#include "host/standin/evaluation.h"
#include "host/standin/resource.h"
#include "tests/app/objFile.h"
#include "tests/support/standinFixture.h"

namespace {

// The application's main job in process: the plug-in library loaded and started as the host
// does it, the plant document built, evaluated and written out, and the file read back.
class MainJob : public WithStandin {
protected:
    void TearDown() override {
        BaseDocument::Free(doc);
        if (started) standin::endPlugin(library.entry());
        WithStandin::TearDown();
    }

    standin::PluginLibrary library;
    bool started = false;
    BaseDocument* doc = nullptr;
};

TEST_F(MainJob, TheWrittenFileHoldsWhatTheDocumentShows) {
    std::string error;
    ASSERT_TRUE(library.open(SYLVO_PLUGIN_FILE, error)) << error;
    standin::setPluginPath(Filename(std::filesystem::path(SYLVO_PLUGIN_FILE).parent_path().string().c_str()));
    ASSERT_TRUE(standin::startPlugin(library.entry(), &error)) << error;
    started = true;
    ASSERT_FALSE(standin::consoleLines().empty());
    EXPECT_EQ(standin::consoleLines()[0].rfind("// Sylvo 4.4 (", 0), 0u) << standin::consoleLines()[0];

    doc = BaseDocument::Alloc();
    ASSERT_TRUE(standin::buildPlantDocument(*doc));
    ASSERT_TRUE(standin::EvaluateDocument(doc));
    std::vector<standin::ShownObject> shown;
    ASSERT_TRUE(standin::collectShownObjects(*doc, shown, error)) << error;
    const std::string path = ::testing::TempDir() + "mainJob_plant.obj";
    standin::ObjCounts counts;
    ASSERT_TRUE(standin::writeObj(shown, path, counts, error)) << error;

    size_t points = 0, polygons = 0, lines = 0;
    for (const standin::ShownObject& o : shown) {
        points += o.points.size();
        polygons += o.polygons.size();
        lines += o.lines.size();
    }
    const ObjFile obj = readObj(path);
    ASSERT_TRUE(obj.read);
    EXPECT_EQ(obj.objects.size(), shown.size());
    EXPECT_EQ(obj.vertices.size(), points);
    EXPECT_EQ(obj.faces.size(), polygons);
    EXPECT_EQ(obj.lines.size(), lines);
    for (const auto& f : obj.faces) {
        ASSERT_TRUE(f.size() == 3 || f.size() == 4);
        for (long long i : f) ASSERT_TRUE(i >= 1 && i <= static_cast<long long>(points)) << i;
    }
    for (const auto& l : obj.lines) {
        ASSERT_EQ(l.size(), 7u);
        for (long long i : l) ASSERT_TRUE(i >= 1 && i <= static_cast<long long>(points)) << i;
    }
    // The plant: the trunk with its 6 side branches merged into one object, each tube 3 rings
    // (one per point of the default path) of the 18 points of the default circle (20 degrees
    // apart), so 2 x 18 quadrangles; and the leaves merged into another: 6 x 3 fans (the side
    // branches' nodes) of 6 arms, each a random choice between the blade (a plane: 4 points,
    // 1 quadrangle) and the berry (a sphere of 8 segments and 4 rings: 26 points, 2 x 8
    // triangles and 2 x 8 quadrangles). Arm i chooses trunc(2 x the (i+1)-th draw of MT19937
    // seeded 4357 / (2^32 - 1)), in Python [1, 1, 1, 0, 0, 1]: 2 blades and 4 berries a fan.
    // Below them the grass, then the ground it grows on: a plane made editable, one
    // quadrangle. The grass tag's 2000 guides in tufts of 20 become 2020 (101 tufts), each
    // of 6 segments, so 7 points.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].name, "Trunk");
    EXPECT_EQ(shown[0].points.size(), 7u * 3u * 18u);
    EXPECT_EQ(shown[0].polygons.size(), 7u * 2u * 18u);
    EXPECT_EQ(shown[1].points.size(), 18u * (2u * 4u + 4u * 26u));
    EXPECT_EQ(shown[1].polygons.size(), 18u * (2u * 1u + 4u * 32u));
    EXPECT_EQ(shown[2].name, "Grass");
    EXPECT_EQ(shown[2].lines.size(), 2020u);
    EXPECT_EQ(shown[2].points.size(), 2020u * 7u);
    EXPECT_TRUE(shown[2].polygons.empty());
    EXPECT_EQ(shown[3].name, "Ground");
    EXPECT_EQ(shown[3].points.size(), 4u);
    EXPECT_EQ(shown[3].polygons.size(), 1u);
    // The grass grows on the ground's 600 x 600 square (roots scattered by at most 5), up
    // (the second point has no droop yet; short blades droop below their root at the tip).
    for (const std::vector<LONG>& line : shown[2].lines) {
        const Vector root = shown[2].points[line[0]], next = shown[2].points[line[1]];
        ASSERT_LE(std::fabs(root.x), 305.0f);
        ASSERT_LE(std::fabs(root.z), 305.0f);
        ASSERT_LE(std::fabs(root.y), 5.0f);
        ASSERT_GT(next.y, root.y);
    }

    // The grass is the same on every evaluation, from the tag's fixed seed.
    const std::vector<Vector> grass = shown[2].points;
    ASSERT_TRUE(standin::EvaluateDocument(doc));
    shown.clear();
    ASSERT_TRUE(standin::collectShownObjects(*doc, shown, error)) << error;
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[2].points, grass);
}

}  // namespace

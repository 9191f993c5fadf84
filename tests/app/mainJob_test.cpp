#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/app/documentView.h"
#include "host/app/objWriter.h"
#include "host/app/plantDocument.h"
#include "host/app/pluginLibrary.h"
#include "host/baseDocument.h"
#include "host/console.h"
#include "host/evaluation.h"
#include "host/resource.h"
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

    size_t points = 0, polygons = 0;
    for (const standin::ShownObject& o : shown) {
        points += o.points.size();
        polygons += o.polygons.size();
    }
    const ObjFile obj = readObj(path);
    ASSERT_TRUE(obj.read);
    EXPECT_EQ(obj.objects.size(), shown.size());
    EXPECT_EQ(obj.vertices.size(), points);
    EXPECT_EQ(obj.faces.size(), polygons);
    for (const auto& f : obj.faces) {
        ASSERT_TRUE(f.size() == 3 || f.size() == 4);
        for (long long i : f) ASSERT_TRUE(i >= 1 && i <= static_cast<long long>(points)) << i;
    }
    // The pot (8 points, 6 quadrangles) and the leaf fan: 12 arms, each choosing between the
    // blade (a plane: 4 points, 1 quadrangle) and the berry (a sphere of 8 segments and 4 rings:
    // 2 poles and 3 rings of 8 points, 2 x 8 triangles and 2 x 8 quadrangles). The random
    // choice of copy i is trunc(2 x the (i+1)-th draw of MT19937 seeded 4357 / (2^32 - 1)), in
    // Python: [1, 1, 1, 0, 0, 1, 1, 0, 0, 0, 1, 1], so 5 blades and 7 berries.
    EXPECT_EQ(points, 8u + 5u * 4u + 7u * 26u);
    EXPECT_EQ(polygons, 6u + 5u * 1u + 7u * 32u);
}

}  // namespace

// The example scenes and hostile files, read through the scene builder and evaluated into one mesh,
// as the mesh import runs them. Expected counts are worked out from what each file describes: a
// box of subdivision n has 6 n^2 quads on 6 (n + 1)^2 points, a sphere of resolution r a grid of
// (r + 4) x (r + 2) quads on (r + 4)(r + 3) points, a square one quad on 4 points, a closed tube
// of p profile points along s stations s p points and (s - 1) p quads, an open profile of p
// points (p - 1) quads a band.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/foundation/meshData.h"
#include "core/foundation/parameterSetData.h"
#include "core/foundation/polygonStream.h"
#include "core/scene/sceneEvaluation.h"
#include "core/scene/sylSceneLoader.h"
#include "tests/support/capturingHandler.h"

namespace {

struct Loaded {
    bool loaded = false;
    bool evaluated = false;
    std::vector<std::string> tree;
    unsigned points = 0, polygons = 0;
    std::map<int, unsigned> perMaterial;  // polygons per material index
    std::vector<std::string> materialNames;
};

class Scenes : public WithMessages {
protected:
    Loaded load(const std::string& path) {
        Loaded out;
        sy::SceneGraph graph;
        sy::ParameterSetData settings;
        settings.setFloat(2011, 1.0);
        sy::SylSceneLoader builder(graph);
        out.loaded = builder.sceneLoad(settings, path);
        _captured.verbatims.clear();
        graph.debugout(0);
        out.tree = _captured.verbatims;
        sy::MeshData mesh;
        {
            sy::OPolygonStream stream(mesh, true);
            sy::EHierarchyHelp context;
            out.evaluated = graph.evaluate(context, stream);
            stream.flush();
        }
        out.points = mesh.getPointCount();
        out.polygons = mesh.getPolyCount();
        for (unsigned i = 0; i < out.polygons; ++i) ++out.perMaterial[mesh.getPolygon(i).material];
        for (const auto& record : builder.materialRecords) out.materialNames.push_back(record.second.name);
        return out;
    }
    static std::string example(const char* name) { return std::string(SYLVO_SOURCE_DIR) + "/examples/" + name; }
};

}  // namespace

TEST_F(Scenes, EachExampleBecomesTheMeshItsRecordsDescribe) {
    struct Case {
        const char* file;
        unsigned points, polygons;
        std::map<int, unsigned> perMaterial;
        std::vector<std::string> materials;
    };
    const Case cases[] = {
        // Six beads on the ring, each a box of subdivision 2, in the bead's gold.
        {"wreath.syl", 6 * 54, 6 * 24, {{1, 144}}, {"Bead_gold"}},
        // Five arms, each a sphere of resolution 4 (8 x 6 quads on 8 x 7 points); no material.
        {"hydra.syl", 5 * 56, 5 * 48, {{-1, 240}}, {}},
        // Forty squares over the ball.
        {"phiball.syl", 40 * 4, 40, {{1, 40}}, {"Ball_petal"}},
        // The stem: an 8-point tube along 16 stations; at each of its 5 nodes a ball of 8 leaves.
        {"plant.syl", 16 * 8 + 5 * 8 * 4, 15 * 8 + 40, {{1, 120}, {2, 40}}, {"Stem_bark", "Leaves_leaf"}},
        // A 10-point tube along 20 stations, the crown (resolution 6: 10 x 8 quads) at the tip.
        {"classicTree.syl", 20 * 10 + 10 * 9, 19 * 10 + 80, {{1, 190}, {2, 80}}, {"Oak_bark", "Crown_leaves"}},
        // An 8-point tube along 24 segments, 25 frames.
        {"horn.syl", 25 * 8, 24 * 8, {{1, 192}}, {"Horn1_ivory"}},
        // A blade: the 5-point open area profile along 12 segments, 13 frames, 4 quads a band.
        {"leaf.syl", 13 * 5, 12 * 4, {{1, 48}}, {"Blade_green"}},
        // A 12-point profile through 4 silhouette rings.
        {"revo.syl", 4 * 12, 3 * 12, {{1, 36}}, {"Vase_clay"}},
        // Only the last child grows: the shrub, a 6-point tube along 20 stations; the bound is no
        // geometry of its own.
        {"prune.syl", 20 * 6, 19 * 6, {{1, 114}}, {"Shrub_twig"}},
        // The patch moves the box's points but keeps its 6 x 9 quads on 6 x 16 points.
        {"hyperpatch.syl", 96, 54, {{-1, 54}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Loaded scene = load(example(c.file));
        EXPECT_TRUE(scene.loaded);
        EXPECT_TRUE(scene.evaluated);
        EXPECT_EQ(scene.points, c.points);
        EXPECT_EQ(scene.polygons, c.polygons);
        EXPECT_EQ(scene.perMaterial, c.perMaterial);
        EXPECT_EQ(scene.materialNames, c.materials);
    }
    EXPECT_TRUE(_captured.errors.empty());
}

TEST_F(Scenes, TheSceneTreeIsPrintedOneIndentedLinePerNode) {
    EXPECT_EQ(load(example("classicTree.syl")).tree,
              (std::vector<std::string>{"World [Simple]", "    Cam [ClassicSimple]", "        Oak [ClassicTree]",
                                        "            Oak_Tube", "            Standard_Link [ClassicSimple]",
                                        "            Crown [ClassicSimple]", "                Crown_Sphere [Sphere]"}));
    EXPECT_EQ(load(example("plant.syl")).tree,
              (std::vector<std::string>{"World [Simple]", "    Cam [ClassicSimple]", "        Stem [ClassicTree]",
                                        "            Stem_Tube", "            Leaves [ClassicPhiball]",
                                        "                Leaves_Square [Plane]"}));
}

TEST_F(Scenes, AMalformedFileLoadsWhatItCanAndSaysWhy) {
    // An object listing itself, a loop back to an ancestor, a rib under a plain object, an unknown
    // child, a box of negative resolution, and a file that ends inside a block.
    const std::string path = testing::TempDir() + "malformed.syl";
    {
        std::ofstream file(path);
        file << "Version 0.93\nModel {\n"
                "Struct {\nName \"Cam\"\nExistence 0, 1, \"id\", 0, 1\nChildren {\n\"A\"\n\"B\"\n\"Nobody\"\n}\nCamera {\n}\n}\n"
                "Struct {\nName \"A\"\nChildren {\n\"A\"\n\"C\"\n}\n}\n"
                "Struct {\nName \"B\"\nHydra {\nRibs {\n\"C\"\n}\n}\n}\n"
                "Struct {\nName \"C\"\nChildren {\n\"A\"\n}\nPrimitive {\nType \"Box\"\nResolution -7\n}\n";
    }
    const Loaded scene = load(path);
    std::remove(path.c_str());
    EXPECT_TRUE(scene.evaluated);
    ASSERT_GE(scene.tree.size(), 4u);
    EXPECT_EQ(scene.tree[1], "    Cam [ClassicSimple]");
    EXPECT_EQ(scene.tree[2], "        A [ClassicSimple]");
    bool ribError = false;
    for (const std::string& e : _captured.errors) ribError |= e.find("Found Branch/Rib Link in non Tree/Horn Object") == 0;
    EXPECT_TRUE(ribError);
}

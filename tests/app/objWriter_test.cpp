#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/app/objWriter.h"
#include "tests/app/objFile.h"

namespace {

std::string tempPath(const std::string& name) { return ::testing::TempDir() + "objWriter_" + name; }

standin::ShownObject object(const char* name, std::vector<Vector> points, std::vector<CPolygon> polygons) {
    standin::ShownObject o;
    o.name = name;
    o.points = std::move(points);
    o.polygons = std::move(polygons);
    return o;
}

TEST(ObjWriter, GroupsPerObjectWithIndicesAcrossTheFile) {
    const std::vector<standin::ShownObject> objects = {
        object("quad and triangle",
               {Vector(0, 0, 0), Vector(1, 0, 0), Vector(1, 1, 0), Vector(0, 1, 0)},
               {CPolygon(0, 1, 2, 3), CPolygon(0, 2, 3)}),
        object("tri\nangle", {Vector(0.5f, -2, 3), Vector(4, 5, 6), Vector(7, 8, 9.25f)}, {CPolygon(2, 1, 0)}),
    };
    const std::string path = tempPath("groups.obj");
    standin::ObjCounts counts;
    std::string error;
    ASSERT_TRUE(standin::writeObj(objects, path, counts, error)) << error;
    EXPECT_EQ(counts.objects, 2);
    EXPECT_EQ(counts.points, 7);
    EXPECT_EQ(counts.polygons, 3);
    EXPECT_EQ(counts.corners, 4 + 3 + 3);

    const ObjFile obj = readObj(path);
    ASSERT_TRUE(obj.read);
    EXPECT_EQ(obj.objects, (std::vector<std::string>{"quad_and_triangle", "tri_angle"}));
    ASSERT_EQ(obj.vertices.size(), 7u);
    EXPECT_EQ(obj.vertices[4], (std::vector<double>{0.5, -2, 3}));
    EXPECT_EQ(obj.vertices[6], (std::vector<double>{7, 8, 9.25}));
    // The second object's points follow the first object's four.
    const std::vector<std::vector<long long>> faces = {{1, 2, 3, 4}, {1, 3, 4}, {7, 6, 5}};
    EXPECT_EQ(obj.faces, faces);
    EXPECT_EQ(obj.materialLibraries, std::vector<std::string>{"objWriter_groups.mtl"});
    EXPECT_EQ(obj.materialsUsed, (std::vector<std::string>{"default", "default"}));

    std::ifstream mtl(tempPath("groups.mtl"));
    std::string first, second;
    std::getline(mtl, first);
    std::getline(mtl, second);
    EXPECT_EQ(second, "newmtl default");
}

// Guides are polylines: an "l" line of their points in order, indices across the file; one
// that names a point its object lacks, or has fewer than two, is left out.
TEST(ObjWriter, WritesPolylinesAsLineRecords) {
    std::vector<standin::ShownObject> objects = {
        object("ground", {Vector(0, 0, 0), Vector(1, 0, 0), Vector(1, 0, 1)}, {CPolygon(0, 1, 2)}),
        object("grass", {Vector(0, 0, 0), Vector(0, 1, 0), Vector(0, 2, 0), Vector(1, 0, 0), Vector(1, 1, 0)}, {}),
    };
    objects[1].lines = {{0, 1, 2}, {3, 4}, {3, 5}, {4}, {}};
    const std::string path = tempPath("lines.obj");
    standin::ObjCounts counts;
    std::string error;
    ASSERT_TRUE(standin::writeObj(objects, path, counts, error)) << error;
    EXPECT_EQ(counts.polygons, 1);
    EXPECT_EQ(counts.lines, 2);
    EXPECT_EQ(counts.linePoints, 5);
    EXPECT_EQ(counts.skippedLines, 3);
    const ObjFile obj = readObj(path);
    ASSERT_TRUE(obj.read);
    EXPECT_EQ(obj.lines, (std::vector<std::vector<long long>>{{4, 5, 6}, {7, 8}}));
    EXPECT_EQ(obj.faces, (std::vector<std::vector<long long>>{{1, 2, 3}}));
}

TEST(ObjWriter, LeavesOutPolygonsNamingNoPointAndZeroesNonFiniteCoordinates) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<standin::ShownObject> objects = {
        object("", {Vector(nan, 1, -inf), Vector(1, 0, 0), Vector(0, 1, 0)},
               {CPolygon(0, 1, 2), CPolygon(0, 1, 3), CPolygon(-1, 0, 1), CPolygon(0, 1, 2, 3)}),
    };
    const std::string path = tempPath("faulty.obj");
    standin::ObjCounts counts;
    std::string error;
    ASSERT_TRUE(standin::writeObj(objects, path, counts, error)) << error;
    EXPECT_EQ(counts.polygons, 1);
    EXPECT_EQ(counts.skippedPolygons, 3);
    EXPECT_EQ(counts.nonFiniteCoordinates, 2);
    const ObjFile obj = readObj(path);
    EXPECT_EQ(obj.objects, std::vector<std::string>{"object"});
    ASSERT_EQ(obj.vertices.size(), 3u);
    EXPECT_EQ(obj.vertices[0], (std::vector<double>{0, 1, 0}));
    EXPECT_EQ(obj.faces, (std::vector<std::vector<long long>>{{1, 2, 3}}));
}

TEST(ObjWriter, AFileThatCannotBeWrittenIsReportedAndLeavesNothing) {
    const std::vector<standin::ShownObject> objects = {
        object("tri", {Vector(0, 0, 0), Vector(1, 0, 0), Vector(0, 1, 0)}, {CPolygon(0, 1, 2)})};
    standin::ObjCounts counts;
    std::string error;
    // The OBJ is opened first, so it is the one named.
    EXPECT_FALSE(standin::writeObj(objects, "/nonexistent/folder/out.obj", counts, error));
    EXPECT_NE(error.find("/nonexistent/folder/out.obj"), std::string::npos) << error;

    // A folder does not open as a file; no material library appears beside it.
    const std::string folder = tempPath("folder");
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(standin::writeObj(objects, folder, counts, error));
    EXPECT_FALSE(std::filesystem::exists(folder + ".mtl"));
    std::filesystem::remove(folder);

    // The full device opens but takes no byte: the failure shows when the OBJ is closed,
    // before any material library is made, and the device is left alone.
    EXPECT_FALSE(standin::writeObj(objects, "/dev/full", counts, error));
    EXPECT_NE(error.find("cannot write /dev/full"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists("/dev/full.mtl"));
    std::filesystem::remove("/dev/full.mtl");  // should an old writer have made one
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));

    // The material library cannot be written (a folder has its name): the OBJ goes again.
    const std::string obj = tempPath("noMaterials.obj");
    std::filesystem::create_directories(tempPath("noMaterials.mtl"));
    EXPECT_FALSE(standin::writeObj(objects, obj, counts, error));
    EXPECT_NE(error.find(tempPath("noMaterials.mtl")), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(obj));
    std::filesystem::remove(tempPath("noMaterials.mtl"));
}

TEST(ObjWriter, TheMaterialLibraryNameHoldsNoBlank) {
    const std::string path = tempPath("my plant.obj");
    standin::ObjCounts counts;
    std::string error;
    ASSERT_TRUE(standin::writeObj({}, path, counts, error)) << error;
    EXPECT_EQ(readObj(path).materialLibraries, std::vector<std::string>{"objWriter_my_plant.mtl"});
    EXPECT_TRUE(std::filesystem::is_regular_file(tempPath("my_plant.mtl")));
    std::filesystem::remove(path);
    std::filesystem::remove(tempPath("my_plant.mtl"));
}

TEST(ObjWriter, MaterialLibraryBesideTheFile) {
    struct Case {
        const char* obj;
        const char* mtl;
    };
    const Case cases[] = {
        {"build/plant.obj", "build/plant.mtl"},
        {"plant", "plant.mtl"},
        {"plant.OBJ", "plant.OBJ.mtl"},
        {".obj", ".obj.mtl"},  // no name before the suffix
        {"my plant.obj", "my_plant.mtl"},
        {"a b/tab\there\x7f.obj", "a b/tab_here_.mtl"},  // only the file name goes on the mtllib line
    };
    for (const Case& c : cases) EXPECT_EQ(standin::materialPathFor(c.obj), c.mtl) << c.obj;
}

}  // namespace

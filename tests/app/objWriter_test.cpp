#include <cmath>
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

TEST(ObjWriter, AFileThatCannotBeWrittenIsReported) {
    standin::ObjCounts counts;
    std::string error;
    EXPECT_FALSE(standin::writeObj({}, "/nonexistent/folder/out.obj", counts, error));
    EXPECT_NE(error.find("/nonexistent/folder/out.mtl"), std::string::npos) << error;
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
    };
    for (const Case& c : cases) EXPECT_EQ(standin::materialPathFor(c.obj), c.mtl) << c.obj;
}

}  // namespace

/*
 * Checks standin::writeObj by writing shown objects to the temporary folder and reading the result
 * back with readObj. The first tests cover content: indices that run across the file, the counts
 * reported, and what is skipped or zeroed. The later ones cover the file system: outputs that are
 * refused, a write that breaks off, links, permissions and the name of the MTL beside the OBJ.
 * Tests that look at a whole folder start from a fresh one, so its listing shows any file added or
 * left behind.
 */
#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
    // The blanks and the line break in these names would split the o record, so the writer has to
    // turn each into an underscore.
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
    // A polygon whose fourth index repeats the third counts as 3 corners, so the quadrangle and
    // the two triangles give 10.
    EXPECT_EQ(counts.corners, 4 + 3 + 3);

    const ObjFile obj = readObj(path);
    ASSERT_TRUE(obj.read);
    EXPECT_EQ(obj.objects, (std::vector<std::string>{"quad_and_triangle", "tri_angle"}));
    ASSERT_EQ(obj.vertices.size(), 7u);
    EXPECT_EQ(obj.vertices[4], (std::vector<double>{0.5, -2, 3}));
    EXPECT_EQ(obj.vertices[6], (std::vector<double>{7, 8, 9.25}));
    // The second object's points follow the first object's four.
    const std::vector<std::vector<long long>> faces = {{1, 2, 3, 4}, {1, 3, 4}, {7, 6, 5}};
    // OBJ indices start at 1 and run on across objects: point 2 of the second object is 4 + 2 + 1
    // = 7, so its polygon 2, 1, 0 reads 7 6 5.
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
    // The grass has points 0 to 4, so {3, 5} is dropped along with the single point and the empty
    // line. The kept ones have 3 + 2 = 5 points, and the ground's three points shift index 0 to 4
    // in the file.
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
    // Only the first of the four polygons survives: the others name point 3, point -1 and, as a
    // fourth corner, point 3 again, where only 0 to 2 exist.
    EXPECT_EQ(counts.polygons, 1);
    EXPECT_EQ(counts.skippedPolygons, 3);
    // The NaN and the negative infinity. The point itself stays in the file with zeros in their
    // place, since leaving it out would shift every later index.
    EXPECT_EQ(counts.nonFiniteCoordinates, 2);
    const ObjFile obj = readObj(path);
    EXPECT_EQ(obj.objects, std::vector<std::string>{"object"});
    ASSERT_EQ(obj.vertices.size(), 3u);
    EXPECT_EQ(obj.vertices[0], (std::vector<double>{0, 1, 0}));
    EXPECT_EQ(obj.faces, (std::vector<std::vector<long long>>{{1, 2, 3}}));
}

// A fresh folder of its own for a test.
std::string freshFolder(const std::string& name) {
    const std::string folder = tempPath(name);
    // Leftovers of an earlier run that stopped early would otherwise show up in the listings.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder + "/";
}

std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // directory_iterator gives no fixed order, and the callers compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream is closed at the end of the statement, so a reader sees the full content
// once this returns.
void writeFile(const std::string& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

const std::vector<standin::ShownObject> TRIANGLE = {
    object("tri", {Vector(0, 0, 0), Vector(1, 0, 0), Vector(0, 1, 0)}, {CPolygon(0, 1, 2)})};

TEST(ObjWriter, RefusesOutputsThatAreNoRegularFileOrAnInputAndLeavesEverythingAsItWas) {
    const std::string dir = freshFolder("refused");
    const std::string input = dir + "input.so";
    writeFile(input, "the plug-in");
    std::filesystem::create_hard_link(input, dir + "hardLink.obj");
    std::filesystem::create_symlink(input, dir + "symLink.obj");
    std::filesystem::create_directories(dir + "folder");
    std::filesystem::create_directories(dir + "materialsFolder.mtl");
    writeFile(dir + "plain", "a file");
    ASSERT_EQ(::mkfifo((dir + "pipe").c_str(), 0600), 0);
    // Taken once all the files are in place; each refused call must leave the same list, which
    // also catches a temporary or an MTL left behind.
    const std::vector<std::string> before = entriesOf(dir);

    struct Case {
        std::string output;
        std::string named;  // the path the error names
    };
    const Case cases[] = {
        {dir + "folder", dir + "folder"},
        {dir + "newFolder/", dir + "newFolder/"},          // not made
        {dir + "pipe", dir + "pipe"},                       // not opened, so it cannot block
        {"/dev/full", "/dev/full"},                         // a device; nothing made beside it
        {dir + "plain/out.obj", dir + "plain/out.obj"},     // under a file
        {input, input},                                     // the input itself
        {dir + "folder/../input.so", "input.so"},           // another spelling of it
        {dir + "hardLink.obj", "hardLink.obj"},             // the same file under another name
        {dir + "symLink.obj", "input.so"},                  // a link to it
        {dir + "materialsFolder.obj", "materialsFolder.mtl"},  // the MTL's target is a folder
    };
    for (const Case& c : cases) {
        standin::ObjCounts counts;
        std::string error;
        // The last argument lists files the output must not overwrite. The cases show that they
        // are recognised by the file a path leads to, not by its spelling.
        EXPECT_FALSE(standin::writeObj(TRIANGLE, c.output, counts, error, {input})) << c.output;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.output << ": " << error;
        EXPECT_EQ(entriesOf(dir), before) << c.output;
    }
    // The listing compares names only, so the content of the input needs its own check.
    EXPECT_EQ(contentOf(input), "the plug-in");
    EXPECT_TRUE(std::filesystem::is_fifo(dir + "pipe"));
    EXPECT_FALSE(std::filesystem::exists("/dev/full.mtl"));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    std::filesystem::remove_all(dir);
}

TEST(ObjWriter, AWriteThatFailsHalfWayLeavesTheEarlierOutputs) {
    const std::string dir = freshFolder("sizeLimit");
    writeFile(dir + "plant.obj", "the earlier OBJ");
    writeFile(dir + "plant.mtl", "the earlier MTL");
    // Even at its shortest, v 1 2 3 with its line end takes 8 bytes, so 5000 points need at least
    // 40,000 and run past the limit of 16,384 set below.
    std::vector<Vector> points(5000, Vector(1, 2, 3));
    const std::vector<standin::ShownObject> big = {object("big", points, {CPolygon(0, 1, 2)})};
    // The size limit applies to the child alone; it answers 0 when the write failed as it must.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default, going past the size limit kills the process with SIGXFSZ; with the signal
        // ignored, the write fails with an error that writeObj can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16384, 16384};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        standin::ObjCounts counts;
        std::string error;
        // The child keeps to plain bools, since a failed gtest check would be recorded in its own
        // copy of the process and not reach the parent. It leaves through _exit, which skips the
        // exit handlers and buffered output inherited from the parent.
        const bool written = standin::writeObj(big, dir + "plant.obj", counts, error);
        const bool named = error.find(dir + "plant.obj") != std::string::npos;
        ::_exit(!written && named ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code to read, so this has to hold first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(contentOf(dir + "plant.obj"), "the earlier OBJ");
    EXPECT_EQ(contentOf(dir + "plant.mtl"), "the earlier MTL");
    EXPECT_EQ(entriesOf(dir), (std::vector<std::string>{"plant.mtl", "plant.obj"}));  // no temporary left
    std::filesystem::remove_all(dir);
}

TEST(ObjWriter, ReplacesBothFilesThroughALinkKeepingTheirPermissions) {
    const std::string dir = freshFolder("replace");
    writeFile(dir + "real.obj", "the earlier OBJ");
    std::filesystem::create_symlink(dir + "real.obj", dir + "link.obj");
    // Differs from the 0644 that a new file gets under the common umask of 022, so a replacement
    // that lost the old permissions would show.
    std::filesystem::permissions(dir + "real.obj", std::filesystem::perms(0640));
    standin::ObjCounts counts;
    std::string error;
    ASSERT_TRUE(standin::writeObj(TRIANGLE, dir + "link.obj", counts, error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(dir + "link.obj"));
    EXPECT_EQ(readObj(dir + "link.obj").faces, (std::vector<std::vector<long long>>{{1, 2, 3}}));
    EXPECT_EQ(std::filesystem::status(dir + "real.obj").permissions(), std::filesystem::perms(0640));
    // The library is named after the output asked for.
    EXPECT_EQ(readObj(dir + "real.obj").materialLibraries, std::vector<std::string>{"link.mtl"});
    EXPECT_EQ(entriesOf(dir), (std::vector<std::string>{"link.mtl", "link.obj", "real.obj"}));
    std::filesystem::remove_all(dir);
}

TEST(ObjWriter, TheMaterialLibraryNameHoldsNoBlankAndTakesNoOtherFilesName) {
    const std::string dir = freshFolder("blanks");
    writeFile(dir + "my_plant.mtl", "someone else's file");
    standin::ObjCounts counts;
    std::string error;
    ASSERT_TRUE(standin::writeObj({}, dir + "my plant.obj", counts, error)) << error;
    // readObj takes only the first word after mtllib, so an unescaped blank would read back as my.
    EXPECT_EQ(readObj(dir + "my plant.obj").materialLibraries, std::vector<std::string>{"my%20plant.mtl"});
    EXPECT_TRUE(std::filesystem::is_regular_file(dir + "my%20plant.mtl"));
    EXPECT_EQ(contentOf(dir + "my_plant.mtl"), "someone else's file");
    std::filesystem::remove_all(dir);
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
        {"my plant.obj", "my%20plant.mtl"},
        {"my_plant.obj", "my_plant.mtl"},
        {"100%.obj", "100%25.mtl"},  // so that no escaped name is another's own
        {"a b/tab\there\x7f.obj", "a b/tab%09here%7F.mtl"},  // only the file name goes on the mtllib line
    };
    for (const Case& c : cases) EXPECT_EQ(standin::materialPathFor(c.obj), c.mtl) << c.obj;
}

}  // namespace

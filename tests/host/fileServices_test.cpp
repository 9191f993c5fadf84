// Finding files, loading them, the browser and the operating system: nothing is opened or
// started; the calls are recorded.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "host/files/fileServices.h"
#include "host/interface/systemServices.h"
#include "host/standin/fileServices.h"
#include "host/standin/systemServices.h"
#include "tests/support/standinFixture.h"

namespace {

class FileServices : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        // One folder per test: ctest runs the tests in parallel.
        root = std::filesystem::path(::testing::TempDir()) /
               (std::string("fileServices_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // There is no TearDown here, so a folder left by an earlier run is still on disk. Removing
        // it first keeps stale files out of the searches; a folder that does not exist is no
        // error.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "a" / "deep");
        std::filesystem::create_directories(root / "b");
        // Two files share one name at different depths, so the search has to choose. Each
        // temporary stream closes at the end of its statement, which puts the file on disk before
        // a test looks for it.
        std::ofstream(root / "a" / "deep" / "wanted.tif") << "x";
        std::ofstream(root / "b" / "wanted.tif") << "x";
        std::ofstream(root / "top.txt") << "x";
        // A directory that looks like a file by its name, for the case where a name match alone
        // must not count.
        std::filesystem::create_directories(root / "folder.tif");
    }
    Filename at(const std::filesystem::path& p) const { return Filename(p.string().c_str()); }
    std::filesystem::path root;
};

TEST_F(FileServices, SearchFindsTheFirstFileOfTheNameBelowAFolder) {
    Filename found;
    ASSERT_TRUE(GeSearchFile(at(root), Filename("top.txt"), &found));
    EXPECT_EQ(found, at(root / "top.txt"));
    // Depth first in sorted order: a/deep before b.
    ASSERT_TRUE(GeSearchFile(at(root), Filename("wanted.tif"), &found));
    // A search going level by level would meet b/wanted.tif first, as it lies one folder higher,
    // so this result pins the depth-first order.
    EXPECT_EQ(found, at(root / "a" / "deep" / "wanted.tif"));

    const Filename before("unchanged");
    struct Case { Filename dir, name; const char* why; };
    const Case misses[] = {
        {at(root), Filename("absent.tif"), "no such file"},
        {at(root), Filename("folder.tif"), "a folder of the name is no file"},
        {at(root), Filename("a/deep/wanted.tif"), "a path is no name"},
        {at(root), Filename(""), "no name"},
        {Filename(""), Filename("top.txt"), "no folder"},
        {at(root / "none"), Filename("top.txt"), "a folder that is not there"},
    };
    for (const Case& c : misses) {
        SCOPED_TRACE(c.why);
        // Set again for each case, so a miss that overwrote the result shows up under its own
        // trace and does not carry into the next case.
        found = before;
        EXPECT_FALSE(GeSearchFile(c.dir, c.name, &found));
        EXPECT_EQ(found, before);
    }
}

TEST_F(FileServices, LoadingRecordsThePathAndAnswersWhetherAFileIsThere) {
    EXPECT_TRUE(LoadFile(at(root / "top.txt")));
    EXPECT_FALSE(LoadFile(at(root / "absent.l4d")));
    EXPECT_FALSE(LoadFile(at(root / "a")));
    // Failed loads are recorded too, in call order: the missing file and the folder both answer
    // false, yet their paths stand in the list.
    const std::vector<Filename> expected = {at(root / "top.txt"), at(root / "absent.l4d"), at(root / "a")};
    EXPECT_EQ(standin::loadedFiles(), expected);
    standin::reset();
    EXPECT_TRUE(standin::loadedFiles().empty());
}

TEST_F(FileServices, TheBrowserIsNeverStartedAndTheSystemIsSettable) {
    EXPECT_TRUE(GeOpenHTML(String("https://example.org/a")));
    EXPECT_EQ(standin::openedAddresses(), std::vector<String>{String("https://example.org/a")});
    EXPECT_EQ(GeGetCurrentOS(), OPERATINGSYSTEM_OSX);
    // Moves the system off its default, so the check after the reset proves that the default came
    // back.
    standin::setCurrentOS(OPERATINGSYSTEM_WIN);
    EXPECT_EQ(GeGetCurrentOS(), OPERATINGSYSTEM_WIN);
    standin::reset();
    EXPECT_EQ(GeGetCurrentOS(), OPERATINGSYSTEM_OSX);
    EXPECT_TRUE(standin::openedAddresses().empty());
}

}  // namespace

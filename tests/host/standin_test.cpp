#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/files/resource.h"
#include "host/interface/console.h"
#include "host/interface/statusBar.h"
#include "host/interface/timer.h"
#include "host/standin/console.h"
#include "host/standin/failureInjection.h"
#include "host/standin/resource.h"
#include "host/standin/statusBar.h"
#include "host/standin/timer.h"
#include "tests/support/standinFixture.h"

namespace {

class HostServices : public WithStandin {};

// A string table written to a temporary file for one test.
class TableFile {
public:
    // Named after the test: ctest runs tests in parallel processes sharing the temporary folder.
    explicit TableFile(const std::string& contents)
        : _path(::testing::TempDir() + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt") {
        // Binary mode keeps the \r\n in the table as written, and the temporary stream closes at
        // once, so the file is complete before a test loads it.
        std::ofstream(_path, std::ios::binary) << contents;
    }
    ~TableFile() { std::remove(_path.c_str()); }
    Filename name() const { return Filename(_path.c_str()); }

private:
    std::string _path;
};

}  // namespace

TEST_F(HostServices, ConsoleAndDebugLinesAreKeptInOrder) {
    GePrint(String("one"));
    GeDebugOut(String("Sylvo 4.4"));
    GePrint(String("two"));
    EXPECT_EQ(standin::consoleLines(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(standin::debugLines(), std::vector<std::string>{"Sylvo 4.4"});
    standin::clearConsole();
    EXPECT_TRUE(standin::consoleLines().empty());
}

TEST_F(HostServices, StatusCallsAreRecorded) {
    StatusSetText(String("busy"));
    StatusSetBar(150);  // recorded as given
    StatusSetSpin();
    StatusClear();
    const auto& e = standin::statusEvents();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].kind, standin::StatusKind::TEXT);
    EXPECT_EQ(e[0].text, "busy");
    EXPECT_EQ(e[1].kind, standin::StatusKind::BAR);
    EXPECT_EQ(e[1].value, 150);
    EXPECT_EQ(e[2].kind, standin::StatusKind::SPIN);
    EXPECT_EQ(e[3].kind, standin::StatusKind::CLEAR);
}

TEST_F(HostServices, ManualClockMovesOnlyWhenTold) {
    EXPECT_EQ(GeGetTimer(), 0);
    standin::advanceTimer(501);
    EXPECT_EQ(GeGetTimer(), 501);
    standin::setTimer(2147483647);
    standin::advanceTimer(1);  // wraps like the host's 32-bit counter
    EXPECT_EQ(GeGetTimer(), -2147483647 - 1);
}

TEST_F(HostServices, StringTableFormat) {
    // Lines without a numeric id that fits are skipped, an id alone stands for an empty string,
    // and the second line for 7 replaces the first, whose escapes therefore need their own test
    // below.
    TableFile file(
        "# comment\n"
        "\n"
        "10025\tBuilding # of #\r\n"
        "  7 padded\\tescaped\\\\ \\q\n"
        "8\n"
        "x9 not an id\n"
        "99999999999 too large\n"
        "7 later wins\n");
    ASSERT_TRUE(standin::loadStringTable(file.name()));
    EXPECT_EQ(GeLoadString(10025), String("Building # of #"));
    // Only the first # takes the argument; the second stays as it is.
    EXPECT_EQ(GeLoadString(10025, String("Branch")), String("Building Branch of #"));
    EXPECT_EQ(GeLoadString(7), String("later wins"));
    EXPECT_EQ(GeLoadString(8), String());
    EXPECT_EQ(GeLoadString(42, String("x")), String());
    EXPECT_FALSE(standin::loadStringTable(Filename("/no/such/file")));
}

TEST_F(HostServices, EscapesInTheTable) {
    // Known escapes are replaced, while the unknown \q keeps its backslash.
    TableFile file("7 padded\\tescaped\\\\ \\q\\n\n");
    ASSERT_TRUE(standin::loadStringTable(file.name()));
    EXPECT_EQ(GeLoadString(7), String("padded\tescaped\\ \\q\n"));
}

TEST_F(HostServices, ProjectStatusTextTakesTheName) {
    ASSERT_TRUE(loadProjectResources());
    const std::string text = standin::text(GeLoadString(10025, String("Branch")));
    EXPECT_NE(text.find("Branch"), std::string::npos);
    // Since only the first # is replaced, this also means the project's text holds no second one.
    EXPECT_EQ(text.find('#'), std::string::npos);
}

TEST_F(HostServices, ResetRestoresEverything) {
    GePrint(String("x"));
    GeDebugOut(String("y"));
    StatusClear();
    standin::advanceTimer(10);
    standin::setString(1, String("one"));
    standin::setPluginPath(Filename("/p"));
    // Leaves a pending failure and an earlier query behind for the reset to clear. The count is
    // read before allocationFails is asked again below.
    standin::failNext(standin::AllocKind::OBJECT, 3);
    standin::allocationFails(standin::AllocKind::OBJECT);
    standin::reset();
    EXPECT_TRUE(standin::consoleLines().empty());
    EXPECT_TRUE(standin::debugLines().empty());
    EXPECT_TRUE(standin::statusEvents().empty());
    EXPECT_EQ(GeGetTimer(), 0);
    EXPECT_FALSE(GeLoadString(1).Content());
    EXPECT_FALSE(GeGetPluginPath().Content());
    EXPECT_EQ(standin::allocationCalls(standin::AllocKind::OBJECT), 0);
    EXPECT_FALSE(standin::allocationFails(standin::AllocKind::OBJECT));
}

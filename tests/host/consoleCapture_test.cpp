/*
 * Prints more lines than the console capture stores and checks that the stored lines stop at the
 * limit while the count goes on, and that clearing restarts both.
 */
#include <string>

#include <gtest/gtest.h>

#include "host/standin/console.h"
#include "tests/support/standinFixture.h"

namespace {

class ConsoleCapture : public WithStandin {};

}  // namespace

TEST_F(ConsoleCapture, KeepsTheFirstLinesAndCountsAll) {
    const String line("a per-sample line");
    for (std::size_t k = 0; k < standin::CONSOLE_CAPTURE_LIMIT; ++k) GePrint(line);
    GePrint(String("past the capture"));
    GePrint(String("and one more"));
    EXPECT_EQ(standin::consoleLines().size(), standin::CONSOLE_CAPTURE_LIMIT);
    EXPECT_EQ(standin::consoleLineCount(), standin::CONSOLE_CAPTURE_LIMIT + 2);
    // The last stored line is still from the loop: later lines are dropped, not swapped in for
    // older ones.
    EXPECT_EQ(standin::consoleLines().back(), "a per-sample line");
    standin::clearConsole();
    EXPECT_EQ(standin::consoleLineCount(), 0u);
    GePrint(String("after the clear"));
    ASSERT_EQ(standin::consoleLines().size(), 1u);
    EXPECT_EQ(standin::consoleLineCount(), 1u);
}

/*
 * Drives the update feedback with a hand-set clock and compares the status bar events it causes
 * with an expected list. A generation is opened by startObject, advanced by statusStepBar and
 * closed by finishObject, and calls may nest. Text and bar appear only at a step taken more than
 * 500 ms after the outermost start, and the matching finish then clears them. Time moves only
 * through advanceTimer, so the results do not depend on the speed of the machine.
 */
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/sylvoUpdateFeedback.h"
#include "host/files/resource.h"
#include "host/interface/statusBar.h"
#include "host/interface/timer.h"
#include "host/standin/resource.h"
#include "host/standin/statusBar.h"
#include "host/standin/timer.h"
#include "tests/support/standinFixture.h"

namespace {

class Feedback : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        // The # is the place for the object's name: "Branch" gives "Building Branch".
        standin::setString(10025, String("Building #"));
        standin::setTimer(1000);
    }

    // The recorded status events as short texts: "text ...", "bar N", "clear".
    static std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const auto& e : standin::statusEvents()) {
            switch (e.kind) {
                case standin::StatusKind::TEXT: out.push_back("text " + e.text); break;
                case standin::StatusKind::BAR: out.push_back("bar " + std::to_string(e.value)); break;
                case standin::StatusKind::CLEAR: out.push_back("clear"); break;
                // No test expects a spin, but listing it makes an unexpected one fail the
                // comparison instead of passing unseen.
                case standin::StatusKind::SPIN: out.push_back("spin"); break;
            }
        }
        return out;
    }

    // The test framework builds a new fixture for each test, so depth, counts and start time never
    // carry over between tests.
    SylvoUpdateFeedback feedback;
};

}  // namespace

TEST_F(Feedback, QuickGenerationNeverTouchesTheStatusBar) {
    feedback.startObject(String("Branch"), 3);
    feedback.statusStepBar();
    standin::advanceTimer(500);  // exactly 500 ms is not more than 500
    feedback.statusStepBar();
    feedback.statusStepBar();
    feedback.finishObject();
    EXPECT_TRUE(events().empty());
}

TEST_F(Feedback, SlowGenerationShowsTextAndBarThenClears) {
    feedback.startObject(String("Branch"), 4);
    feedback.statusStepBar();
    feedback.statusStepBar();
    standin::advanceTimer(501);
    feedback.statusStepBar();  // third of four steps: 3 * 100 / 4
    // Gives 4 * 100 / 4 = 100. The text is not sent again, because the step before has already
    // shown it.
    feedback.statusStepBar();
    feedback.finishObject();
    EXPECT_EQ(events(), (std::vector<std::string>{"text Building Branch", "bar 75", "bar 100", "clear"}));
}

TEST_F(Feedback, OnlyTheOutermostGenerationCounts) {
    feedback.startObject(String("Outer"), 3);
    standin::advanceTimer(600);
    // Must leave the outer start time alone as well: if the clock restarted here, the next outer
    // step would see 0 ms elapsed and show nothing.
    feedback.startObject(String("Inner"), 100);  // deepens only
    feedback.statusStepBar();                    // ignored at depth 2
    feedback.finishObject();                     // back to depth 1: no clear
    feedback.statusStepBar();
    feedback.startObject(String("Inner"), 1);
    feedback.finishObject();
    feedback.statusStepBar();
    feedback.finishObject();
    // Only the two steps at depth 1 count towards the outer total of 3: 1 * 100 / 3 = 33 and 2 *
    // 100 / 3 = 66, both rounded down.
    EXPECT_EQ(events(), (std::vector<std::string>{"text Building Outer", "bar 33", "bar 66", "clear"}));
}

// Generators rebuilt on the host's threads report to the one object: their nested generations
// must leave the outer one's depth and counts as they were.
TEST_F(Feedback, NestedGenerationsOnSeveralThreadsLeaveTheOuterOneWhole) {
    // Opened before the threads start, so their generations run at depth 2 or more and their steps
    // are ignored. After 4 * 20000 start and finish pairs the depth must be exactly 1 again; a
    // single lost update would suppress the step or the clear below.
    feedback.startObject(String("Outer"), 2);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this] {
            for (int k = 0; k < 20000; ++k) {
                feedback.startObject(String("Inner"), 5);
                feedback.statusStepBar();
                feedback.finishObject();
            }
        });
    for (std::thread& t : threads) t.join();
    standin::advanceTimer(600);
    feedback.statusStepBar();
    feedback.finishObject();
    EXPECT_EQ(events(), (std::vector<std::string>{"text Building Outer", "bar 50", "clear"}));
}

TEST_F(Feedback, ZeroTotalShowsTextButNoBar) {
    feedback.startObject(String("Empty"), 0);
    standin::advanceTimer(501);
    // A percentage of a zero total would divide by zero, so a late step may show the text but has
    // to leave out the bar.
    feedback.statusStepBar();
    feedback.statusStepBar();
    feedback.finishObject();
    EXPECT_EQ(events(), (std::vector<std::string>{"text Building Empty", "clear"}));
}

TEST_F(Feedback, UnmatchedFinishLeavesTheDepthAtZero) {
    feedback.finishObject();  // nothing open: ignored
    feedback.startObject(String("Branch"), 2);
    standin::advanceTimer(501);
    feedback.statusStepBar();  // counts, so the depth is 1 again and not 0
    feedback.finishObject();
    feedback.finishObject();  // unmatched again: no second clear
    EXPECT_EQ(events(), (std::vector<std::string>{"text Building Branch", "bar 50", "clear"}));
}

TEST_F(Feedback, NextGenerationStartsAfresh) {
    feedback.startObject(String("First"), 2);
    standin::advanceTimer(501);
    feedback.statusStepBar();
    feedback.finishObject();
    standin::clearStatusEvents();
    feedback.startObject(String("Second"), 2);  // counters, clock and shown reset
    // The clock stands at 1501, which is also the second start time, so 0 ms have passed. A start
    // time left over from the first generation would give 501 ms and show the text.
    feedback.statusStepBar();
    feedback.finishObject();
    EXPECT_TRUE(events().empty());
}

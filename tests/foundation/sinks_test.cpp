/*
 * Exercises the global message and progress sinks through handlers that record what reaches them.
 * Tests that install a handler, a local object passed by address, release it before it goes out of
 * scope, because the sinks outlive it. A static object also reports before main runs, to cover use
 * during initialisation.
 */
#include <gtest/gtest.h>

#include "core/foundation/message.h"
#include "core/foundation/progress.h"
#include "tests/support/capturingHandler.h"

namespace {

// A report made while other files are still being initialised must be harmless.
struct EarlyReporter {
    EarlyReporter() {
        sy::msg.error("during static initialisation");
        cancelled = sy::progress.getCancel();
    }
    // Starts as true, so the test passes only if getCancel ran in the constructor and returned
    // false.
    bool cancelled = true;
};
EarlyReporter early;

}  // namespace

TEST(Sinks, UsableDuringStaticInitialisation) { EXPECT_FALSE(early.cancelled); }

TEST(Sinks, WithoutHandlerEverythingIsDropped) {
    // Releasing first makes the result independent of a handler left installed by another test.
    sy::msg.freeHandler();
    sy::progress.freeHandler();
    sy::msg.error("e");
    sy::msg.warning("w");
    sy::msg.info("i");
    sy::msg.debug("d");
    sy::msg.verbatim("v");
    sy::progress.init("t");
    sy::progress.setVal(0.5);
    sy::progress.spin();
    sy::progress.clear();
    EXPECT_FALSE(sy::progress.getCancel());
}

TEST(Sinks, MessagesReachTheInstalledHandlerUnchanged) {
    CapturingHandler handler;
    sy::msg.setHandler(&handler);
    sy::msg.error("Parameter Retrieval failed!");
    sy::msg.warning("w");
    sy::msg.info("");
    sy::msg.debug("d\n");
    sy::msg.verbatim("  v");
    sy::msg.freeHandler();
    EXPECT_EQ(handler.errors, std::vector<std::string>{"Parameter Retrieval failed!"});
    EXPECT_EQ(handler.warnings, std::vector<std::string>{"w"});
    EXPECT_EQ(handler.infos, std::vector<std::string>{""});
    EXPECT_EQ(handler.debugs, std::vector<std::string>{"d\n"});
    EXPECT_EQ(handler.verbatims, std::vector<std::string>{"  v"});
}

TEST(Sinks, SecondHandlerReplacesTheFirst) {
    CapturingHandler first, second;
    sy::msg.setHandler(&first);
    sy::msg.setHandler(&second);
    sy::msg.error("x");
    sy::msg.freeHandler();
    sy::msg.error("after free");
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second.errors, std::vector<std::string>{"x"});
}

TEST(Sinks, ProgressForwardsAndCancels) {
    CapturingProgress handler;
    sy::progress.setHandler(&handler);
    sy::progress.init("Branch");
    sy::progress.setVal(0.25);
    sy::progress.spin();
    sy::progress.clear();
    EXPECT_FALSE(sy::progress.getCancel());
    // The flag changes after installation, and the next getCancel sees it: the answer comes from
    // the handler at each call.
    handler.cancel = true;
    EXPECT_TRUE(sy::progress.getCancel());
    sy::progress.freeHandler();
    EXPECT_FALSE(sy::progress.getCancel());
    // Three entries for four forwarded calls, because setVal is recorded in values instead.
    EXPECT_EQ(handler.events, (std::vector<std::string>{"init Branch", "spin", "clear"}));
    EXPECT_EQ(handler.values, std::vector<double>{0.25});
}

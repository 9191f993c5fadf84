#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/c4dMessageHandler.h"
#include "host/interface/console.h"
#include "host/interface/statusBar.h"
#include "host/standin/console.h"
#include "host/standin/statusBar.h"
#include "tests/support/standinFixture.h"

namespace {

class Handlers : public WithStandin {
protected:
    void TearDown() override {
        sy::msg.freeHandler();
        sy::progress.freeHandler();
        WithStandin::TearDown();
    }
};

std::vector<LONG> bars() {
    std::vector<LONG> values;
    for (const auto& e : standin::statusEvents())
        if (e.kind == standin::StatusKind::BAR) values.push_back(e.value);
    return values;
}

}  // namespace

TEST_F(Handlers, EveryKindPrintsOneLineWithItsPrefix) {
    ASSERT_TRUE(InitMessages());
    sy::msg.error("Parameter Retrieval failed!");
    sy::msg.warning("x");
    sy::msg.info("i");
    sy::msg.debug("d");
    sy::msg.verbatim("World\n  Branch");
    sy::msg.info("");
    EXPECT_EQ(standin::consoleLines(), (std::vector<std::string>{
                                           "Sylvo Error: Parameter Retrieval failed!",
                                           "Sylvo Warning: x",
                                           "Sylvo Info: i",
                                           "Sylvo Debug: d",
                                           "World\n  Branch",
                                           "Sylvo Info: ",
                                       }));
}

TEST_F(Handlers, ProgressDrivesTheStatusBar) {
    ASSERT_TRUE(InitMessages());
    sy::progress.init("ignored");
    EXPECT_TRUE(standin::statusEvents().empty());
    sy::progress.spin();
    sy::progress.clear();
    ASSERT_EQ(standin::statusEvents().size(), 2u);
    EXPECT_EQ(standin::statusEvents()[0].kind, standin::StatusKind::SPIN);
    EXPECT_EQ(standin::statusEvents()[1].kind, standin::StatusKind::CLEAR);
    EXPECT_FALSE(sy::progress.getCancel());
}

TEST_F(Handlers, BarIsTheFractionInPercentTruncated) {
    struct Case {
        double value;
        LONG bar;
    };
    // -0.015 is -1.5 percent and gives -1, where rounding down would give -2; 0.999 is 99.9
    // percent and gives 99, where rounding to nearest would give 100.
    const Case cases[] = {
        {0.999, 99}, {1.0, 100}, {0.0, 0}, {0.5, 50}, {-0.015, -1},  // toward zero
        {std::nan(""), 0},                                             // not a number: empty bar
        {1e300, std::numeric_limits<LONG>::max()},                     // out of range: clamped
        {-1e300, std::numeric_limits<LONG>::min()},
    };
    for (const Case& c : cases) c4dprogress.setVal(c.value);
    std::vector<LONG> expected;
    for (const Case& c : cases) expected.push_back(c.bar);
    // Comparing whole lists also proves that each call records exactly one bar event, even for
    // NaN.
    EXPECT_EQ(bars(), expected);
}

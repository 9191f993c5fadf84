/*
 * Sends empty, short and long texts to the host string and back, counting bytes: the last has 5000
 * + 2 + 3 = 5005.
 */
#include <string>

#include <gtest/gtest.h>

#include "cinemaPlugin/hostText.h"

TEST(HostText, TextsCrossWholeBothWays) {
    const std::string cases[] = {"", "Sylvo Warning: x", std::string(5000, 'a') + "\xC3\xA4\xE2\x82\xAC"};
    for (const std::string& text : cases) {
        const String host = ToHostString(text);
        EXPECT_EQ(host.GetCStringLen(0), static_cast<LONG>(text.size()));
        EXPECT_EQ(ToStdString(host), text);
    }
}

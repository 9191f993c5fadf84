/*
 * Checks the host's string and path values: copying text out into C buffers of limited size,
 * taking it in from C strings, comparing it, and joining and splitting paths. The values stand
 * alone, so no fixture is needed. The copying tests prefill or size their buffers so that a write
 * past the limit or a split character shows.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "host/values/filename.h"
#include "host/values/hostString.h"
#include "tests/support/hostPrinters.h"

TEST(HostString, GetCStringNeverWritesPastTheBuffer) {
    const String s("abcdef");
    EXPECT_EQ(s.GetCStringLen(0), 6);
    struct Case {
        LONG max;
        const char* expected;
    };
    // The limit counts the closing NUL, so 4 leaves room for three characters and 1 for none.
    const Case cases[] = {{1, ""}, {4, "abc"}, {7, "abcdef"}, {20, "abcdef"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max);
        char buf[32];
        std::memset(buf, '#', sizeof buf);
        s.GetCString(buf, c.max, 1);
        EXPECT_STREQ(buf, c.expected);
        for (size_t k = static_cast<size_t>(c.max); k < sizeof buf; ++k) ASSERT_EQ(buf[k], '#');
    }
    char untouched = '#';
    s.GetCString(&untouched, 0);
    s.GetCString(nullptr, 10);
    EXPECT_EQ(untouched, '#');
}

TEST(HostString, CutKeepsWholeCharacters) {
    const String s("a\xC2\xB0");  // "a" and a degree sign (two bytes)
    char buf[3];
    // Three bytes leave two for text, but "a" and the degree sign need three, so the sign is
    // dropped whole and not cut in half.
    s.GetCString(buf, 3);
    EXPECT_STREQ(buf, "a");
    char whole[4];
    s.GetCString(whole, 4);
    EXPECT_STREQ(whole, "a\xC2\xB0");
}

TEST(HostString, ConversionsAndComparison) {
    String s;
    s.SetCString("hello world", 5);
    EXPECT_EQ(s, String("hello"));
    s.SetCString("a\0b", 3);  // stops at the NUL
    EXPECT_EQ(s, String("a"));
    s.SetCString(nullptr);
    EXPECT_FALSE(s.Content());
    EXPECT_EQ(String(nullptr), String());
    EXPECT_EQ(String("ab") + String("cd"), String("abcd"));
    EXPECT_NE(String("a"), String("A"));
    EXPECT_EQ(LongToString(0), String("0"));
    // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int
    // literal.
    EXPECT_EQ(LongToString(-2147483647 - 1), String("-2147483648"));
    EXPECT_EQ(RealToString(0.5f), String("0.5"));
}

TEST(HostFilename, PlusJoinsComponents) {
    EXPECT_EQ((Filename("/plugins/sylvo") + "res" + "Sylvo.l4d").GetString(), String("/plugins/sylvo/res/Sylvo.l4d"));
    EXPECT_EQ((Filename("/plugins/sylvo/") + String("/res")).GetString(), String("/plugins/sylvo/res"));
    EXPECT_EQ((Filename() + "res").GetString(), String("res"));
    EXPECT_EQ((Filename("a") + Filename()).GetString(), String("a"));
    const Filename f("/scenes/tree.syl");
    EXPECT_EQ(f.GetFileString(), String("tree.syl"));
    EXPECT_EQ(f.GetDirectory().GetString(), String("/scenes"));
    EXPECT_TRUE(f.CheckSuffix(String("syl")));
    // Without a dot the whole text is the name, not a suffix.
    EXPECT_FALSE(Filename("syl").CheckSuffix(String("syl")));
}

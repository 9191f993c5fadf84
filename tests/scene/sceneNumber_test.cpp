/*
 * Pins how scene text turns into numbers: the longest valid prefix counts, the rest is ignored,
 * and text without a number gives 0. One table of reals serves two tests, once against written
 * values and once against the C library, while integers have a table of their own. The last test
 * changes the locale of the whole process and sets it back at its end.
 */
#include "core/scene/sceneNumber.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace {

struct RealCase {
    const char* text;
    double value;
};

const RealCase realCases[] = {
    {"1.5", 1.5},       {" \t-2.25e1z", -22.5}, {".5", 0.5},      {"5.", 5.0},    {"+.5", 0.5},
    {"1e", 1.0},        {"1e+", 1.0},           {"1e-5", 1e-5},   {"\v\f3", 3.0}, {"1 2", 1.0},
    {"0x1p3", 8.0},     {"0x.8", 0.5},          {"-0x10", -16.0}, {"0xg", 0.0},   {"0x", 0.0},
    {"1,5", 1.0},  // a comma is never a decimal point
    {".", 0.0},         {"e5", 0.0},            {"-", 0.0},       {"+-5", 0.0},   {"", 0.0},
    {"abc", 0.0},       {"3.14159", 3.14159},
    // What atof makes infinite or not a number reads as 0.
    {"inf", 0.0},       {"-Infinity", 0.0},     {"nan", 0.0},     {"nan(12)", 0.0}, {"1e999", 0.0},
    {"-1e999", 0.0},
};

}  // namespace

TEST(SceneNumbers, RealsByThePrefixRule) {
    for (const RealCase& c : realCases) EXPECT_EQ(sy::readReal(c.text), c.value) << c.text;
}

TEST(SceneNumbers, FiniteRealsAgreeWithTheCLibraryInItsOwnLocale) {
    for (const RealCase& c : realCases) {
        const double expected = std::strtod(c.text, nullptr);
        // strtod gives infinity for 1e999 and not-a-number for nan, where readReal gives 0, so
        // those rows are left out of the comparison.
        if (std::isfinite(expected)) {
            EXPECT_EQ(sy::readReal(c.text), expected) << c.text;
        }
    }
}

// Hexadecimal is for reals only: 0x10 stops at the x and gives 0. A value outside 32 bits stays at
// the nearer end, so 2147483648 reads as 2147483647 instead of wrapping to a negative number.
TEST(SceneNumbers, IntegersByThePrefixRuleHeldAt32Bits) {
    const int top = std::numeric_limits<int>::max();
    const int bottom = std::numeric_limits<int>::min();
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"12", 12},           {"  -7x", -7},          {"+5", 5},          {"+-5", 0},
        {"abc", 0},           {"", 0},                {"\t\n 3", 3},      {"1.9", 1},
        {"0x10", 0},          {" 12 34", 12},         {"2147483647", top}, {"2147483648", top},
        {"-2147483648", bottom}, {"-2147483649", bottom}, {"99999999999999999999999", top},
        {"-99999999999999999999999", bottom},
    };
    for (const Case& c : cases) EXPECT_EQ(sy::readInt(c.text), c.value) << c.text;
}

TEST(SceneNumbers, ReadTheSameUnderADecimalCommaLocale) {
    // Copied into a string because the next setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale (tools/installDeps.sh makes one)";
    ASSERT_EQ(std::atof("1,5"), 1.5);  // the locale is in force
    EXPECT_EQ(sy::readReal("1.5"), 1.5);
    EXPECT_EQ(sy::readReal("1,5"), 1.0);
    EXPECT_EQ(sy::readReal("-0.25, 2"), -0.25);
    std::setlocale(LC_ALL, before.c_str());
}

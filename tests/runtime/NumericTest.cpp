/*
 * Tables and single checks for turning text into numbers and back. Text goes through rt::val to a
 * double and then through a rounding function, whose empty result means that the number does not
 * fit.
 */
#include "runtime/Numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// One text with the double expected from it and that double rounded to 32 bits, empty where it is
// out of range.
struct ValCase {
    const char* text;
    double value;
    std::optional<std::int32_t> rounded;
};

TEST(Numeric, ReadsTheNumberATextBeginsWithAndRoundsHalfToEven) {
    // Blanks are skipped even between digits, so "1 2" is 12. An exponent without digits is
    // dropped, so "1e" is 1, and a comma ends the number.
    const ValCase cases[] = {
        {"2.5", 2.5, 2},
        {"3.5", 3.5, 4},
        {" 7x", 7, 7},
        {"-4", -4, -4},
        {"abc", 0, 0},
        {"", 0, 0},
        {"1 2", 12, 12},
        {"-2.5", -2.5, -2},
        {"+8", 8, 8},
        {"1e3", 1000, 1000},
        {"2D2", 200, 200},
        {"1e", 1, 1},
        {"1e+", 1, 1},
        {".5", 0.5, 0},
        {"5,7", 5, 5},
        {"5-60-12", 5, 5},
        {"0.49999", 0.49999, 0},
        {"  \t12\n3", 123, 123},
        {"--3", 0, 0},
        {"07", 7, 7},
        {"123456789012", 123456789012.0, std::nullopt},
        {"2147483647", 2147483647.0, 2147483647},
        {"-2147483648.4", -2147483648.4, -2147483647 - 1},
        {"2147483647.5", 2147483647.5, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(rt::val(c.text), c.value) << c.text;
        EXPECT_EQ(rt::roundToInt32(rt::val(c.text)), c.rounded) << c.text;
    }
}

TEST(Numeric, OutOfRangeIsExplicitNeverUndefined) {
    EXPECT_EQ(rt::val("1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(rt::val("-1e999"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(rt::val("1e-999"), 0.0);
    // Tiny without a negative exponent, and large mantissas with one.
    EXPECT_EQ(rt::val("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_EQ(rt::val("-0." + std::string(400, '0') + "1"), 0.0);
    // 1.234e-327 lies below the smallest double, so it becomes 0.
    EXPECT_EQ(rt::val("1234e-330"), 0.0);
    EXPECT_EQ(rt::val("0.0001e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(rt::val(std::string(400, '9')), std::numeric_limits<double>::infinity());
    EXPECT_EQ(rt::roundToInt32(rt::val("1e999")), std::nullopt);
    EXPECT_EQ(rt::roundToInt32(std::nan("")), std::nullopt);
    EXPECT_EQ(rt::roundToInt16(32767.4), 32767);
    // The tie goes to the even neighbour 32768, which no longer fits 16 bits.
    EXPECT_EQ(rt::roundToInt16(32767.5), std::nullopt);
    EXPECT_EQ(rt::roundToInt16(-32768.5), -32768); // half to even: -32768
    EXPECT_EQ(rt::roundToInt16(-32769), std::nullopt);
}

// The blank stands where a minus sign would be.
TEST(Numeric, StrHasOneLeadingBlankUnlessNegativeAndPlainHasNone) {
    EXPECT_EQ(rt::str(12), " 12");
    EXPECT_EQ(rt::str(0), " 0");
    EXPECT_EQ(rt::str(-4), "-4");
    EXPECT_EQ(rt::plain(12), "12");
    EXPECT_EQ(rt::plain(-4), "-4");
    // Zero still takes one digit to print.
    EXPECT_EQ(rt::digitCount(0), 1);
    EXPECT_EQ(rt::digitCount(9), 1);
    EXPECT_EQ(rt::digitCount(10), 2);
    EXPECT_EQ(rt::digitCount(32767), 5);
}

} // namespace

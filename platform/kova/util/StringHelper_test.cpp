/*
 * Runs the four StringHelper functions on tables of input and expected result, or, for rounding,
 * on single values compared exactly. The loops print the row's input on failure, so a broken row
 * can be found without a debugger.
 */
#include "platform/kova/util/StringHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(StringHelper, NameCompareIgnoresCaseAndOuterBlanksOnly) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    // Names compare as text, not by their number: "P1" and "P01" differ in length and fail at
    // once. Two blanks equal an empty name because trimming leaves nothing of either.
    const Case cases[] = {
        {"Circle", "Circle", true},
        {"Circle", "circle", true},
        {"Circle", "CIRCLE", true},
        {"Circle", "  Circle\t", true},
        {" Geom Trigger ", "geom trigger", true},
        {"", "", true},
        {"", "  ", true},
        {"Geom Trigger", "GeomTrigger", false},
        {"Geom Trigger", "Geom  Trigger", false},
        {"Circle", "Circles", false},
        {"Circle", "Circl", false},
        {"Circle", "", false},
        {"P1", "P01", false},
        // Only ASCII letters fold: the bytes of other characters must match.
        {"Mes\xC3\xA9", "MES\xC3\xA9", true},
        {"Mes\xC3\xA9", "Mes\xC3\x89", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringHelper::NameCompare(c.a, c.b) != 0, c.equal) << '"' << c.a << "\" vs \"" << c.b << '"';
        // Run again with the arguments exchanged, since each side is trimmed on its own and a slip
        // in one of them would show in one direction only.
        EXPECT_EQ(StringHelper::NameCompare(c.b, c.a) != 0, c.equal) << "symmetry: " << c.a;
    }
}

TEST(StringHelper, IncrementNameTable) {
    struct Case {
        const char* before;
        int delta;
        const char* after;
        bool rewritten;
    };
    // The last three rows take different ways through the code. 9223372036854775807 can be read
    // but the sum overflows; 9223372036854775806 + 1 just fits; the twenty nines already fail
    // while the digits are read, before delta is added.
    const Case cases[] = {
        {"P1", 1, "P2", true},
        {"P9", 1, "P10", true},
        {"P6", -5, "P1", true},
        {"P6", -6, "P", true},        // zero writes the prefix alone
        {"P1", -1, "P", true},
        {"P", 1, "P1", true},         // and steps back up again
        {"P6", -7, "P6", false},      // a negative result leaves the name
        {"Main", 1, "Main1", true},
        {"Main", -1, "Main", false},
        {"", 0, "", true},
        {"", 3, "3", true},
        {"12", 5, "17", true},        // all digits: empty prefix
        {"P09", 1, "P10", true},      // leading zeros are not kept
        {"P007", 1, "P8", true},
        {"A-3", 1, "A-3", false},     // '-' is the number's sign: -3 + 1 < 0
        {"A-3", 4, "A1", true},
        {"P1-2", 1, "P2", true},      // C conversion stops at the inner '-'
        {"P-", 1, "P1", true},        // "-" alone reads as 0
        {"P1", 0, "P1", true},
        {"Slot 4", 10, "Slot 14", true},
        {"P9223372036854775807", 1, "P9223372036854775807", false},  // would overflow
        {"P9223372036854775806", 1, "P9223372036854775807", true},
        {"P99999999999999999999", 1, "P99999999999999999999", false},  // too long to read
    };
    for (const Case& c : cases) {
        // A new name for each row, because IncrementName rewrites its argument. The text is
        // checked on refused rows too: false must come with an untouched name, while a delta of 0
        // returns true with the same text.
        CString name(c.before);
        EXPECT_EQ(StringHelper::IncrementName(name, c.delta), c.rewritten) << c.before << " " << c.delta;
        EXPECT_EQ(name, CString(c.after)) << c.before << " " << c.delta;
    }
}

TEST(StringHelper, AdjustDoubleForRoundingRemovesConversionNoise) {
    // Lengths that went through the inch factor and back.
    EXPECT_EQ(StringHelper::AdjustDoubleForRounding(0.25 * 0.0254 / 0.0254), 0.25);
    EXPECT_EQ(StringHelper::AdjustDoubleForRounding(0.006 / 0.0254 * 0.0254), 0.006);
    // The sum is 0.30000000000000004. Written with 12 significant digits it is 3.00000000000e-01,
    // which reads back as the same double as the literal 0.3, so exact comparison is right here.
    EXPECT_EQ(StringHelper::AdjustDoubleForRounding(0.1 + 0.2), 0.3);
    EXPECT_EQ(StringHelper::AdjustDoubleForRounding(-(0.1 + 0.2)), -0.3);
    EXPECT_EQ(StringHelper::AdjustDoubleForRounding(1000.0), 1000.0);
    // The rounding carries through the whole row of nines and changes the leading digit.
    EXPECT_EQ(StringHelper::AdjustDoubleForRounding(2.9999999999999996), 3.0);
    // Twelve significant digits survive; the thirteenth is rounded.
    EXPECT_EQ(StringHelper::AdjustDoubleForRounding(0.123456789012), 0.123456789012);
    // The thirteenth digit, 6, lifts the twelfth from 2 to 3.
    EXPECT_EQ(StringHelper::AdjustDoubleForRounding(0.1234567890126), 0.123456789013);
    // Digits are counted from the first significant one, not from the decimal point: 1e10 added to
    // 6e23 only reaches the fourteenth digit and is dropped.
    EXPECT_EQ(StringHelper::AdjustDoubleForRounding(6.02214076e23 + 1e10), 6.02214076e23);
    // The result is stable.
    const double once = StringHelper::AdjustDoubleForRounding(1.0 / 3.0);
    EXPECT_EQ(StringHelper::AdjustDoubleForRounding(once), once);
    // Cutting 0.333... after 12 digits moves it by about 3.3e-13, inside the allowed 1e-12.
    EXPECT_NEAR(once, 1.0 / 3.0, 1e-12);

    EXPECT_EQ(StringHelper::AdjustDoubleForRounding(0.0), 0.0);
    // NaN is unequal to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(StringHelper::AdjustDoubleForRounding(std::nan(""))));
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(StringHelper::AdjustDoubleForRounding(inf), inf);
    EXPECT_EQ(StringHelper::AdjustDoubleForRounding(-inf), -inf);
    const double biggest = std::numeric_limits<double>::max();
    // The largest double, 1.7976931348623157e308, rounds down at 12 digits and so stays finite.
    EXPECT_EQ(StringHelper::AdjustDoubleForRounding(biggest), 1.79769313486e308);
}

TEST(StringHelper, ExtractNumberStringTable) {
    struct Case {
        const char* text;
        const char* number;
    };
    // In "1.2.3" the scan takes one point and stops at the second. A lone "." or "-" starts no
    // number because no digit follows, yet "5." keeps its point, as digits after the point are
    // optional once one came before it.
    const Case cases[] = {
        {"5", "5"},
        {"0.25mm", "0.25"},
        {"0.25 mm", "0.25"},
        {" 12 ", "12"},
        {"-0.5", "-0.5"},
        {"+3", "+3"},
        {".5in", ".5"},
        {"about 3 in", "3"},
        {"1.2.3", "1.2"},
        {"5.", "5."},
        {"- 5", "5"},         // a sign counts only directly before the digits
        {"mm", ""},
        {"", ""},
        {".", ""},
        {"-", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringHelper::ExtractNumberString(c.text), CString(c.number)) << '"' << c.text << '"';
    }
}

}  // namespace

/*
 * Checks the string's formatting, clamping, searching and trimming, and the encoding converters on
 * both valid and malformed input. Expected positions are byte offsets, and non-ASCII text is
 * spelled in hex escapes so that the bytes do not depend on the source encoding.
 */
#include "platform/base/CString.h"

#include <gtest/gtest.h>

TEST(CString, FormatsLikePrintf) {
    CString s;
    s.Format("%s_%s-%d %.3f", "Main", "P1", 7, 0.0254);
    EXPECT_EQ(s, "Main_P1-7 0.025");
    // 2.25 is exact in binary, so one decimal is a tie and rounds to the even 2.2.
    s.AppendFormat("|%5.1f|", 2.25);
    EXPECT_EQ(s, "Main_P1-7 0.025|  2.2|");
    CString longText;
    // Long enough to show that the result is sized by measurement and not cut at a fixed buffer.
    longText.Format("%s", std::string(5000, 'x').c_str());
    EXPECT_EQ(longText.GetLength(), 5000);
}

TEST(CString, SubstringsClampAndKeepCharactersWhole) {
    CString s("Multi-Gage");
    EXPECT_EQ(s.Left(5), "Multi");
    EXPECT_EQ(s.Left(50), "Multi-Gage");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Right(4), "Gage");
    EXPECT_EQ(s.Mid(6), "Gage");
    EXPECT_EQ(s.Mid(6, 2), "Ga");
    EXPECT_EQ(s.Mid(60, 2), "");
    CString umlaut("a\xC3\xA4");  // "aä": the cut at 2 would split the second character
    EXPECT_EQ(umlaut.Left(2), "a");
}

TEST(CString, SearchReplaceTrimCompare) {
    CString s("  Arms\\StartUp\\index.htm ");
    s.Trim();
    EXPECT_EQ(s.Find("StartUp"), 5);
    EXPECT_EQ(s.ReverseFind('\\'), 12);
    EXPECT_EQ(s.Replace("\\", "/"), 2);
    EXPECT_EQ(s, "Arms/StartUp/index.htm");
    EXPECT_EQ(CString("Plane").CompareNoCase("PLANE"), 0);
    EXPECT_LT(CString("a").Compare("b"), 0);
}

TEST(Utf, RoundTripsAndReplacesMalformedInput) {
    std::string text = "P\xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80";  // Pä € 😀
    std::u16string wide = fw::Utf8ToUtf16(text);
    ASSERT_EQ(wide.size(), 7u);  // the emoji is a surrogate pair
    EXPECT_EQ(wide[1], u'\u00E4');
    EXPECT_EQ(fw::Utf16ToUtf8(wide), text);

    // The literal is split because 'b' is a hex digit and would otherwise join the escape.
    EXPECT_EQ(fw::Utf8ToUtf16("a\xFF" "b"), u"a\uFFFDb");
    EXPECT_EQ(fw::Utf8ToUtf16("a\xC3"), u"a\uFFFD");        // truncated sequence
    EXPECT_EQ(fw::Utf8ToUtf16("\xC0\x80"), u"\uFFFD");      // overlong form
    EXPECT_EQ(fw::Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(Utf, Cp1252) {
    // 0x80 goes through the table, 0xE4 through the direct mapping.
    EXPECT_EQ(fw::Cp1252ToUtf8("\x80\xE4"), "\xE2\x82\xAC\xC3\xA4");
}

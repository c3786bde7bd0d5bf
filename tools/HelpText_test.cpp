// Help pages as text: structure becomes line breaks, references are
// decoded, scripts and styles vanish, and damaged or hostile pages still
// come out as bounded text.
#include <gtest/gtest.h>

#include <string>

#include "tools/HelpText.h"

namespace {

using helptext::PageText;

TEST(HelpText, MarkupBecomesTextWithTheStructureAsLineBreaks) {
    const struct {
        const char* html;
        const char* text;
    } cases[] = {
        {"plain", "plain"},
        {"<p>one</p><p>two</p>", "one\r\n\r\ntwo"},
        {"<div>one</div><div>two</div>", "one\r\ntwo"},
        {"a<br>b<BR/>c", "a\r\nb\r\nc"},
        {"  spread \n\t over   lines ", "spread over lines"},
        {"<ul><li>x</li><li>y</li></ul>", "- x\r\n- y"},
        {"<pre>a  b\n c</pre>", "a  b\r\n c"},
        {"<b>bold</b> and <a href=\"x.htm\">link</a>", "bold and link"},
        {"<p>a</p><p></p><p></p><p>b</p>", "a\r\n\r\nb"},
        {"<img alt='a > b' src=x>after", "after"},
        {"<!-- hidden <p>no</p> -->shown", "shown"},
        {"<script>var a = '<p>';</script><style>p {}</style>visible", "visible"},
        {"<title>Window title</title>body", "body"},
        {"&lt;tag&gt; &amp; &quot;q&quot; &#65;&#x42; &nbsp;x", "<tag> & \"q\" AB x"},
        {"caf&eacute;?", "caf&eacute;?"},
        {"&euro;&deg;", "\xE2\x82\xAC\xC2\xB0"},
        {"1 < 2 and 3 <4", "1 < 2 and 3 <4"},
        {"&#0; &#xD800; &#x110000;", "\xEF\xBF\xBD \xEF\xBF\xBD \xEF\xBF\xBD"},
        {"&#99999999999;", "&#99999999999;"},
        {"&; & &amp", "&; & &amp"},
    };
    for (const auto& c : cases) EXPECT_EQ(PageText(c.html), c.text) << c.html;
}

TEST(HelpText, DamagedPagesComeOutAsTextNotAsFailures) {
    EXPECT_EQ(PageText("before<p unclosed"), "before");
    EXPECT_EQ(PageText("before<!-- never closed"), "before");
    EXPECT_EQ(PageText("<script>never closed"), "");
    EXPECT_EQ(PageText("<a title=\"never closed>text"), "");
    // Latin-1 pages: é, the euro sign and curly quotes of code page 1252.
    EXPECT_EQ(PageText("caf\xE9 \x80 \x93"), "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9C");
    // A lone continuation byte or a cut sequence makes the page Latin-1.
    EXPECT_EQ(PageText("a\xC3"), "a\xC3\x83");
}

TEST(HelpText, TheTextStaysWithinASmallMultipleOfThePage) {
    std::string page;
    for (int i = 0; i < 20000; ++i) page += "<li>&#x10FFFF;";
    const CString text = PageText(page);
    EXPECT_LE(static_cast<size_t>(text.GetLength()), page.size() * 2);
    std::string deep(100000, '<');
    EXPECT_LE(static_cast<size_t>(PageText(deep).GetLength()), deep.size());
}

}  // namespace

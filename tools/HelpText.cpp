/*
 * Turns the bytes of an HTML page into plain text in one forward pass, without building a tree.
 * PageText first settles the encoding for the page as a whole, then collects text in a run and
 * hands it to a Writer whenever a tag or comment comes up, so that text and breaks arrive in page
 * order. The Writer puts off spaces and blank lines until something follows them. ReadPage
 * supplies the bytes, within the size limit. The Writer lives for one call, so pages do not affect
 * each other.
 */
#include "tools/HelpText.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace helptext {

namespace {

// One bad byte decides for the whole page, since PageText then reads all of it as the older code
// page. An empty string counts as valid.
bool IsValidUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // i + extra is the index of the sequence's last byte, so a cut sequence fails here before
        // s[i + k] could read past the end: for "a\xC3" the test is 1 + 1 >= 2.
        if (i + extra >= s.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            code = (code << 6) | (d & 0x3F);
        }
        // Refuses codes written longer than needed, surrogates and codes beyond Unicode. The bytes
        // C0 80 give code 0 with one extra byte, which is below 0x80; ED A0 80 give 0xD800.
        if ((extra == 1 && code < 0x80) || (extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000) ||
            code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// The code must be a valid Unicode character up to 0x10FFFF; this is not checked here, and
// ParseReference replaces anything else before it gets this far. 0x20AC takes the three-byte
// branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Windows-1252 as the pages' older code page; its 0x80..0x9F are not
// control characters but quotes, dashes and the euro sign.
std::string FromLatin1(const std::string& s) {
    static const uint16_t k1252[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                       0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // Bytes from 0xA0 up have the same number in Unicode, so only 0x80 to 0x9F need the table.
        // 0xE9 goes straight on and becomes C3 A9.
        if (c >= 0x80 && c < 0xA0) AppendUtf8(out, k1252[c - 0x80]);
        else AppendUtf8(out, c);
    }
    return out;
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which bytes from 0x80 up have where char is
    // signed; hence the cast.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The named references pages use; any other name stays as written.
bool NamedReference(const std::string& name, uint32_t* code) {
    static const struct {
        const char* name;
        uint32_t code;
    } kNames[] = {
        {"amp", '&'},     {"lt", '<'},      {"gt", '>'},      {"quot", '"'},    {"apos", '\''},
        {"nbsp", 0xA0},   {"copy", 0xA9},   {"reg", 0xAE},    {"deg", 0xB0},    {"plusmn", 0xB1},
        {"micro", 0xB5},  {"middot", 0xB7}, {"frac12", 0xBD}, {"times", 0xD7},  {"divide", 0xF7},
        {"ndash", 0x2013}, {"mdash", 0x2014}, {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C},
        {"rdquo", 0x201D}, {"bull", 0x2022}, {"hellip", 0x2026}, {"trade", 0x2122}, {"euro", 0x20AC},
    };
    // Names must match exactly, case included, so "&AMP;" stays as written.
    for (const auto& n : kNames)
        if (name == n.name) {
            *code = n.code;
            return true;
        }
    return false;
}

// A character reference at s[i] ('&'); on success the code and the length
// taken (the ';' included).
bool ParseReference(const std::string& s, size_t i, uint32_t* code, size_t* length) {
    size_t j = i + 1;
    if (j < s.size() && s[j] == '#') {
        ++j;
        const bool hex = j < s.size() && (s[j] == 'x' || s[j] == 'X');
        if (hex) ++j;
        const size_t start = j;
        uint64_t value = 0;
        // The limit of eight digits keeps value far from overflowing. In a longer number the next
        // digit stands where the ';' must be, so "&#99999999999;" is not taken as a reference.
        while (j < s.size() && j - start < 8 &&
               (hex ? std::isxdigit(static_cast<unsigned char>(s[j])) : std::isdigit(static_cast<unsigned char>(s[j])))) {
            const char c = s[j];
            const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10);
            value = value * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
            ++j;
        }
        if (j == start || j >= s.size() || s[j] != ';') return false;
        // A well-formed reference to something that is no character, such as "&#0;", becomes the
        // replacement character instead of being refused.
        if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) value = 0xFFFD;
        *code = static_cast<uint32_t>(value);
        *length = j + 1 - i;
        return true;
    }
    // The longest name in the table has six characters, so the limit of ten loses none and stops
    // the scan early on a long word after '&'.
    const size_t start = j;
    while (j < s.size() && j - start < 10 && std::isalnum(static_cast<unsigned char>(s[j]))) ++j;
    if (j == start || j >= s.size() || s[j] != ';') return false;
    if (!NamedReference(s.substr(start, j - start), code)) return false;
    *length = j + 1 - i;
    return true;
}

// Tags that start a block of their own: the text goes on on a new line,
// after a blank line.
bool StartsParagraph(const std::string& name) {
    static const char* const kBlocks[] = {"p",  "h1", "h2",    "h3",  "h4",  "h5",         "h6",
                                          "ul", "ol", "table", "pre", "hr",  "blockquote", "dl"};
    for (const char* b : kBlocks)
        if (name == b) return true;
    return false;
}

// Tags after which the text goes on on a new line.
bool BreaksLine(const std::string& name) {
    static const char* const kBreaking[] = {"div", "tr", "li", "dt", "dd", "title", "body"};
    for (const char* b : kBreaking)
        if (name == b) return true;
    return StartsParagraph(name);
}

// Elements whose content is not page text.
bool DropsContent(const std::string& name) { return name == "script" || name == "style" || name == "title"; }

// Lines of text, ended by "\r\n": a soft break ends a line that holds text,
// a paragraph leaves one blank line before the text that follows it, and a
// hard break (<br>) always ends the line.
class Writer {
public:
    // Outside preformatted text, white space is only noted and is written once a visible character
    // follows. Runs therefore shrink to one space, and white space at the start or end of a line
    // vanishes: " a \n b " gives "a b".
    void Text(const std::string& text, bool preformatted) {
        for (char c : text) {
            if (!preformatted && (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f')) {
                pendingSpace_ = !line_.empty();
                continue;
            }
            // Dropped so that a "\r\n" in preformatted text makes one line break, not two.
            if (preformatted && c == '\r') continue;
            if (preformatted && c == '\n') {
                HardBreak();
                continue;
            }
            // The blank line is written only when text arrives, and not at the top of the page.
            // Because blankPending_ is a flag and not a count, several empty paragraphs in a row
            // still leave one blank line.
            if (line_.empty() && blankPending_ && !out_.empty()) out_ += "\r\n";
            blankPending_ = false;
            if (pendingSpace_) line_ += ' ';
            pendingSpace_ = false;
            line_ += c;
        }
    }
    // Does nothing to an empty line, so the breaks of nested or adjoining blocks do not add up.
    void SoftBreak() {
        if (!line_.empty()) EndLine();
        pendingSpace_ = false;
    }
    void Paragraph() {
        SoftBreak();
        blankPending_ = true;
    }
    void HardBreak() {
        if (line_.empty() && blankPending_ && !out_.empty()) out_ += "\r\n";
        blankPending_ = false;
        // Runs even when the line is empty, so "a<br><br>b" has an empty line between the two
        // letters.
        EndLine();
        pendingSpace_ = false;
    }
    std::string Finish() {
        // Text still held in line_ would be lost without this; the line ends it and earlier breaks
        // leave at the end of the page are then cut off.
        SoftBreak();
        while (out_.size() >= 2 && out_.compare(out_.size() - 2, 2, "\r\n") == 0) out_.resize(out_.size() - 2);
        return out_;
    }

private:
    // Spaces at the end of line_ can only come from preformatted text, such as the two written for
    // an empty last table cell.
    void EndLine() {
        while (!line_.empty() && line_.back() == ' ') line_.pop_back();
        out_ += line_;
        out_ += "\r\n";
        line_.clear();
    }

    std::string out_;
    std::string line_;
    bool pendingSpace_ = false;
    bool blankPending_ = false;
};

}  // namespace

CString PageText(const std::string& input) {
    const std::string html = IsValidUtf8(input) ? input : FromLatin1(input);
    Writer writer;
    std::string dropUntil;  // the closing tag that ends dropped content
    int preformatted = 0;
    size_t i = 0;
    std::string run;
    // Has to run before a tag acts on the writer or changes dropUntil or preformatted, since the
    // run belongs to the state before the tag.
    auto flushRun = [&] {
        if (dropUntil.empty()) writer.Text(run, preformatted > 0);
        run.clear();
    };
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<') {
            // A comment runs to "-->" (or the end of the page).
            if (html.compare(i, 4, "<!--") == 0) {
                // Comments are dealt with before tags: the '!' would also pass as the start of a
                // tag, which would then end at the first '>' inside the comment.
                flushRun();
                const size_t end = html.find("-->", i + 4);
                i = end == std::string::npos ? html.size() : end + 3;
                continue;
            }
            const size_t next = i + 1;
            const bool tagStart = next < html.size() &&
                                  (std::isalpha(static_cast<unsigned char>(html[next])) || html[next] == '/' ||
                                   html[next] == '!' || html[next] == '?');
            // A '<' that cannot start a tag is text, so "1 < 2" keeps it.
            if (!tagStart) {
                if (dropUntil.empty()) run += c;
                ++i;
                continue;
            }
            flushRun();
            // The tag ends at the first '>' outside quotes; one that never
            // ends takes the rest of the page with it.
            size_t j = next;
            // Holds the open quote character, or 0 outside quotes. Only the same character closes
            // it, so in alt='a > b' the '>' does not end the tag.
            char quote = 0;
            while (j < html.size() && (quote || html[j] != '>')) {
                if (quote) {
                    if (html[j] == quote) quote = 0;
                } else if (html[j] == '"' || html[j] == '\'') {
                    quote = html[j];
                }
                ++j;
            }
            const std::string tag = html.substr(next, (j < html.size() ? j : html.size()) - next);
            // Moved past the tag before the branches below can continue, so the loop makes
            // progress on each pass.
            i = j < html.size() ? j + 1 : html.size();
            const bool closing = !tag.empty() && tag[0] == '/';
            // "/P" gives the name "p" with closing set, and "BR/" gives "br". A "!DOCTYPE" or
            // "?xml" gives an empty name, which is in none of the lists.
            size_t n = closing ? 1 : 0;
            const size_t nameStart = n;
            while (n < tag.size() && std::isalnum(static_cast<unsigned char>(tag[n]))) ++n;
            const std::string name = Lower(tag.substr(nameStart, n - nameStart));
            if (!dropUntil.empty()) {
                // Inside dropped content only the matching closing tag counts, so a "<p>" in a
                // script adds no break.
                if (closing && name == dropUntil) dropUntil.clear();
                continue;
            }
            if (!closing && DropsContent(name)) {
                dropUntil = name;
                continue;
            }
            // Counted so that nested elements work; a stray closing tag leaves the count at 0.
            if (name == "pre") preformatted += closing ? (preformatted > 0 ? -1 : 0) : 1;
            if (name == "br") writer.HardBreak();
            else if (StartsParagraph(name)) writer.Paragraph();
            else if (BreaksLine(name)) writer.SoftBreak();
            // Passed as preformatted so that the writer keeps the spaces as they are; at the start
            // of a line it would otherwise drop the two before a table cell.
            if (!closing && name == "li") writer.Text("- ", true);
            if (!closing && (name == "td" || name == "th")) writer.Text("  ", true);
            continue;
        }
        if (c == '&' && dropUntil.empty()) {
            uint32_t code = 0;
            size_t length = 0;
            if (ParseReference(html, i, &code, &length)) {
                // A no-break space joins the run as a plain space and so collapses with its
                // neighbours.
                if (code == 0xA0) run += ' ';
                else AppendUtf8(run, code);
                // The decoded character is already in the run and is not scanned again, so
                // "&lt;b>" comes out as "<b>" and starts no tag.
                i += length;
                continue;
            }
        }
        if (dropUntil.empty()) run += c;
        ++i;
    }
    flushRun();
    return CString(writer.Finish());
}

ReadResult ReadPage(const CString& path, std::string* bytes) {
    const std::string& p = path.str();
    // The char8_t string marks the bytes as UTF-8; from a plain char string, Windows would take
    // them in its own code page.
    const std::filesystem::path fsPath(std::u8string(reinterpret_cast<const char8_t*>(p.data()), p.size()));
    std::error_code ec;
    // The overloads with an error code do not throw. A folder is no regular file and counts as
    // missing too.
    if (!std::filesystem::is_regular_file(fsPath, ec)) return ReadResult::Missing;
    const auto size = std::filesystem::file_size(fsPath, ec);
    if (ec) return ReadResult::Missing;
    if (size > kMaxPageBytes) return ReadResult::TooLarge;
    std::ifstream in(fsPath, std::ios::binary);
    if (!in) return ReadResult::Missing;
    // Read no more than the limit, whatever the file has grown to since.
    std::vector<char> buffer(static_cast<size_t>(size));
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    // The file may have become shorter since its size was taken; gcount tells how many bytes
    // really came.
    bytes->assign(buffer.data(), static_cast<size_t>(in.gcount()));
    return ReadResult::Read;
}

}  // namespace helptext

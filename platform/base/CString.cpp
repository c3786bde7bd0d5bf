/*
 * Implements a string that stores UTF-8 bytes, the list operations built on it, and the
 * conversions between UTF-8, UTF-16 and code page 1252. Positions and lengths are byte counts; the
 * substring methods first clamp their arguments and then move each cut back to the start of a
 * character. The formatting methods all end in FormatV, which measures the text before writing it.
 * The converters put U+FFFD in place of what they cannot decode and carry on.
 */
#include "platform/base/CString.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Moves a cut position back to the start of the UTF-8 sequence it falls in.
size_t CharBoundary(const std::string& s, size_t pos) {
    // The end of the text is a valid cut and has no byte to inspect. Inside "a\xC3\xA4", position
    // 2 falls on the continuation byte 0xA4 and moves back to 1.
    if (pos >= s.size()) return s.size();
    while (pos > 0 && IsContinuation(static_cast<unsigned char>(s[pos]))) --pos;
    return pos;
}

// Negative values are caught before the cast, which would otherwise turn them into huge sizes.
size_t Clamp(int value, size_t limit) {
    if (value <= 0) return 0;
    return std::min(static_cast<size_t>(value), limit);
}

// These are all ASCII, and no byte of a multi-byte UTF-8 sequence is below 0x80, so trimming byte
// by byte cannot cut into a character.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

char CString::GetAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= text_.size()) return '\0';
    return text_[static_cast<size_t>(index)];
}

void CString::FormatV(const char* format, va_list args) {
    va_list copy;
    // The measuring pass consumes an argument list, so it works on a copy and leaves args for the
    // second pass.
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed < 0) {
        text_.clear();
        return;
    }
    // One extra byte takes the terminator vsnprintf writes; the resize below drops it again.
    std::string out(static_cast<size_t>(needed) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<size_t>(needed));
    // text_ is replaced only after formatting is done, so an argument may point into this same
    // string, as in s.Format("%s!", s.GetString()).
    text_ = std::move(out);
}

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const char* format, ...) {
    CString tail;
    va_list args;
    va_start(args, format);
    tail.FormatV(format, args);
    va_end(args);
    text_ += tail.text_;
}

CString CString::Formatted(const char* format, ...) {
    CString s;
    va_list args;
    va_start(args, format);
    s.FormatV(format, args);
    va_end(args);
    return s;
}

CString CString::Left(int count) const {
    return CString(text_.substr(0, CharBoundary(text_, Clamp(count, text_.size()))));
}

CString CString::Right(int count) const {
    size_t n = Clamp(count, text_.size());
    // The start moves back, never forward, so the result can exceed count bytes: Right(1) of
    // "a\xC3\xA4" returns both bytes of the last character.
    size_t start = CharBoundary(text_, text_.size() - n);
    return CString(text_.substr(start));
}

CString CString::Mid(int first) const {
    size_t start = CharBoundary(text_, Clamp(first, text_.size()));
    return CString(text_.substr(start));
}

CString CString::Mid(int first, int count) const {
    size_t start = CharBoundary(text_, Clamp(first, text_.size()));
    // The count is clamped to what remains after start, so start + n cannot pass the end or
    // overflow.
    size_t n = Clamp(count, text_.size() - start);
    // The end moves back too, so a count that covers only part of a character leaves that
    // character out, and the result may be empty.
    size_t end = CharBoundary(text_, start + n);
    return CString(text_.substr(start, end - start));
}

int CString::Find(const char* sub, int start) const {
    // A start equal to the length is allowed; an empty sub is then found there, while a character
    // search gives -1.
    if (!sub || start < 0 || static_cast<size_t>(start) > text_.size()) return -1;
    size_t pos = text_.find(sub, static_cast<size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(char c, int start) const {
    if (start < 0 || static_cast<size_t>(start) > text_.size()) return -1;
    size_t pos = text_.find(c, static_cast<size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char c) const {
    size_t pos = text_.rfind(c);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Replace(const char* from, const char* to) {
    // An empty pattern would match at every position, so it replaces nothing.
    if (!from || !*from) return 0;
    std::string replacement = to ? to : "";
    size_t fromLength = std::strlen(from);
    int count = 0;
    size_t pos = 0;
    while ((pos = text_.find(from, pos)) != std::string::npos) {
        text_.replace(pos, fromLength, replacement);
        // The search resumes after the inserted text, so replacing "a" with "aa" ends and counts
        // each original "a" once.
        pos += replacement.size();
        ++count;
    }
    return count;
}

int CString::Remove(char c) {
    size_t before = text_.size();
    text_.erase(std::remove(text_.begin(), text_.end(), c), text_.end());
    return static_cast<int>(before - text_.size());
}

int CString::Insert(int index, const char* text) {
    // An index inside a character inserts before that character; a negative one inserts at the
    // front and one past the end appends.
    size_t at = CharBoundary(text_, Clamp(index, text_.size()));
    text_.insert(at, text ? text : "");
    return GetLength();
}

int CString::Delete(int index, int count) {
    size_t at = Clamp(index, text_.size());
    size_t n = Clamp(count, text_.size() - at);
    text_.erase(at, n);
    return GetLength();
}

CString& CString::MakeUpper() {
    // Only ASCII letters change. Bytes from 0x80 up stay as they are, which keeps UTF-8 sequences
    // intact but leaves accented letters in their case.
    for (char& c : text_)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return *this;
}

CString& CString::MakeLower() {
    for (char& c : text_)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString& CString::TrimLeft() {
    size_t i = 0;
    while (i < text_.size() && IsSpace(text_[i])) ++i;
    text_.erase(0, i);
    return *this;
}

CString& CString::TrimRight() {
    size_t n = text_.size();
    while (n > 0 && IsSpace(text_[n - 1])) --n;
    text_.resize(n);
    return *this;
}

CString& CString::Trim(const char* characters) { return TrimRight(characters).TrimLeft(characters); }

CString& CString::TrimLeft(const char* characters) {
    size_t i = text_.find_first_not_of(characters ? characters : "");
    // npos means that the text consists wholly of the given characters, or is empty, and the
    // result is empty. With a null or empty set nothing is trimmed.
    text_.erase(0, i == std::string::npos ? text_.size() : i);
    return *this;
}

CString& CString::TrimRight(const char* characters) {
    size_t i = text_.find_last_not_of(characters ? characters : "");
    text_.resize(i == std::string::npos ? 0 : i + 1);
    return *this;
}

int CString::Compare(const char* other) const {
    // The comparison is by unsigned bytes, which for valid UTF-8 is also code point order; the
    // result is reduced to -1, 0 or 1.
    int r = text_.compare(other ? other : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* other) const {
    // Lowering works on copies, so neither operand changes. Case is ignored for ASCII letters
    // only, as in MakeLower, and a null other counts as empty.
    CString a(*this), b(other);
    return a.MakeLower().Compare(b.MakeLower().GetString());
}

void CStringArray::RemoveAt(int i, int count) {
    if (i < 0 || count <= 0 || static_cast<size_t>(i) >= size()) return;
    // The range is clipped to the list, so a count that is too large removes everything from i on.
    size_t end = std::min(size(), static_cast<size_t>(i) + static_cast<size_t>(count));
    erase(begin() + i, begin() + static_cast<std::ptrdiff_t>(end));
}

void CStringArray::InsertAt(int i, const CString& s) {
    // An index past the end appends; no empty entries are put in between.
    size_t at = i < 0 ? 0 : std::min(size(), static_cast<size_t>(i));
    insert(begin() + static_cast<std::ptrdiff_t>(at), s);
}

namespace fw {

// The leading byte tells the length and each later byte carries six bits. U+20AC takes the
// three-byte form: 0xE0 | 2, 0x80 | 0x02, 0x80 | 0x2C, giving E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

std::u16string Utf8ToUtf16(const std::string& text) {
    std::u16string out;
    // Each step emits no more units than the bytes it consumes, so this is an upper bound.
    out.reserve(text.size());
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        char32_t cp;
        size_t extra;
        if (c < 0x80) { cp = c; extra = 0; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
        else { out += static_cast<char16_t>(kReplacement); ++i; continue; }
        bool ok = true;
        for (size_t k = 1; k <= extra; ++k) {
            if (i + k >= n || !IsContinuation(static_cast<unsigned char>(text[i + k]))) { ok = false; break; }
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        // Only the leading byte is skipped, so the bytes after it are decoded afresh and a valid
        // character following a broken sequence survives.
        if (!ok) { out += static_cast<char16_t>(kReplacement); ++i; continue; }
        i += extra + 1;
        static const char32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
        // Rejects forms longer than needed, values beyond Unicode and encoded surrogates. The
        // whole sequence has been consumed by now, so C0 80 gives one U+FFFD, not two.
        if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here; its upper ten bits, 0x3D, give D83D and its lower ten,
            // 0x200, give DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            // The next unit is consumed only if it completes the pair; otherwise it is handled on
            // its own in the next round.
            if (i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
                ++i;
            } else {
                c = kReplacement;
            }
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::string Cp1252ToUtf8(const std::string& text) {
    // 0x80..0x9F differ from Latin-1; the rest map to the same code points.
    static const char16_t kHigh[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // char may be signed, so bytes from 0x80 up must become unsigned before they are compared
        // or used as an index.
        unsigned char c = static_cast<unsigned char>(ch);
        // A code without a character becomes U+FFFD, which CStdioFile writes back as '?', so such
        // a byte does not survive reading and writing.
        if (c >= 0x80 && c <= 0x9F) AppendUtf8(out, kHigh[c - 0x80]);
        else AppendUtf8(out, c);
    }
    return out;
}

}  // namespace fw

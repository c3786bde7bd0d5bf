#pragma once
// The framework's string. Text is held as UTF-8; it becomes UTF-16 only where
// a platform or a stored format asks for it (window texts, archives). Program
// texts are ASCII, so lengths and positions count characters there.

#include <cstdarg>
#include <string>
#include <vector>

#if defined(__GNUC__)
#define FW_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define FW_PRINTF(fmt, args)
#endif

class CString {
public:
    CString() = default;
    CString(const char* text) : text_(text ? text : "") {}
    CString(const std::string& text) : text_(text) {}
    CString(std::string&& text) : text_(std::move(text)) {}
    CString(const char* text, size_t length) : text_(text, length) {}
    CString(char c, int repeat) : text_(repeat > 0 ? static_cast<size_t>(repeat) : 0, c) {}

    const char* GetString() const { return text_.c_str(); }
    const char* c_str() const { return text_.c_str(); }
    const std::string& str() const { return text_; }
    std::string& str() { return text_; }

    int GetLength() const { return static_cast<int>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }
    void Empty() { text_.clear(); }
    char GetAt(int index) const;
    char operator[](int index) const { return GetAt(index); }

    void Format(const char* format, ...) FW_PRINTF(2, 3);
    void FormatV(const char* format, va_list args);
    void AppendFormat(const char* format, ...) FW_PRINTF(2, 3);
    static CString Formatted(const char* format, ...) FW_PRINTF(1, 2);

    // Substrings by character position; out-of-range arguments are clamped,
    // as the framework this replaces does. A cut never splits a UTF-8 sequence.
    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    int Find(const char* sub, int start = 0) const;
    int Find(char c, int start = 0) const;
    int ReverseFind(char c) const;
    int Replace(const char* from, const char* to);
    int Remove(char c);
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);

    CString& MakeUpper();
    CString& MakeLower();
    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim(const char* characters);
    CString& TrimLeft(const char* characters);
    CString& TrimRight(const char* characters);

    int Compare(const char* other) const;
    int CompareNoCase(const char* other) const;

    CString& operator+=(const CString& other) { text_ += other.text_; return *this; }
    CString& operator+=(const char* other) { text_ += (other ? other : ""); return *this; }
    CString& operator+=(char c) { text_ += c; return *this; }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.text_ + b.text_); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.text_ + (b ? b : "")); }
    friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.text_); }
    friend CString operator+(const CString& a, char b) { return CString(a.text_ + b); }

    friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }
    friend bool operator==(const CString& a, const char* b) { return a.text_ == (b ? b : ""); }
    friend bool operator==(const char* a, const CString& b) { return b == a; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator!=(const char* a, const CString& b) { return !(b == a); }
    friend bool operator<(const CString& a, const CString& b) { return a.text_ < b.text_; }

private:
    std::string text_;
};

// An ordered list of strings with the framework's array operations.
class CStringArray : public std::vector<CString> {
public:
    using std::vector<CString>::vector;
    int GetSize() const { return static_cast<int>(size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return empty(); }
    int Add(const CString& s) { push_back(s); return GetSize() - 1; }
    const CString& GetAt(int i) const { return at(static_cast<size_t>(i)); }
    void SetAt(int i, const CString& s) { at(static_cast<size_t>(i)) = s; }
    void RemoveAt(int i, int count = 1);
    void InsertAt(int i, const CString& s);
    void RemoveAll() { clear(); }
    void SetSize(int n) { resize(n > 0 ? static_cast<size_t>(n) : 0); }
};

namespace fw {

// UTF-8 <-> UTF-16 conversions. Malformed input becomes U+FFFD instead of
// being dropped or passed through, so a bad byte never changes the length of
// what follows it in a stored record.
std::u16string Utf8ToUtf16(const std::string& text);
std::string Utf16ToUtf8(const std::u16string& text);
// One code point (at most U+10FFFF) appended in UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);
// Text in the Western Windows code page (1252), as older files store it.
std::string Cp1252ToUtf8(const std::string& text);

}  // namespace fw

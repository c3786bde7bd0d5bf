#include "platform/kova/util/StringHelper.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view TrimBlanks(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return std::string_view(text).substr(first, last - first);
}

// The C conversion of a number text made of digits and '-': a leading '-',
// then the digits up to the first other character. False when the value does
// not fit in 64 bits.
bool ReadLeadingInteger(std::string_view text, int64_t& value) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) i = 1;
    int64_t n = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        const int digit = text[i] - '0';
        // Accumulate towards the sign so that the most negative value fits.
        if (negative) {
            if (n < (std::numeric_limits<int64_t>::min() + digit) / 10) return false;
            n = n * 10 - digit;
        } else {
            if (n > (std::numeric_limits<int64_t>::max() - digit) / 10) return false;
            n = n * 10 + digit;
        }
    }
    value = n;
    return true;
}

}  // namespace

BOOL StringHelper::NameCompare(const CString& a, const CString& b) {
    const std::string_view x = TrimBlanks(a.str());
    const std::string_view y = TrimBlanks(b.str());
    if (x.size() != y.size()) return FALSE;
    for (size_t i = 0; i < x.size(); ++i) {
        if (AsciiLower(x[i]) != AsciiLower(y[i])) return FALSE;
    }
    return TRUE;
}

bool StringHelper::IncrementName(CString& name, int delta) {
    const std::string& text = name.str();
    size_t split = text.size();
    while (split > 0 && (IsDigit(text[split - 1]) || text[split - 1] == '-')) --split;

    int64_t n = 0;
    if (!ReadLeadingInteger(std::string_view(text).substr(split), n)) return false;
    int64_t s = 0;
    if (__builtin_add_overflow(n, static_cast<int64_t>(delta), &s)) return false;
    if (s < 0) return false;

    std::string result = text.substr(0, split);
    if (s != 0) result += std::to_string(s);
    name = CString(std::move(result));
    return true;
}

double StringHelper::AdjustDoubleForRounding(double value) {
    if (value == 0.0 || !std::isfinite(value)) return value;
    // to_chars and from_chars do not depend on the C locale, so a program
    // that switched the decimal separator still gets the same value back.
    char buffer[64];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 11);
    if (written.ec != std::errc()) return value;
    double rounded = value;
    const std::from_chars_result read = std::from_chars(buffer, written.ptr, rounded);
    if (read.ec != std::errc() || !std::isfinite(rounded)) return value;
    return rounded;
}

CString StringHelper::ExtractNumberString(const CString& text) {
    const std::string& s = text.str();
    const size_t size = s.size();
    auto digitAt = [&](size_t i) { return i < size && IsDigit(s[i]); };
    for (size_t i = 0; i < size; ++i) {
        const size_t start = i;
        size_t j = i;
        if (s[j] == '+' || s[j] == '-') ++j;
        // A number starts with a digit, or with a point that a digit follows.
        if (!(digitAt(j) || (j < size && s[j] == '.' && digitAt(j + 1)))) continue;
        while (digitAt(j)) ++j;
        if (j < size && s[j] == '.') {
            ++j;
            while (digitAt(j)) ++j;
        }
        return CString(s.substr(start, j - start));
    }
    return CString();
}

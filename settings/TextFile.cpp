/*
 * Turns a text file into tokens, lines and numbers, and copies one file into another. The number
 * readers call NextToken, which takes tokens from ReadToken and has ReadLine consume a comment.
 * They share one file position, so calls of different kinds can be mixed and each goes on where
 * the last one stopped. ReadToken and ReadLine both set LastToken, so a skipped comment passes
 * through it too.
 */
#include "settings/TextFile.h"

#include "platform/ui/System.h"

#include <cfloat>
#include <cmath>
#include <climits>
#include <cstdlib>
#include <string>

namespace {

bool IsBlank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool BeginsLikeNumber(const CString& token) {
    if (token.IsEmpty()) return false;
    const char c = token[0];
    return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '+';
}

}  // namespace

int TextFile::ReadToken(CString& out) {
    int c = PeekChar();
    while (c >= 0 && IsBlank(c)) {
        ReadChar();
        c = PeekChar();
    }
    if (c < 0) return kEndOfFile;
    std::string bytes;
    while (static_cast<int>(bytes.size()) < kBufferChars - 1) {
        c = PeekChar();
        if (c < 0 || IsBlank(c)) break;
        bytes += static_cast<char>(ReadChar());
    }
    out = CString(fw::Cp1252ToUtf8(bytes));
    LastToken = out;
    return BeginsLikeNumber(out) ? kNumber : kText;
}

int TextFile::NextToken(CString& out) {
    for (;;) {
        const int result = ReadToken(out);
        if (result == kEndOfFile) return result;
        if (!SkipComments || out.Left(2) != "//") return result;
        CString rest;
        // ReadToken leaves the blank after a token unread. Even after a bare // the line feed is
        // still there, so ReadLine ends with the comment's own line and does not take the next
        // one.
        if (ReadLine(rest) == kEndOfFile) return kEndOfFile;
    }
}

int TextFile::ReadLine(CString& out) {
    // An empty line still holds its line feed, so every line that is read
    // has a last character.
    CString piece;
    if (!ReadString(piece, kBufferChars - 1)) return kEndOfFile;
    std::string text = piece.str();
    // The last character read may be one of the code page's characters that
    // take more than one byte in the program's text.
    size_t last = text.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80) --last;
    // Replaces the whole character: for C3 A9 the loop steps back from A9 to C3, and both bytes
    // become one blank.
    text.replace(last, std::string::npos, " ");
    out = CString(std::move(text));
    LastToken = out;
    return kText;
}

int TextFile::ReadInt(int& value) {
    CString token;
    const int result = NextToken(token);
    if (result != kNumber) {
        value = 0;
        return result;
    }
    // Conversion stops at the first character that does not fit, so 12.9 gives 12; 3000000000 is
    // limited to INT_MAX below.
    const long long parsed = std::strtoll(token.GetString(), nullptr, 10);
    value = parsed > INT_MAX ? INT_MAX : parsed < INT_MIN ? INT_MIN : static_cast<int>(parsed);
    return kNumber;
}

int TextFile::ReadFloat(float& value) {
    double parsed = 0.0;
    const int result = ReadDouble(parsed);
    // A double beyond float's range has no float value to convert to.
    value = std::fabs(parsed) > FLT_MAX ? (parsed < 0 ? -HUGE_VALF : HUGE_VALF) : static_cast<float>(parsed);
    return result;
}

int TextFile::ReadDouble(double& value) {
    CString token;
    const int result = NextToken(token);
    if (result != kNumber) {
        value = 0.0;
        return result;
    }
    value = std::strtod(token.GetString(), nullptr);
    return kNumber;
}

int TextFile::CopyFrom(TextFile& source) {
    // c is an int, so that a byte such as 0xFF stays apart from the negative value at the end of
    // the file.
    for (int c = source.ReadChar(); c >= 0; c = source.ReadChar()) {
        WriteChar(TabsToSpaces && c == '\t' ? ' ' : c);
    }
    return 1;
}

bool TextFile::AppendFile(const CString& path) {
    TextFile source;
    if (!source.Open(path, CStdioFile::modeRead | CStdioFile::typeText)) {
        AfxMessageBox("Could not open Text File: " + path);
        return false;
    }
    CopyFrom(source);
    source.Close();
    return true;
}

/*
 * Reads and writes text held as code page 1252 bytes on disk and UTF-8 in memory. Reading goes
 * from ReadByte through ReadChar, which folds line ends, to ReadString, which converts a whole
 * line; writing converts first and then sends each byte through WriteChar. The reading calls share
 * one slot of lookahead, m_peeked, where -2 means empty and -1 is a remembered end of file. Open
 * and Close both reset that slot, so nothing peeked in one file shows up in the next.
 */
#include "platform/base/CStdioFile.h"

#include "platform/base/CException.h"

#include <string>

namespace {

std::FILE* OpenPath(const CString& path, const char* mode) {
#ifdef _WIN32
    // Paths are UTF-8 inside the program; the C library's narrow names would
    // read them in the ANSI code page.
    const std::u16string wide = fw::Utf8ToUtf16(path.str());
    const std::u16string wideMode = fw::Utf8ToUtf16(mode);
    // wchar_t is 16 bits wide on Windows, so the UTF-16 units can be passed as they are.
    return _wfopen(reinterpret_cast<const wchar_t*>(wide.c_str()), reinterpret_cast<const wchar_t*>(wideMode.c_str()));
#else
    return std::fopen(path.GetString(), mode);
#endif
}

// The program's UTF-8 in the file's code page; a character the code page
// lacks becomes '?'.
std::string Utf8ToCp1252(const std::string& text) {
    // The inverse of the table in fw::Cp1252ToUtf8, so the two must change together. Index 0 holds
    // U+20AC, which is therefore written as byte 0x80; 0xFFFF marks codes that have no character.
    static const char16_t kHigh[32] = {0x20AC, 0xFFFF, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFF, 0x017D, 0xFFFF,
                                       0xFFFF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFF, 0x017E, 0x0178};
    std::string out;
    for (char16_t unit : fw::Utf8ToUtf16(text)) {
        if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
            out += static_cast<char>(unit);
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i) {
            if (kHigh[i] == unit) mapped = static_cast<char>(0x80 + i);
        }
        out += mapped;
    }
    return out;
}

}  // namespace

CStdioFile::~CStdioFile() {
    Close();
}

BOOL CStdioFile::Open(const CString& path, UINT flags) {
    Close();
    m_writing = (flags & modeWrite) != 0;
    m_text = (flags & typeBinary) == 0;
    // Every mode is binary, because ReadChar and WriteChar translate line ends themselves; a C
    // library text mode would translate them a second time on Windows.
    const char* mode = "rb";
    if (m_writing) {
        // Without modeCreate the file must already exist, and its contents are kept.
        if ((flags & modeCreate) == 0) mode = "r+b";
        else if (flags & modeNoTruncate) mode = "ab";
        else mode = "wb";
    }
    m_file = OpenPath(path, mode);
    m_peeked = -2;
    return m_file != nullptr;
}

void CStdioFile::Close() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    m_peeked = -2;
}

int CStdioFile::ReadByte() {
    if (!m_file) return -1;
    const int c = std::fgetc(m_file);
    return c == EOF ? -1 : c;
}

int CStdioFile::ReadChar() {
    if (m_peeked != -2) {
        const int c = m_peeked;
        m_peeked = -2;
        return c;
    }
    int c = ReadByte();
    if (m_text && c == '\r') {
        const int next = ReadByte();
        if (next == '\n') return '\n';
        // Only the pair "\r\n" is folded. For "\rA" the 'A' goes back to the stream and the lone
        // '\r' is returned.
        if (next != -1) std::ungetc(next, m_file);
    }
    return c;
}

int CStdioFile::PeekChar() {
    // The slot holds a character after line end folding, so peeking at "\r\n" gives '\n' and the
    // next ReadChar returns that same '\n'.
    if (m_peeked == -2) m_peeked = ReadChar();
    return m_peeked;
}

BOOL CStdioFile::ReadString(CString& text, UINT maxChars) {
    std::string bytes;
    // The limit counts file characters before conversion, so the UTF-8 result can be longer in
    // bytes. A line over the limit comes back in pieces, and a blank line yields "\n" and TRUE,
    // which keeps it distinct from the end of the file.
    while (bytes.size() < maxChars) {
        const int c = ReadChar();
        if (c < 0) break;
        bytes += static_cast<char>(c);
        if (c == '\n') break;
    }
    text = CString(fw::Cp1252ToUtf8(bytes));
    return !bytes.empty();
}

void CStdioFile::WriteChar(int c) {
    if (!m_file) throw CFileException("write on a text file that is not open");
    if (m_text && c == '\n' && std::fputc('\r', m_file) == EOF) throw CFileException("cannot write the text file");
    if (std::fputc(c & 0xFF, m_file) == EOF) throw CFileException("cannot write the text file");
}

void CStdioFile::WriteString(const CString& text) {
    // Characters go out one by one, so an exception midway leaves the earlier ones written.
    for (char c : Utf8ToCp1252(text.str())) WriteChar(static_cast<unsigned char>(c));
}

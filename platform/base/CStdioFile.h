#pragma once
// The framework's text file: a file of 8-bit text in the Western Windows code
// page (1252), read and written a character or a line at a time. In text mode
// a line ends in "\r\n" on disk and in "\n" in the program, on every build;
// a lone "\r" stays as it is. Strings are converted between the file's code
// page and the program's UTF-8; single characters are the file's bytes.
//
// A write that fails raises CFileException; reading reports the end of the
// file (or a file that is not open) through its results.

#include "platform/base/CString.h"
#include "platform/base/Types.h"

#include <cstdio>

class CStdioFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeCreate = 0x1000,      // with modeWrite: create, or empty an existing file
        modeNoTruncate = 0x2000,  // with modeCreate: keep an existing file's text and append
        typeText = 0x4000,
        typeBinary = 0x8000,
    };

    CStdioFile() = default;
    virtual ~CStdioFile();
    CStdioFile(const CStdioFile&) = delete;
    CStdioFile& operator=(const CStdioFile&) = delete;

    // path in UTF-8. False when the file cannot be opened so.
    BOOL Open(const CString& path, UINT flags);
    void Close();
    bool IsOpen() const { return m_file != nullptr; }

    // The next character as a byte 0..255, or -1 at the end of the file.
    int ReadChar();
    int PeekChar();
    // Up to maxChars characters, stopping after a line feed, which is kept.
    // False, with text empty, at the end of the file.
    BOOL ReadString(CString& text, UINT maxChars);

    void WriteChar(int c);
    void WriteString(const CString& text);

private:
    int ReadByte();

    std::FILE* m_file = nullptr;
    bool m_text = true;
    bool m_writing = false;
    int m_peeked = -2;  // -2: nothing looked ahead
};

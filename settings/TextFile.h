#pragma once
// A text file read a line or a whitespace-separated token at a time, with
// "//" comments skipped. The text viewer reads the user-notes files through
// it line by line.
//
// Lines and tokens come in pieces of at most 399 characters (the read
// buffer's 400 less its terminator): a longer line, or a longer run of
// non-blank characters, arrives over several calls, so nothing is cut off
// and nothing overruns the buffer.
//
// Results: 1 a token that begins like a number (a digit, '-', '.' or '+'),
// 0 any other token or a line, 7 the end of the file.

#include "platform/base/CStdioFile.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

class TextFile : public CStdioFile {
public:
    static constexpr int kBufferChars = 400;
    static constexpr int kNumber = 1;
    static constexpr int kText = 0;
    static constexpr int kEndOfFile = 7;

    TextFile() = default;

    // The next token in out and LastToken. With SkipComments, a token that
    // begins with "//" makes the rest of its line go unread (ReadLine) and
    // the token after it is returned.
    int NextToken(CString& out);
    // The next line, line feed included, with its last character (the line
    // feed, or the last one of a final line without it) made a blank; in out
    // and LastToken, result 0.
    int ReadLine(CString& out);
    // NextToken; a number token is converted into value (result 1);
    // otherwise value is 0 and the result is NextToken's.
    int ReadInt(int& value);
    int ReadFloat(float& value);
    int ReadDouble(double& value);

    // Copies source's characters from its position to its end into this
    // file, a blank for each tab when TabsToSpaces is set. Returns 1.
    int CopyFrom(TextFile& source);
    // Appends the file at path; when it cannot be opened, says so in a
    // message box and returns false.
    bool AppendFile(const CString& path);

    BYTE SkipComments = 1;
    BYTE TabsToSpaces = 0;
    CString LastToken;

private:
    int ReadToken(CString& out);
};

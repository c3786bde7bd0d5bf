// The text file's token and line reading, copying and its one message.

#include "settings/TextFile.h"

#ifndef _WIN32
#include "platform/ui/headless/Harness.h"
#endif

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Gives each test a directory named after it, so that tests running side by side do not share
// files.
class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::filesystem::temp_directory_path() / ("kova_textfile_" + std::string(info->name()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    // Binary mode, here and in ReadBack, keeps the line ends exactly as they are in the file, on
    // Windows too.
    CString Write(const char* name, const std::string& bytes) {
        const std::filesystem::path path = m_dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return CString(path.string());
    }
    std::string ReadBack(const CString& path) {
        std::ifstream in(path.GetString(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path m_dir;
};

// Mixes the readers on one file position. The comment line is passed over, each call takes the
// next token, and word//not stays whole because // counts only at the start of a token.
TEST_F(TextFileTest, TokensSkipCommentLinesAndTellNumbersFromWords) {
    TextFile file;
    ASSERT_TRUE(file.Open(Write("tokens.txt", "// a comment\r\n12 abc\n-3.5 +x .7\tword//not\n"),
                          CStdioFile::modeRead | CStdioFile::typeText));
    CString token;
    EXPECT_EQ(file.NextToken(token), 1);
    EXPECT_EQ(token, "12");
    EXPECT_EQ(file.NextToken(token), 0);
    EXPECT_EQ(token, "abc");
    EXPECT_EQ(file.LastToken, "abc");
    double value = 0;
    EXPECT_EQ(file.ReadDouble(value), 1);
    EXPECT_EQ(value, -3.5);
    int whole = 9;
    EXPECT_EQ(file.ReadInt(whole), 1);  // "+x" begins like a number and converts to nothing
    EXPECT_EQ(whole, 0);
    float part = 0;
    EXPECT_EQ(file.ReadFloat(part), 1);
    EXPECT_FLOAT_EQ(part, 0.7f);
    EXPECT_EQ(file.ReadInt(whole), 0);
    EXPECT_EQ(whole, 0);
    EXPECT_EQ(file.LastToken, "word//not");
    EXPECT_EQ(file.NextToken(token), 7);
    EXPECT_EQ(file.ReadDouble(value), 7);
}

// The // is read as a token, ReadLine takes the rest although no line feed ends it, and the next
// ReadToken finds the end. The result is therefore 7 and not the comment's text.
TEST_F(TextFileTest, ACommentOnTheLastLineEndsTheFile) {
    TextFile file;
    ASSERT_TRUE(file.Open(Write("last.txt", "1\n// trailing"), CStdioFile::modeRead));
    int value = 0;
    EXPECT_EQ(file.ReadInt(value), 1);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(file.ReadInt(value), 7);
}

// The long line is 450 characters and a line feed, read as pieces of 399 and 52. The last
// character of each piece becomes a blank, which leaves 398 and 51 x. The carriage return of the
// first line does not arrive, and the final line, having no line feed, gives up its t.
TEST_F(TextFileTest, LinesEndInABlankAndLongOnesComeInPieces) {
    const std::string longLine(450, 'x');
    TextFile file;
    ASSERT_TRUE(file.Open(Write("lines.txt", "first line\r\n\n" + longLine + "\nlast"), CStdioFile::modeRead));
    CString line;
    EXPECT_EQ(file.ReadLine(line), 0);
    EXPECT_EQ(line, "first line ");
    EXPECT_EQ(file.ReadLine(line), 0);
    EXPECT_EQ(line, " ");
    EXPECT_EQ(file.ReadLine(line), 0);
    EXPECT_EQ(line, CString(std::string(398, 'x') + " "));
    EXPECT_EQ(file.ReadLine(line), 0);
    EXPECT_EQ(line, CString(std::string(51, 'x') + " "));
    EXPECT_EQ(file.ReadLine(line), 0);
    EXPECT_EQ(line, "las ");
    EXPECT_EQ(file.LastToken, "las ");
    EXPECT_EQ(file.ReadLine(line), 7);
}

// 500 digits come as 399 and 101. The second piece begins with a digit as well, so both count as
// numbers.
TEST_F(TextFileTest, ALongRunOfCharactersComesAsSeveralTokens) {
    TextFile file;
    ASSERT_TRUE(file.Open(Write("run.txt", std::string(500, '7') + " end"), CStdioFile::modeRead));
    CString token;
    EXPECT_EQ(file.NextToken(token), 1);
    EXPECT_EQ(token.GetLength(), 399);
    EXPECT_EQ(file.NextToken(token), 1);
    EXPECT_EQ(token.GetLength(), 101);
    EXPECT_EQ(file.NextToken(token), 0);
    EXPECT_EQ(token, "end");
}

TEST_F(TextFileTest, TextInTheWesternCodePageReadsAsTheProgramsText) {
    TextFile file;
    ASSERT_TRUE(file.Open(Write("cp.txt", "Jos\xE9 \x80\n"), CStdioFile::modeRead));
    CString token;
    EXPECT_EQ(file.NextToken(token), 0);
    EXPECT_EQ(token, "Jos\xC3\xA9");
    CString line;
    // NextToken stopped before the blank that ended its token, so this line starts with it.
    EXPECT_EQ(file.ReadLine(line), 0);
    EXPECT_EQ(line, " \xE2\x82\xAC ");  // the rest of the line: the euro sign, the line feed as a blank
}

TEST_F(TextFileTest, AppendFileCopiesTheTextWithTabsAsBlanksWhenAsked) {
    const CString source = Write("source.txt", "a\tb\nc\n");
    const CString targetPath = CString((m_dir / "target.txt").string());
    {
        // The inner block closes target before ReadBack opens the file; until then written text
        // may still sit in a buffer.
        TextFile target;
        // Set on the file being written, since CopyFrom looks at its own flag and not at the
        // source's.
        target.TabsToSpaces = 1;
        ASSERT_TRUE(target.Open(targetPath, CStdioFile::modeWrite | CStdioFile::modeCreate | CStdioFile::typeText));
        target.WriteString("head\n");
        EXPECT_TRUE(target.AppendFile(source));
    }
    EXPECT_EQ(ReadBack(targetPath), "head\r\na b\r\nc\r\n");
}

#ifndef _WIN32
TEST_F(TextFileTest, AppendFileOfAMissingFileSaysSo) {
    // Has to exist before AppendFile runs: it records the message box, so the test can count it
    // and compare its text.
    fw::headless::Harness harness;
    TextFile target;
    ASSERT_TRUE(target.Open(CString((m_dir / "out.txt").string()), CStdioFile::modeWrite | CStdioFile::modeCreate));
    const CString missing = CString((m_dir / "missing.txt").string());
    EXPECT_FALSE(target.AppendFile(missing));
    ASSERT_EQ(harness.MessageBoxes().size(), 1u);
    EXPECT_EQ(harness.MessageBoxes()[0].text, "Could not open Text File: " + missing);
}
#endif

}  // namespace

/*
 * Pins the archive's stored byte forms, its refusal of malformed input and its saving to files.
 * Where a form is tested, the written bytes are compared with literal ones and then loaded again,
 * so a mistake shared by writer and reader still shows. Refusals are checked by cause through
 * CauseOf; because an error spends the archive, most cases build a fresh one. The tests that touch
 * the disk share a fixture that gives each its own folder and removes it afterwards.
 */
#include "platform/archive/CArchive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Returns none when the action completes, so an expected refusal that never comes shows as a
// mismatch of causes. Exceptions of other types pass through and fail the test.
CArchiveException::Cause CauseOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const CArchiveException& e) {
        return e.GetCause();
    }
    return CArchiveException::none;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Splits by shifting, low byte first, so the expected bytes do not depend on the host's byte
// order: U+20AC gives AC 20.
Bytes Utf16Units(const std::u16string& units) {
    Bytes bytes;
    for (char16_t u : units) {
        bytes.push_back(static_cast<uint8_t>(u & 0xFF));
        bytes.push_back(static_cast<uint8_t>(u >> 8));
    }
    return bytes;
}

TEST(CArchive, NumbersHaveFixedLittleEndianForms) {
    CArchive out = CArchive::ForStoring();
    // Typed variables make the LONG and DWORD overloads take part; a bare -3 would pick the int
    // one on every platform.
    const LONG longValue = -3;
    const DWORD dwordValue = 0xDEADBEEF;
    // The casts choose the overload and with it the width: -2 is one byte as signed char, two as
    // short, four as int and eight as int64_t.
    out << true << 'A' << static_cast<signed char>(-2) << static_cast<BYTE>(0xAB) << static_cast<short>(-2)
        << static_cast<WORD>(0x1234) << -2 << 0x89ABCDEFu << longValue << dwordValue << static_cast<int64_t>(-2)
        << static_cast<uint64_t>(0x0102030405060708ull) << 1.5f << -2.5;
    // 52 bytes with no padding between items. The float 1.5 has the bit pattern 0x3FC00000 and the
    // double -2.5 has 0xC004000000000000, both stored low byte first.
    const Bytes expected = {
        0x01, 0x41, 0xFE, 0xAB, 0xFE, 0xFF, 0x34, 0x12,                    // bool char schar BYTE short WORD
        0xFE, 0xFF, 0xFF, 0xFF, 0xEF, 0xCD, 0xAB, 0x89,                    // int unsigned
        0xFD, 0xFF, 0xFF, 0xFF, 0xEF, 0xBE, 0xAD, 0xDE,                    // LONG DWORD
        0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,                    // int64
        0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,                    // uint64
        0x00, 0x00, 0xC0, 0x3F,                                            // float 1.5
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0,                    // double -2.5
    };
    EXPECT_EQ(out.GetBytes(), expected);

    CArchive in = CArchive::ForLoading(out.GetBytes());
    bool b = false;
    char c = 0;
    signed char sc = 0;
    BYTE by = 0;
    short s = 0;
    WORD w = 0;
    int i = 0;
    unsigned int u = 0;
    LONG l = 0;
    DWORD dw = 0;
    int64_t i64 = 0;
    uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    in >> b >> c >> sc >> by >> s >> w >> i >> u >> l >> dw >> i64 >> u64 >> f >> d;
    EXPECT_TRUE(b);
    EXPECT_EQ(c, 'A');
    EXPECT_EQ(sc, -2);
    EXPECT_EQ(by, 0xAB);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(i, -2);
    EXPECT_EQ(u, 0x89ABCDEFu);
    EXPECT_EQ(l, -3);
    EXPECT_EQ(dw, 0xDEADBEEFu);
    EXPECT_EQ(i64, -2);
    EXPECT_EQ(u64, 0x0102030405060708ull);
    // Exact comparison is right here, because 1.5 and -2.5 have exact binary forms.
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, -2.5);
    EXPECT_EQ(in.GetRemaining(), 0u);
}

TEST(CArchive, AnyNonZeroByteReadsAsTrueAndIsRewrittenAsOne) {
    CArchive in = CArchive::ForLoading({0x00, 0x01, 0x02, 0xFF});
    CArchive out = CArchive::ForStoring();
    for (int k = 0; k < 4; ++k) {
        bool value = false;
        in >> value;
        // Stores the bool, not the byte it came from, so 0x02 and 0xFF both come out as 0x01.
        out << value;
    }
    EXPECT_EQ(out.GetBytes(), (Bytes{0x00, 0x01, 0x01, 0x01}));
}

TEST(CArchive, ShortInputRaisesEndOfFileAndSpendsTheArchive) {
    CArchive in = CArchive::ForLoading({0x01, 0x02, 0x03});
    // A double needs eight bytes and only three are there.
    double d = 0;
    EXPECT_EQ(CauseOf([&] { in >> d; }), CArchiveException::endOfFile);
    EXPECT_EQ(in.GetRemaining(), 3u);  // nothing consumed
    BYTE b = 0;
    // One byte would still fit in the three that remain, so the refusal can only come from the
    // archive being spent.
    EXPECT_EQ(CauseOf([&] { in >> b; }), CArchiveException::generic);

    CArchive raw = CArchive::ForLoading({0x01, 0x02});
    uint8_t buffer[3];
    EXPECT_EQ(CauseOf([&] { raw.Read(buffer, 3); }), CArchiveException::endOfFile);
}

TEST(CArchive, DirectionIsEnforced) {
    CArchive out = CArchive::ForStoring();
    int value = 0;
    EXPECT_TRUE(out.IsStoring());
    EXPECT_FALSE(out.IsLoading());
    EXPECT_EQ(CauseOf([&] { out >> value; }), CArchiveException::writeOnly);
    CArchive in = CArchive::ForLoading({0, 0, 0, 0});
    EXPECT_TRUE(in.IsLoading());
    EXPECT_EQ(CauseOf([&] { in << 1; }), CArchiveException::readOnly);
    // This archive has already raised once, and the cause must still be readOnly rather than the
    // generic of a spent archive.
    EXPECT_EQ(CauseOf([&] { in.WriteCount(1); }), CArchiveException::readOnly);
}

TEST(CArchive, StringLengthFormsAtTheirBoundaries) {
    struct Case {
        size_t length;
        Bytes header;
    };
    // Lengths on both sides of each change of form: 254 is the last in one byte, 0xFFFD the last
    // in 16 bits, because 0xFFFE there is the marker. 0x10005 also puts a value in the upper half
    // of the 32 bits.
    const Case cases[] = {
        {0, {0xFF, 0xFE, 0xFF, 0x00}},
        {254, {0xFF, 0xFE, 0xFF, 0xFE}},
        {255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {0x10005, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x05, 0x00, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const CString text(std::string(c.length, 'q'));
        CArchive out = CArchive::ForStoring();
        out << text;
        const Bytes& bytes = out.GetBytes();
        // Each 'q' is one UTF-16 unit, so length 254 gives 4 + 508 = 512 bytes. A wrong size must
        // stop the test here, since the iterators below rely on it.
        ASSERT_EQ(bytes.size(), c.header.size() + 2 * c.length);
        EXPECT_TRUE(std::equal(c.header.begin(), c.header.end(), bytes.begin()));
        EXPECT_EQ(Bytes(bytes.begin() + c.header.size(), bytes.end()), Utf16Units(std::u16string(c.length, u'q')));

        CArchive in = CArchive::ForLoading(bytes);
        CString back;
        in >> back;
        EXPECT_EQ(back, text);
        EXPECT_EQ(in.GetRemaining(), 0u);
    }
}

TEST(CArchive, StringsTravelAsUtf16) {
    // U+00DF, U+20AC and U+1D11E: one, one and two UTF-16 units.
    const CString text("\xC3\x9F\xE2\x82\xAC\xF0\x9D\x84\x9E");
    CArchive out = CArchive::ForStoring();
    out << text << "lit";
    // The length is 4 because it counts UTF-16 units, not the three characters or their nine UTF-8
    // bytes; U+1D11E becomes the pair D834 DD1E. The literal must take the text overload: as a
    // bool it would be a single byte.
    EXPECT_EQ(out.GetBytes(), Concat({{0xFF, 0xFE, 0xFF, 0x04}, Utf16Units(u"\u00DF\u20AC\U0001D11E"),
                                      {0xFF, 0xFE, 0xFF, 0x03}, Utf16Units(u"lit")}));
    CArchive in = CArchive::ForLoading(out.GetBytes());
    CString back, literal;
    in >> back >> literal;
    EXPECT_EQ(back, text);
    EXPECT_EQ(literal, "lit");
}

TEST(CArchive, OlderOneByteStringsAreWindows1252) {
    struct Case {
        Bytes stored;
        std::string expected;
    };
    // Without the marker the first byte is already the length. 0x80 is the euro sign in
    // Windows-1252 but a control code in Latin-1, so that row tells the two apart. The last two
    // rows hold a length of 2 in wider forms than it needs, which loading accepts.
    const Case cases[] = {
        {{0x00}, ""},
        {{0x03, 'a', 0x80, 0xE9}, "a\xE2\x82\xAC\xC3\xA9"},   // a, euro sign, e acute
        {{0xFF, 0x02, 0x00, 'h', 'i'}, "hi"},                    // 16-bit length
        {{0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 'o', 'k'}, "ok"},  // 32-bit length
    };
    for (const Case& c : cases) {
        CArchive in = CArchive::ForLoading(c.stored);
        CString back;
        in >> back;
        EXPECT_EQ(back, c.expected);
        EXPECT_EQ(in.GetRemaining(), 0u);
    }
}

TEST(CArchive, MalformedStringsAreRefusedBeforeAllocation) {
    struct Case {
        const char* what;
        Bytes stored;
        CArchiveException::Cause cause;
    };
    // In the first row ten units need 20 bytes and 19 follow. The 32-bit rows claim 0xFFFFFFFF
    // units and 0x7FFFFFFF bytes with almost nothing behind them. The repeated marker has 0xFFFE
    // where a length belongs, which is malformed rather than short, hence generic. The cut rows
    // end inside a 16-bit field.
    const Case cases[] = {
        {"units beyond the end", Concat({{0xFF, 0xFE, 0xFF, 0x0A}, Bytes(19, 'x')}), CArchiveException::endOfFile},
        {"32-bit unit count", {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'x', 0}, CArchiveException::endOfFile},
        {"32-bit byte count", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'x'}, CArchiveException::endOfFile},
        {"one-byte count", {0x05, 'a', 'b'}, CArchiveException::endOfFile},
        {"marker repeated", {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x00}, CArchiveException::generic},
        {"length cut", {0xFF, 0xFE, 0xFF, 0xFF, 0x01}, CArchiveException::endOfFile},
        {"marker cut", {0xFF, 0xFE}, CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CArchive in = CArchive::ForLoading(c.stored);
        // A recognisable old value shows that a failed load leaves its target alone.
        CString back("kept");
        EXPECT_EQ(CauseOf([&] { in >> back; }), c.cause);
        EXPECT_EQ(back, "kept");
    }
}

TEST(CArchive, CountFormsAndBounds) {
    struct Case {
        size_t count;
        Bytes stored;
    };
    // 0xFFFF is the escape to the 32-bit form, so 0xFFFE is the last count in two bytes and 0xFFFF
    // itself takes six.
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        CArchive out = CArchive::ForStoring();
        out.WriteCount(c.count);
        EXPECT_EQ(out.GetBytes(), c.stored);
        // Followed by exactly enough one-byte elements it reads back;
        // one element short it is refused.
        if (c.count <= 0x10000) {
            // The limit above keeps 0x12345678 out, which would need some 305 million filler
            // bytes.
            CArchive fits = CArchive::ForLoading(Concat({c.stored, Bytes(c.count, 0)}));
            EXPECT_EQ(fits.ReadCount(1), c.count);
        }
        if (c.count > 0) {
            // The filler is one byte short for the smaller counts and capped at 0x10000 for the
            // largest, which is still far too few.
            CArchive shortOne = CArchive::ForLoading(Concat({c.stored, Bytes(std::min<size_t>(c.count - 1, 0x10000), 0)}));
            EXPECT_EQ(CauseOf([&] { shortOne.ReadCount(1); }), CArchiveException::endOfFile);
        }
    }

    // Ten elements of four bytes need 40: 39 are refused, 40 accepted.
    CArchive in = CArchive::ForLoading(Concat({{0x0A, 0x00}, Bytes(39, 0)}));
    EXPECT_EQ(CauseOf([&] { in.ReadCount(4); }), CArchiveException::endOfFile);
    CArchive exact = CArchive::ForLoading(Concat({{0x0A, 0x00}, Bytes(40, 0)}));
    EXPECT_EQ(exact.ReadCount(4), 10u);
    // ReadCount consumed only the count, so all 40 bytes remain: 5 * 8 just fits and 6 * 8 = 48
    // does not.
    EXPECT_EQ(exact.BoundedCount(5, 8), 5u);
    EXPECT_EQ(CauseOf([&] { exact.BoundedCount(6, 8); }), CArchiveException::endOfFile);
    CArchive negative = CArchive::ForLoading({0});
    EXPECT_EQ(CauseOf([&] { negative.BoundedCount(-1, 1); }), CArchiveException::generic);
}

TEST(CArchive, StringArraysAreACountOfStringsAndReplaceOnlyWhenComplete) {
    CStringArray texts;
    texts.Add("a");
    texts.Add("");
    CArchive out = CArchive::ForStoring();
    out << texts;
    // The empty string still takes four bytes, the marker and a zero length.
    EXPECT_EQ(out.GetBytes(), (Bytes{0x02, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 'a', 0x00, 0xFF, 0xFE, 0xFF, 0x00}));

    CArchive in = CArchive::ForLoading(out.GetBytes());
    CStringArray back;
    back.Add("old");
    in >> back;
    EXPECT_EQ(back, texts);

    // Dropping the last byte removes the second string's length while "a" is still whole, so the
    // error comes partway through the list.
    Bytes cut = out.GetBytes();
    cut.pop_back();
    CArchive broken = CArchive::ForLoading(cut);
    CStringArray kept;
    kept.Add("old");
    EXPECT_EQ(CauseOf([&] { broken >> kept; }), CArchiveException::endOfFile);
    ASSERT_EQ(kept.GetSize(), 1);
    EXPECT_EQ(kept[0], "old");
}

class CArchiveFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name keeps the folders of different tests apart.
        folder_ = std::filesystem::temp_directory_path() / (std::string("fw_archive_") + info->name());
        // Clears what a run that ended before TearDown may have left.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // A path inside the test folder, as the UTF-8 text the archive takes.
    CString PathOf(const std::string& utf8Name) const {
        // u8string gives UTF-8 on every platform, but as char8_t, so the text is copied into a
        // plain string.
        const std::u8string folder = folder_.u8string();
        return CString(std::string(folder.begin(), folder.end()) + "/" + utf8Name);
    }
    static std::filesystem::path FsPath(const CString& path) {
        // A char8_t string is taken as UTF-8; a plain one would be read in the native code page on
        // Windows.
        return std::filesystem::path(std::u8string(path.str().begin(), path.str().end()));
    }
    static Bytes Contents(const CString& path) {
        // Binary mode prevents newline translation on Windows. A file that cannot be opened reads
        // as empty.
        std::ifstream in(FsPath(path), std::ios::binary);
        return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path folder_;
};

TEST_F(CArchiveFiles, SaveReplacesTheFileAndLoadReadsItBack) {
    // The literal is split before the "e" because a hex escape swallows every hex digit that
    // follows it.
    const CString path = PathOf("Gr\xC3\xB6\xC3\x9F" "e.dat");  // a name outside ASCII
    CArchive first = CArchive::ForStoring();
    // Longer than the second version, so any old tail left in the file would show in the
    // comparison.
    first << 1 << CString("first version, longer");
    first.SaveToFile(path);
    CArchive second = CArchive::ForStoring();
    second << 2 << CString("second");
    second.SaveToFile(path);
    EXPECT_EQ(Contents(path), second.GetBytes());
    EXPECT_FALSE(std::filesystem::exists(FsPath(path + ".tmp")));
    // The name on disk is the intended one, not its bytes in another code page.
    std::vector<std::u8string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) names.push_back(entry.path().filename().u8string());
    EXPECT_EQ(names, std::vector<std::u8string>{u8"Gr\u00F6\u00DFe.dat"});

    CArchive in = CArchive::FromFile(path);
    int version = 0;
    CString text;
    in >> version >> text;
    EXPECT_EQ(version, 2);
    EXPECT_EQ(text, "second");
}

TEST_F(CArchiveFiles, FailedSaveKeepsTheOldFile) {
    const CString path = PathOf("settings.dat");
    CArchive old = CArchive::ForStoring();
    old << 7;
    old.SaveToFile(path);

    // The temporary file cannot be created where a folder of its name stands.
    std::filesystem::create_directory(FsPath(path + ".tmp"));
    CArchive update = CArchive::ForStoring();
    update << 8;
    EXPECT_EQ(CauseOf([&] { update.SaveToFile(path); }), CArchiveException::fileError);
    EXPECT_EQ(Contents(path), old.GetBytes());
    std::filesystem::remove(FsPath(path + ".tmp"));

    // A target that cannot be replaced leaves no temporary file behind.
    const CString folder = PathOf("folder");
    std::filesystem::create_directories(FsPath(folder) / "inside");
    // The same archive is saved again after a failed save. Expecting fileError rather than generic
    // also checks that a file error does not spend it.
    EXPECT_EQ(CauseOf([&] { update.SaveToFile(folder); }), CArchiveException::fileError);
    EXPECT_FALSE(std::filesystem::exists(FsPath(folder + ".tmp")));
    // The refused save must not have cleared the target to make room.
    EXPECT_TRUE(std::filesystem::is_directory(FsPath(folder) / "inside"));
}

TEST_F(CArchiveFiles, RefusesWhatCannotBeLoadedOrSaved) {
    EXPECT_EQ(CauseOf([&] { CArchive::FromFile(PathOf("missing.dat")); }), CArchiveException::fileError);
    CArchive loading = CArchive::ForLoading({1});
    EXPECT_EQ(CauseOf([&] { loading.SaveToFile(PathOf("x.dat")); }), CArchiveException::readOnly);

    CArchive spent = CArchive::ForStoring();
    spent << 1;
    // 2^40 does not fit the 32 bits of the widest count form, so this raises and spends the
    // archive.
    EXPECT_EQ(CauseOf([&] { spent.WriteCount(size_t{1} << 40); }), CArchiveException::generic);
    // The 1 stored earlier is still in the buffer, but a half-written archive must not reach the
    // disk.
    EXPECT_EQ(CauseOf([&] { spent.SaveToFile(PathOf("x.dat")); }), CArchiveException::generic);
    // Both refused saves named x.dat, so this covers the loading archive as well.
    EXPECT_FALSE(std::filesystem::exists(FsPath(PathOf("x.dat"))));
}

}  // namespace

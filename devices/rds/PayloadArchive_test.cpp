/*
 * Checks the archive pair against bytes laid out by hand with Wire, so a mistake made alike in
 * encoder and decoder still shows up. Two local records supply their own Fields lists;
 * SerializeRecord and ParseRecord reach those through the archives' generic Item. The later tests
 * feed overstated counts and cut-off input and pin which DecodeFault comes back.
 */
#include "devices/rds/PayloadArchive.h"

#include <gtest/gtest.h>

#include "devices/rds/TestBytes.h"

namespace {

using namespace Rds::Api;
using rds_test::Wire;

// A record with one of each kind of item, and a versioned trailer.
struct Sample {
    // Doubles as the version byte: nonzero means that trailer is also on the wire.
    uint8_t leading = 0;
    bool flag = false;
    int16_t shortValue = 0;
    uint16_t unsignedShort = 0;
    int32_t number = 0;
    float single = 0;
    int64_t wide = 0;
    double real = 0;
    std::u16string text;
    std::string narrow;
    TimeStamp time;
    ByteTriple triple;
    ByteQuad quad;
    std::vector<int32_t> numbers;
    std::map<int32_t, int32_t> map;
    uint8_t trailer = 0;
    bool operator==(const Sample&) const = default;
};

// Self deduces to const Sample when writing and Sample when reading. The constraint keeps this
// overload apart from the one for Named, which has the same parameter shape.
template <class Archive, class Self>
    requires std::same_as<std::remove_const_t<Self>, Sample>
void Fields(Archive& a, Self& r) {
    a(r.leading, r.flag, r.shortValue, r.unsignedShort, r.number, r.single, r.wide, r.real, r.text, r.narrow,
      r.time, r.triple, r.quad, r.numbers, r.map);
    // Must follow the first call: when reading, leading holds its decoded value only after that
    // call has run. With leading 0 the trailer keeps its default.
    if (r.leading != 0) a(r.trailer);
}

// Its smallest encoding is 5 bytes, one for the tag and four for an empty name's count. The list
// count cases below rely on that.
struct Named {
    uint8_t tag = 0;
    std::u16string name;
    bool operator==(const Named&) const = default;
};

template <class Archive, class Self>
    requires std::same_as<std::remove_const_t<Self>, Named>
void Fields(Archive& a, Self& r) {
    a(r.tag, r.name);
}

Sample FilledSample() {
    Sample s;
    s.leading = 1;
    s.flag = true;
    s.shortValue = -2;
    s.unsignedShort = 0xBEEF;
    s.number = -5;
    s.single = 1.5f;
    s.wide = -7;
    s.real = 2.25;
    s.text = u"AB";
    s.narrow = "hi";
    // The third value, 3, is the day of the week, which the wire form leaves out.
    s.time = TimeStamp{2024, 5, 3, 17, 9, 30, 15, 250};
    s.triple.bytes = {10, 20, 0};
    s.quad.bytes = {255, 255, 255, 0};
    s.numbers = {1, 2};
    s.map = {{5, 7}, {1, 2}};
    s.trailer = 9;
    return s;
}

TEST(PayloadArchive, EncodesEachItemInItsWireForm) {
    Wire w;
    // Negative values appear in two's complement at their own width: -2 as 0xFFFE, -5 as
    // 0xFFFFFFFB, -7 as 0xFFFFFFFFFFFFFFF9.
    w.u8(1).u8(1).u16(0xFFFE).u16(0xBEEF).u32(0xFFFFFFFB).f32(1.5f).u64(0xFFFFFFFFFFFFFFF9).f64(2.25);
    w.u32(2).u16('A').u16('B');             // wide string: unit count, units, no terminator
    w.u32(2).u8('h').u8('i');               // narrow string
    w.u16(2024).u16(5).u16(17).u16(9).u16(30).u16(15).u16(250);  // no day of the week
    w.u8(0).u8(10).u8(20);                  // triple: 3rd, 1st, 2nd
    w.u8(0).u8(255).u8(255).u8(255);        // quad: 4th, 1st, 2nd, 3rd
    w.u32(2).u32(1).u32(2);
    w.u32(2).u32(1).u32(2).u32(5).u32(7);   // map entries in key order
    w.u8(9);                                // trailer, present because leading is 1
    EXPECT_EQ(SerializeRecord(FilledSample()), w.bytes);

    Sample expected = FilledSample();
    // Since the weekday is not sent, decoding cannot restore the 3 and yields 0.
    expected.time.dayOfWeek = 0;
    EXPECT_EQ(ParseRecord<Sample>(w.bytes), expected);
}

TEST(PayloadArchive, WideStringExamples) {
    EXPECT_EQ(SerializeRecord(std::u16string()), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(SerializeRecord(std::u16string(u"AB")), (Bytes{2, 0, 0, 0, 0x41, 0, 0x42, 0}));
}

TEST(PayloadArchive, VersionByteDecidesTheTrailer) {
    Sample withTrailer = FilledSample();
    Sample without = FilledSample();
    without.leading = 0;
    without.trailer = 0;
    EXPECT_EQ(SerializeRecord(withTrailer).size(), SerializeRecord(without).size() + 1);
    EXPECT_EQ(ParseRecord<Sample>(SerializeRecord(without)).trailer, 0);
}

TEST(PayloadArchive, FirstEntryOfARepeatedMapKeyWins) {
    // Two entries, both with key 5, carrying values 1 and 2; emplace leaves the earlier one in
    // place.
    const Bytes bytes = Wire().u32(2).u32(5).u32(1).u32(5).u32(2).bytes;
    InputArchive archive(bytes);
    std::map<int32_t, int32_t> map;
    archive(map);
    EXPECT_EQ(map, (std::map<int32_t, int32_t>{{5, 1}}));
}

TEST(PayloadArchive, BytesAfterTheRecordAreIgnored) {
    Bytes bytes = SerializeRecord(Named{3, u"x"});
    bytes.push_back(0xAA);
    EXPECT_EQ(ParseRecord<Named>(bytes), (Named{3, u"x"}));
}

// Hostile input: every kind of count or length that overstates the bytes.
TEST(PayloadArchive, RefusesCountsAndLengthsBeyondTheBytes) {
    struct Case {
        const char* what;
        bool list;  // a list of Named, else one Named
        Bytes bytes;
        DecodeFault fault;
    };
    // The expected fault depends on which check trips first. A string count of 3 needs 6 bytes
    // with 4 left, so it is Truncated. In the last case exactly 10 bytes follow the count, enough
    // for two minimal elements, so the count passes and the second name's missing unit is what
    // fails.
    const Case cases[] = {
        {"string count past the end", false, Wire().u8(1).u32(3).u16('a').u16('b').bytes, DecodeFault::Truncated},
        {"huge string count", false, Wire().u8(1).u32(0xFFFFFFFF).bytes, DecodeFault::Truncated},
        {"scalar cut short", false, Wire().u8(1).u16(0).bytes, DecodeFault::Truncated},
        {"huge list count", true, Wire().u32(0x7FFFFFFF).u8(1).u32(0).bytes, DecodeFault::CountTooLarge},
        // Two elements of at least 5 bytes each cannot fit in 9 bytes.
        {"list count just over", true, Wire().u32(2).u8(1).u32(0).u32(0).bytes, DecodeFault::CountTooLarge},
        {"list element cut short", true, Wire().u32(2).u8(1).u32(0).u8(2).u32(1).bytes, DecodeFault::Truncated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            InputArchive archive(c.bytes);
            if (c.list) {
                std::vector<Named> list;
                archive(list);
            } else {
                Named named;
                archive(named);
            }
            // Reached only if nothing was thrown; unlike FAIL, it lets the remaining cases run.
            ADD_FAILURE() << "accepted";
        } catch (const DecodeError& error) {
            EXPECT_EQ(error.Fault(), c.fault);
            EXPECT_STREQ(error.what(), DecodeFaultText(c.fault));
        }
    }
}

TEST(PayloadArchive, StringCountErrorHasTheReaderText) {
    const Bytes bytes = Wire().u8(0).u32(100).bytes;
    try {
        ParseRecord<Named>(bytes);
        FAIL() << "accepted";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Input vector was not large enough to contain the requested item");
    }
}

TEST(PayloadArchive, MapCountLargerThanTheBytesIsRefused) {
    // The 8 bytes after the count hold just one int32 pair, far fewer than claimed.
    const Bytes bytes = Wire().u32(0xFFFFFFF0).u32(1).u32(2).bytes;
    InputArchive archive(bytes);
    std::map<int32_t, int32_t> map;
    EXPECT_THROW(archive(map), DecodeError);
}

TEST(PayloadArchive, EveryShortenedEncodingIsRefused) {
    const Bytes whole = SerializeRecord(FilledSample());
    // FilledSample has a nonzero leading byte, so even the prefix lacking only the final trailer
    // byte is incomplete.
    for (size_t length = 0; length < whole.size(); ++length) {
        EXPECT_THROW(ParseRecord<Sample>(ByteSpan(whole.data(), length)), DecodeError) << length;
    }
}

TEST(PayloadArchive, TryDecodeTurnsRefusalsIntoResults) {
    const Bytes good = SerializeRecord(Named{1, u"ok"});
    // The name claims 9 units but no bytes follow its count.
    const Bytes bad = Wire().u8(1).u32(9).bytes;
    auto ok = TryDecode([&] { return ParseRecord<Named>(good); });
    auto refused = TryDecode([&] { return ParseRecord<Named>(bad); });
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok.Value().name, u"ok");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Fault(), DecodeFault::Truncated);
    EXPECT_THROW(refused.Value(), DecodeError);
}

}  // namespace

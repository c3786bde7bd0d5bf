// The script and Wrtl records byte for byte, and every way a payload from the
// service can fail to hold what it promises.
#include "devices/rds/DcScriptRecords.h"

#include <gtest/gtest.h>

#include <string>

#include "devices/rds/DecodeError.h"
#include "devices/rds/TestBytes.h"
#include "devices/rds/WrtlRecords.h"

namespace {

using namespace Rds::Api;
using namespace Rds::Api::DcScript;
using Rds::Api::Wrtl::WrtlItem;
using rds_test::Wire;

// Runs a decoder that is expected to refuse and hands back its fault. Should it succeed, the
// expectation fails and the returned fault is only the result's default, Truncated.
template <class F>
DecodeFault FaultOf(F&& decode) {
    const auto result = TryDecode(decode);
    EXPECT_FALSE(result.Ok());
    return result.Fault();
}

TEST(ScriptRequest, WireForm) {
    EXPECT_EQ(SerializeScriptRequest(ScriptRequest{0, 7, {}}), Wire().u8(0).u32(7).u32(0).bytes);
    // Negative numbers travel in two's complement, so -2 goes out as FE FF FF FF.
    EXPECT_EQ(SerializeScriptRequest(ScriptRequest{0, -2, {{3, -4}}}), Wire().u8(0).u32(-2).u32(1).u32(3).u32(-4).bytes);
    // Several pairs go out in the hash map's own order, each key with its value.
    ScriptRequest many{0, 9, {{1, 10}, {2, 20}, {3, 30}}};
    const Bytes bytes = SerializeScriptRequest(many);
    Wire expected;
    expected.u8(0).u32(9).u32(3);
    // Walking the same unmodified map gives the order the serializer saw, so the test does not
    // depend on a particular hash order.
    for (const auto& [k, v] : many.parameters) expected.u32(k).u32(v);
    EXPECT_EQ(bytes, expected.bytes);
    EXPECT_EQ(ParseScriptRequest(bytes), many);
}

// One entry with values and one without, so that an empty inner map is covered too.
ScriptResult TwoEntries() {
    ScriptResult r;
    r.flag = 1;
    r.status = -3;
    r.entries[4] = ScriptResultEntry{4, 1, {{1, 0x1122334455667788ull}, {2, 0}}};
    r.entries[9] = ScriptResultEntry{9, 0, {}};
    return r;
}

TEST(ScriptResult, WireFormAndRoundTrip) {
    const Bytes wire = Wire()
                           .u8(1)
                           .u32(2)
                           .u32(4).u8(1).u32(2).u32(1).u64(0x1122334455667788ull).u32(2).u64(0)
                           .u32(9).u8(0).u32(0)
                           .u32(-3)
                           .bytes;
    EXPECT_EQ(SerializeScriptResult(TwoEntries()), wire);
    EXPECT_EQ(ParseScriptResult(wire), TwoEntries());
}

TEST(ScriptResult, EntriesAreKeyedByIdFirstOneKept) {
    // Both entries carry id 5; flags 1 and 2 tell them apart.
    const Bytes wire = Wire().u8(0).u32(2).u32(5).u8(1).u32(0).u32(5).u8(2).u32(0).u32(0).bytes;
    const ScriptResult r = ParseScriptResult(wire);
    ASSERT_EQ(r.entries.size(), 1u);
    EXPECT_EQ(r.entries.at(5).flag, 1);
}

TEST(ScriptResult, RefusesWhatIsNotThere) {
    const Bytes whole = SerializeScriptResult(TwoEntries());
    // Each proper prefix must be refused. The status comes last, so even a payload one byte short
    // leaves its read incomplete.
    for (size_t n = 0; n < whole.size(); ++n) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(TryDecode([&] { return ParseScriptResult(cut); }).Ok()) << n;
    }
    EXPECT_STREQ(TryDecode([] { return ParseScriptResult({}); }).Message(),
                 "Input vector was not large enough to contain the requested item");
    // Counts far beyond the bytes that follow are refused before anything is made.
    EXPECT_EQ(FaultOf([] { return ParseScriptResult(Wire().u8(0).u32(0xFFFFFFFF).u32(0).bytes); }),
              DecodeFault::CountTooLarge);
    // The outer count is believable here, one entry with 13 bytes after it. The excessive count is
    // the one inside the entry, with only four bytes behind it.
    EXPECT_EQ(FaultOf([] { return ParseScriptResult(Wire().u8(0).u32(1).u32(1).u8(0).u32(0x7FFFFFFF).u32(0).bytes); }),
              DecodeFault::CountTooLarge);
    // One pair needs eight bytes and only the key's four follow, so the count is refused before
    // any pair is read.
    EXPECT_EQ(FaultOf([] { return ParseScriptRequest(Wire().u8(0).u32(1).u32(2).u32(1).bytes); }),
              DecodeFault::CountTooLarge);
}

TEST(WrtlItem, TenBytesOnTheWire) {
    EXPECT_EQ(SerializeWrtlItem(WrtlItem{0, 0, 5, 7}), (Bytes{0, 0, 5, 0, 0, 0, 7, 0, 0, 0}));
    EXPECT_EQ(Wrtl::ParseWrtlItem(Wire().u8(1).u8(2).u32(-3).u32(4).bytes), (WrtlItem{1, 2, -3, 4}));
    // One byte less than the ten an item takes.
    EXPECT_EQ(FaultOf([] { return Wrtl::ParseWrtlItem(Bytes(9, 0)); }), DecodeFault::Truncated);
}

TEST(WrtlItem, Lists) {
    const std::vector<WrtlItem> items = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    const Bytes wire = Wrtl::SerializeWrtlItemList(items);
    EXPECT_EQ(wire.size(), 4u + 2 * Wrtl::WrtlItemWireSize);
    EXPECT_EQ(Wrtl::ParseWrtlItemList(wire), items);
    EXPECT_TRUE(Wrtl::ParseWrtlItemList(Wire().u32(0).bytes).empty());
    // Three items would need 30 bytes, and 20 follow.
    EXPECT_EQ(FaultOf([] { return Wrtl::ParseWrtlItemList(Wire().u32(3).zeros(20).bytes); }),
              DecodeFault::CountTooLarge);
    // 0x19999999 items of ten bytes come to 0xFFFFFFFA, just inside 32 bits, while only ten bytes
    // follow.
    EXPECT_EQ(FaultOf([] { return Wrtl::ParseWrtlItemList(Wire().u32(0x19999999).zeros(10).bytes); }),
              DecodeFault::CountTooLarge);
    // Two bytes cannot hold the four-byte count itself, hence Truncated and not CountTooLarge.
    EXPECT_EQ(FaultOf([] { return Wrtl::ParseWrtlItemList(Bytes{1, 0}); }), DecodeFault::Truncated);
}

}  // namespace

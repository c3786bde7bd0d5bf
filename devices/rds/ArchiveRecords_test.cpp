#include <gtest/gtest.h>

#include "devices/rds/ConnectionConfig.h"
#include "devices/rds/Entry2232.h"
#include "devices/rds/Payload1100.h"
#include "devices/rds/Payload2202.h"
#include "devices/rds/Payload2206.h"
#include "devices/rds/Payload2215.h"
#include "devices/rds/Payload2218.h"
#include "devices/rds/Reply2081.h"
#include "devices/rds/RequestPayloads.h"
#include "devices/rds/Sha256.h"
#include "devices/rds/TestBytes.h"

namespace {

using namespace Rds::Api;
using rds_test::Wire;

// The record encodes to exactly the expected bytes, those bytes decode back
// to the record, and every shorter prefix is refused.
template <class R>
void ExpectWire(const R& record, Bytes (*serialize)(const R&), R (*parse)(ByteSpan), const Bytes& expected) {
    EXPECT_EQ(serialize(record), expected);
    EXPECT_EQ(parse(expected), record);
    for (size_t length = 0; length < expected.size(); ++length) {
        EXPECT_THROW(parse(ByteSpan(expected.data(), length)), DecodeError) << "prefix " << length;
    }
}

TEST(ConnectionConfig, WireForm) {
    ExpectWire(ConnectionConfig{0, 4, 2, 1, u""}, SerializeConnectionConfig, ParseConnectionConfig,
               Wire().u32(4).u32(2).u32(1).u32(0).bytes);
    ExpectWire(ConnectionConfig{0, 1, -1, 3, u"10.0.0.5"}, SerializeConnectionConfig, ParseConnectionConfig,
               Wire().u32(1).u32(0xFFFFFFFF).u32(3).wstr(u"10.0.0.5").bytes);
    EXPECT_EQ(SerializeConnectionConfig(ConnectionConfig{}).size(), 16u);
}

TEST(ConnectionConfig, ReservedByteIsNeitherWrittenNorOverwritten) {
    ConnectionConfig config{0x5A, 4, 0, 0, u"x"};
    const Bytes bytes = SerializeConnectionConfig(config);
    EXPECT_EQ(bytes, Wire().u32(4).u32(0).u32(0).wstr(u"x").bytes);
    ConnectionConfig target{0x77, 9, 9, 9, u"old"};
    ParseConnectionConfig(bytes, target);
    EXPECT_EQ(target, (ConnectionConfig{0x77, 4, 0, 0, u"x"}));
}

TEST(EventPayloads, WireForms) {
    ExpectWire(Payload1100{1, 2, 3, 4, u"t"}, Serialize1100Payload, Parse1100Payload,
               Wire().u8(1).u32(2).u32(3).u8(4).wstr(u"t").bytes);
    ExpectWire(Payload2218{7, -1, 2, 3}, Serialize2218Payload, Parse2218Payload,
               Wire().u8(7).u32(0xFFFFFFFF).u32(2).u32(3).bytes);
    ExpectWire(std::u16string(u"v2"), Serialize2081Payload, Parse2081Payload, Wire().wstr(u"v2").bytes);

    Payload2215 p2215{1, 2, 3, u"a", 4, 5, -6, {{7, 8, 9, u"b"}, {10, 11, 12, u""}}};
    ExpectWire(p2215, Serialize2215Payload, Parse2215Payload,
               Wire().u8(1).u32(2).u8(3).wstr(u"a").u8(4).u32(5).u64(0xFFFFFFFFFFFFFFFA)
                   .u32(2).u8(7).u32(8).u32(9).wstr(u"b").u8(10).u32(11).u32(12).u32(0).bytes);

    ExpectWire(Payload2202{{{1, u"x"}, {2, u"yz"}}}, Serialize2202Payload, Parse2202Payload,
               Wire().u32(2).u8(1).wstr(u"x").u8(2).wstr(u"yz").bytes);

    Item2206 item{3, 1, 2, 3, 4, 5, 6, 7, -8, u"q"};
    ExpectWire(Payload2206{{item}}, Serialize2206Payload, Parse2206Payload,
               Wire().u32(1).u8(3).u64(1).u64(2).u64(3).u64(4).u64(5).u64(6).u64(7).u32(0xFFFFFFF8).wstr(u"q")
                   .bytes);
}

SubItem2232 MakeSubItem(uint8_t leading) {
    return SubItem2232{leading, 2, TimeStamp{2023, 12, 0, 24, 23, 59, 58, 999}, 3, 4, {{1, 10}, {2, 20}},
                       static_cast<uint8_t>(leading ? 5 : 0)};
}

Wire& SubItemWire(Wire& w, uint8_t leading) {
    w.u8(leading).u8(2).u16(2023).u16(12).u16(24).u16(23).u16(59).u16(58).u16(999).u32(3).u32(4);
    w.u32(2).u32(1).u32(10).u32(2).u32(20);
    if (leading) w.u8(5);
    return w;
}

Entry2232 MakeEntry(uint8_t leading) {
    Entry2232 e;
    e.leading = leading;
    e.quad1 = 1;
    e.quad2 = 2;
    e.quad3 = 3;
    e.quad4 = 4;
    e.time1 = TimeStamp{2024, 1, 0, 2, 3, 4, 5, 6};
    e.quad5 = 0x1122334455667788;
    e.int1 = 7;
    e.text1 = u"one";
    e.text2 = u"two";
    e.int2 = 8;
    e.byte1 = 9;
    e.byte2 = 10;
    e.subItems = {MakeSubItem(1)};
    e.items = {Item2232{leading, 11, 12, 13, 14, u"i", {MakeSubItem(0)}, static_cast<uint8_t>(leading ? 15 : 0)}};
    e.trailer = leading ? 16 : 0;
    return e;
}

Bytes EntryWire(uint8_t leading) {
    Wire w;
    w.u8(leading).u64(1).u64(2).u64(3).u64(4).u16(2024).u16(1).u16(2).u16(3).u16(4).u16(5).u16(6);
    w.u64(0x1122334455667788).u32(7).wstr(u"one").wstr(u"two").u32(8).u8(9).u8(10);
    w.u32(1);
    SubItemWire(w, 1);
    w.u32(1).u8(leading).u64(11).u64(12).u64(13).u32(14).wstr(u"i").u32(1);
    SubItemWire(w, 0);
    if (leading) w.u8(15);
    if (leading) w.u8(16);
    return w.bytes;
}

TEST(Entry2232, WireFormWithAndWithoutVersionByte) {
    ExpectWire(MakeEntry(1), Serialize2232Payload, Parse2232Payload, EntryWire(1));
    ExpectWire(MakeEntry(0), Serialize2232Payload, Parse2232Payload, EntryWire(0));
    // The leading byte 1 adds one trailing byte to the entry and to its item.
    EXPECT_EQ(EntryWire(1).size(), EntryWire(0).size() + 2);
}

TEST(Entry2232, ListsOfEntries) {
    const std::vector<Entry2232> entries = {MakeEntry(0), MakeEntry(1)};
    ExpectWire(entries, Serialize2216Payload, Parse2216Payload,
               Wire().u32(2).raw(EntryWire(0)).raw(EntryWire(1)).bytes);
}

TEST(Entry2232, ListCountsBeyondThePayloadAreRefusedBeforeAllocating) {
    // Each count claims far more elements than the bytes could hold.
    const Bytes entryList = Wire().u32(0xFFFFFFFF).raw(EntryWire(0)).bytes;
    try {
        Parse2216Payload(entryList);
        FAIL() << "accepted";
    } catch (const DecodeError& error) {
        EXPECT_EQ(error.Fault(), DecodeFault::CountTooLarge);
    }
    // The nested item list: its count is the last field of an entry with
    // version byte 0, so it sits 4 bytes before the end of an entry without items.
    Entry2232 plain = MakeEntry(0);
    plain.items.clear();
    const size_t countAt = Serialize2232Payload(plain).size() - 4;
    Bytes nested = EntryWire(0);
    rds_test::Poke<uint32_t>(nested, countAt, 0x10000000);
    auto result = TryDecode([&] { return Parse2232Payload(nested); });
    ASSERT_FALSE(result);
    EXPECT_EQ(result.Fault(), DecodeFault::CountTooLarge);
}

TEST(RequestPayloads, WireFormsStartWithZero) {
    ExpectWire(Payload2203{u"job"}, SerializeRequest2203Payload, ParseRequest2203Payload,
               Wire().u8(0).wstr(u"job").bytes);
    ExpectWire(Payload2212{u""}, SerializeRequest2212Payload, ParseRequest2212Payload, Wire().u8(0).u32(0).bytes);
    ExpectWire(Payload2214{-3, 0.5}, SerializeRequest2214Payload, ParseRequest2214Payload,
               Wire().u8(0).u32(0xFFFFFFFD).f64(0.5).bytes);
    ExpectWire(Payload2204{1.0, 2.0, 3.0, true, u"n"}, SerializeRequest2204Payload, ParseRequest2204Payload,
               Wire().u8(0).f64(1.0).f64(2.0).f64(3.0).u8(1).wstr(u"n").bytes);
    ExpectWire(Payload1022{1700000000, "ab"}, SerializeRequest1022Payload, ParseRequest1022Payload,
               Wire().u8(0).u64(1700000000).str("ab").bytes);
}

TEST(RequestPayloads, Payload1022SignsSecondsColonText) {
    const Payload1022 payload = MakePayload1022(1700000000, "hello");
    EXPECT_EQ(payload.seconds, 1700000000);
    EXPECT_EQ(payload.digest, "1d4abbfb6aad278d5c519e0099f7a399a5e5c3032c164ee4c86a349405353fe6");
    EXPECT_EQ(payload.digest, Sha256Hex("1700000000:hello"));
}

}  // namespace

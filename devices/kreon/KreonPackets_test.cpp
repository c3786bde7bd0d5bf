#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "devices/KreonProbeCalibrations.h"
#include "devices/kreon/KreonPackets.h"

using namespace kreon;

namespace {

std::string Hex(const Bytes& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// The packets of a series: opcode and payload length of each, checking
// every length field against the bytes.
std::vector<std::pair<int, int>> Split(const Bytes& bytes) {
    std::vector<std::pair<int, int>> packets;
    size_t at = 0;
    while (at + 5 <= bytes.size()) {
        const int32_t length = ReadInt32(bytes.data() + at);
        EXPECT_GE(length, 5);
        if (length < 5 || at + static_cast<size_t>(length) > bytes.size()) break;
        packets.push_back({bytes[at + 4], length - 5});
        at += static_cast<size_t>(length);
    }
    EXPECT_EQ(at, bytes.size());
    return packets;
}

}  // namespace

TEST(KreonPackets, FixedFormsHaveTheirExactBytes) {
    struct Case {
        const char* what;
        bool (*build)(Bytes&);
        const char* hex;
    };
    const Case cases[] = {
        {"empty", [](Bytes& b) { return AppendEmpty(b, 8); }, "0500000008"},
        {"byte", [](Bytes& b) { return AppendByte(b, 18, 0xAB); }, "0600000012AB"},
        {"optional byte set", [](Bytes& b) { return AppendOptionalByte(b, 66, 2); }, "060000004202"},
        {"optional byte zero", [](Bytes& b) { return AppendOptionalByte(b, 66, 0); }, "0500000042"},
        {"int16", [](Bytes& b) { return AppendInt16(b, 21, -2); }, "0700000015FEFF"},
        {"int64", [](Bytes& b) { return AppendInt64(b, 47, 0x0102030405060708); }, "0D0000002F0807060504030201"},
        {"40 without payload", [](Bytes& b) { return AppendEmpty(b, 40); }, "0500000028"},
        {"40 with int64", [](Bytes& b) { return AppendInt64(b, 40, 1); }, "0D000000280100000000000000"},
        {"double", [](Bytes& b) { return AppendDouble(b, 50, 1.0); }, "0D00000032000000000000F03F"},
        {"text", [](Bytes& b) { return AppendText(b, 17, "ab"); }, "0800000011616200"},
        {"texts", [](Bytes& b) { return AppendTexts(b, 1, 2, "a", nullptr, nullptr); },
         "0C0000000401020000006100"},
        {"texts, none", [](Bytes& b) { return AppendTexts(b, 1, 2, nullptr, "b", nullptr); },
         "0D000000040102000000006200"},
        {"counts of 0", [](Bytes& b) { return AppendCounts(b, 0); }, ""},
    };
    for (const Case& c : cases) {
        Bytes out;
        ASSERT_TRUE(c.build(out)) << c.what;
        EXPECT_EQ(Hex(out), c.hex) << c.what;
    }
}

TEST(KreonPackets, OpcodesOfAnotherKindAddNothing) {
    struct Case {
        const char* what;
        bool (*build)(Bytes&);
    };
    const Case cases[] = {
        {"no empty form", [](Bytes& b) { return AppendEmpty(b, 5); }},
        {"no byte form", [](Bytes& b) { return AppendByte(b, 8, 1); }},
        {"wrong fixed size", [](Bytes& b) { return AppendFixed(b, 6, "x", 1); }},
        {"missing payload", [](Bytes& b) { return AppendFixed(b, 29, nullptr, 128); }},
        {"int16 elsewhere", [](Bytes& b) { return AppendInt16(b, 11, 1); }},
        {"text elsewhere", [](Bytes& b) { return AppendText(b, 4, "a"); }},
        {"flag on 73", [](Bytes& b) { return AppendPointsThen(b, 73, nullptr, 0, true); }},
        {"points then 70", [](Bytes& b) { return AppendPointsThen(b, 70, nullptr, 0, false); }},
        {"negative count", [](Bytes& b) { return AppendPointBlocks(b, nullptr, -1); }},
        {"points missing", [](Bytes& b) { return AppendPointBlocks(b, nullptr, 3); }},
        {"record list elsewhere", [](Bytes& b) { return AppendRecordList(b, 43, 0, {}, {}); }},
        {"record of the wrong size", [](Bytes& b) { return AppendRecordList(b, 24, 0, {Bytes(208)}, {}); }},
        {"256 records", [](Bytes& b) { return AppendRecordList(b, 24, 0, std::vector<Bytes>(256, Bytes(176)), {}); }},
        {"form 30 block", [](Bytes& b) {
             Form30 f;
             f.block.resize(100);
             return AppendForm30(b, f);
         }},
        {"form 30 byte with 208", [](Bytes& b) {
             Form30 f;
             f.secondIsByte = true;
             f.block.resize(208);
             return AppendForm30(b, f);
         }},
    };
    for (const Case& c : cases) {
        Bytes out{0xEE};
        EXPECT_FALSE(c.build(out)) << c.what;
        EXPECT_EQ(out, Bytes{0xEE}) << c.what;
    }
}

TEST(KreonPackets, SeriesAndRecordFormsHaveTheirLengths) {
    Bytes out;
    Form30 form;
    form.block.resize(128);
    form.secondIsByte = true;
    form.second = 7;
    ASSERT_TRUE(AppendForm30(out, form));
    form.secondIsByte = false;
    ASSERT_TRUE(AppendForm30(out, form));
    form.block.resize(208);
    ASSERT_TRUE(AppendForm30(out, form));
    EXPECT_EQ(ReadInt32(out.data()), 143);
    EXPECT_EQ(ReadInt32(out.data() + 143), 146);
    EXPECT_EQ(ReadInt32(out.data() + 289), 226);
    EXPECT_EQ(out.size(), 143u + 146u + 226u);

    out.clear();
    const int64_t value = 9;
    ASSERT_TRUE(AppendTexts(out, 0, 0, "t", "u", &value));
    EXPECT_EQ(Split(out), (std::vector<std::pair<int, int>>{{60, 8}, {4, 1 + 4 + 2 + 2}}));

    out.clear();
    ASSERT_TRUE(AppendRecordList(out, 58, 1, {Bytes(208, 3), Bytes(208, 4)}, {}));
    EXPECT_EQ(Split(out), (std::vector<std::pair<int, int>>{{58, 2 + 2 * 208 + 1 + 1 + 8 + 1 + 1 + 8 + 1 + 1}}));

    KreonProbeCalibrations table;
    KreonProbeCalibrations::Record record{};
    record[0] = 0x5A;
    table.Add(record);
    table.Add(record);
    out.clear();
    ASSERT_TRUE(AppendProbeCalibrations(out, table, 1, 2, 3));
    ASSERT_EQ(Split(out), (std::vector<std::pair<int, int>>{{43, 1 + 2 * 72 + 1 + 8 + 1}}));
    EXPECT_EQ(out[5], 2);
    EXPECT_EQ(out[6], 0x5A);
    EXPECT_EQ(out[6 + 72], 0x5A);

    out.clear();
    ModelHeader header;
    std::vector<ModelElement> elements(2);
    elements[0].first.resize(3);
    elements[0].second.resize(1);
    ASSERT_TRUE(AppendModel(out, header, elements));
    EXPECT_EQ(Split(out), (std::vector<std::pair<int, int>>{
                              {54, 128 + 1 + 4 + 8}, {55, 4 + 128 + 1 + 3 * 24 + 4 + 24}, {55, 4 + 128 + 1 + 4}, {56, 0}}));
}

TEST(KreonPackets, PointsGoInBlocksOfAThousandAndCountsLikewise) {
    std::vector<Point> points(2500);
    for (size_t i = 0; i < points.size(); ++i) points[i] = {double(i), 0.5, -1.0};
    Bytes out;
    ASSERT_TRUE(AppendPointsThen(out, 74, points.data(), 2500, true));
    const auto packets = Split(out);
    ASSERT_EQ(packets, (std::vector<std::pair<int, int>>{
                           {70, 4}, {71, 4 + 24000}, {71, 4 + 24000}, {71, 4 + 12000}, {74, 1}}));
    EXPECT_EQ(ReadInt32(out.data() + 5), 2500);
    const size_t third = 9 + (5 + 4 + 24000) * 2;
    EXPECT_EQ(ReadInt32(out.data() + third + 5), 500);
    double x;
    std::memcpy(&x, out.data() + third + 9, 8);
    EXPECT_EQ(x, 2000.0);  // the third block starts with point 2000
    EXPECT_EQ(out.back(), 1);

    out.clear();
    ASSERT_TRUE(AppendCounts(out, 2001));
    ASSERT_EQ(Split(out), (std::vector<std::pair<int, int>>{{79, 4}, {79, 4}, {79, 4}}));
    EXPECT_EQ(ReadInt32(out.data() + 5), 1000);
    EXPECT_EQ(ReadInt32(out.data() + 18 + 5), 1);  // the third: the 1 left over

    out.clear();
    ASSERT_TRUE(AppendPointBlocks(out, nullptr, 0));
    EXPECT_EQ(Split(out), (std::vector<std::pair<int, int>>{{70, 4}}));
}

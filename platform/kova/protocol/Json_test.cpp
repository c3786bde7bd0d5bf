/*
 * Checks the JSON layer at two levels: parsing and writing of plain values, then conversion of
 * packets and session messages to and from JSON. Writing goes through PacketToJson or
 * MessageToJson, filling through FillFromJson on an already constructed packet. Bad text and bad
 * fields are both expected to surface as JsonError.
 */
#include "platform/kova/protocol/Json.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/kova/protocol/KovaHostRequests.h"
#include "platform/kova/protocol/KovaIPMessages.h"
#include "platform/kova/protocol/SessionMessages.h"

using namespace kova::protocol;

TEST(Json, ParsesAndWritesBackTheSameCompactText) {
    const std::string text = R"({"a":[1,-2.5,1e+300,true,false,null],"b":{"c":"x\"y\\z\n\u00e9"},"d":[]})";
    JsonValue v = JsonValue::Parse(text);
    EXPECT_EQ(v.Find("a")->Items()[1].AsDouble(), -2.5);
    EXPECT_EQ(v.Find("b")->Find("c")->AsString(), "x\"y\\z\n\xC3\xA9");
    EXPECT_EQ(JsonValue::Parse(v.Text()).Text(), v.Text());
}

TEST(Json, RefusesMalformedText) {
    for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "\"abc", "tru", "01x", "{\"a\":1} x", "\"\\ud800\"",
                            "[\"\x01\"]"}) {
        EXPECT_THROW(JsonValue::Parse(bad), JsonError) << bad;
    }
    // The brackets balance, so only a nesting limit below 100 can refuse this text.
    EXPECT_THROW(JsonValue::Parse(std::string(100, '[') + std::string(100, ']')), JsonError);
}

TEST(Json, IntegersStayExactBeyondDoublePrecision) {
    JsonValue v = JsonValue::Parse("[9007199254740993, -9223372036854775808]");
    // This is 2^53 + 1; a detour through double would give 9007199254740992.
    EXPECT_EQ(v.Items()[0].AsInt64(), 9007199254740993ll);
    EXPECT_EQ(v.Items()[1].AsInt64(), INT64_MIN);
    EXPECT_THROW(JsonValue::Parse("1.5").AsInt64(), JsonError);
}

TEST(Json, NumbersUseTheirShortestExactFormAndNonFiniteBecomesNull) {
    EXPECT_EQ(JsonNumber(0.1), "0.1");
    EXPECT_EQ(JsonNumber(1.0), "1");
    EXPECT_EQ(JsonNumber(NAN), "null");
    EXPECT_EQ(JsonNumber(INFINITY), "null");
}

TEST(Json, PacketFieldsPrintInWireOrderWithTheirNames) {
    KovaHostMeasure m;
    m.CollectionName = "C1";
    m.GroupName = "G1";
    m.TargetName = "P1";
    EXPECT_EQ(PacketToJson(m).Text(),
              R"({"class":"KovaHostMeasure","fields":{"collectionName":"C1","groupName":"G1","targetName":"P1"}})");
    HeartbeatMessage hb;
    hb.sequence = 9;
    // Unlike a packet, a session message is written as its bare fields, with no class name around
    // them.
    EXPECT_EQ(MessageToJson(hb).Text(), R"({"sequence":9})");
}

TEST(Json, FillingChecksTypesRangesAndNames) {
    KovaIRCActionArm a;
    FillFromJson(a, JsonValue::Parse(R"({"actionCode":304})"));
    EXPECT_EQ(a.ActionCode, 304);
    // A field absent from the JSON is no error; here Value keeps its default.
    EXPECT_EQ(a.Value, 0);
    EXPECT_THROW(FillFromJson(a, JsonValue::Parse(R"({"actionCode":"x"})")), JsonError);
    // Above the int32_t maximum of 2147483647, so it must throw rather than wrap.
    EXPECT_THROW(FillFromJson(a, JsonValue::Parse(R"({"actionCode":3000000000})")), JsonError);
    EXPECT_THROW(FillFromJson(a, JsonValue::Parse(R"({"actionKode":1})")), JsonError);
    KovaHostInstrumentSelected s;
    // Kind is a uint16_t, which ends at 65535.
    EXPECT_THROW(FillFromJson(s, JsonValue::Parse(R"({"kind":70000})")), JsonError);
    KovaIPMeasGroup g;
    FillFromJson(g, JsonValue::Parse(R"({"points":[{"groupName":"G","targetName":"P1","nominal":[1,2,3]}]})"));
    ASSERT_EQ(g.GetPointCount(), 1);
    EXPECT_EQ(g.Points[0].Nominal.y, 2);
    // A vector needs all three coordinates; a short array is not padded with zeros.
    EXPECT_THROW(FillFromJson(g, JsonValue::Parse(R"({"points":[{"nominal":[1,2]}]})")), JsonError);
}

#include "peers/host/HostScript.h"

#include <gtest/gtest.h>

#include "peers/host/HostOptions.h"

using namespace kova::host;

TEST(HostScript, ParsesEveryActionWithItsArguments) {
    const std::string text =
        "# a comment, then a blank line\n"
        "\n"
        "at 0 configure typeCode=118 scaleFactor=1.0001 instrumentName=\"Gage 2\"\r\n"
        "after KovaInstInterfaceReady +250 command \"Set Geom Name A 1\"\n"
        "after Activate packet KovaHostMeasure collectionName=C1 groupName=G1 targetName=12\n"
        "after Heartbeat stop-heartbeat\n"
        "at 5000 close\n"
        "at 10 goodbye host is going away\n"
        "at 20 raw 4B 4F 56 41 0200\n"
        "at 30 frame 999 0102\n"
        "at 40 packet KovaIPMeasGroup points=[{\"groupName\": \"G\", \"targetName\": \"P1\", \"nominal\": [1, 2, 3]}]\n"
        "after Blast6d +5 quit\n"
        "at 99 quit\n";
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript(text, script, error)) << error;
    ASSERT_EQ(script.lines.size(), 11u);

    const ScriptLine& configure = script.lines[0];
    EXPECT_EQ(configure.trigger, ScriptLine::Trigger::At);
    EXPECT_EQ(configure.ms, 0u);
    EXPECT_EQ(configure.lineNumber, 3);
    EXPECT_EQ(configure.action.kind, ScriptAction::Kind::Configure);
    EXPECT_EQ(configure.action.fields.Find("typeCode")->AsInt64(), 118);
    EXPECT_EQ(configure.action.fields.Find("scaleFactor")->AsDouble(), 1.0001);
    EXPECT_EQ(configure.action.fields.Find("instrumentName")->AsString(), "Gage 2");

    const ScriptLine& command = script.lines[1];
    EXPECT_EQ(command.trigger, ScriptLine::Trigger::After);
    EXPECT_EQ(command.after, "KovaInstInterfaceReady");
    EXPECT_EQ(command.ms, 250u);
    EXPECT_EQ(command.action.kind, ScriptAction::Kind::Command);
    EXPECT_EQ(command.action.text, "Set Geom Name A 1");

    const ScriptLine& packet = script.lines[2];
    EXPECT_EQ(packet.after, "Activate");
    EXPECT_EQ(packet.ms, 0u);
    EXPECT_EQ(packet.action.className, "KovaHostMeasure");
    EXPECT_EQ(packet.action.fields.Find("collectionName")->AsString(), "C1");

    EXPECT_EQ(script.lines[3].action.kind, ScriptAction::Kind::StopHeartbeat);
    EXPECT_EQ(script.lines[4].action.kind, ScriptAction::Kind::Close);
    EXPECT_EQ(script.lines[4].ms, 5000u);
    EXPECT_EQ(script.lines[5].action.text, "host is going away");
    EXPECT_EQ(script.lines[6].action.bytes, (std::vector<uint8_t>{0x4B, 0x4F, 0x56, 0x41, 0x02, 0x00}));
    EXPECT_EQ(script.lines[7].action.frameKind, 999);
    EXPECT_EQ(script.lines[7].action.bytes, (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(script.lines[8].action.fields.Find("points")->Items().size(), 1u);
    EXPECT_EQ(script.lines[9].after, "Blast6d");
    EXPECT_EQ(script.lines[10].action.kind, ScriptAction::Kind::Quit);
}

TEST(HostScript, ReportsTheFirstBadLineWithItsNumberAndReason) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {"when 5 close", "line 1: a line starts with \"at\" or \"after\""},
        {"at soon close", "at needs a time"},
        {"at -5 close", "at needs a time"},
        {"at 5", "an action is missing"},
        {"at 5 dance", "unknown action dance"},
        {"after KovaIPNothing close", "no packet class or message kind KovaIPNothing"},
        {"after Hello +x close", "bad delay"},
        {"at 5 packet KovaIPNothing", "no packet class KovaIPNothing"},
        {"at 5 packet KovaHostMeasure nosuchfield=1", "no field \"nosuchfield\""},
        {"at 5 packet KovaHostStartStop code=\"one\"", "field \"code\""},
        {"at 5 packet KovaHostMeasure collectionName", "expected field=value"},
        {"at 5 configure typeCode=70000", "out of range"},
        {"at 5 command \"unterminated", "unterminated quote"},
        {"at 5 command one two", "command takes one quoted text"},
        {"at 5 packet KovaIPMeasGroup points=[{", "unterminated bracket"},
        {"at 5 raw 4B4", "pairs of digits"},
        {"at 5 raw ZZ", "not a hex byte"},
        {"at 5 frame x 00", "frame kind must be a number"},
        {"at 5 close now", "close takes no arguments"},
        {"# fine\nat 1 close\nat 2 quit please", "line 3: quit takes no arguments"},
    };
    for (const Case& c : cases) {
        Script script;
        std::string error;
        EXPECT_FALSE(ParseScript(c.text, script, error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(HostScript, WordsKeepQuotesAndBracketsTogether) {
    std::vector<std::string> words;
    std::string error;
    ASSERT_TRUE(SplitWords("a  b=\"x y\\\" z\"\tc=[1, {\"k\": \"] \"}]", words, error)) << error;
    EXPECT_EQ(words, (std::vector<std::string>{"a", "b=\"x y\\\" z\"", "c=[1, {\"k\": \"] \"}]"}));
}

TEST(HostScript, BareWordsAreStringsAndJsonLooksAreJson) {
    EXPECT_EQ(ScriptValue("C1").AsString(), "C1");
    EXPECT_EQ(ScriptValue("12").AsInt64(), 12);
    EXPECT_EQ(ScriptValue("-1.5").AsDouble(), -1.5);
    EXPECT_TRUE(ScriptValue("true").AsBool());
    EXPECT_EQ(ScriptValue("\"12\"").AsString(), "12");
    EXPECT_EQ(ScriptValue("1,2,3").AsString(), "1,2,3");  // not JSON: a plain word
}

TEST(HostOptions, ParsesInstrumentsConfigurationAndSwitches) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(ParseHostOptions({"--port", "0", "--instrument", "7:Bench arm:118", "--instrument", "9",
                                  "--type-code", "119", "--scale", "1.5", "--heartbeat-ms", "200", "--no-udp",
                                  "--exit-on-disconnect", "--log", "x.jsonl", "--max-run-ms", "30000"},
                                 o, error))
        << error;
    EXPECT_EQ(o.port, 0);
    ASSERT_EQ(o.instruments.size(), 2u);
    EXPECT_EQ(o.instruments[0].id, 7);
    EXPECT_EQ(o.instruments[0].name, "Bench arm");
    EXPECT_EQ(o.instruments[0].typeCode, 118);
    EXPECT_EQ(o.instruments[1].name, "Arm 9");
    EXPECT_EQ(o.typeCode, 119);
    EXPECT_EQ(o.scaleFactor, 1.5);
    EXPECT_EQ(o.heartbeatMs, 200u);
    EXPECT_FALSE(o.udp);
    EXPECT_TRUE(o.exitOnDisconnect);
    EXPECT_EQ(o.logPath, "x.jsonl");
    EXPECT_EQ(o.maxRunMs, 30000u);

    HostOptions defaults;
    ASSERT_TRUE(ParseHostOptions({}, defaults, error));
    EXPECT_EQ(defaults.port, 52100);
    ASSERT_EQ(defaults.instruments.size(), 1u);
    EXPECT_EQ(defaults.instruments[0].typeCode, 117);

    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--port"}, {"--port", "70000"}, {"--instrument", "x"}, {"--heartbeat-ms", "0"}, {"--frobnicate"}}) {
        EXPECT_FALSE(ParseHostOptions(bad, o, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

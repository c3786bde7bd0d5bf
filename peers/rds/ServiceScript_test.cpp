#include "peers/rds/ServiceScript.h"

#include <gtest/gtest.h>

#include <cmath>

#include "peers/rds/ArmSimulator.h"
#include "peers/rds/ServiceOptions.h"

namespace {

using namespace rds_standin;
using Kind = ScriptAction::Kind;

TEST(ServiceScript, LinesWithTheirTriggersAndArguments) {
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript("# a comment\n"
                            "\n"
                            "at 250 status state=2 text=\"on the bench\" mouse=1\r\n"
                            "after register +100 press 2 1600\n"
                            "after 2207 connection device=3 pack=0x0C address=10.0.0.9\n"
                            "after unregister exit\n"
                            "at 0 raw 1000 p1=-1 0102:03\n"
                            "at 10 reply 2019 none\n"
                            "at 10\tscan lines=3 intensity\n"
                            "# a comment is not read, so \" needs no pair\n",
                            script, error))
        << error;
    ASSERT_EQ(script.lines.size(), 7u);
    const ScriptLine& status = script.lines[0];
    EXPECT_EQ(status.trigger, ScriptLine::Trigger::At);
    EXPECT_EQ(status.ms, 250u);
    EXPECT_EQ(status.lineNumber, 3);
    EXPECT_EQ(status.action.kind, Kind::Status);
    EXPECT_EQ(status.action.Int("state", 0), 2);
    EXPECT_EQ(status.action.Text("text", ""), "on the bench");
    EXPECT_EQ(status.action.Int("kind", 21), 21);  // not given: the default
    const ScriptLine& press = script.lines[1];
    EXPECT_EQ(press.trigger, ScriptLine::Trigger::After);
    EXPECT_EQ(press.after, 2000);
    EXPECT_EQ(press.ms, 100u);
    EXPECT_EQ(press.action.kind, Kind::Press);
    EXPECT_EQ(press.action.words, (std::vector<std::string>{"2", "1600"}));
    EXPECT_EQ(script.lines[2].after, 2207);
    EXPECT_EQ(script.lines[2].ms, 0u);
    EXPECT_EQ(script.lines[2].action.Int("pack", 0), 12);
    EXPECT_EQ(script.lines[3].after, 2001);
    EXPECT_EQ(script.lines[3].action.kind, Kind::Exit);
    EXPECT_EQ(script.lines[4].action.Int("p1", 0), -1);
    EXPECT_TRUE(script.lines[5].action.Has("none"));
    EXPECT_TRUE(script.lines[6].action.Has("intensity"));
    EXPECT_EQ(script.lines[6].action.source, "scan lines=3 intensity");
}

TEST(ServiceScript, MistakesAreFoundWithTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"at 10 dance", "line 1: unknown action 'dance'"},
        {"at x status", "line 1: expected: at <ms> <action>"},
        {"status state=1", "line 1: a line starts with at or after"},
        {"at 1 status state=one", "line 1: bad value 'one' for state"},
        {"at 1 status colour=1", "line 1: status has no argument 'colour'"},
        {"at 1 press 4", "line 1: no arm button '4'"},
        {"at 1 press", "line 1: press takes a button (1 to 3) and a hold time in ms"},
        {"at 1 stream fast", "line 1: stream takes a period in ms or off"},
        {"at 1 raw 1000 0g", "line 1: bad hexadecimal bytes '0g'"},
        {"at 1 raw 1000 012", "line 1: bad hexadecimal bytes '012'"},
        {"at 1 status name=\"open", "line 1: unterminated quote"},
        {"after 2207 +x status", "line 1: bad delay '+x'"},
        {"after 2207 +5", "line 1: no action"},
        {"after nothing status", "line 1: bad request id 'nothing'"},
        {"at 1 goodbye now", "line 1: unexpected argument 'now'"},
        {"at 1 reply 2019 maybe", "line 1: reply takes rc=N or none"},
        {"at 1 position below", "line 1: unexpected argument 'below'"},
    };
    for (const auto& [text, expected] : cases) {
        Script script;
        std::string error;
        EXPECT_FALSE(ParseScript(text, script, error)) << text;
        EXPECT_EQ(error, expected) << text;
    }
    Script script;
    std::string error;
    EXPECT_FALSE(ParseScript("at 1 announce\n\nat 2 wobble\n", script, error));
    EXPECT_EQ(error, "line 3: unknown action 'wobble'");
}

TEST(ServiceScript, NumbersAndBytes) {
    int64_t value = 0;
    EXPECT_TRUE(ParseInteger("-42", value));
    EXPECT_EQ(value, -42);
    EXPECT_TRUE(ParseInteger("0x200000", value));
    EXPECT_EQ(value, 0x200000);
    for (const char* bad : {"", "-", "0x", "12a", "99999999999999999999"}) EXPECT_FALSE(ParseInteger(bad, value)) << bad;
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ParseHex("00ff:10 Ab", bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x00, 0xFF, 0x10, 0xAB}));
    // The logs write them back in either case, so a logged payload reads as a script's.
    EXPECT_EQ(standin::HexText(bytes, false), "00ff10ab");
    EXPECT_EQ(standin::HexText(bytes, true), "00FF10AB");
    EXPECT_TRUE(ParseHex("", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(ParseHex("0 0", bytes));
}

TEST(ServiceOptions, CommandLine) {
    ServiceOptions options;
    std::string error;
    ASSERT_TRUE(ParseServiceOptions({"--log", "a.log", "--client-key", "0123456789abcdef", "--stream-ms", "0",
                                     "--disconnected", "--exit-on-unregister", "--max-run-ms", "5000"},
                                    options, error))
        << error;
    EXPECT_EQ(options.logPath, "a.log");
    EXPECT_EQ(options.clientKey, (Rds::Api::ClientKey{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}));
    EXPECT_EQ(options.streamMs, 0u);
    EXPECT_FALSE(options.armConnected);
    EXPECT_TRUE(options.exitOnUnregister);
    EXPECT_EQ(options.maxRunMs, 5000u);

    ServiceOptions defaults;
    ASSERT_TRUE(ParseServiceOptions({}, defaults, error));
    EXPECT_EQ(defaults.clientKey, Rds::Api::ClientKey{});
    EXPECT_EQ(defaults.streamMs, 100u);
    EXPECT_EQ(defaults.announceMs, 1000u);

    const std::pair<std::vector<std::string>, const char*> bad[] = {
        {{"--client-key", "12"}, "the client key is 16 hexadecimal digits"},
        {{"--log"}, "--log needs a value"},
        {{"--stream-ms", "-1"}, "bad number '-1' for --stream-ms"},
        {{"--colour"}, "unknown option --colour"},
    };
    for (const auto& [args, expected] : bad) {
        EXPECT_FALSE(ParseServiceOptions(args, options, error));
        EXPECT_EQ(error, expected);
    }
}

double Length(const std::array<double, 3>& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

TEST(ArmSimulator, TipWithinReachFrameOrthonormalJointsMoving) {
    ArmSimulator arm;
    double reach = 0;
    for (double link : ArmSimulator::kLinks) reach += link;
    const auto first = arm.PoseAt(0);
    bool moved = false;
    for (uint64_t ms = 0; ms < 30000; ms += 500) {
        const auto pose = arm.PoseAt(ms);
        EXPECT_LT(Length(pose.tip), reach);
        EXPECT_GT(Length(pose.tip), 100.0);
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(Length(pose.frame[a]), 1.0, 1e-9);
            for (int b = a + 1; b < 3; ++b) {
                const double dot = pose.frame[a][0] * pose.frame[b][0] + pose.frame[a][1] * pose.frame[b][1] +
                                   pose.frame[a][2] * pose.frame[b][2];
                EXPECT_NEAR(dot, 0.0, 1e-9);
            }
        }
        moved = moved || Length({pose.tip[0] - first.tip[0], pose.tip[1] - first.tip[1], pose.tip[2] - first.tip[2]}) > 50;
    }
    EXPECT_TRUE(moved);
    // Straight up, every link stacks on z and the probe points up.
    const auto straight = ArmSimulator::Forward({});
    EXPECT_NEAR(straight.tip[2], reach, 1e-9);
    EXPECT_NEAR(straight.frame[2][2], 1.0, 1e-12);
}

TEST(ArmSimulator, RecordCarriesPoseFlagsAndButtons) {
    ArmSimulator arm;
    arm.Press(2, 1000, 1600);
    EXPECT_FALSE(arm.Held(2, 999));
    EXPECT_TRUE(arm.Held(2, 1000));
    EXPECT_TRUE(arm.Held(2, 2599));
    EXPECT_FALSE(arm.Held(2, 2600));
    EXPECT_EQ(arm.NextRelease(1500), 2600u);
    EXPECT_EQ(arm.NextRelease(2600), 0u);
    const auto record = arm.Record(1500, Rds::Api::ArmDataRecord::TriggeredPositionFlag);
    EXPECT_TRUE(record.IsTriggered());
    EXPECT_EQ(record.ButtonHeld(0), 0);
    EXPECT_EQ(record.ButtonHeld(1), 1);
    const auto pose = arm.PoseAt(1500);
    EXPECT_EQ(record.Position(), pose.tip);
    EXPECT_DOUBLE_EQ(record.JointAngle(3), pose.joints[3]);
    // The client negates the second and third axes back into the frame.
    EXPECT_DOUBLE_EQ(record.Axis(2)[0], -pose.frame[2][0]);
    EXPECT_DOUBLE_EQ(record.Axis(1)[1], -pose.frame[1][1]);
    EXPECT_DOUBLE_EQ(record.Axis(0)[2], pose.frame[0][2]);
}

}  // namespace

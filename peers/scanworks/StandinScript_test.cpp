#include "peers/scanworks/StandinScript.h"

#include <gtest/gtest.h>

#include "devices/ScanWorksProtocol.h"
#include "peers/scanworks/StandinOptions.h"

namespace {

using namespace scanworks_standin;
using Kind = ScriptAction::Kind;

TEST(StandinScript, LinesWithTheirTriggersAndArguments) {
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript("# a comment\n"
                            "\n"
                            "at 250 start-stream rate=50 points=120\r\n"
                            "after ConnectMover +100 message StopButton\n"
                            "after 3971 probe 0\n"
                            "at 0 header kind=touch count=0x7FFFFFFF\n"
                            "at 10 points count=500 bytes=30\n"
                            "at 20 message Closing text=\"good bye\" first=7\n"
                            "at 30 raw 0D00:0000\n"
                            "at 40 close data\n"
                            "after QueryProbeSettings quit\n",
                            script, error))
        << error;
    ASSERT_EQ(script.lines.size(), 9u);
    const ScriptLine& stream = script.lines[0];
    EXPECT_EQ(stream.trigger, ScriptLine::Trigger::At);
    EXPECT_EQ(stream.ms, 250u);
    EXPECT_EQ(stream.lineNumber, 3);
    EXPECT_EQ(stream.action.kind, Kind::StartStream);
    EXPECT_EQ(stream.action.Real("rate", 0), 50.0);
    EXPECT_EQ(stream.action.Int("points", 0), 120);
    const ScriptLine& button = script.lines[1];
    EXPECT_EQ(button.trigger, ScriptLine::Trigger::After);
    EXPECT_EQ(button.after, scanworks::kConnectMover);
    EXPECT_EQ(button.ms, 100u);
    EXPECT_EQ(button.action.kind, Kind::Message);
    EXPECT_EQ(MessageCode(button.action.words[0]), scanworks::kStopButton);
    EXPECT_EQ(script.lines[2].after, scanworks::kQueryProbeSettings);
    EXPECT_EQ(script.lines[2].action.words, (std::vector<std::string>{"0"}));
    EXPECT_EQ(script.lines[3].action.Int("count", 0), 0x7FFFFFFF);
    EXPECT_EQ(script.lines[3].action.Text("kind", ""), "touch");
    EXPECT_EQ(script.lines[4].action.Int("bytes", -1), 30);
    EXPECT_EQ(script.lines[5].action.Text("text", ""), "good bye");
    EXPECT_EQ(script.lines[5].action.source, "message Closing text=\"good bye\" first=7");
    EXPECT_EQ(script.lines[7].action.kind, Kind::Close);
    EXPECT_EQ(script.lines[8].action.kind, Kind::Quit);
}

TEST(StandinScript, MistakesAreFoundWithTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"at 10 dance", "line 1: unknown action 'dance'"},
        {"at x quit", "line 1: expected: at <ms> <action>"},
        {"quit", "line 1: a line starts with at or after"},
        {"after Jump quit", "line 1: expected: after <command> [+<ms>] <action>"},
        {"after 3328 quit", "line 1: expected: after <command> [+<ms>] <action>"},  // a message, not a command
        {"after StopModel +x quit", "line 1: bad delay '+x'"},
        {"after StopModel +5", "line 1: no action"},
        {"at 1 frame colour=1", "line 1: frame has no argument 'colour'"},
        {"\nat 1 header count=1 kind=laser", "line 2: bad value 'laser' for kind"},
        {"at 1 header", "line 1: header needs count=N"},
        {"at 1 header count=4294967296", "line 1: bad value '4294967296' for count"},
        {"at 1 frame points=12000", "line 1: points must be 0 to 11999"},
        {"at 1 points count=5 bytes=144001", "line 1: bytes must be 0 to 144000"},
        {"at 1 start-stream rate=0", "line 1: bad value '0' for rate"},
        {"at 1 message ScanPoints", "line 1: message takes the name of a message with a record"},
        {"at 1 raw 0D0", "line 1: raw takes hexadecimal bytes"},
        {"at 1 probe maybe", "line 1: probe takes an answer or none"},
        {"at 1 close listener", "line 1: close takes data or command"},
        {"at 1 quit now", "line 1: unexpected argument 'now'"},
        {"at 1 message Open text=\"open", "line 1: unterminated quote"},
    };
    for (const auto& [text, expected] : cases) {
        Script script;
        std::string error;
        EXPECT_FALSE(ParseScript(text, script, error)) << text;
        EXPECT_EQ(error, expected) << text;
    }
}

TEST(StandinOptions, CommandLine) {
    StandinOptions o;
    std::string error;
    ASSERT_TRUE(ParseStandinOptions({"--command-port", "0", "--data-port", "40002", "--log", "sw.log", "--rate", "12.5",
                                     "--points", "50", "--probe", "0", "--no-auto-stream", "--max-run-ms", "9000"},
                                    o, error))
        << error;
    EXPECT_EQ(o.commandPort, 0);
    EXPECT_EQ(o.dataPort, 40002);
    EXPECT_EQ(o.logPath, "sw.log");
    EXPECT_EQ(o.rate, 12.5);
    EXPECT_EQ(o.points, 50);
    EXPECT_EQ(o.probeAnswer, 0);
    EXPECT_TRUE(o.autoConnect);
    EXPECT_FALSE(o.autoStream);
    EXPECT_EQ(o.maxRunMs, 9000u);

    StandinOptions defaults;
    ASSERT_TRUE(ParseStandinOptions({}, defaults, error));
    EXPECT_EQ(defaults.commandPort, 2003);
    EXPECT_EQ(defaults.dataPort, 2002);

    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {"--command-port", "70000"}, {"--data-port", "0"}, {"--data-host", "localhost"}, {"--rate", "-1"},
             {"--points", "12000"}, {"--log"}, {"--fast"}}) {
        StandinOptions ignored;
        EXPECT_FALSE(ParseStandinOptions(bad, ignored, error)) << bad[0];
    }
}

}  // namespace

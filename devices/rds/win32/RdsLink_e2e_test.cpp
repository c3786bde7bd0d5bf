// The client against the RDS service stand-in running as a separate program,
// on real windows: the service is found by its announcement, the client
// registers, requests go out byte for byte as the stand-in logs them, replies
// and events (well-formed and malformed) reach the callbacks, the service's
// end is noticed by the liveness check and by chunk 1005, and a new service
// is registered with again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "devices/rds/ClientTestSupport.h"
#include "devices/rds/Registration.h"
#include "devices/rds/ReturnCodes.h"
#include "platform/ui/System.h"
#include "testing/winauto/WinAuto.h"

namespace {

using namespace Rds::Api;

const ClientKey kKey = {0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6, 0x07, 0x18};
const char kKeyText[] = "a1b2c3d4e5f60718";

// Wine starts a fresh program in a second or two; later steps are quicker.
constexpr unsigned kStartTimeoutMs = 20000;
constexpr unsigned kStepTimeoutMs = 5000;

// Suite and test name joined by a dot, which gives each test its own script and log file.
std::string TestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

// Runs the thread's messages (the client's window lives on it) until `done`.
bool PumpUntil(const std::function<bool()>& done, unsigned timeoutMs) {
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it is
    // 32. The condition is tested before the time, so it is looked at once even with a timeout of
    // 0.
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start >= timeoutMs) return false;
        fw::Wait(5, true);
    }
    return true;
}

// Notes the time and the circumstances of a callback before passing it on to the recording base
// class, whose list of calls the tests search.
class TimedClient : public rds_test::RecordingClient {
public:
    using RecordingClient::RecordingClient;
    // 0 means not lost yet; the tests wait for it to change.
    DWORD lostAt = 0;
    // Counts over the whole life of the client and is not reset by a loss, so a second
    // registration shows as 2.
    int registrations = 0;
    HWND watched = nullptr;            // a service window to look at when the service is lost
    bool watchedAliveAtLoss = false;
    void OnServerLost() override {
        lostAt = ::GetTickCount();
        // Has to be looked up inside the callback: by the time the test resumes, the service may
        // have closed its window.
        watchedAliveAtLoss = watched && ::IsWindow(watched);
        RecordingClient::OnServerLost();
    }
    void OnRegistered() override {
        ++registrations;
        RecordingClient::OnRegistered();
    }
    bool Saw(const std::string& prefix) const {
        for (const std::string& c : calls) {
            // rfind with position 0 matches only at the start, so a test can give the beginning of
            // a recorded call and leave out the fields it does not care about.
            if (c.rfind(prefix, 0) == 0) return true;
        }
        return false;
    }
};

// One line of the stand-in's log as name=value fields; "dir" is recv, sent or note.
struct LogLine {
    std::string dir;
    std::map<std::string, std::string> fields;
    // The whole line, for notes whose words are not all name=value.
    std::string text;
};

// Each line is read as a time, a direction and then words. Fields are split at blanks, so a value
// that contains one is complete only in text.
std::vector<LogLine> ReadLog(const std::string& path) {
    std::vector<LogLine> lines;
    std::istringstream in(winauto::ReadFile(path));
    std::string text;
    while (std::getline(in, text)) {
        // getline stops at the line feed; a carriage return left behind would end up in the last
        // field's value.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        LogLine line;
        line.text = text;
        std::istringstream words(text);
        std::string ms, word;
        words >> ms >> line.dir;
        while (words >> word) {
            const size_t equals = word.find('=');
            // Splits at the first equals sign. A field with nothing after it is kept as an empty
            // string, which is how a request without payload is recognised below.
            if (equals != std::string::npos) line.fields[word.substr(0, equals)] = word.substr(equals + 1);
        }
        lines.push_back(line);
    }
    return lines;
}

// The messages with `id` that the stand-in received from the client window `client`.
std::vector<LogLine> Received(const std::vector<LogLine>& log, int32_t id, const std::string& client) {
    std::vector<LogLine> found;
    for (const LogLine& line : log) {
        // The presence of each field is tested first, because at() throws for a line that lacks
        // it. The client filter leaves out messages from other client windows.
        if (line.dir == "recv" && line.fields.count("id") && line.fields.at("id") == std::to_string(id) &&
            line.fields.count("client") && line.fields.at("client") == client) {
            found.push_back(line);
        }
    }
    return found;
}

Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    // Two digits make one byte, so "df07" gives 0xDF, 0x07. A single digit left at the end is
    // ignored, and text that is not hex makes stoi throw.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// The window handle as eight lowercase hex digits, the form in which the log names a client. The
// low 32 bits are enough, since Windows handles carry no more than that.
std::string OwnHandle(const Client& client) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x",
                  static_cast<uint32_t>(reinterpret_cast<uintptr_t>(const_cast<Client&>(client).GetCore().Window()->GetSafeHwnd())));
    return text;
}

class RdsLink : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // Real windows need a display. A failed assertion here keeps the test body from running.
        ASSERT_TRUE(winauto::DisplayAvailable(&why)) << why;
        folder_ = winauto::ArtifactDirectory() + "\\rds";
        ASSERT_TRUE(winauto::MakeDirectories(folder_)) << folder_;
        ASSERT_EQ(client_.Start(0, nullptr, 0, true), RdsSuccess);
    }
    void TearDown() override {
        client_.Stop();
        for (auto& service : services_) service.End(1000);
    }

    // Starts a stand-in with a script; returns its log's path.
    std::string StartService(const std::string& script, const std::string& suffix = "") {
        // A test that starts two services needs different suffixes, or the second would delete the
        // first one's log.
        const std::string base = folder_ + "\\" + TestName() + suffix;
        const std::string log = base + ".log";
        const std::string scriptPath = base + ".script";
        // A log left by an earlier run must not be taken for this one's.
        winauto::RemoveFile(log);
        if (FILE* f = std::fopen(scriptPath.c_str(), "wb")) {
            std::fputs(script.c_str(), f);
            std::fclose(f);
        }
        winauto::LaunchOptions options;
        options.arguments = {"--log", log, "--script", scriptPath, "--client-key", kKeyText, "--stream-ms", "0",
                             "--announce-ms", "500", "--max-run-ms", "60000", "--quiet"};
        std::string error;
        services_.push_back(winauto::Process::Start(winauto::WindowsPath(RDS_SERVICE_EXE), options, &error));
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(services_.back().IsValid()) << error;
        return log;
    }

    bool WaitForRegistration(int count = 1) {
        // The count alone would stay satisfied after the service is lost, so the current state is
        // asked as well.
        return PumpUntil([&] { return client_.registrations >= count && client_.IsRegistered(); }, kStartTimeoutMs);
    }

    std::string folder_;
    TimedClient client_{kKey};
    std::vector<winauto::Process> services_;
};

TEST_F(RdsLink, FindsTheServiceRegistersAndSendsRequestsByteForByte) {
    const std::string log = StartService("");
    ASSERT_TRUE(WaitForRegistration()) << ::testing::PrintToString(client_.calls);
    ASSERT_TRUE(PumpUntil([&] { return client_.Saw("OnProbeChanged"); }, kStepTimeoutMs));
    EXPECT_TRUE(client_.Saw("OnArmStatus name=Stand-in Arm kind=0 state=1"));

    EXPECT_EQ(client_.GetProbes(), RdsSuccess);
    ASSERT_TRUE(PumpUntil([&] { return client_.Saw("OnProbeList"); }, kStepTimeoutMs));
    EXPECT_TRUE(client_.Saw("OnProbeList rc=0 n=2 [6mm type=2 name=Ball 6 mm]"));
    EXPECT_EQ(client_.GetParameter(2015, 0, 0), RdsSuccess);
    ASSERT_TRUE(PumpUntil([&] { return client_.Saw("OnParameterValue"); }, kStepTimeoutMs));
    // The value is UTF-16 text, low byte first, with a closing zero: 36 00 is the digit 6.
    EXPECT_TRUE(client_.Saw("OnParameterValue rc=0 id=2015 value=36002e0036002e0030002e0031000000"));
    EXPECT_EQ(client_.Connect(3, 13, 2, u"10.0.0.8"), RdsSuccess);
    ASSERT_TRUE(PumpUntil([&] { return client_.Saw("OnConnectReply"); }, kStepTimeoutMs));
    EXPECT_EQ(client_.Request2008(), RdsSuccess);
    ASSERT_TRUE(PumpUntil([&] { return client_.Saw("OnReply2008"); }, kStepTimeoutMs));

    const std::vector<LogLine> lines = ReadLog(log);
    const std::string self = OwnHandle(client_);
    // The registration: a 332-byte block, size 300, the record's fields.
    const auto registrations = Received(lines, 2000, self);
    ASSERT_EQ(registrations.size(), 1u);
    const LogLine& reg = registrations[0];
    EXPECT_EQ(reg.fields.at("bytes"), "332");
    // The size field counts what follows the 32-byte header: 332 - 32 = 300, which is 28 bytes of
    // stamp and 272 of record.
    EXPECT_EQ(reg.fields.at("size"), "300");
    EXPECT_EQ(reg.fields.at("p1"), "0");
    EXPECT_EQ(reg.fields.at("p2"), "0");
    EXPECT_EQ(reg.fields.at("client"), self);
    const Bytes record = FromHex(reg.fields.at("payload"));
    ASSERT_EQ(record.size(), 272u);
    EXPECT_EQ(Bytes(record.begin(), record.begin() + 4), (Bytes{0x00, 0x00, 0x06, 0x06}));
    EXPECT_EQ(Bytes(record.begin() + 12, record.begin() + 17), (Bytes{0, 0, 0, 0, 1}));
    // Bytes 17 to 271, that is 255 of them, are zero. With the eight bytes decrypted below, the
    // whole record is covered.
    EXPECT_EQ(std::count(record.begin() + 17, record.end(), 0), 255);
    std::array<uint8_t, 8> block{};
    // Bytes 4 to 11 hold the encrypted local time, so they cannot be compared with fixed values.
    // They are decrypted with the client's key, and only the parts that do not move on from minute
    // to minute are compared: the day, the month and the four zero bytes at the end.
    std::copy(record.begin() + 4, record.begin() + 12, block.begin());
    const auto time = DecryptTimeBlock(block, kKey);
    const TimeStamp now = CurrentLocalTime();
    EXPECT_EQ(time[0], now.day);
    EXPECT_EQ(time[1], now.month);
    EXPECT_EQ((std::array<uint8_t, 4>{time[4], time[5], time[6], time[7]}), (std::array<uint8_t, 4>{}));
    bool accepted = false;
    for (const LogLine& l : lines) accepted = accepted || l.text.find("note registered client=" + self) != std::string::npos;
    EXPECT_TRUE(accepted);

    // A request without payload: exactly 60 bytes, size field 28.
    const auto plain = Received(lines, 2008, self);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].fields.at("bytes"), "60");
    EXPECT_EQ(plain[0].fields.at("size"), "28");
    EXPECT_EQ(plain[0].fields.at("payload"), "");
    EXPECT_EQ(plain[0].fields.at("client"), self);
    // Requests with payloads as the client built them.
    const auto parameter = Received(lines, 2015, self);
    ASSERT_EQ(parameter.size(), 1u);
    // The 60 bytes of a plain request and 48 of payload. 2015 is 0x7DF, hence df 07 00 00, and the
    // 88 zero digits are the other 44 bytes.
    EXPECT_EQ(parameter[0].fields.at("bytes"), "108");
    EXPECT_EQ(parameter[0].fields.at("payload"), "df070000" + std::string(88, '0'));
    const auto connect = Received(lines, 2207, self);
    ASSERT_EQ(connect.size(), 1u);
    // The three numbers 3, 13 and 2 as little-endian words, then the length of the address text in
    // characters, 8, and the text in UTF-16 without a closing zero.
    EXPECT_EQ(connect[0].fields.at("payload"), "030000000d0000000200000008000000310030002e0030002e0030002e003800");
}

TEST_F(RdsLink, ScriptedEventsAndMalformedChunksReachTheCallbacks) {
    // The delays rise from line to line, with the broken 1008 chunk last, so waiting for its error
    // covers the steps before it.
    StartService("after register +100 press 1 300\n"
                 "after register +150 scan lines=2 points=3 period=50 intensity\n"
                 "after register +400 raw 1002 p1=0 00000000\n"
                 "after register +450 raw 2010 0102\n"
                 "after register +500 raw 1008 ffffffff\n");
    ASSERT_TRUE(WaitForRegistration());
    ASSERT_TRUE(PumpUntil([&] { return client_.Saw("OnInternalError code=1 id=1008"); }, kStepTimeoutMs))
        << ::testing::PrintToString(client_.calls);
    EXPECT_TRUE(client_.Saw("OnCurrentPosition flags=0 x="));
    bool pressed = false;
    // The buttons field stands in the middle of a recorded call, so Saw, which compares only
    // beginnings, cannot find it.
    for (const std::string& c : client_.calls) pressed = pressed || c.find("buttons=100") != std::string::npos;
    EXPECT_TRUE(pressed);
    // Flags are recorded in decimal: 67108864 is bit 26, 136314880 is bits 27 and 21, 268435456 is
    // bit 28.
    EXPECT_TRUE(client_.Saw("OnCurrentPosition flags=67108864"));
    EXPECT_TRUE(client_.Saw("OnTriggeredPosition flags=136314880"));
    EXPECT_TRUE(client_.Saw("OnScanLineWithIntensity n=3 word=1"));
    EXPECT_TRUE(client_.Saw("OnCurrentPosition flags=268435456"));
    EXPECT_TRUE(client_.Saw("OnInternalError code=1 id=1002"));  // four bytes of a 287-byte position
    // Unlike the short position, a malformed list is reported through its ordinary callback, with
    // a nonzero code and no probes.
    EXPECT_TRUE(client_.Saw("OnProbeList rc=7 n=0"));            // two bytes are no whole probe record
}

TEST_F(RdsLink, ScriptAndWrtlSubClientsTalkToTheService) {
    // Both broken chunks are tied to request 2230, which the test sends last, so they cannot mix
    // with the well-formed exchanges. 03000000 is a count of three with no items after it.
    const std::string log = StartService("after 2230 raw 2302 p1=0 03000000\n"
                                         "after 2230 +50 raw 2227 p1=0 p2=0\n");
    ASSERT_TRUE(WaitForRegistration());
    std::vector<std::string> seen;
    rds_test::SubClientWatcher watcher(seen);
    client_.GetDcScriptObservable().Subscribe(&watcher);
    client_.GetWrtlObservable().Subscribe(&watcher);
    // Compares whole lines, unlike Saw.
    const auto saw = [&](const std::string& line) { return std::find(seen.begin(), seen.end(), line) != seen.end(); };

    EXPECT_EQ(client_.GetDcScriptClient().RunScriptWithParameters(3, {{4, 40}}), RdsSuccess);
    ASSERT_TRUE(PumpUntil([&] { return saw("w script rc=0 flag=0 status=0 entries=1 [3 flag=1 4:40]"); },
                          kStepTimeoutMs))
        << ::testing::PrintToString(seen);
    EXPECT_TRUE(saw("w 2226"));
    EXPECT_EQ(client_.GetWrtlClient().Request2301(5, 7), RdsSuccess);
    ASSERT_TRUE(PumpUntil([&] { return saw("w 2302 n=1 1,0,5,7"); }, kStepTimeoutMs)) << ::testing::PrintToString(seen);
    EXPECT_EQ(client_.GetWrtlClient().Request2300(5), RdsSuccess);
    // The 5 is the c of the item sent just before, and the answer brings that item back.
    ASSERT_TRUE(PumpUntil([&] { return saw("w 2300 rc=0 item=1,0,5,7"); }, kStepTimeoutMs));
    // A list that promises three items and carries none, and a result without
    // its bytes: both refused through the client, neither reaches an observer.
    EXPECT_EQ(client_.GetDcScriptClient().Request2230(), RdsSuccess);
    // The broken 2227 follows the broken 2302 by 50 ms, so once its error is in, the other can be
    // checked without waiting.
    ASSERT_TRUE(PumpUntil([&] { return client_.Saw("OnInternalError code=1 id=2227"); }, kStepTimeoutMs))
        << ::testing::PrintToString(client_.calls);
    EXPECT_TRUE(client_.Saw("OnInternalError code=1 id=2302"));
    EXPECT_TRUE(saw("w 2230 rc=0"));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "w 2302 n=1 1,0,5,7"), 1);

    const std::vector<LogLine> lines = ReadLog(log);
    const std::string self = OwnHandle(client_);
    const auto script = Received(lines, 2227, self);
    ASSERT_EQ(script.size(), 1u);
    // One zero byte, then little-endian words: script 3, one parameter, its number 4 and its value
    // 40, which is 0x28.
    EXPECT_EQ(script[0].fields.at("payload"), "0003000000010000000400000028000000");
    const auto item = Received(lines, 2301, self);
    ASSERT_EQ(item.size(), 1u);
    EXPECT_EQ(item[0].fields.at("payload"), "00000500000007000000");
    const auto value = Received(lines, 2300, self);
    ASSERT_EQ(value.size(), 1u);
    // The value travels in the header's first argument, so the payload is empty.
    EXPECT_EQ(value[0].fields.at("p1"), "5");
    EXPECT_EQ(value[0].fields.at("payload"), "");
    // The watcher is a local, while the client lives on until the fixture is torn down, so it has
    // to be unsubscribed before this scope ends.
    client_.GetDcScriptObservable().Unsubscribe(&watcher);
    client_.GetWrtlObservable().Unsubscribe(&watcher);
}

TEST_F(RdsLink, ServiceThatVanishesIsNoticedWithinFiveHundredMilliseconds) {
    StartService("after register +600 exit\n");
    ASSERT_TRUE(WaitForRegistration());
    // Taken while the client is registered, so that the test can watch the window itself.
    const HWND service = client_.GetCore().Window()->ServiceWindow();
    ASSERT_NE(service, nullptr);
    DWORD goneAt = 0;
    ASSERT_TRUE(PumpUntil(
        [&] {
            // Runs before the loss is looked at, so a loss caused by the vanished window finds
            // goneAt set in the same pass. The time is that of the first look that finds the
            // window gone, so it can be slightly late but not early.
            if (goneAt == 0 && !::IsWindow(service)) goneAt = ::GetTickCount();
            return client_.lostAt != 0;
        },
        kStepTimeoutMs));
    ASSERT_NE(goneAt, 0u);
    std::printf("service window gone, noticed %d ms later\n", static_cast<int>(client_.lostAt - goneAt));
    // Signed, because the client may notice the loss before this test's own look does: -5 then
    // passes, where an unsigned difference would be huge.
    EXPECT_LE(static_cast<int32_t>(client_.lostAt - goneAt), 500) << "lost " << client_.lostAt << " gone " << goneAt;
    EXPECT_FALSE(client_.IsServerAvailable());
    // After the loss a request is refused on the client's side.
    EXPECT_EQ(client_.GetProbes(), RdsNotRegistered);
    ASSERT_TRUE(services_[0].WaitForExit(kStepTimeoutMs).has_value());
}

TEST_F(RdsLink, GoodbyeIsNoticedAtOnceAndANewServiceIsRegisteredWith) {
    const std::string first = StartService("after register +300 goodbye\n", "-first");
    ASSERT_TRUE(WaitForRegistration());
    // Set before the messages run again, since the callback that uses it can come with any of
    // them.
    client_.watched = client_.GetCore().Window()->ServiceWindow();
    ASSERT_TRUE(PumpUntil([&] { return client_.lostAt != 0; }, kStepTimeoutMs));
    // Lost while the service's window was still there: the going-away chunk
    // told it, not the liveness check.
    EXPECT_TRUE(client_.watchedAliveAtLoss);
    const std::vector<LogLine> firstLog = ReadLog(first);
    ASSERT_FALSE(firstLog.empty());
    bool sentGoodbye = false;
    for (const LogLine& l : firstLog) sentGoodbye = sentGoodbye || (l.dir == "sent" && l.fields.count("id") && l.fields.at("id") == "1005");
    EXPECT_TRUE(sentGoodbye);
    // The first service has to be gone before the second starts, so that the next registration can
    // only be with the new one.
    ASSERT_TRUE(services_[0].WaitForExit(kStepTimeoutMs).has_value());

    const std::string second = StartService("", "-second");
    // 2 because the counter still holds the registration with the first service.
    ASSERT_TRUE(WaitForRegistration(2)) << ::testing::PrintToString(client_.calls);
    EXPECT_EQ(client_.GetProbes(), RdsSuccess);
    ASSERT_TRUE(PumpUntil([&] { return client_.Saw("OnProbeList rc=0 n=2"); }, kStepTimeoutMs));
    // The client kept its window across the change of service, and the second log shows exactly
    // one registration from it.
    EXPECT_EQ(Received(ReadLog(second), 2000, OwnHandle(client_)).size(), 1u);
}

}  // namespace

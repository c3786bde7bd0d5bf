// The ScanWorks link against the ScanWorks stand-in (peers/scanworks) run as
// a separate program, and the messenger mailbox on the framework's windows.

#include "devices/ScanWorksLink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "arm/ArmBase.h"
#include "devices/RdsWindowMessages.h"
#include "devices/ScanWorksMailbox.h"
#include "platform/kova/util/CriticalSectionWrapper.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/System.h"

#ifdef _WIN32
#include "testing/winauto/WinAuto.h"
#else
#include "platform/kova/link/ChildProcess.h"
#endif

namespace {

using namespace std::chrono_literals;

// The stand-in as a child process, ended when the test ends.
class StandIn {
public:
    ~StandIn() { Stop(); }
    // True means only that the process was launched. Whether it is ready to take connections is
    // found out by StartAll, from the log the process writes.
    bool Start(const std::vector<std::string>& args) {
#ifdef _WIN32
        winauto::LaunchOptions options;
        options.arguments = args;
        std::string error;
        process_ = winauto::Process::Start(winauto::WindowsPath(SCANWORKS_EXE), options, &error);
        return process_.IsValid();
#else
        return process_.Start(SCANWORKS_EXE, args);
#endif
    }
    void Stop() {
#ifdef _WIN32
        // A process that never started or has already ended is left alone, so TearDown and the
        // destructor can both call this.
        if (process_.IsValid() && process_.IsRunning()) process_.Terminate(0);
#else
        process_.Stop();
#endif
    }

private:
#ifdef _WIN32
    winauto::Process process_;
#else
    ChildProcess process_;
#endif
};

// Plays the RDS driver's part: its Scanning flag guards the stop, as the
// driver's StopScanWorks does.
class TestDriver : public ScanWorksDriver {
public:
    ArmBase& ScanArm() override { return arm; }
    // Built anew on each call, so the listener thread in ServeRun and the test thread share no
    // state here. The rotation is not the identity, so a point that skipped this step would end up
    // elsewhere.
    Transform ScanWorksSensorTransform() override {
        Transform t;
        t.SetRotation(0, -90, 180);
        return t;
    }
    // Called on the listener thread during a run and on the test thread for failed commands, hence
    // the lock. The notification makes WaitUntil test its condition again.
    void ShowStatusText(const CString& text) override {
        std::lock_guard<std::mutex> hold(lock);
        statuses.push_back(text.str());
        changed.notify_all();
    }
    void PostCloseScannerDialog() override {
        std::lock_guard<std::mutex> hold(lock);
        ++closeRequests;
        changed.notify_all();
    }
    bool StopScanWorks() override {
        bool ok = true;
        // Runs without `lock`: EndRun calls ShowStatusText, which takes that mutex itself, and a
        // std::mutex cannot be taken twice by one thread. When EndRun fails the flag stays set.
        if (scanning) {
            ok = link->EndRun();
            if (ok) scanning = false;
        }
        std::lock_guard<std::mutex> hold(lock);
        // Counted after EndRun, so a test that sees the new count also finds the status texts of
        // that stop in place.
        ++stops;
        changed.notify_all();
        return ok;
    }
    // Answers at once instead of waiting for a user. Text and type are pushed together, so
    // boxTypes[i] belongs to boxes[i].
    int ShowMessageBox(const CString& text, UINT type) override {
        std::lock_guard<std::mutex> hold(lock);
        boxes.push_back(text.str());
        boxTypes.push_back(type);
        return IDOK;
    }
    // EndRun comes here only when it is not on the listener thread; there it uses the link's own
    // Pause.
    void Delay(int milliseconds) override { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

    // The condition runs with `lock` held: it may read the counters directly but must not call
    // Statuses() or Boxes(), which would lock again. It is tested on entry, at each notification
    // and a last time at the timeout. A condition on the log file or the cloud, whose changes
    // notify nobody, may therefore be noticed late, but the returned value is still its state at
    // the last test.
    bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 15000ms) {
        std::unique_lock<std::mutex> hold(lock);
        return changed.wait_for(hold, timeout, done);
    }
    std::vector<std::string> Statuses() {
        std::lock_guard<std::mutex> hold(lock);
        return statuses;
    }
    std::vector<std::string> Boxes() {
        std::lock_guard<std::mutex> hold(lock);
        return boxes;
    }
    std::vector<KovaIPCloudBlockPt> CloudPoints() {
        // ServeRun holds the same lock for a whole scan line, so the copy contains no half-added
        // line. WaitUntil conditions may call this while holding `lock`, because ServeRun gives
        // CloudLock back before it shows a status text; the two locks are never taken in the
        // opposite order.
        CriticalSectionWrapper::Hold hold(*arm.CloudLock);
        std::vector<KovaIPCloudBlockPt> points;
        for (const KovaIPCloudBlock& b : arm.Cloud->Blocks) points.insert(points.end(), b.Points.begin(), b.Points.end());
        return points;
    }

    ArmBase arm;
    // Not owned. It stays null in the tests that build a ScanWorksLink directly, which works
    // because StopScanWorks follows it only while `scanning` is set.
    ScanWorksLink* link = nullptr;
    // Atomic because Begin sets it on the test thread and the listener reads and clears it in
    // StopScanWorks.
    std::atomic<bool> scanning{false};
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> statuses;
    std::vector<std::string> boxes;
    std::vector<UINT> boxTypes;
    int closeRequests = 0;
    int stops = 0;
};

uint16_t FreePort() {
    fw::net::TcpListener l;
    EXPECT_TRUE(l.Listen(0).ok());
    return l.Port();
}

std::vector<std::string> ReadLines(const std::string& path) {
    // A missing file yields no lines and not an error, so callers can poll for a log that has not
    // been created yet. Binary mode keeps the '\r' of Windows line ends, which is removed below.
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The log lines that contain `fragment`, without their time.
std::vector<std::string> LogLines(const std::string& path, const std::string& fragment) {
    std::vector<std::string> out;
    for (const std::string& line : ReadLines(path)) {
        // An empty fragment is found at position 0 of every line, so passing "" returns the whole
        // log.
        if (line.find(fragment) == std::string::npos) continue;
        // Cuts up to and including the first space. In a line without one, find gives npos, npos +
        // 1 wraps to 0, and the line is kept whole.
        out.push_back(line.substr(line.find(' ') + 1));
    }
    return out;
}

bool Contains(const std::vector<std::string>& haystack, const std::string& needle) {
    for (const std::string& s : haystack) {
        if (s.find(needle) != std::string::npos) return true;
    }
    return false;
}

// `wanted` appear in `all` in this order (others may come between).
bool InOrder(const std::vector<std::string>& all, const std::vector<std::string>& wanted) {
    size_t next = 0;
    for (const std::string& s : all) {
        // Each line can satisfy one wanted text at most. With lines a, b, c and wanted a, c,
        // `next` goes to 1 at a, stays at b and reaches 2 at c; with wanted c, a it stops at 1 and
        // the result is false.
        if (next < wanted.size() && s.find(wanted[next]) != std::string::npos) ++next;
    }
    return next == wanted.size();
}

class ScanWorksLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SocketStartup());
        // The test's name goes into its log and script file names, so tests do not read each
        // other's files.
        name_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        logPath = "scanworks_" + name_ + ".log";
        // StartAll waits for a line in this log; one left from an earlier run would make it return
        // before the new process listens.
        std::remove(logPath.c_str());
    }
    void TearDown() override {
        standIn.Stop();
        // The link's destructor joins the listener thread, which uses both the sockets and
        // `driver`. It must therefore finish before SocketCleanup and before the fixture's members
        // are destroyed.
        link.reset();
        SocketCleanup();
    }

    // The link with short pauses and the system's buffer sizes (8 KiB
    // buffers are slow on loopback), its listener on any free port.
    void MakeLink(int commandPort) {
        ScanWorksLink::Settings s;
        s.commandPort = commandPort;
        s.dataPort = 0;
        // Zero makes ListenerMain skip SetBufferSizes.
        s.dataBufferBytes = 0;
        // Unlike the pauses below this is a limit: the longest wait for the probe answer, reached
        // in full only when no answer comes.
        s.answerTimeoutMs = 1000;
        s.listenerStartMs = 10;
        s.afterConnectMs = 10;
        s.beforeMoverMs = 10;
        s.afterRefusalMs = 10;
        s.beforeModelMs = 50;
        s.stopStepMs = 10;
        s.afterCloseMs = 10;
        s.runEndMs = 50;
        s.setupFailureMs = 50;
        link = std::make_unique<ScanWorksLink>(driver, s);
        // Must be set before a run ends, since the listener then calls StopScanWorks, which goes
        // through this pointer.
        driver.link = link.get();
    }

    // Starts the listener and the stand-in with the script; false when
    // either did not come up.
    bool StartAll(const std::string& script, std::vector<std::string> extra = {}) {
        commandPort = FreePort();
        MakeLink(commandPort);
        link->StartListenerThread();
        for (int i = 0; i < 500 && link->DataPort() == 0; ++i) std::this_thread::sleep_for(10ms);
        if (link->DataPort() == 0) return false;
        std::vector<std::string> args = {"--command-port", std::to_string(commandPort), "--data-port",
                                         std::to_string(link->DataPort()), "--log", logPath, "--quiet",
                                         "--max-run-ms", "60000", "--rate", "50", "--points", "60"};
        if (!script.empty()) {
            const std::string scriptPath = "scanworks_" + name_ + ".txt";
            // The temporary stream is destroyed at the end of this statement, so the script is
            // written out and closed before the process that reads it starts.
            std::ofstream(scriptPath, std::ios::binary) << script;
            args.push_back("--script");
            args.push_back(scriptPath);
        }
        args.insert(args.end(), extra.begin(), extra.end());
        if (!standIn.Start(args)) return false;
        for (int i = 0; i < 1000; ++i) {
            if (!LogLines(logPath, "note listening").empty()) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    ScanWorksLink::RunStart Begin() {
        ScanWorksLink::RunStart r = link->BeginRun();
        // ModelNotStarted counts as a run too: the mover is connected by then, and only a stop
        // with this flag set goes through EndRun to disconnect it.
        if (r != ScanWorksLink::RunStart::Failed) driver.scanning = true;
        return r;
    }

    bool WaitForStops(int n) {
        // Both counters run over the whole test, so n is a total, not an increase. The close
        // request follows the stop and the runEndMs pause, but InRun() can still be true for a
        // moment after it.
        return driver.WaitUntil([&] { return driver.stops >= n && driver.closeRequests >= n; });
    }

    // Declared before `link`, which keeps a reference to it, so it is also destroyed after the
    // link.
    TestDriver driver;
    std::unique_ptr<ScanWorksLink> link;
    StandIn standIn;
    uint16_t commandPort = 0;
    std::string logPath;
    std::string name_;
};

// Points used of a line of n: indices below n - 20 that the thinning keeps.
size_t UsedPerLine(int n, int thinning) { return static_cast<size_t>((n - 20 + thinning - 1) / thinning); }

// The stand-in's line of N points: x across [-1.5, 1.5], y the sweep, z
// 4 + 0.25 sin(2x + y); the link must have turned each used point through
// the scanner's frames and nothing else.
void ExpectStandInLinePoints(const std::vector<KovaIPCloudBlockPt>& points, const Transform& toCloud) {
    const Transform back = toCloud.Inverse();
    for (const KovaIPCloudBlockPt& p : points) {
        const Vector q = back.TransformPoint(Vector(p.x, p.y, p.z));
        ASSERT_GE(q.x, -1.5 - 1e-5);
        ASSERT_LE(q.x, 1.5 + 1e-5);
        ASSERT_NEAR(q.z, 4.0 + 0.25 * std::sin(2.0 * q.x + q.y), 1e-4) << q.x << " " << q.y;
    }
}

}  // namespace

TEST_F(ScanWorksLinkTest, ARunFromStartToScanWorksClosing) {
    // The button message comes first and must only produce its status text; it is the closing
    // message 500 ms later that ends the run.
    ASSERT_TRUE(StartAll("after StartModel +700 message StopButton\n"
                         "after StartModel +1200 message Closing\n"));
    ASSERT_EQ(Begin(), ScanWorksLink::RunStart::Started) << ::testing::PrintToString(driver.Boxes());
    ASSERT_TRUE(WaitForStops(1)) << ::testing::PrintToString(driver.Statuses());
    EXPECT_TRUE(driver.Boxes().empty()) << ::testing::PrintToString(driver.Boxes());
    EXPECT_TRUE(InOrder(driver.Statuses(),
                        {"ScanWorks Connected...", "Scan Start", "ScanWorks button press (stop)",
                         "ScanWorks Closing, Please Wait...", "Model Stopped", "Disconnected from Mover"}))
        << ::testing::PrintToString(driver.Statuses());
    EXPECT_FALSE(driver.scanning);
    EXPECT_FALSE(link->IsCommandOpen());

    // Lines of 60 points give their first 40 (the last 20 are not used),
    // thinned; all of them lie on the stand-in's line once turned back.
    const std::vector<KovaIPCloudBlockPt> points = driver.CloudPoints();
    // With a thinning factor of 3, for example, the 40 usable points give (60 - 20 + 2) / 3 = 14,
    // the indices 0, 3, up to 39.
    const size_t perLine = UsedPerLine(60, driver.arm.GetThinningFactor());
    // How many lines arrive depends on timing, so only a minimum is asked for. The remainder test
    // below then shows that each line was added whole.
    EXPECT_GE(points.size(), perLine * 10u);
    EXPECT_EQ(points.size() % perLine, 0u) << perLine;
    ExpectStandInLinePoints(points, driver.ScanWorksSensorTransform().Multiply(driver.arm.SensorTransform));

    ASSERT_TRUE(driver.WaitUntil([&] { return !LogLines(logPath, "command closed").empty(); }, 5000ms));
    // An exact comparison, so an extra, missing or repeated command fails. The first four come
    // from BeginRun, the last four from EndRun.
    EXPECT_EQ(LogLines(logPath, "recv command"),
              (std::vector<std::string>{
                  "recv command code=3922 name=SetUnits value=0", "recv command code=3968 name=ConnectMover",
                  "recv command code=3971 name=QueryProbeSettings", "recv command code=3872 name=StartModel",
                  "recv command code=3904 name=Stop", "recv command code=3873 name=StopModel",
                  "recv command code=3957 name=HideToolbar", "recv command code=3969 name=DisconnectMover"}));
    const std::vector<std::string> acks = LogLines(logPath, "recv data");
    EXPECT_TRUE(InOrder(acks, {"name=OpenAck bytes=268 first=1 text=\"ScanWorks stand-in\" second=0",
                               "name=ConnectedAck bytes=264 value=1 text=\"ScanWorks stand-in\"",
                               "name=ScanStartAck", "name=ClosingAck"}))
        << ::testing::PrintToString(acks);
}

TEST_F(ScanWorksLinkTest, AnImpossibleCountEndsTheRunAndTheNextRunIsServed) {
    // 2147483647 is the largest int32_t. The session's plan refuses it from the header alone, so
    // ServeRun returns without trying to read a body.
    ASSERT_TRUE(StartAll("after StartModel +300 header count=2147483647\n"
                         "after StartModel +300 points count=5\n"));
    ASSERT_EQ(Begin(), ScanWorksLink::RunStart::Started);
    ASSERT_TRUE(WaitForStops(1));
    EXPECT_TRUE(Contains(driver.Statuses(), "ScanPoints of 2147483647 points refused (at most 11999)"))
        << ::testing::PrintToString(driver.Statuses());
    // The first run's total is final here, because ServeRun has returned before the stop is
    // counted.
    const size_t firstRun = driver.CloudPoints().size();

    // The listener waits for ScanWorks' next connection: a second start
    // opens the command connection again and its lines arrive.
    ASSERT_TRUE(driver.WaitUntil([&] { return !link->InRun(); }, 5000ms));
    // The listener thread still exists, so BeginRun only opens the command connection that EndRun
    // closed and repeats the steps after it.
    ASSERT_EQ(Begin(), ScanWorksLink::RunStart::Started) << ::testing::PrintToString(driver.Boxes());
    const size_t perLine = UsedPerLine(60, driver.arm.GetThinningFactor());
    ASSERT_TRUE(driver.WaitUntil([&] { return driver.CloudPoints().size() >= firstRun + 10 * perLine; }, 10000ms));
    ExpectStandInLinePoints(driver.CloudPoints(), driver.ScanWorksSensorTransform().Multiply(driver.arm.SensorTransform));
    // One data connection for each run.
    EXPECT_EQ(LogLines(logPath, "note data connected").size(), 2u);
    EXPECT_TRUE(driver.Boxes().empty()) << ::testing::PrintToString(driver.Boxes());
}

TEST_F(ScanWorksLinkTest, ABodyCutShortAddsNothingAndEndsTheRun) {
    // One whole line of 30 points, then a header that promises 500 points with only 30 bytes
    // behind it. ServeRun waits for the rest until the connection closes. Without the automatic
    // stream the scripted line is the only source of points, which makes the exact count at the
    // end possible.
    ASSERT_TRUE(StartAll("after StartModel +200 frame points=30\n"
                         "after StartModel +300 header count=500\n"
                         "after StartModel +300 points count=500 bytes=30\n"
                         "after StartModel +500 close data\n",
                         {"--no-auto-stream"}));
    ASSERT_EQ(Begin(), ScanWorksLink::RunStart::Started);
    ASSERT_TRUE(WaitForStops(1));
    EXPECT_TRUE(InOrder(driver.Statuses(), {"ScanWorks Connected...", "Error reading data", "Model Stopped"}))
        << ::testing::PrintToString(driver.Statuses());
    // Only the one whole line of 30 points.
    EXPECT_EQ(driver.CloudPoints().size(), UsedPerLine(30, driver.arm.GetThinningFactor()));
}

TEST_F(ScanWorksLinkTest, AnInactiveScannerDisconnectsTheMoverAndFails) {
    ASSERT_TRUE(StartAll("", {"--probe", "0"}));
    EXPECT_EQ(Begin(), ScanWorksLink::RunStart::Failed);
    // The whole list is compared, so this also shows that disconnecting the mover raised no error
    // box.
    EXPECT_EQ(driver.Boxes(), (std::vector<std::string>{"ScanWorks: Touch Probe is active or Sensor Power is Off.\n"
                                                        "Need to activate the Scanner to run ScanWorks."}));
    // The mask drops the button bits and leaves the icon, which tells this information box from an
    // error box.
    EXPECT_EQ(driver.boxTypes.back() & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    ASSERT_TRUE(driver.WaitUntil([&] { return !LogLines(logPath, "DisconnectMover").empty(); }, 5000ms));
    // The empty fragment takes in the whole log, so the order of the query, its answer and the
    // disconnect can be checked across different kinds of lines.
    EXPECT_TRUE(InOrder(LogLines(logPath, ""), {"QueryProbeSettings", "sent answer code=3971 value=0",
                                                "DisconnectMover"}));
}

TEST_F(ScanWorksLinkTest, AQueryWithoutAnswerIsBoundedAndDropsTheConnection) {
    ASSERT_TRUE(StartAll("at 0 probe none\n"));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Begin(), ScanWorksLink::RunStart::Failed);
    // The configured pauses and the 1000 ms answer limit come to little more than a second, so 5
    // seconds leaves ample room while still catching an unbounded wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    // Not the only box: the unanswered query has closed the connection, so the DisconnectMover
    // command that follows fails and shows its own.
    EXPECT_TRUE(Contains(driver.Boxes(), "Unable to get ScanWorks probe settings."))
        << ::testing::PrintToString(driver.Boxes());
    EXPECT_FALSE(link->IsCommandOpen());
}

TEST_F(ScanWorksLinkTest, WithoutScanWorksTheStartFailsWithItsBox) {
    // Nothing listens on this port. StartAll is not used, so BeginRun has to start the listener
    // thread itself.
    MakeLink(FreePort());
    ::testing::internal::CaptureStdout();
    const ScanWorksLink::RunStart r = Begin();
    const std::string console = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(r, ScanWorksLink::RunStart::Failed);
    ASSERT_EQ(driver.Boxes().size(), 1u);
    // rfind with position 0 can match only at the start of the text, so a result of 0 means
    // "begins with".
    EXPECT_EQ(driver.Boxes()[0].rfind("Unable to connect tcp/ip.  Is ScanWorks running??", 0), 0u);
    EXPECT_EQ(console.rfind("Cannot connect to host [0x", 0), 0u) << console;
    // The listener outlives a failed start and is there for the next one.
    EXPECT_TRUE(link->HasListenerThread());
    EXPECT_FALSE(link->IsCommandOpen());
}

TEST_F(ScanWorksLinkTest, CommandsOnAClosedConnectionShowTheirBoxes) {
    MakeLink(FreePort());
    // The connection was never opened, so each send fails at once. The first two calls report in a
    // box, the last two as a status text.
    EXPECT_FALSE(link->ConnectScanWorksMover());
    EXPECT_FALSE(link->SetScanWorksUnits());
    EXPECT_FALSE(link->StopScanWorksModel());
    // Gives up at its first command, which adds one status text with the same wording as the line
    // before; the later steps are not tried.
    EXPECT_FALSE(link->EndRun());
    EXPECT_EQ(driver.Boxes(),
              (std::vector<std::string>{
                  "Unable to connect ScanWorks to mover.  Is ScanWorks running??\n\nBe sure to set 'Start ScanWorks "
                  "on Console Startup' in Console Options if running ScanWorks v.5.",
                  "Unable to set ScanWorks units.\nEither upgrade to ScanWorks v. 4.4 or later,\nor set units to "
                  "Inches in ScanWorks"}));
    EXPECT_EQ(driver.Statuses(),
              (std::vector<std::string>{"ScanWorks unable to stop model.", "ScanWorks unable to stop model."}));
}

namespace {

// A registry whose steps fail on request, with the texts a system gives.
class RefusingRegistry : public UserRegistry {
public:
    // Each flag makes one step fail; the members below keep what was written, and a refused step
    // leaves them unchanged.
    bool refuseKey = false, refuseValue = false;
    std::wstring path, name;
    uint32_t value = 0;

    std::unique_ptr<UserRegistryKey> CreateKey(const std::wstring& p, std::string& error) override {
        if (refuseKey) {
            error = "Access is denied.";
            return nullptr;
        }
        path = p;
        // The key refers back to this registry, which must therefore outlive it.
        return std::make_unique<Key>(*this);
    }

private:
    struct Key : UserRegistryKey {
        explicit Key(RefusingRegistry& r) : owner(r) {}
        bool SetDword(const std::wstring& n, uint32_t v, std::string& error) override {
            if (owner.refuseValue) {
                error = "The configuration registry key is invalid.";
                return false;
            }
            owner.name = n;
            owner.value = v;
            return true;
        }
        // The link writes a number only, so a call to this would show up as a failure.
        bool SetString(const std::wstring&, const std::string&, std::string& error) override {
            error = "not used here";
            return false;
        }
        RefusingRegistry& owner;
    };
};

}  // namespace

TEST(ScanWorksDelayConnect, SetsTheValueInThePerceptronKey) {
    TestDriver driver;
    // Default settings, but no port is touched: neither a thread nor a connection is started here.
    ScanWorksLink link(driver);
    RefusingRegistry registry;
    EXPECT_TRUE(link.SetScanWorksDelayConnect(true, registry));
    EXPECT_EQ(registry.path, L"Software\\Perceptron\\GSE\\Settings");
    EXPECT_EQ(registry.name, L"DelayConnect");
    EXPECT_EQ(registry.value, 1u);

    // The system's registry, read back.
    EXPECT_TRUE(link.SetScanWorksDelayConnect(true));
    // Starts at 0, so the 1 expected below can only come from the read.
    uint32_t stored = 0;
    EXPECT_TRUE(ReadUserRegistryDword(L"Software\\Perceptron\\GSE\\Settings", L"DelayConnect", stored));
    EXPECT_EQ(stored, 1u);
    EXPECT_TRUE(driver.Boxes().empty());
}

// A string value through the system's registry: read back whole when it
// fits its room with the ending zero, not at all when it does not.
TEST(UserRegistryStrings, AStringIsReadBackOnlyWhenItFits) {
    std::string error;
    auto key = SystemUserRegistry().CreateKey(L"Software\\Ostvane\\KovaTest", error);
    ASSERT_NE(key, nullptr) << error;
    // The last two bytes are one character, é, in UTF-8. The text is 9 characters or 10 bytes
    // long, so with its ending zero it fits a room of 260 but not one of 4, whichever way the room
    // is counted.
    ASSERT_TRUE(key->SetString(L"Folder", "C:\\Kova \xc3\xa9", error)) << error;
    std::string value;
    ASSERT_TRUE(ReadUserRegistryString(L"Software\\Ostvane\\KovaTest", L"Folder", value, 260));
    EXPECT_EQ(value, "C:\\Kova \xc3\xa9");
    EXPECT_FALSE(ReadUserRegistryString(L"Software\\Ostvane\\KovaTest", L"Folder", value, 4));
    EXPECT_FALSE(ReadUserRegistryString(L"Software\\Ostvane\\KovaTest", L"Missing", value, 260));
}

TEST(ScanWorksDelayConnect, FailuresShowTheirBoxOnlyWhenAskedTo) {
    struct Case {
        bool refuseKey, refuseValue, showErrors;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {true, false, true, {"Could not create/open Perceptron registry key.\nAccess is denied."}},
        {false, true, true, {"Could not Set Perceptron registry key.\nThe configuration registry key is invalid."}},
        {true, false, false, {}},
        {false, true, false, {}},
    };
    for (const Case& c : cases) {
        // A new driver for each case, so boxes from an earlier one are not counted.
        TestDriver driver;
        ScanWorksLink link(driver);
        RefusingRegistry registry;
        registry.refuseKey = c.refuseKey;
        registry.refuseValue = c.refuseValue;
        EXPECT_FALSE(link.SetScanWorksDelayConnect(c.showErrors, registry));
        // The box joins the link's own line and the registry's error text. With showErrors false
        // the call still returns false, but the list stays empty.
        EXPECT_EQ(driver.Boxes(), c.boxes);
        // back() on an empty vector is undefined, so the icon is checked only where a box is
        // expected.
        if (!c.boxes.empty()) {
            EXPECT_EQ(driver.boxTypes.back() & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
        }
    }
}

namespace {

class MailboxWindow : public CWnd {
public:
    void OnMessage(UINT message, MessageHandler handler) { MapMessage(message, std::move(handler)); }
};

}  // namespace

TEST(ScanWorksMailbox, TextsPostedFromAnotherThreadAreTakenOnePerMessageInOrder) {
    ScanWorksMailbox mailbox;
    // With no window set, the text is refused and must not stay in the queue, or it would be shown
    // ahead of the first text posted later.
    EXPECT_FALSE(mailbox.PostStatusText("before the window"));
    EXPECT_EQ(mailbox.QueuedTexts(), 0u);

    MailboxWindow window;
    std::vector<std::string> shown;
    int closes = 0, restores = 0;
    window.OnMessage(WM_RDS_STATUS_TEXT, [&](WPARAM, LPARAM) {
        CString text;
        // Takes one text for each message, so the three posts below must bring three calls to show
        // everything.
        if (mailbox.TakeStatusText(text)) shown.push_back(text.str());
        return LRESULT{0};
    });
    window.OnMessage(WM_RDS_CLOSE_SCANNER_DIALOG, [&](WPARAM, LPARAM) {
        ++closes;
        return LRESULT{0};
    });
    window.OnMessage(WM_RDS_RESTORE_POLL_TIMER, [&](WPARAM, LPARAM) {
        ++restores;
        return LRESULT{0};
    });
    ASSERT_TRUE(window.CreateMessageWindow("KovaScanWorksMailboxTest"));
    mailbox.SetWindow(window.m_hWnd);

    // The thread only posts. The handlers run on the test thread inside ProcessPendingMessages, so
    // `shown` and the counters need no lock.
    std::thread listener([&] {
        EXPECT_TRUE(mailbox.PostStatusText("ScanWorks Connected..."));
        EXPECT_TRUE(mailbox.PostStatusText("Scan Start"));
        EXPECT_TRUE(mailbox.PostStatusText("Scan Stop"));
        EXPECT_TRUE(mailbox.PostCloseScannerDialog());
        EXPECT_TRUE(mailbox.PostRestorePollTimer());
    });
    // Joined first, so all five messages are waiting when the pending ones are processed.
    listener.join();
    EXPECT_TRUE(fw::ProcessPendingMessages());
    EXPECT_EQ(shown, (std::vector<std::string>{"ScanWorks Connected...", "Scan Start", "Scan Stop"}));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(restores, 1);

    // A window that has gone takes no text.
    HWND gone = window.m_hWnd;
    window.DestroyWindow();
    // The handle is not null but its window no longer exists, so the refusal has to come from the
    // failed post. The empty queue below shows that the text was not left behind.
    mailbox.SetWindow(gone);
    EXPECT_FALSE(mailbox.PostStatusText("after the window"));
    EXPECT_EQ(mailbox.QueuedTexts(), 0u);
}

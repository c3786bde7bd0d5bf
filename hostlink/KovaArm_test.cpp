// The host link's connection loop against the stand-in Korvane run as a
// separate process: the order of the log-on, configuration, driver, settings
// and hardware steps, every way it fails, the driver factory's button
// functions before the settings load, and the scale-factor case.
#include <gtest/gtest.h>

#include <cmath>

#include "hostlink/HostLinkTestSupport.h"
#include "platform/net/TcpListener.h"
#include "platform/ui/System.h"

using namespace tarrowtest;

namespace {

// GoogleTest builds a new fixture for each test, so no message boxes, log steps or link state
// carry over from one test to the next. The tests call ConnectLoop directly and check it from both
// ends: the program's own step log, and the record kept by the StandIn process.
class ConnectLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ConnectLoop runs on the thread that runs the test body, so that thread is registered as
        // the home thread before any test starts.
        harness_.System().SetHomeThread(std::this_thread::get_id());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no connection is tried
        // without the network layer.
        ASSERT_TRUE(fw::net::Startup().ok());
    }
    // StandIn objects are locals of the test bodies and are gone by now; program_ is a member and
    // is destroyed only after this call.
    void TearDown() override { fw::net::Shutdown(); }

    // True when a quit message is waiting (it stays posted for the caller).
    bool QuitPosted() { return !fw::ProcessPendingMessages(); }

    // Members are built in this order and destroyed in reverse, so the harness exists before the
    // log capture and the program state and outlives both.
    fw::headless::Harness harness_;
    linktest::LogCapture log_;
    ProgramState program_{"connect"};
};

TEST_F(ConnectLoopTest, Type117LogsOnConfiguresCreatesTheDriverAndReportsTheHardwareInOrder) {
    StandIn host("t117", {});
    program_.CommandLineInstrument(host.Port());
    KovaArm& link = program_.Link();
    // No RDS service runs here: the driver offers the simulated arm.
    harness_.AnswerMessageBox(IDYES, "ROMER Connection failed.");
    // The answer above has to be queued first, because the box opens inside this call. IDYES
    // accepts the simulated arm, which lets the loop reach its success result of 1 without
    // hardware.
    ASSERT_EQ(link.ConnectLoop(), 1);

    EXPECT_EQ(link.ArmFamily, 9);
    EXPECT_EQ(link.AxisCount, 6);
    EXPECT_EQ(link.InstrumentShortName, CString("Multi-Gage"));
    // The key carries the short name between a fixed prefix and suffix, so each arm family keeps
    // its own settings file.
    EXPECT_EQ(link.SettingsKey, CString("Kova_Multi-Gage_x64_ArmSettings.bin"));
    ASSERT_NE(theApp.ArmDriver, nullptr);
    // The driver's joint count has to agree with AxisCount: 6 for this type, 7 for type 118 in the
    // next test.
    EXPECT_EQ(theApp.ArmDriver->Joints.GetSize(), 6);
    // No settings file exists in this run, so 3, 1 and 6 can only be values set before the load
    // step, which left them alone.
    EXPECT_EQ(link.Store->Button1Function, 3);
    EXPECT_EQ(link.Store->Button2Function, 1);
    EXPECT_EQ(link.Store->Button3Function, 6);
    EXPECT_TRUE(link.ShowToolbarSwitch);
    ASSERT_EQ(harness_.MessageBoxes().size(), 1u);
    EXPECT_EQ(harness_.MessageBoxes()[0].type & MB_TYPEMASK, UINT(MB_YESNO));
    // One box shown and no answer left over together prove that the queued answer was used by that
    // box.
    EXPECT_EQ(harness_.UnusedAnswers(), 0u);

    ASSERT_TRUE(host.WaitFor("in", "Packet", "KovaInstHardwareConnected"));
    const std::vector<JsonValue> lines = host.Lines();
    const int hello = RecordIndex(lines, "in", "Hello");
    const int activate = RecordIndex(lines, "in", "Activate");
    const int configuration = RecordIndex(lines, "out", "Configuration");
    const int hardware = RecordIndex(lines, "in", "Packet", "KovaInstHardwareConnected");
    // Only the first index needs a check against zero: the later ones must rise strictly from it,
    // so a negative index further along fails its comparison too.
    EXPECT_GE(hello, 0);
    EXPECT_LT(hello, activate);
    EXPECT_LT(activate, configuration);
    EXPECT_LT(configuration, hardware);
    const JsonValue* codes = lines[static_cast<size_t>(hello)].Find("fields");
    EXPECT_EQ(codes->Find("interfaceCodeA")->AsInt64(), 1);
    EXPECT_EQ(codes->Find("interfaceCodeB")->AsInt64(), 2);

    // The same order seen from the program's side. The driver must come before the settings, or
    // its default button functions would replace the loaded ones, and the settings must come
    // before the hardware connection.
    const int configured = program_.StepIndex("configuration type=117");
    const int family = program_.StepIndex("arm family=9 axes=6 name=\"Multi-Gage\"");
    const int driver = program_.StepIndex("driver created family=9");
    const int settings = program_.StepIndex("settings missing file=");
    const int connected = program_.StepIndex("hardware connected");
    EXPECT_GE(configured, 0) << program_.AllSteps();
    EXPECT_LT(configured, family) << program_.AllSteps();
    EXPECT_LT(family, driver) << program_.AllSteps();
    EXPECT_LT(driver, settings) << program_.AllSteps();
    EXPECT_LT(settings, connected) << program_.AllSteps();
}

TEST_F(ConnectLoopTest, ButtonFunctionsAndTheCloudPeriodAreSetBeforeTheSettingsLoad) {
    // Family 10 (type 118) without a file: the factory's values stay.
    {
        StandIn host("t118", {"--instrument", "1:Arm 1:118"});
        program_.CommandLineInstrument(host.Port());
        // The period is set to 0.5 beforehand so that the 0.1 expected below must have been
        // written during ConnectLoop and cannot be a leftover starting value.
        program_.Link().Store->CloudSendInterval = 0.5;
        ASSERT_EQ(program_.Link().ConnectLoop(), 1);
        EXPECT_EQ(program_.Link().ArmFamily, 10);
        EXPECT_EQ(program_.Link().AxisCount, 7);
        EXPECT_EQ(theApp.ArmDriver->Joints.GetSize(), 7);
        EXPECT_EQ(program_.Link().SettingsKey, CString("Kova_Absolute_SI_SE_x64_ArmSettings.bin"));
        EXPECT_EQ(program_.Link().Store->CloudSendInterval, 0.1);
        EXPECT_EQ(program_.Link().Store->Button2Function, 1);
        program_.Link().DisconnectFromKova();
    }
    // A stored file replaces them.
    WriteSettingsFile(program_.Dir(), "Kova_Absolute_SI_SE_x64_ArmSettings.bin", [](KovaArm& other) {
        // The stored values differ from the defaults seen above, for example 2 against 1 for the
        // second button and 0.25 against 0.1 for the period, so the source of each result is
        // clear.
        other.Store->Button1Function = 0;
        other.Store->Button2Function = 2;
        other.Store->Button3Function = 5;
        other.Store->CloudSendInterval = 0.25;
    });
    StandIn host("t118-file", {"--instrument", "1:Arm 1:118"});
    ProgramState again("connect-again");
    // The file was written to the first program's folder. The second program reads its own, so the
    // copy must be there before ConnectLoop.
    std::filesystem::copy(program_.Dir() / "Kova_Absolute_SI_SE_x64_ArmSettings.bin", again.Dir());
    again.CommandLineInstrument(host.Port());
    ASSERT_EQ(again.Link().ConnectLoop(), 1);
    EXPECT_EQ(again.Link().Store->Button1Function, 0);
    EXPECT_EQ(again.Link().Store->Button2Function, 2);
    EXPECT_EQ(again.Link().Store->Button3Function, 5);
    EXPECT_EQ(again.Link().Store->CloudSendInterval, 0.25);
    EXPECT_GE(again.StepIndex("settings loaded file="), 0) << again.AllSteps();
}

// Type 5 is a known code, so it is configured as family 2, but that family has no driver. The loop
// returns 0 as for a refused type, yet shows no message and posts no quit.
TEST_F(ConnectLoopTest, AFaroArmIsAcceptedButGetsNoDriverAndEndsWithoutAMessage) {
    StandIn host("t5", {"--instrument", "1:Arm 1:5"});
    program_.CommandLineInstrument(host.Port());
    EXPECT_EQ(program_.Link().ConnectLoop(), 0);
    EXPECT_TRUE(program_.Link().Configured);
    EXPECT_EQ(program_.Link().ArmFamily, 2);
    EXPECT_EQ(theApp.ArmDriver, nullptr);
    EXPECT_TRUE(harness_.MessageBoxes().empty());
    EXPECT_FALSE(QuitPosted());
    EXPECT_GE(program_.StepIndex("no driver for family=2"), 0) << program_.AllSteps();
}

class RefusedTypeTest : public ConnectLoopTest, public ::testing::WithParamInterface<int> {};

TEST_P(RefusedTypeTest, ShowsTheCompatibilityMessageClosesThePortAndEnds) {
    // The type code is the last field of the instrument text, so parameter 86 gives "1:Arm 1:86".
    StandIn host("refused", {"--instrument", "1:Arm 1:" + std::to_string(GetParam())});
    program_.CommandLineInstrument(host.Port());
    EXPECT_EQ(program_.Link().ConnectLoop(), 0);
    ASSERT_EQ(harness_.MessageBoxes().size(), 1u);
    EXPECT_EQ(harness_.MessageBoxes()[0].text,
              CString("Korvane Closed the port due to\nInstrument compatibility.  Check the instrument\ntype in "
                      "Korvane."));
    EXPECT_EQ(program_.Link().ArmFamily, -1);
    EXPECT_EQ(theApp.ArmDriver, nullptr);
    EXPECT_FALSE(program_.Link().KovaConnected);
    EXPECT_TRUE(QuitPosted());
    EXPECT_TRUE(host.WaitFor("in", "Goodbye"));
    EXPECT_EQ(program_.StepCount("hardware connected"), 0);
}

INSTANTIATE_TEST_SUITE_P(Codes, RefusedTypeTest, ::testing::Values(86, 999));

TEST_F(ConnectLoopTest, NoKorvaneListeningAsksToRetryUntilTheUserCancels) {
    fw::net::TcpListener probe;
    // Port 0 lets the system pick a free port. Its number is read before the listener closes, and
    // after that nothing listens there, so the log-on fails.
    ASSERT_TRUE(probe.Listen(0).ok());
    const uint16_t port = probe.Port();
    probe.Close();
    program_.CommandLineInstrument(port);
    // Two retries and a cancel mean three attempts: three boxes, three "log-on failed" steps, and
    // then the quit message.
    harness_.AnswerMessageBox(IDRETRY, "Could not connect to Korvane.");
    harness_.AnswerMessageBox(IDRETRY, "Could not connect to Korvane.");
    harness_.AnswerMessageBox(IDCANCEL, "Could not connect to Korvane.");
    EXPECT_EQ(program_.Link().ConnectLoop(), 0);
    ASSERT_EQ(harness_.MessageBoxes().size(), 3u);
    for (const auto& box : harness_.MessageBoxes()) {
        EXPECT_EQ(box.text, CString("Could not connect to Korvane."));
        EXPECT_EQ(box.type & MB_TYPEMASK, static_cast<UINT>(MB_RETRYCANCEL));
    }
    EXPECT_EQ(program_.StepCount("log-on failed"), 3);
    EXPECT_TRUE(QuitPosted());
}

TEST_F(ConnectLoopTest, KorvaneSilentAboutTheConfigurationEndsTheWaitAtItsBound) {
    StandIn host("silent", {"--no-configure"});
    program_.CommandLineInstrument(host.Port());
    // The shortened timeout of 600 ms keeps the test quick. The limit of five seconds below leaves
    // room for a slow machine and still shows that the wait is bounded.
    program_.Link().ConfigurationTimeoutMs = 600;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(program_.Link().ConnectLoop(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    ASSERT_EQ(harness_.MessageBoxes().size(), 1u);
    EXPECT_NE(harness_.MessageBoxes()[0].text.Find("did not send the instrument configuration"), -1);
    EXPECT_EQ(theApp.ArmDriver, nullptr);
    EXPECT_TRUE(QuitPosted());
    EXPECT_TRUE(host.WaitFor("in", "Goodbye"));
}

TEST_F(ConnectLoopTest, KorvaneClosingBeforeTheConfigurationEndsTheWaitAtOnce) {
    // The configuration timeout keeps its default here, unlike in the previous test. The message
    // text and the heartbeat step show that the closed channel, not the timeout, ended the wait.
    StandIn host("closes", {"--no-configure"}, "at 200 close\n");
    program_.CommandLineInstrument(host.Port());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(program_.Link().ConnectLoop(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    ASSERT_EQ(harness_.MessageBoxes().size(), 1u);
    EXPECT_NE(harness_.MessageBoxes()[0].text.Find("closed the connection"), -1);
    EXPECT_GE(program_.StepIndex("heartbeat stopped"), 0) << program_.AllSteps();
    EXPECT_TRUE(QuitPosted());
}

TEST_F(ConnectLoopTest, AChangedScaleFactorWinsOverTheLoadedFileAndClearsThePlanes) {
    // Both halves store the same file, factor 1.0 with three planes defined, so the factor sent by
    // the host is the only difference between them.
    const auto storeWithPlanes = [](KovaArm& other) {
        other.Store->ScaleFactor = 1.0;
        other.Store->ProjectionPlaneDefined = true;
        other.Store->OffsetLinePlaneDefined = true;
        other.Store->SinglePtHolePlaneDefined = true;
    };
    WriteSettingsFile(program_.Dir(), "Kova_Multi-Gage_x64_ArmSettings.bin", storeWithPlanes);
    {
        StandIn host("scale", {"--scale", "1.0001"});
        program_.CommandLineInstrument(host.Port());
        ASSERT_EQ(program_.Link().ConnectLoop(), 1);
        const Store& s = *program_.Link().Store;
        EXPECT_TRUE(program_.Link().ScaleChanged);
        // The file held 1.0, so finding 1.0001 after the load shows that the host's factor was
        // applied over the loaded one.
        EXPECT_EQ(s.ScaleFactor, 1.0001);
        EXPECT_FALSE(s.ProjectionPlaneDefined);
        EXPECT_FALSE(s.OffsetLinePlaneDefined);
        EXPECT_FALSE(s.SinglePtHolePlaneDefined);
    }
    // The same factor as stored clears nothing.
    ProgramState same("scale-same");
    WriteSettingsFile(same.Dir(), "Kova_Multi-Gage_x64_ArmSettings.bin", storeWithPlanes);
    StandIn host("scale-same", {});
    same.CommandLineInstrument(host.Port());
    ASSERT_EQ(same.Link().ConnectLoop(), 1);
    EXPECT_FALSE(same.Link().ScaleChanged);
    EXPECT_TRUE(same.Link().Store->ProjectionPlaneDefined);
    EXPECT_TRUE(same.Link().Store->SinglePtHolePlaneDefined);
}

// The planes belong to the factor the file was saved with: a restart at that
// factor keeps them, whatever factor the library started from, and a return
// to 1.0 from a file saved at another factor clears them.
TEST_F(ConnectLoopTest, TheFileSavedFactorDecidesWhetherThePlanesStay) {
    struct Case {
        const char* name;
        double stored;
        std::vector<std::string> hostArguments;
        double current;
        bool planesKept;
    };
    // Comparing with a starting factor of 1.0 instead of the stored one would get both cases
    // wrong: 1.0001 against 1.0 would clear the first case's planes, and 1.0 against 1.0 would
    // keep the second's.
    const Case cases[] = {
        {"restart-same", 1.0001, {"--scale", "1.0001"}, 1.0001, true},
        {"back-to-one", 1.0001, {}, 1.0, false},
    };
    for (const Case& c : cases) {
        ProgramState program(c.name);
        WriteSettingsFile(program.Dir(), "Kova_Multi-Gage_x64_ArmSettings.bin", [&](KovaArm& other) {
            other.Store->ScaleFactor = c.stored;
            other.Store->ProjectionPlaneDefined = true;
            other.Store->OffsetLinePlaneDefined = true;
            other.Store->SinglePtHolePlaneDefined = true;
        });
        StandIn host(c.name, c.hostArguments);
        program.CommandLineInstrument(host.Port());
        ASSERT_EQ(program.Link().ConnectLoop(), 1) << c.name;
        const Store& s = *program.Link().Store;
        EXPECT_EQ(s.ScaleFactor, c.current) << c.name;
        // The flag is the opposite of planesKept: it is set exactly when the stored and current
        // factors differ.
        EXPECT_EQ(program.Link().ScaleChanged, !c.planesKept) << c.name;
        EXPECT_EQ(s.ProjectionPlaneDefined, c.planesKept) << c.name;
        EXPECT_EQ(s.OffsetLinePlaneDefined, c.planesKept) << c.name;
        EXPECT_EQ(s.SinglePtHolePlaneDefined, c.planesKept) << c.name;
    }
}

// Calls the handler directly, with no host or network, so this test needs only a harness and a
// program state and not the connection fixture.
TEST(ScaleFactorChange, ClearsThePlanesOnlyWhenTheFactorDiffers) {
    fw::headless::Harness harness;
    ProgramState program("scale-unit");
    KovaArm& link = program.Link();
    link.Store->ProjectionPlaneDefined = true;
    link.OnScaleFactorChanged();  // 1.0 as stored
    EXPECT_FALSE(link.ScaleChanged);
    EXPECT_TRUE(link.Store->ProjectionPlaneDefined);
    // NaN compares unequal to every number, and a check such as "difference greater than a
    // tolerance" is false for it. This case requires a stored NaN to count as a change, to clear
    // the plane and to be replaced by 1.0.
    link.Store->ScaleFactor = std::nan("");
    link.OnScaleFactorChanged();
    EXPECT_TRUE(link.ScaleChanged);
    EXPECT_FALSE(link.Store->ProjectionPlaneDefined);
    EXPECT_EQ(link.Store->ScaleFactor, 1.0);
    EXPECT_EQ(link.SavedScaleFactor, 1.0);
}

}  // namespace

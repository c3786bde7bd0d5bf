// The host link against the stand-in Korvane (peers/host) run as a separate
// process: what the library sends is asserted on the stand-in's record, what
// Korvane sends on the virtual calls the program receives.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/kova/link/KovaBrowseTree.h"
#include "platform/kova/link/LinkTestSupport.h"
#include "platform/kova/protocol/KovaIPMeasurement.h"
#include "platform/kova/protocol/KovaInstNotifications.h"
#include "platform/kova/protocol/PacketCodec.h"
#include "platform/kova/protocol/SessionMessages.h"
#include "platform/net/TcpListener.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/headless/Harness.h"

using namespace linktest;
using kova::protocol::FieldsToJson;

namespace {

class HostLinkEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        harness_.System().SetHomeThread(std::this_thread::get_id());
        ASSERT_TRUE(fw::net::Startup().ok());
    }
    void TearDown() override { fw::net::Shutdown(); }

    // Log-on and channel against a stand-in, and the configuration.
    void Open(RecordingInstrument& link, const StandIn& host) {
        ASSERT_NE(host.Port(), 0) << "the stand-in did not start";
        link.HostPort = host.Port();
        // The order matters: the log-on comes first, the channel is activated next, and the
        // configuration then arrives while messages are pumped.
        ASSERT_EQ(link.ConnectToKova(), 1) << link.LastLogOnError.str();
        ASSERT_EQ(link.ActivateInstQuickSock(), 1);
        ASSERT_TRUE(PumpUntil([&] { return link.IsConfigured(); })) << "no configuration arrived";
    }

    fw::headless::Harness harness_;
    LogCapture log_;
};

}  // namespace

TEST_F(HostLinkEndToEnd, LogOnIsAcceptedAndTheConfigurationArrivesAsAVirtualCallInsideAPumpingDelay) {
    StandIn host("accept", {"--type-code", "118", "--second-code", "4", "--type-text", "Absolute", "--full-name",
                            "Bench arm on table 3", "--scale", "1.0001", "--frame-name", "Part"});
    RecordingInstrument link;
    link.HostPort = host.Port();
    ASSERT_EQ(link.ConnectToKova(), 1) << link.LastLogOnError.str();
    // Korvane's computer name is known from the log-on alone, before the channel is activated.
    EXPECT_EQ(link.KovaComputerName, CString("KORVANE-STANDIN"));
    ASSERT_EQ(link.ActivateInstQuickSock(), 1);
    EXPECT_TRUE(link.KovaConnected);
    EXPECT_EQ(link.ActivateInstQuickSock(), 1);  // again on the open channel: nothing changes
    // The configuration comes while the program waits, pumping, as the
    // program's connection loop does.
    ASSERT_TRUE(PumpUntil([&] {
        // The delay pumps messages itself, so the configuration call can arrive from within it;
        // configurationsInsideDelay below tells that case from a delivery by the outer loop.
        link.PumpingDelay(0.1);
        return link.configurations > 0;
    }));
    EXPECT_EQ(link.configurations, 1);
    EXPECT_EQ(link.configurationsInsideDelay, 1);
    EXPECT_EQ(link.InstrumentTypeCode, 118);
    EXPECT_EQ(link.InstrumentSecondCode, 4);
    EXPECT_EQ(link.InstrumentTypeText, CString("Absolute"));
    EXPECT_EQ(link.ConfiguredInstrumentName, CString("Arm 1"));
    EXPECT_EQ(link.GetInstrumentFullName(), CString("Bench arm on table 3"));
    EXPECT_EQ(link.WorkingFrameName, CString("Part"));
    // Compared exactly, since the factor has to cross the connection without rounding.
    EXPECT_EQ(link.GetInstrumentScaleFactor(), 1.0001);
    EXPECT_EQ(link.scaleChanges, 1);

    ASSERT_TRUE(host.WaitFor("in", "Activate"));
    const std::vector<JsonValue> hello = host.Find("in", "Hello");
    ASSERT_EQ(hello.size(), 1u);
    // The whole text is compared, so the names, order and number formatting of the fields count
    // along with their values.
    EXPECT_EQ(hello[0].Find("fields")->Text(),
              R"({"instrumentId":1,"instrumentName":"Arm 1","userName":"tester","interfaceCodeA":1,"interfaceCodeB":2,"programVersion":"2022.11.17"})");
    EXPECT_EQ(host.Find("in", "Activate").size(), 1u);

    link.DisconnectFromKova();
    EXPECT_FALSE(link.KovaConnected);
    ASSERT_TRUE(host.WaitFor("in", "Goodbye"));
    // Leaves time for a mistaken loss report to come in before the count is checked.
    PumpFor(100);
    EXPECT_EQ(link.heartbeatStops, 0);  // an ending the program chose is no loss
}

TEST_F(HostLinkEndToEnd, AnUnknownInstrumentIsRefusedWithKorvanesReason) {
    StandIn host("refuse", {"--instrument", "3:Other arm:117"});
    RecordingInstrument link;
    link.InstrumentId = 7;
    link.HostPort = host.Port();
    EXPECT_EQ(link.ConnectToKova(), 0);
    EXPECT_NE(link.LastLogOnError.Find("unknown instrument id 7"), -1) << link.LastLogOnError.str();
    EXPECT_EQ(link.ActivateInstQuickSock(), 0);  // logs on again, refused again
    EXPECT_FALSE(link.KovaConnected);
    const std::vector<JsonValue> welcome = host.Find("out", "Welcome");
    // Each of the two attempts above sent its own log-on and got its own Welcome; a refusal is a
    // Welcome whose accepted field is false.
    ASSERT_EQ(welcome.size(), 2u);
    EXPECT_FALSE(welcome[0].Find("fields")->Find("accepted")->AsBool());
}

TEST_F(HostLinkEndToEnd, NoKorvaneListeningFailsTheLogOnAtOnce) {
    fw::net::TcpListener probe;
    // Port 0 lets the system pick a free port. Closing the listener again gives a port number
    // where nobody answers.
    ASSERT_TRUE(probe.Listen(0).ok());
    const uint16_t port = probe.Port();
    probe.Close();
    RecordingInstrument link;
    link.HostPort = port;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(link.ConnectToKova(), 0);
    // Measured on the real clock, because the connection attempt goes through a real socket and
    // the harness clock would not show how long it took.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    EXPECT_NE(link.LastLogOnError.Find("does not answer"), -1) << link.LastLogOnError.str();
}

TEST_F(HostLinkEndToEnd, PacketsSentArriveInKorvanesRecordWithEveryField) {
    StandIn host("packets", {});
    RecordingInstrument link;
    Open(link, host);

    KovaIPMeasDataCMM data;
    data.Position = Vector(1.5, -2.25, 3);
    GenVec joints(7);
    // Gives 0.5, 10.5 and so on up to 60.5, so swapped or dropped joints would show in the
    // compared text.
    for (int i = 0; i < 7; ++i) joints[i] = 10.0 * i + 0.5;
    data.JointAngles = joints;
    Transform probe;
    probe.SetRotation(0, -90, 180);
    probe.SetTranslation(4, 5, 6);
    data.SetProbingTransform(probe);
    KovaIPMeasurement m;
    m.CollectionName = "C1";
    m.GroupName = "Group \xC3\xA9";
    m.TargetName = "P3";
    m.Radius1 = 0.0625;
    m.Radius2 = 0.0625;
    m.Flag = 1;
    m.Notes.Add("Simulation:");
    m.Notes.Add("second note");
    m.AddDataItem(data);
    // The same object serves for the second item, with a new position and a probing direction set
    // over the transform, so the measurement carries both ways of describing the probe.
    data.Position = Vector(7, 8, 9);
    data.SetProbingDirection(Vector(0, 0, -1));
    m.AddDataItem(data);
    // A nonzero result means the packet went out; a closed channel gives 0.
    EXPECT_NE(link.Channel.SendPacket(m), 0);

    KovaIPGeomFrame frame;
    frame.Name = "F1";
    frame.Kind = 1;
    frame.Frame = probe;
    // Sends both in one Packets message whose items keep the order of the list. data now holds its
    // second state, with position 7, 8, 9, and that is what the comparison below expects.
    EXPECT_NE(link.Channel.SendPackets({&data, &frame}), 0);
    EXPECT_NE(link.OnMeasurementDone(kKovaFailed), 0);
    link.SetCollectionGroupTarget("C9", "G9", "T9");
    EXPECT_NE(link.OnCGTargetNameChanged(), 0);

    // This packet was sent last on the same channel, so once it is on record the earlier ones are
    // too and can be looked up without further waiting.
    ASSERT_TRUE(host.WaitFor("in", "Packet", "KovaInstCGTargetNameChanged"));
    const std::vector<JsonValue> measurement = host.Find("in", "Packet", "KovaIPMeasurement");
    ASSERT_EQ(measurement.size(), 1u);
    // The expected text comes from the packet that was sent, so a field lost or altered on the way
    // makes the two differ.
    EXPECT_EQ(measurement[0].Find("fields")->Text(), FieldsToJson(m).Text());
    const std::vector<JsonValue> batch = host.Find("in", "Packets");
    ASSERT_EQ(batch.size(), 1u);
    const auto& items = batch[0].Find("packets")->Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Find("class")->AsString(), "KovaIPMeasDataCMM");
    EXPECT_EQ(items[0].Find("fields")->Text(), FieldsToJson(data).Text());
    EXPECT_EQ(items[1].Find("fields")->Text(), FieldsToJson(frame).Text());
    // Here the wire form is spelled out: kKovaFailed travels as 3.
    EXPECT_EQ(host.Find("in", "Packet", "KovaInstMeasurementDone")[0].Find("fields")->Text(), R"({"result":3})");
    EXPECT_EQ(host.Find("in", "Packet", "KovaInstCGTargetNameChanged")[0].Find("fields")->Text(),
              R"({"collectionName":"C9","groupName":"G9","targetName":"T9"})");
}

TEST_F(HostLinkEndToEnd, KorvanesRequestsArriveAsTheRightVirtualCallsAlsoInsideAPumpingHandler) {
    // Each line waits for KovaInstInterfaceReady, so no request leaves before the test signals
    // ready, and the requests then go out in the order written. Four of them add no entry to the
    // call list: the stray KovaInstMeasurementDone, the zero scale factor, the new target names
    // and the state query.
    const std::string script =
        "after KovaInstInterfaceReady packet KovaHostMeasure collectionName=C1 groupName=G1 targetName=P7\n"
        "after KovaInstInterfaceReady packet KovaIRCActionArm actionCode=304 value=7\n"
        "after KovaInstInterfaceReady command \"Calibrate\"\n"
        "after KovaInstInterfaceReady command \"Dance\"\n"
        "after KovaInstInterfaceReady packet KovaHostConfigureAndMeasure profile=Discrete waitSeconds=1.5\n"
        "after KovaInstInterfaceReady packet KovaHostGeometries geometries=[{\"class\":\"KovaIPGeomSphere\",\"fields\":{\"radius\":2}},{\"class\":\"KovaIPGeomPlane\"}]\n"
        "after KovaInstInterfaceReady packet KovaIPGeomCircle name=Hole1 radius=0.25\n"
        "after KovaInstInterfaceReady packet KovaHostUnits lengthCode=3 otherCode=1\n"
        "after KovaInstInterfaceReady packet KovaInstMeasurementDone result=2\n"
        "after KovaInstInterfaceReady packet KovaHostScaleFactor scaleFactor=0\n"
        "after KovaInstInterfaceReady packet KovaHostSetCGTarget collectionName=CA groupName=GA targetName=TA\n"
        "after KovaInstInterfaceReady packet KovaHostQueryState\n"
        "after KovaInstInterfaceReady packet KovaIPAutoMeasProximity collectionName=C2\n"
        "after KovaInstInterfaceReady packet KovaHostActivate toggle=true\n"
        "after KovaInstInterfaceReady packet KovaHostStartStop code=0\n"
        "after KovaInstInterfaceReady packet KovaIPMeasGroup points=[{\"groupName\":\"G\",\"targetName\":\"P1\",\"nominal\":[1,2,3]}]\n";
    StandIn host("requests", {}, script);
    RecordingInstrument link;
    // Makes the handler of the first request pump messages, so that later requests are delivered
    // while it is still on the stack.
    link.pumpInsideMeasureRequest = true;
    Open(link, host);
    EXPECT_NE(link.SignalInterfaceReady(), 0);
    // The group request is the last in the script, so its arrival shows that those before it have
    // been delivered.
    ASSERT_TRUE(PumpUntil([&] { return link.Called("group:1"); })) << ::testing::PrintToString(link.calls);

    const std::vector<std::string> expected = {
        "measure:C1/G1/P7",
        "irc-arm:304=7",
        "command:Calibrate",
        "command:Dance",
        "configure-and-measure:Discrete",
        "geometries:KovaIPGeomSphere,KovaIPGeomPlane,",
        "geometry:KovaIPGeomCircle:Hole1",
        "units:3,1",
        "auto-prox:KovaIPAutoMeasProximity",
        "activate:1",
        "start-stop:0",
        "group:1",
    };
    // Compares the full list, so a missing, doubled or reordered call fails, also with the first
    // handler pumping in between.
    EXPECT_EQ(link.calls, expected);
    EXPECT_TRUE(link.nestedDeliverySeen) << "a request did not arrive while a handler pumped";
    EXPECT_EQ(link.GetInstrumentScaleFactor(), 1.0) << "a scale factor of 0 must be refused";
    EXPECT_TRUE(LogCapture::Contains("refused the instrument scale factor 0"));
    EXPECT_TRUE(LogCapture::Contains("ignored KovaInstMeasurementDone from Korvane"));

    // The state is the answer to a query that stands after both commands in the script, so the
    // command results are on record by then.
    ASSERT_TRUE(host.WaitFor("in", "Packet", "KovaInstState"));
    const std::vector<JsonValue> results = host.Find("in", "Packet", "KovaInstCommandResult");
    ASSERT_EQ(results.size(), 2u);
    // Each command is answered with its own text and a result, 1 for Calibrate and 0 for Dance,
    // which lets Korvane match answers to commands.
    EXPECT_EQ(results[0].Find("fields")->Text(), R"({"text":"Calibrate","result":1})");
    EXPECT_EQ(results[1].Find("fields")->Text(), R"({"text":"Dance","result":0})");
    EXPECT_EQ(host.Find("in", "Packet", "KovaInstConfigureAndMeasureResult")[0].Find("fields")->Text(),
              R"({"result":1,"errorText":"measured Discrete"})");
    // CA, GA and TA come from the target request just before the query; it changed the link's
    // names without showing up in the call list.
    EXPECT_EQ(host.Find("in", "Packet", "KovaInstState")[0].Find("fields")->Text(),
              R"({"enabled":true,"cloudSendInterval":0,"collectionName":"CA","groupName":"GA","targetName":"TA"})");
}

TEST_F(HostLinkEndToEnd, HeartbeatsAreAnsweredAndTheirLossCallsOnHeartbeatStoppedOnce) {
    // The beats stop at 600 ms while the connection stays open, so the loss can be noticed only by
    // the time that passes without one.
    StandIn host("heartbeat", {"--heartbeat-ms", "100"}, "at 600 stop-heartbeat\n");
    RecordingInstrument link;
    Open(link, host);
    ASSERT_TRUE(PumpUntil([&] { return link.heartbeatStops > 0; }, 5000));
    PumpFor(800);  // well past another five intervals
    EXPECT_EQ(link.heartbeatStops, 1);
    EXPECT_FALSE(link.KovaConnected);
    EXPECT_FALSE(link.Channel.IsOpen());
    EXPECT_TRUE(LogCapture::Contains("no heartbeat from Korvane for")) << LogCapture::All();
    const size_t sent = host.Find("out", "Heartbeat").size();
    const size_t answered = host.Find("in", "Heartbeat").size();
    // At 100 ms apart about six beats fit before the stop; asking for three leaves room for a slow
    // machine. Each one sent must have been answered.
    EXPECT_GE(sent, 3u);
    EXPECT_EQ(answered, sent);
    EXPECT_EQ(link.Channel.SendPacket(KovaInstInterfaceReady()), 0);
}

// Goes through endings of a connection other than silence: Korvane closing it, with or without a
// goodbye, and bytes that cannot be read as a frame or as the message they claim to be. Each has
// to end in a single OnHeartbeatStopped call.
TEST_F(HostLinkEndToEnd, LosingTheConnectionOrRefusingAFrameCallsOnHeartbeatStoppedOnce) {
    struct Case {
        const char* name;
        const char* script;
        const char* logFragment;
    };
    // The raw rows write the frame header by hand, the frame rows give a kind and a payload.
    // Numbers are little-endian: in the oversized row 01000001 is 16777217, one byte above the
    // limit. The truncated row announces 16 bytes and brings 5, and C3 28 in the bad string is not
    // valid UTF-8.
    const Case cases[] = {
        {"close", "at 100 close\n", "Korvane closed the connection"},
        {"goodbye", "at 100 goodbye host shuts down\n", "Korvane closes the channel: host shuts down"},
        {"garbage", "at 100 raw 474554202F20485454502F312E310D0A\n", "bad frame magic"},
        {"version 2", "at 100 raw 4B4F5641 0200 0500 04000000 01000000\n", "unsupported protocol version 2"},
        {"oversized", "at 100 raw 4B4F5641 0100 0900 01000001\n", "above the 16777216-byte limit"},
        {"truncated payload", "at 100 frame 9 1000000048656C6C6F\n", "Packet from Korvane does not decode"},
        {"trailing bytes", "at 100 frame 5 0100000000\n", "Heartbeat from Korvane does not decode"},
        {"bad string", "at 100 frame 9 02000000C328\n", "Packet from Korvane does not decode"},
        {"huge count", "at 100 frame 10 FFFFFFFF\n", "Packets from Korvane does not decode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandIn host(std::string("loss_") + std::to_string(&c - cases), {"--heartbeat-ms", "200"}, c.script);
        RecordingInstrument link;
        Open(link, host);
        ASSERT_TRUE(PumpUntil([&] { return link.heartbeatStops > 0; }, 5000));
        // Longer than one 200 ms heartbeat interval, so a second report of the same loss would
        // have time to appear.
        PumpFor(300);
        EXPECT_EQ(link.heartbeatStops, 1);
        EXPECT_FALSE(link.KovaConnected);
        EXPECT_TRUE(LogCapture::Contains(c.logFragment)) << LogCapture::All();
    }
}

TEST_F(HostLinkEndToEnd, AFrameOfUnknownKindOrClassIsSkippedAndTheStreamStaysAligned) {
    // The first frame has a kind nobody knows, the second is a Packet whose class name, 9 bytes
    // long, is unknown. The command behind them can be read only if both were stepped over by
    // exactly their length.
    StandIn host("unknown",
                 {},
                 "at 100 frame 999 0102030405\n"
                 "at 100 frame 9 0900000046757475726550 6B740102\n"
                 "at 100 command \"Calibrate\"\n");
    RecordingInstrument link;
    Open(link, host);
    ASSERT_TRUE(PumpUntil([&] { return link.Called("command:Calibrate"); }));
    EXPECT_TRUE(LogCapture::Contains("skipped a frame of unknown kind 999 (5 bytes)")) << LogCapture::All();
    EXPECT_TRUE(LogCapture::Contains("skipped a packet of unknown class \"FuturePkt\""));
    // Unknown content is not a loss, unlike a known message that does not decode; this is what
    // lets a newer Korvane send additional kinds.
    EXPECT_EQ(link.heartbeatStops, 0);
    EXPECT_TRUE(link.KovaConnected);
}

TEST_F(HostLinkEndToEnd, ALostChannelOpensAgainWithAFreshLogOn) {
    StandIn host("reopen", {}, "at 100 close\n");
    RecordingInstrument link;
    Open(link, host);
    ASSERT_TRUE(PumpUntil([&] { return link.heartbeatStops > 0; }));
    // Sends are refused between the loss and the next activation; they do not reopen the channel
    // by themselves.
    EXPECT_EQ(link.Channel.SendPacket(KovaInstInterfaceReady()), 0);
    // A single call is enough here, because activation logs on again by itself when there is no
    // log-on to build on.
    ASSERT_EQ(link.ActivateInstQuickSock(), 1) << link.LastLogOnError.str();
    EXPECT_NE(link.SignalInterfaceReady(), 0);
    ASSERT_TRUE(host.WaitFor("in", "Packet", "KovaInstInterfaceReady"));
    EXPECT_EQ(host.Find("in", "Packet", "KovaInstInterfaceReady")[0].Find("session")->AsInt64(), 2);
    EXPECT_EQ(host.Find("in", "Hello").size(), 2u);
}

TEST_F(HostLinkEndToEnd, UdpBlastsReachKorvanesStreamPort) {
    StandIn host("udp", {});
    RecordingInstrument link;
    Open(link, host);
    // Both kinds of blast draw on one sequence counter: this one is number 1 and the 6d blast
    // below is number 2.
    EXPECT_NE(link.Blast3dUDPData(Vector(1, 2, 3), 25.4, -1.0), 0);
    Transform t;
    t.SetTranslation(10, 20, 30);
    EXPECT_NE(link.Blast6dUDPData(t, 25.4, 1.0, -1.0), 0);
    ASSERT_TRUE(host.WaitFor("in", "Blast6d"));
    EXPECT_EQ(host.Find("in", "Blast3d")[0].Find("fields")->Text(),
              R"({"sequence":1,"instrumentId":1,"position":[1,2,3],"inchFactor":25.4,"probeRadius":-1})");
    // Only a translation was set, so the rotation part is the identity matrix.
    EXPECT_EQ(host.Find("in", "Blast6d")[0].Find("fields")->Text(),
              R"({"sequence":2,"instrumentId":1,"probingTransform":{"rotation":[1,0,0,0,1,0,0,0,1],"translation":[10,20,30]},"inchFactor":25.4,"quality":1,"probeRadius":-1})");
    // With the stream switched off a blast returns 0, although the channel is still open.
    link.UdpStreamEnabled = false;
    EXPECT_EQ(link.Blast3dUDPData(Vector(1, 2, 3), 25.4, -1.0), 0);
}

TEST_F(HostLinkEndToEnd, BrowsingAHostListsItsInstruments) {
    StandIn host("browse", {"--instrument", "1:Arm 1:117", "--instrument", "5:Gage:118", "--computer-name", "BENCH"});
    KovaBrowseResult result;
    CString error;
    ASSERT_TRUE(KovaBrowseTree::BrowseHost("127.0.0.1", host.Port(), result, error)) << error.str();
    EXPECT_EQ(result.HostComputer, CString("BENCH"));
    ASSERT_EQ(result.Instruments.size(), 2u);
    EXPECT_EQ(result.Instruments[1].Id, 5);
    EXPECT_EQ(result.Instruments[1].Name, CString("Gage"));
    EXPECT_EQ(result.Instruments[1].TypeCode, 118);
}

TEST_F(HostLinkEndToEnd, TheStandInEndsWithCodeZeroWhenTheInstrumentLeaves) {
    StandIn host("exit", {"--exit-on-disconnect"});
    RecordingInstrument link;
    Open(link, host);
    link.DisconnectFromKova();
    EXPECT_EQ(host.WaitForExit(5000), 0);
}

TEST_F(HostLinkEndToEnd, WhatKorvaneSendsRightBehindItsWelcomeIsKeptForTheChannel) {
    // A host of the test's own, so that the Welcome and a request leave in one
    // piece and the log-on reads both at once.
    using namespace kova::protocol;
    fw::net::TcpListener listener;
    ASSERT_TRUE(listener.Listen(0).ok());
    // Shared by both threads: the test sets it, and the host's reading loops watch it to know when
    // to stop.
    std::atomic<bool> done{false};
    // Plays Korvane's side in order: reads the Hello, sends the Welcome with a command behind it,
    // reads the activation, sends the configuration, then goes on reading until told to stop. A
    // step that fails ends the thread early, so the join below cannot wait forever.
    std::thread korvane([&] {
        fw::net::TcpStream s;
        if (!listener.Accept(s, 5000).ok()) return;
        FrameDecoder decoder;
        uint8_t buffer[4096];
        auto next = [&](Frame& f) {
            // 500 rounds of at most 10 ms each bound the wait to about 5 s. The decoder is asked
            // before the socket is read, so a frame that is already buffered comes out without
            // waiting for more bytes.
            for (int i = 0; i < 500 && !done; ++i) {
                if (decoder.Next(f) == FrameDecoder::Result::FrameReady) return true;
                fw::net::IoResult r = s.Receive(buffer, sizeof buffer, 10);
                if (r.bytes) decoder.Feed(buffer, r.bytes);
            }
            return false;
        };
        Frame hello;
        if (!next(hello)) return;
        WelcomeMessage welcome;
        welcome.accepted = true;
        KovaHostCommandString early;
        early.Text = "Early";
        std::vector<uint8_t> bytes = EncodeMessageFrame(welcome);
        const std::vector<uint8_t> request = EncodeFrame(MessageKind::Packet, EncodePacket(early));
        // Joined into one buffer so that a single send carries both; two sends could reach the
        // link apart and miss the case under test.
        bytes.insert(bytes.end(), request.begin(), request.end());
        s.SendAll(bytes.data(), bytes.size(), 2000);
        Frame activate;
        if (!next(activate)) return;
        const std::vector<uint8_t> config = EncodeMessageFrame(ConfigurationMessage());
        s.SendAll(config.data(), config.size(), 2000);
        // Returning would destroy the stream and close the connection, which the link would take
        // as a loss, so the thread keeps reading while the test looks at the result.
        while (!done) {
            Frame f;
            next(f);
        }
    });
    RecordingInstrument link;
    // This host sends no heartbeats, so the watch would in time report a loss.
    link.WatchHeartbeat = false;
    link.HostPort = listener.Port();
    // These checks are EXPECT and not ASSERT, because leaving the function here would destroy a
    // thread that is still joinable, and that ends the whole program.
    EXPECT_EQ(link.ConnectToKova(), 1) << link.LastLogOnError.str();
    EXPECT_EQ(link.ActivateInstQuickSock(), 1);
    EXPECT_TRUE(PumpUntil([&] { return link.Called("command:Early") && link.IsConfigured(); }))
        << ::testing::PrintToString(link.calls);
    // Has to come before the join, since the thread's last loop ends on this flag.
    done = true;
    korvane.join();
}

namespace {
class ConnectingInstrument : public RecordingInstrument {
public:
    // Reports success without any hardware and records the call, so the tests can tell whether the
    // connect loop got this far.
    bool ConnectHardware() override {
        Add("connect-hardware");
        return true;
    }
};
}  // namespace

TEST_F(HostLinkEndToEnd, TheLibrarysConnectLoopLogsOnFromTheCommandLineAndWaitsForTheConfiguration) {
    StandIn host("loop", {"--type-code", "117"});
    const std::filesystem::path dir = TempDir("loop_settings");
    ConnectingInstrument link;
    // An empty folder: the loop finds no settings file there, logs that and still goes on to
    // connect.
    link.PersistenceFolder = CString(dir.string().c_str());
    link.SettingsKey = "Kova_Simulation_ArmSettings";
    // The id and the port both come from the command line, so the loop can log on without asking
    // anyone.
    ASSERT_TRUE(link.ParseCommandLine({"-instrument", "1", "-port", std::to_string(host.Port()).c_str()}));
    EXPECT_EQ(link.ConnectLoop(), 1);
    EXPECT_TRUE(link.IsConfigured());
    EXPECT_EQ(link.InstrumentTypeCode, 117);
    EXPECT_TRUE(link.Called("connect-hardware"));
    EXPECT_TRUE(LogCapture::Contains("no settings file"));
    std::filesystem::remove_all(dir);
}

TEST_F(HostLinkEndToEnd, TheConnectLoopGivesUpWhenNoConfigurationComes) {
    StandIn host("noconfig", {"--no-configure"});
    ConnectingInstrument link;
    // Shortened so that the loop gives up after half a second.
    link.ConfigurationTimeoutMs = 500;
    ASSERT_TRUE(link.ParseCommandLine({"-instrument", "1", "-port", std::to_string(host.Port()).c_str()}));
    EXPECT_EQ(link.ConnectLoop(), 0);
    EXPECT_FALSE(link.Called("connect-hardware"));
    EXPECT_TRUE(host.WaitFor("in", "Goodbye"));
    EXPECT_TRUE(LogCapture::Contains("Korvane sent no instrument configuration"));
}

TEST_F(HostLinkEndToEnd, TheConnectLoopTellsTheUserWhenKorvaneIsNotThereAndStopsRetrying) {
    fw::net::TcpListener probe;
    ASSERT_TRUE(probe.Listen(0).ok());
    const uint16_t port = probe.Port();
    probe.Close();
    // One answer for each message box the loop is expected to show before it gives up.
    for (int i = 0; i < 3; ++i) harness_.System().ScriptMessageBox({IDOK, "Could not connect to Korvane."});
    ConnectingInstrument link;
    ASSERT_TRUE(link.ParseCommandLine({"-instrument", "1", "-port", std::to_string(port).c_str()}));
    EXPECT_EQ(link.ConnectLoop(), 0);
    EXPECT_EQ(harness_.System().MessageBoxes().size(), 3u);
    // Three boxes shown and no answer left over together mean that the loop made its three tries
    // and then stopped asking.
    EXPECT_EQ(harness_.System().ScriptedAnswersLeft(), 0u);
}

namespace {

// The object is static, so the returned reference stays valid for as long as a dialog uses it. The
// test never presses the OK button; the result has to come from the request.
const fw::DialogTemplate& ModalTemplate() {
    static const fw::DialogTemplate dialog{
        7100, "Waiting", 120, 60, fw::kDialogSystemMenu,
        {{fw::ControlKind::PushButton, IDOK, "OK", 10, 40, 40, 14}}};
    return dialog;
}

// Ends the modal dialog from Korvane's request, as the program's requests
// end its mode dialogs.
class ModalInstrument : public RecordingInstrument {
public:
    // Not owned, and null until the test sets it, so the handler checks it before use.
    CDialog* dialog = nullptr;
    bool modalWasRunning = false;
    void OnMeasureRequest(const KovaHostMeasure& r) override {
        RecordingInstrument::OnMeasureRequest(r);
        // Read before EndDialog, because afterwards the loop may no longer count as running.
        modalWasRunning = dialog && dialog->IsModalRunning();
        if (dialog) dialog->EndDialog(IDOK);
    }
};

}  // namespace

TEST_F(HostLinkEndToEnd, RequestsArriveInsideAModalDialogsLoop) {
    // The 200 ms delay gives the test time to enter DoModal before the request arrives.
    StandIn host("modal", {}, "after KovaInstInterfaceReady +200 packet KovaHostMeasure targetName=modal\n");
    ModalInstrument link;
    Open(link, host);
    CDialog dialog(ModalTemplate());
    link.dialog = &dialog;
    ASSERT_NE(link.SignalInterfaceReady(), 0);
    // DoModal blocks until the dialog ends, so it runs as a harness task while the loop below
    // drives the clock.
    auto task = harness_.Start([&] { return dialog.DoModal(); });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!task.Finished() && std::chrono::steady_clock::now() < end) {
        harness_.Advance(10);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(task.Finished()) << "the request never reached the modal loop";
    EXPECT_EQ(task.Result(), IDOK);
    EXPECT_TRUE(link.modalWasRunning);
    // The request names only a target, so the collection and the group are empty and leave two
    // slashes in a row.
    EXPECT_TRUE(link.Called("measure://modal"));
}

TEST_F(HostLinkEndToEnd, EveryNotificationReachesKorvaneWithItsFields) {
    StandIn host("notifications", {});
    RecordingInstrument link;
    Open(link, host);
    EXPECT_NE(link.OnMeasurementInitiated("C1", "G1", "P1", "Discrete Points"), 0);
    EXPECT_NE(link.ProcessCompleted(kKovaDone), 0);
    EXPECT_NE(link.RemoveLastMeasurementInKova(true), 0);
    EXPECT_NE(link.OnHardwareConnected("Multi-Gage", CStringArray()), 0);
    EXPECT_NE(link.SetInterfaceBusy(true), 0);
    KovaIRCAttributesArm attributes;
    attributes.MeasureMode = 7;
    attributes.ProbeDiameter = 0.25;
    attributes.SetArmButtonFunctions("Button1 - short/Record\r\nButton2 - long/Delete Last");
    EXPECT_NE(link.SendKovaIRCPacket(attributes), 0);
    EXPECT_NE(link.OnToolbarActivationButtonPressed(), 0);
    // The toolbar packet goes out last, so the others are on record once it is.
    ASSERT_TRUE(host.WaitFor("in", "Packet", "KovaInstToolbarActivation"));

    struct Expected {
        const char* cls;
        const char* fields;
    };
    // Written out in full, so a renamed field or a changed code shows up here; kKovaDone travels
    // as 2. The scannerFlag of 1 was not set above and is the packet's own default. The \r\n stays
    // as two JSON escapes, since the raw string leaves backslashes alone.
    const Expected expected[] = {
        {"KovaInstMeasurementInitiated",
         R"({"collectionName":"C1","groupName":"G1","targetName":"P1","modeName":"Discrete Points"})"},
        {"KovaInstProcessCompleted", R"({"result":2})"},
        {"KovaInstRemoveLastMeasurement", R"({"flag":true})"},
        {"KovaInstHardwareConnected", R"({"armName":"Multi-Gage","details":[]})"},
        {"KovaInstInterfaceBusy", R"({"busy":true})"},
        {"KovaIRCAttributesArm",
         R"({"measureMode":7,"probeDiameter":0.25,"scannerFlag":1,"buttonFunctions":"Button1 - short/Record\r\nButton2 - long/Delete Last"})"},
        {"KovaInstToolbarActivation", R"({})"},
    };
    for (const Expected& e : expected) {
        const std::vector<JsonValue> found = host.Find("in", "Packet", e.cls);
        ASSERT_EQ(found.size(), 1u) << e.cls;
        EXPECT_EQ(found[0].Find("fields")->Text(), e.fields) << e.cls;
    }

    // Answering No to the question about the stream has to switch it off.
    harness_.System().ScriptMessageBox({IDNO, "UDP data stream to 127.0.0.1:"});
    link.BlastUDPProperties();
    EXPECT_FALSE(link.UdpStreamEnabled);
}

TEST_F(HostLinkEndToEnd, PickingAnInstrumentAndJumpingItWaitForKorvanesAnswers) {
    // Both answers come 100 ms after the request, so the calls really have to wait. The id
    // 9007199254740993 is 2 to the 53rd plus 1, which a double cannot hold; it would turn into
    // 9007199254740992 if it passed through one on the way.
    StandIn host("select",
                 {},
                 "after KovaInstSelectInstrument +100 packet KovaHostInstrumentSelected accepted=true "
                 "instrumentId=9007199254740993 kind=42\n"
                 "after KovaInstJumpInstrument +100 packet KovaHostJumpResult accepted=true\n");
    RecordingInstrument link;
    Open(link, host);
    int64_t id = 0;
    uint16_t kind = 0;
    // Returns once the answer has been delivered and fills both variables from it.
    ASSERT_TRUE(link.SelectInstrumentInKova(id, kind));
    EXPECT_EQ(id, 9007199254740993ll);
    EXPECT_EQ(kind, 42);
    Transform frame;
    frame.SetTranslation(1, 2, 3);
    EXPECT_TRUE(link.InitiateInstrumentJumpFromInterface(id, frame, true));
    const std::vector<JsonValue> jump = host.Find("in", "Packet", "KovaInstJumpInstrument");
    ASSERT_EQ(jump.size(), 1u);
    EXPECT_EQ(jump[0].Find("fields")->Find("instrumentId")->AsInt64(), 9007199254740993ll);
    EXPECT_EQ(jump[0].Find("fields")->Find("frame")->Find("translation")->Text(), "[1,2,3]");

    // No answer at all: the wait ends at its limit.
    link.HostAnswerTimeoutSeconds = 0.3;
    EXPECT_FALSE(link.InitiateInstrumentJumpFromInterface(id, frame, false));
}

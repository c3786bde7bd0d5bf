// The client on the headless backend: every reply and event kind reaching its
// callback (or refused), and every request's bytes as the service sees them.
#include "devices/rds/Client.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "devices/rds/ClientTestSupport.h"
#include "devices/rds/Payload1100.h"
#include "devices/rds/Reply2081.h"
#include "devices/rds/RequestPayloads.h"
#include "devices/rds/Sha256.h"
#include "devices/rds/ReturnCodes.h"
#include "devices/rds/TestBytes.h"
#include "platform/ui/headless/Harness.h"

namespace {

using namespace Rds::Api;
using fw::headless::Harness;
using rds_test::FakeService;
using rds_test::RecordingClient;
using rds_test::Wire;

const ClientKey kKey = {1, 2, 3, 4, 5, 6, 7, 8};

struct ClientFixture : ::testing::Test {
    Harness harness;
    FakeService service;
    RecordingClient client{kKey};

    void SetUp() override {
        ASSERT_EQ(client.Start(0, nullptr, 0, true), RdsSuccess);
        service.Announce();
        ASSERT_TRUE(client.IsRegistered());
        ASSERT_EQ(client.calls, (std::vector<std::string>{"OnServerAvailable", "OnRegistered"}));
        client.calls.clear();
        service.received.clear();
    }
};

// --- building payloads ------------------------------------------------------------

Bytes Sized(size_t size) { return Bytes(size, 0); }

Bytes ArmStatus(size_t size, const std::u16string& name, int32_t kind, int32_t state) {
    Bytes b = Sized(size);
    rds_test::PokeText(b, 20, name);
    if (size >= 104) rds_test::Poke<int32_t>(b, 100, kind);
    if (size >= 208) rds_test::Poke<int32_t>(b, 204, state);
    if (size > 420) b[420] = 1;
    if (size > 532) b[532] = 1;
    return b;
}

Bytes Probe(double diameter, int32_t type, const std::u16string& name) {
    ProbeRecord r;
    r.SetDiameter(diameter);
    r.SetType(type);
    r.SetName(name);
    return r.Encode();
}

Bytes Position(uint32_t flags, double x, size_t size = ArmDataRecord::Size) {
    ArmDataRecord r;
    r.SetStatusFlags(flags);
    r.SetPosition({x, 2, 3});
    r.SetButtonHeld(1, 1);
    Bytes b = r.Encode();
    b.resize(size);
    return b;
}

Bytes ScanLineBytes(uint32_t count, size_t points) {
    Wire w;
    w.u32(count).zeros(44);
    for (size_t i = 0; i < points; ++i) w.u32(0).u32(0).u32(0).f64(1 + 3.0 * i).f64(2).f64(3 + 3.0 * i);
    return w.bytes;
}

Bytes ScanLineExBytes(uint32_t intensityWord) {
    return Wire().u32(1).zeros(44).u32(intensityWord).u32(0).u32(0).u32(0).f64(1).f64(2).f64(3).u8(200).zeros(3).bytes;
}

Bytes Entry(uint8_t leading, const std::u16string& text) {
    Entry2232 e;
    e.leading = leading;
    e.text1 = text;
    return Serialize2232Payload(e);
}

Bytes Config(int32_t kind, int32_t pack, int32_t connection, const std::u16string& address) {
    ConnectionConfig c;
    c.deviceKind = kind;
    c.controlPack = pack;
    c.connection = connection;
    c.trackerAddress = address;
    return SerializeConnectionConfig(c);
}

Bytes Unterminated(Bytes record, size_t offset, size_t units) {
    for (size_t i = 0; i < units; ++i) rds_test::Poke<uint16_t>(record, offset + 2 * i, u'A');
    return record;
}

Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Cut(Bytes b, size_t by) {
    b.resize(b.size() - by);
    return b;
}

struct Incoming {
    const char* what;
    int32_t id;
    int32_t param1;
    int32_t param2;
    Bytes payload;
    std::vector<std::string> calls;
};

void PrintTo(const Incoming& c, std::ostream* os) { *os << c.what; }

class IncomingChunks : public ClientFixture, public ::testing::WithParamInterface<Incoming> {};

TEST_P(IncomingChunks, ReachTheirCallbackOrAreRefused) {
    const Incoming& c = GetParam();
    service.Send(c.id, c.param1, c.param2, c.payload);
    EXPECT_EQ(client.calls, c.calls);
    EXPECT_TRUE(service.received.empty());
}

std::string Err(int32_t id) { return "OnInternalError code=1 id=" + std::to_string(id); }

Payload2202 TwoItems2202() {
    Payload2202 p;
    p.items.push_back({1, u"a"});
    p.items.push_back({2, u"b"});
    return p;
}

Payload2215 One2215() {
    Payload2215 p;
    p.text1 = u"x";
    p.items.push_back(Item2215{1, 2, 3, u"i"});
    return p;
}

const Incoming kIncoming[] = {
    // Fixed-size events: short payloads are zero-filled, long ones cut, a
    // meant text without its terminator refused.
    {"status whole", 1000, 0, 0, ArmStatus(700, u"Arm7", 5, 1),
     {"OnArmStatus name=Arm7 kind=5 state=1 mouse=1 display=1 b699=0"}},
    {"status short", 1000, 0, 0, ArmStatus(100, u"A", 0, 0),
     {"OnArmStatus name=A kind=0 state=0 mouse=0 display=0 b699=0"}},
    {"status long", 1000, 0, 0, Join(Join(ArmStatus(699, u"B", 0, 0), {9}), Bytes(50, 0xEE)),
     {"OnArmStatus name=B kind=0 state=0 mouse=1 display=1 b699=9"}},
    {"status name without terminator", 1000, 0, 0, Unterminated(ArmStatus(700, u"", 0, 1), 20, 40), {Err(1000)}},
    {"status text without terminator in state 2", 1000, 0, 0, Unterminated(ArmStatus(700, u"C", 0, 2), 212, 104),
     {Err(1000)}},
    {"status empty", 1000, 0, 0, {}, {"OnArmStatus name= kind=0 state=0 mouse=0 display=0 b699=0"}},
    {"probe", 1001, 0, 0, Probe(6, 12, u"Ball"), {"OnProbeChanged [6mm type=12 name=Ball]"}},
    {"probe name without terminator", 1001, 0, 0, Unterminated(Probe(6, 1, u""), 110, 207), {Err(1001)}},
    {"tooLOK", 1006, 0, 0, Wire().u64(42).u8(1).zeros(3).u32(4).wstr(u"").zeros(508).bytes,
     {"OnTooLOKStatus id=42 kind=4"}},
    {"tooLOK kind 4 part name without terminator", 1006, 0, 0, Unterminated(Wire().u64(1).u32(0).u32(4).zeros(512).bytes, 16, 256),
     {Err(1006)}},
    {"event 1009 short", 1009, 0, 0, {3, 0, 0}, {"OnEvent1009 b0=3 b399=0"}},
    // Positions must be whole; the flags choose the callback.
    {"current position", 1002, 0, 0, Position(0, 100), {"OnCurrentPosition flags=0 x=100 buttons=010"}},
    {"triggered position", 1002, 0, 0, Position(0x200000 | 0x8000000, 7),
     {"OnTriggeredPosition flags=136314880 x=7 buttons=010"}},
    {"position one byte short", 1002, 0, 0, Position(0, 1, 286), {Err(1002)}},
    {"position longer", 1002, 0, 0, Position(0, 5, 400), {"OnCurrentPosition flags=0 x=5 buttons=010"}},
    // Scanner events: the items their count promises must all be there.
    {"scan line widened", 1008, 0, 0, ScanLineBytes(2, 2), {"OnScanLineWithIntensity n=2 word=0 (1,3,i0) (4,6,i0)"}},
    {"scan line count beyond its points", 1008, 0, 0, ScanLineBytes(3, 2), {Err(1008)}},
    {"scan line huge count", 1008, 0, 0, ScanLineBytes(0xFFFFFFFF, 1), {Err(1008)}},
    {"scan line head cut", 1008, 0, 0, Bytes(47, 0), {Err(1008)}},
    {"scan line with intensity", 1011, 0, 0, ScanLineExBytes(1), {"OnScanLineWithIntensity n=1 word=1 (1,3,i200)"}},
    {"scan line with intensity cut", 1011, 0, 0, Cut(ScanLineExBytes(1), 1), {Err(1011)}},
    {"scan points", 1010, 0, 0, Wire().u16(1).u16(2).u32(2).u32(0).f32(1).f32(2).f32(3).f32(4).f32(5).f32(6).bytes,
     {"OnScanPoints rows=1 columns=2 n=2 z0=3"}},
    {"scan points count beyond its points", 1010, 0, 0, Wire().u16(1).u16(1).u32(0x20000000).u32(0).f32(1).f32(2).f32(3).bytes,
     {Err(1010)}},
    {"camera frame", 1020, 0, 0, Join(Wire().u32(7).u32(3).zeros(256).bytes, {1, 2, 3}),
     {"OnCameraFrame format=7 frame=010203"}},
    {"camera frame size beyond its bytes", 1020, 0, 0, Join(Wire().u32(7).u32(4).zeros(256).bytes, {1, 2, 3}),
     {Err(1020)}},
    // Structured events.
    {"event 1100", 1100, 0, 0, Serialize1100Payload(Payload1100{1, 5, 6, 7, u"hi"}), {"OnEvent1100 int1=5 text=hi"}},
    {"event 1100 cut", 1100, 0, 0, Cut(Serialize1100Payload(Payload1100{1, 5, 6, 7, u"hi"}), 1), {Err(1100)}},
    {"event 1100 text count beyond its bytes", 1100, 0, 0, Wire().u8(1).u32(5).u32(6).u8(7).u32(0x7FFFFFFF).u16('h').bytes,
     {Err(1100)}},
    {"event 2202", 2202, 0, 0, Serialize2202Payload(TwoItems2202()), {"OnEvent2202 items=2"}},
    {"event 2202 list count beyond its bytes", 2202, 0, 0, Wire().u32(0x10000000).u8(1).u32(0).bytes, {Err(2202)}},
    {"connection configuration", 2208, 0, 0, Config(3, 10, 2, u"10.0.0.5"),
     {"OnConnectionConfig device=3 pack=10 connection=2 address=10.0.0.5"}},
    {"event 2215", 2215, 0, 0, Serialize2215Payload(One2215()), {"OnEvent2215 items=1 text=x"}},
    {"event 2218", 2218, 0, 0, Serialize2218Payload(Payload2218{1, 2, 3, 9}), {"OnEvent2218 int3=9"}},
    {"event 2218 cut", 2218, 0, 0, Wire().u8(1).u32(2).u32(3).u16(9).bytes, {Err(2218)}},
    {"event 2225", 2225, 0, 0, Serialize2216Payload({Entry2232{}, Entry2232{}}), {"OnEvent2225 n=2"}},
    {"event 2232", 2232, 0, 0, Entry(1, u"e"), {"OnEvent2232 leading=1 text=e items=0"}},
    {"event 2232 without its versioned last byte", 2232, 0, 0, Cut(Entry(1, u"e"), 1), {Err(2232)}},
    {"event 2210", 2210, 1, 0, {0xAB}, {"OnEvent2210 flag=1 payload=ab"}},
    {"event 2210 flag off", 2210, 0, 0, {}, {"OnEvent2210 flag=0 payload="}},
    {"event 2231", 2231, 7, 0, {1, 2}, {"OnEvent2231 p1=7 payload=0102"}},
    // A code and a word or flag: needed when the reply succeeded.
    {"calibration word", 2004, 0, 0, {77, 0, 0, 0}, {"OnStartCalibrationReply rc=0 word=77"}},
    {"calibration without its word", 2004, 0, 0, {77, 0, 0}, {Err(2004)}},
    {"calibration failed without word", 2004, 0, 8, {}, {"OnStartCalibrationReply rc=8 word=0"}},
    {"reply 1021", 1021, 0, 0, {1, 1, 0, 0}, {"OnReply1021 rc=0 word=257"}},
    {"reply 2220", 2220, 0, 0, {2}, {"OnReply2220 rc=0 flag=1"}},
    {"reply 2220 empty", 2220, 0, 0, {}, {Err(2220)}},
    {"reply 2223 failed", 2223, 0, 20, {}, {"OnReply2223 rc=20 flag=0"}},
    // Lists of records.
    {"two probes", 2010, 0, 0, Join(Probe(6, 1, u"A"), Probe(3, 2, u"B")),
     {"OnProbeList rc=0 n=2 [6mm type=1 name=A] [3mm type=2 name=B]"}},
    {"probes of 1000 bytes", 2010, 0, 0, Bytes(1000, 1), {"OnProbeList rc=7 n=0"}},
    {"probes with an error code", 2010, 0, 5, Probe(6, 1, u"A"), {"OnProbeList rc=5 n=0"}},
    {"no probes", 2010, 0, 0, {}, {"OnProbeList rc=0 n=0"}},
    {"probe list name without terminator", 2010, 0, 0, Unterminated(Probe(6, 1, u""), 110, 207), {Err(2010)}},
    {"reply 2080", 2080, 0, 0, Bytes(558, 0), {"OnReply2080 rc=0 n=1"}},
    {"reply 2080 of 559 bytes", 2080, 0, 0, Bytes(559, 0), {"OnReply2080 rc=7 n=0"}},
    // One record, read when the reply succeeded.
    {"reply 2009", 2009, 0, 0, [] { Bytes b(520, 0); b[0] = 1; b[519] = 2; return b; }(),
     {"OnReply2009 rc=0 b0=1 b519=2"}},
    {"reply 2009 short", 2009, 0, 0, Bytes(519, 0), {Err(2009)}},
    {"reply 2009 failed", 2009, 0, 4, {}, {"OnReply2009 rc=4 b0=0 b519=0"}},
    {"reply 2081", 2081, 0, 0, Serialize2081Payload(u"v6"), {"OnReply2081 rc=0 text=v6"}},
    {"reply 2081 failed with garbage", 2081, 0, 3, {0xFF, 0xFF, 0xFF}, {"OnReply2081 rc=3 text="}},
    {"reply 2081 text count beyond its bytes", 2081, 0, 0, Wire().u32(100).u16('v').bytes, {Err(2081)}},
    {"reply 2206", 2206, 0, 0, Serialize2206Payload(Payload2206{{Item2206{}}}), {"OnReply2206 rc=0 items=1"}},
    {"reply 2206 count beyond its bytes", 2206, 0, 0, Wire().u32(0x40000000).zeros(64).bytes, {Err(2206)}},
    {"reply 2216", 2216, 0, 0, Serialize2216Payload({Entry2232{}}), {"OnReply2216 rc=0 n=1"}},
    {"reply 2216 failed", 2216, 0, 8, {}, {"OnReply2216 rc=8 n=0"}},
    {"reply 2221", 2221, 0, 0, Serialize2215Payload(One2215()), {"OnReply2221 rc=0 items=1"}},
    {"automatic connection", 2222, 0, 0, Config(3, 9, 1, u""),
     {"OnAutoConnectReply rc=0 device=3 pack=9 connection=1 address="}},
    {"automatic connection cut", 2222, 0, 0, Cut(Config(3, 9, 1, u""), 1), {Err(2222)}},
    {"reply 2224", 2224, 0, 0, Serialize2202Payload(TwoItems2202()), {"OnReply2224 rc=0 items=2"}},
    {"reply 2233", 2233, 0, 0, Entry(0, u"z"), {"OnReply2233 rc=0 leading=0 text=z items=0"}},
    // Parameters.
    {"parameter value", 2015, 0, 0, Join(Wire().u32(2015).zeros(44).bytes, Wire().u16('6').u16(0).bytes),
     {"OnParameterValue rc=0 id=2015 value=36000000"}},
    {"parameter reply shorter than its head", 2015, 0, 0, Bytes(47, 1), {"OnParameterValue rc=7 id=0 value="}},
    {"parameter reply failed", 2015, 0, 12, Bytes(60, 1), {"OnParameterValue rc=12 id=0 value="}},
    // Return codes outside the known set read as 1.
    {"unknown return code", 2013, 0, 9999, {}, {"OnReply2013 rc=1"}},
    {"code 16 is known", 2013, 0, 16, {}, {"OnReply2013 rc=16"}},
    {"negative code", 2019, 0, -4, {}, {"OnSwitchProbeReply rc=1"}},
    // The generic reply, and its routing to the handler of the request it answers.
    {"generic reply", 1004, 2999, 0, {1}, {"OnGenericReply request=2999 rc=0 payload=01"}},
    {"generic reply without payload", 1004, 2999, 1005, {}, {"OnGenericReply request=2999 rc=1005 payload= null"}},
    {"generic reply for a request with a handler", 1004, 2013, 5, {}, {"OnReply2013 rc=5"}},
    {"no handler", 2999, 0, 0, {1, 2, 3}, {}},
};

INSTANTIATE_TEST_SUITE_P(Client, IncomingChunks, ::testing::ValuesIn(kIncoming));

TEST_F(ClientFixture, EveryCodeOnlyReplyReachesItsCallback) {
    const std::pair<int32_t, const char*> replies[] = {
        {2002, "OnBeepReply"},         {2003, "OnSetMouseModeReply"}, {2005, "OnShowControlPanelReply"},
        {2007, "OnReply2007"},         {2008, "OnReply2008"},         {2011, "OnReply2011"},
        {2012, "OnReply2012"},         {2013, "OnReply2013"},         {2014, "OnReply2014"},
        {2016, "OnReply2016"},         {2017, "OnReply2017"},         {2019, "OnSwitchProbeReply"},
        {2020, "OnReply2020"},         {2021, "OnReply2021"},         {2022, "OnReply2022"},
        {2023, "OnReply2023"},         {2024, "OnReply2024"},         {2030, "OnReply2030"},
        {2031, "OnReply2031"},         {2082, "OnReply2082"},         {2083, "OnReply2083"},
        {2100, "OnReply2100"},         {2200, "OnReply2200"},         {2201, "OnReply2201"},
        {2203, "OnReply2203"},         {2204, "OnReply2204"},         {2205, "OnReply2205"},
        {2207, "OnConnectReply"},      {2209, "OnReply2209"},         {2211, "OnReply2211"},
        {2212, "OnReply2212"},         {2214, "OnReply2214"},         {2217, "OnReply2217"},
        {1022, "OnReply1022"},
    };
    for (const auto& [id, name] : replies) {
        client.calls.clear();
        service.Send(id, 0, 1003, {1, 2, 3});
        EXPECT_EQ(client.calls, (std::vector<std::string>{std::string(name) + " rc=1003"})) << id;
    }
}

TEST_F(ClientFixture, ScanLineDefaultWideningCanBeReplaced) {
    client.recordScanLine = true;
    service.Send(1008, 0, 0, ScanLineBytes(1, 1));
    EXPECT_EQ(client.calls, (std::vector<std::string>{"OnScanLine n=1", "OnScanLineWithIntensity n=1 word=0 (1,3,i0)"}));
}

TEST_F(ClientFixture, RequestFromInsideACallbackGoesOutAtOnce) {
    struct Replying : RecordingClient {
        using RecordingClient::RecordingClient;
        void OnConnectReply(int32_t rc) override {
            RecordingClient::OnConnectReply(rc);
            Note("sent " + std::to_string(GetProbes()));
        }
    };
    client.Stop();
    Replying replying;
    ASSERT_EQ(replying.Start(0, nullptr, 0, true), RdsSuccess);
    service.Announce();
    service.received.clear();
    service.Send(2207, 0, 0);
    EXPECT_EQ(replying.calls.back(), "sent 0");
    ASSERT_EQ(service.received.size(), 1u);
    EXPECT_EQ(service.Last().header.id, 2010);
}

// --- requests -----------------------------------------------------------------------

struct Outgoing {
    const char* what;
    std::function<int32_t(Client&)> request;
    int32_t id;
    int32_t param1;
    int32_t param2;
    Bytes payload;
};

void PrintTo(const Outgoing& c, std::ostream* os) { *os << c.what; }

class Requests : public ClientFixture, public ::testing::WithParamInterface<Outgoing> {};

TEST_P(Requests, GoOutAsTheServiceReadsThem) {
    const Outgoing& c = GetParam();
    ASSERT_EQ(c.request(client), RdsSuccess);
    ASSERT_EQ(service.received.size(), 1u);
    const Bytes& message = service.received[0];
    EXPECT_EQ(message.size(), 60 + c.payload.size());
    const OutgoingMessage parsed = ParseOutgoingMessage(message);
    EXPECT_EQ(parsed.header.id, c.id);
    EXPECT_EQ(parsed.header.param1, c.param1);
    EXPECT_EQ(parsed.header.param2, c.param2);
    EXPECT_EQ(parsed.header.size, static_cast<int32_t>(c.payload.size() + 28));
    EXPECT_EQ(parsed.header.reserved, (std::array<uint8_t, 16>{}));
    EXPECT_EQ(Bytes(parsed.payload.begin(), parsed.payload.end()), c.payload);
}

Bytes BeepBytes(int32_t mode, uint8_t flag, int32_t hz, int32_t ms, int32_t volume, int32_t extra) {
    return Wire().u32(mode).u8(flag).zeros(3).u32(hz).u32(ms).u32(volume).u32(extra).zeros(60).bytes;
}

Bytes Calibration(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e) {
    return Wire().u32(a).u32(b).u32(c).u32(d).u32(e).zeros(260).bytes;
}

std::function<int32_t(Client&)> Call(int32_t (Client::*request)()) {
    return [request](Client& c) { return (c.*request)(); };
}

const Outgoing kRequests[] = {
    {"1021", Call(&Client::Request1021), 1021, 0, 0, {}},
    {"beep", [](Client& c) { return c.Beep(1400, 120, 100, 0); }, 2002, 0, 0, BeepBytes(0, 0, 1400, 120, 100, 0)},
    {"beep variant", [](Client& c) { return c.Request2002Variant(5, 6); }, 2002, 0, 0, BeepBytes(5, 1, 0, 0, 0, 6)},
    {"mouse mode", [](Client& c) { return c.SetMouseMode(true, 4); }, 2003, 1, 4, {}},
    {"mouse mode off", [](Client& c) { return c.SetMouseMode(false, 0); }, 2003, 0, 0, {}},
    {"calibration", [](Client& c) { return c.StartCalibration(0, 0, 0, 0); }, 2004, 0, 0, Calibration(0, 0, 0, 0, 1)},
    {"calibration words", [](Client& c) { return c.SendStartCalibrationRequest(1, 2, 3, 4, 5); }, 2004, 0, 0,
     Calibration(1, 2, 3, 4, 5)},
    {"calibration last", [](Client& c) { return c.SendStartCalibrationRequestLast(9); }, 2004, 0, 0,
     Calibration(0, 0, 0, 0, 9)},
    {"control panel", [](Client& c) { return c.ShowControlPanel(-1); }, 2005, -1, 0, {}},
    {"2007", [](Client& c) { return c.Request2007(3, u"ab"); }, 2007, 0, 0,
     Wire().u32(3).u16('a').u16('b').zeros(512).bytes},
    {"2008", Call(&Client::Request2008), 2008, 0, 0, {}},
    {"2009", [](Client& c) { return c.Request2009(4); }, 2009, 4, 0, {}},
    {"probes", Call(&Client::GetProbes), 2010, 0, 0, {}},
    {"2011", [](Client& c) { return c.Request2011(-2); }, 2011, 0, 0, Wire().u64(0xFFFFFFFFFFFFFFFEull).zeros(64).bytes},
    {"2012", Call(&Client::Request2012), 2012, 0, 0, {}},
    {"2013", Call(&Client::Request2013), 2013, 0, 0, {}},
    {"2014", Call(&Client::Request2014), 2014, 0, 0, {}},
    {"get parameter", [](Client& c) { return c.GetParameter(2015, 0, 0); }, 2015, 0, 0, Wire().u32(2015).zeros(44).bytes},
    {"set parameter", [](Client& c) {
         const uint8_t value[] = {7, 0, 0, 0};
         return c.SetParameter(3, 1, 2, value, 4);
     },
     2016, 0, 0, Wire().u32(3).u32(1).u32(2).zeros(36).u32(7).bytes},
    {"2017", [](Client& c) { return c.Request2017(5, 6); }, 2017, 5, 6, {}},
    {"switch probe", [](Client& c) { return c.SwitchProbe(2); }, 2019, 2, 0, {}},
    {"2020", Call(&Client::Request2020), 2020, 0, 0, {}},
    {"2021", Call(&Client::Request2021), 2021, 0, 0, {}},
    {"2022", [](Client& c) { return c.Request2022(8); }, 2022, 0, 0, Wire().u32(8).zeros(256).bytes},
    {"2023", Call(&Client::Request2023), 2023, 0, 0, {}},
    {"2024", Call(&Client::Request2024), 2024, 0, 0, {}},
    {"2030", Call(&Client::Request2030), 2030, 0, 0, {}},
    {"2031", Call(&Client::Request2031), 2031, 0, 0, {}},
    {"2080", Call(&Client::Request2080), 2080, 0, 0, {}},
    {"2081", Call(&Client::Request2081), 2081, 0, 0, {}},
    {"2082", Call(&Client::Request2082), 2082, 0, 0, {}},
    {"2083", Call(&Client::Request2083), 2083, 0, 0, {}},
    {"2100", [](Client& c) { return c.Request2100({1, 2}); }, 2100, 0, 0, {1, 2}},
    {"2200", Call(&Client::Request2200), 2200, 0, 0, {}},
    {"2201", Call(&Client::Request2201), 2201, 0, 0, {}},
    {"2203", [](Client& c) { return c.Request2203(u"t"); }, 2203, 0, 0, Wire().u8(0).wstr(u"t").bytes},
    {"2204", [](Client& c) { return c.Request2204(u"x", 1, 2, 3, true); }, 2204, 0, 0,
     Wire().u8(0).f64(1).f64(2).f64(3).u8(1).wstr(u"x").bytes},
    {"2205", [](Client& c) { return c.Request2205(u"", 0.5, 0, 0, false); }, 2205, 0, 0,
     Wire().u8(0).f64(0.5).f64(0).f64(0).u8(0).wstr(u"").bytes},
    {"2206", Call(&Client::Request2206), 2206, 0, 0, {}},
    {"connect", [](Client& c) { return c.Connect(3, 10, 1, u""); }, 2207, 0, 0, Wire().u32(3).u32(10).u32(1).u32(0).bytes},
    {"connect with address", [](Client& c) { return c.Connect(3, 12, 3, u"1.2"); }, 2207, 0, 0,
     Wire().u32(3).u32(12).u32(3).wstr(u"1.2").bytes},
    {"2209", [](Client& c) { return c.Request2209(7); }, 2209, 7, 0, {}},
    {"2211", Call(&Client::Request2211), 2211, 0, 0, {}},
    {"2212", [](Client& c) { return c.Request2212(u"s"); }, 2212, 0, 0, Wire().u8(0).wstr(u"s").bytes},
    {"2214", [](Client& c) { return c.Request2214(4, 2.5); }, 2214, 0, 0, Wire().u8(0).u32(4).f64(2.5).bytes},
    {"2216", Call(&Client::Request2216), 2216, 0, 0, {}},
    {"2217", Call(&Client::Request2217), 2217, 0, 0, {}},
    {"2220", Call(&Client::Request2220), 2220, 0, 0, {}},
    {"2220 with flag", Call(&Client::Request2220WithFlag), 2220, 1, 0, {}},
    {"2221", Call(&Client::Request2221), 2221, 0, 0, {}},
    {"automatic connection", Call(&Client::AutoConnect), 2222, 0, 0, {}},
    {"2223", Call(&Client::Request2223), 2223, 0, 0, {}},
    {"2224", Call(&Client::Request2224), 2224, 0, 0, {}},
    {"2233", Call(&Client::Request2233), 2233, 0, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(Client, Requests, ::testing::ValuesIn(kRequests));

TEST_F(ClientFixture, Request1022SignsTheTextWithTheTime) {
    const auto before = static_cast<int64_t>(std::time(nullptr));
    ASSERT_EQ(client.Request1022("abc"), RdsSuccess);
    const auto after = static_cast<int64_t>(std::time(nullptr));
    const OutgoingMessage sent = service.Last();
    EXPECT_EQ(sent.header.id, 1022);
    ASSERT_EQ(sent.payload.size(), 1u + 8 + 4 + 64);
    EXPECT_EQ(sent.payload[0], 0);
    const Payload1022 payload = ParseRequest1022Payload(sent.payload);
    EXPECT_GE(payload.seconds, before);
    EXPECT_LE(payload.seconds, after);
    EXPECT_EQ(payload.digest, Sha256Hex(std::to_string(payload.seconds) + ":abc"));
}

TEST_F(ClientFixture, RequestsNeedRegistrationAndBadArgumentsAreRefused) {
    const uint8_t value[1] = {1};
    EXPECT_EQ(client.SetParameter(3, 0, 0, nullptr, 1), RdsBadParameter);
    EXPECT_EQ(client.SetParameter(3, 0, 0, value, -1), RdsBadParameter);
    EXPECT_TRUE(service.received.empty());
    EXPECT_EQ(client.Unregister(), RdsSuccess);
    service.received.clear();
    EXPECT_EQ(client.GetProbes(), RdsNotRegistered);
    EXPECT_EQ(client.Beep(1, 1, 1, 0), RdsNotRegistered);
    EXPECT_TRUE(service.received.empty());
    EXPECT_EQ(client.Stop(), RdsSuccess);
    EXPECT_EQ(client.GetProbes(), RdsNotRegistered);
    EXPECT_TRUE(service.received.empty());
}

// --- life cycle ----------------------------------------------------------------------

TEST(ClientLifeCycle, RegistersWithTheDefaultKeyOrTheOneGivenToStart) {
    const ClientKey other = {9, 9, 9, 9, 9, 9, 9, 9};
    for (const bool giveKey : {false, true}) {
        Harness harness;
        FakeService service;
        RecordingClient client(kKey);
        const TimeStamp before = CurrentLocalTime();
        ASSERT_EQ(client.Start(0, giveKey ? other.data() : nullptr, 12, true), RdsSuccess);
        service.Announce();
        const TimeStamp after = CurrentLocalTime();
        ASSERT_EQ(service.received.size(), 1u);
        const RegistrationRecord record = DecodeRegistrationRecord(service.Last().payload);
        EXPECT_EQ(record.apiVersion, 0x06060000u);
        EXPECT_EQ(record.startValue, 12);
        EXPECT_EQ(record.flag, 1);
        const auto block = DecryptTimeBlock(record.timeBlock, giveKey ? other : kKey);
        EXPECT_TRUE(block == MakeTimeBlock(before) || block == MakeTimeBlock(after));
    }
}

TEST(ClientLifeCycle, ServiceLossAndANewServiceRegisterAgain) {
    Harness harness;
    RecordingClient client;
    ASSERT_EQ(client.Start(0, nullptr, 0, true), RdsSuccess);
    {
        FakeService first;
        first.Announce();
        first.Send(ServiceGoingAwayId, 0, 0);
        EXPECT_FALSE(client.IsServerAvailable());
    }
    {
        FakeService second("Second service");
        second.Announce();
        EXPECT_TRUE(client.IsRegistered());
        second.DestroyWindow();
        harness.Advance(500);
        EXPECT_FALSE(client.IsRegistered());
    }
    FakeService third("Third service");
    third.Announce();
    EXPECT_EQ(client.calls,
              (std::vector<std::string>{"OnServerAvailable", "OnRegistered", "OnServerLost", "OnServerAvailable",
                                        "OnRegistered", "OnServerLost", "OnServerAvailable", "OnRegistered"}));
}

TEST(ClientLifeCycle, NoHandlerBeforeStartAndStartAgainAfterStop) {
    Harness harness;
    FakeService service;
    RecordingClient client;
    EXPECT_FALSE(client.GetCore().HasChunkHandler(1000));
    ASSERT_EQ(client.Start(0, nullptr, 0, true), RdsSuccess);
    EXPECT_EQ(client.Start(0, nullptr, 0, true), RdsAlreadyStarted);
    EXPECT_TRUE(client.GetCore().HasChunkHandler(1000));
    EXPECT_TRUE(client.GetCore().HasChunkHandler(2067));  // the display's handlers too
    service.Announce();
    EXPECT_EQ(client.Stop(), RdsSuccess);
    EXPECT_EQ(service.Last().header.id, 2001);
    EXPECT_FALSE(client.IsStarted());
    ASSERT_EQ(client.Start(0, nullptr, 0, true), RdsSuccess);
    service.Announce();
    service.Send(2013, 0, 0);
    EXPECT_EQ(client.Last(), "OnReply2013 rc=0");
}

TEST(ClientLifeCycle, DestroyingTheClientUnregisters) {
    Harness harness;
    FakeService service;
    {
        RecordingClient client;
        client.Start(0, nullptr, 0, true);
        service.Announce();
    }
    EXPECT_EQ(service.Last().header.id, 2001);
    EXPECT_EQ(FakeService::ClientWindow(), nullptr);
}

TEST(ClientTables, ParameterInfoAndReturnCodeTexts) {
    Harness harness;
    RecordingClient client;
    const RdsParameter& version = client.GetParameterInfo(2015);
    EXPECT_EQ(version.type, ParameterWideText);
    EXPECT_EQ(version.access, ParameterReadOnly);
    EXPECT_STREQ(version.name, "RDS version");
    EXPECT_THROW(client.GetParameterInfo(4), std::out_of_range);
    EXPECT_EQ(client.GetParameterTable().size(), 33u);
    EXPECT_STREQ(Client::GetReturnCodeText(2), "Client must be registered before executing a request");
    EXPECT_STREQ(Client::GetReturnCodeText(16), "Unknown RDS return code");
    EXPECT_STREQ(Client::GetReturnCodeText(26), "Unknown RDS return code");
}

}  // namespace

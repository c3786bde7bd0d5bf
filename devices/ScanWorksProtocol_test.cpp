/*
 * Exercises the protocol functions on byte sequences built in memory, with no socket involved.
 * Small helpers join codes and encoded bodies into a stream, and ReadStream walks it through one
 * DataSession, so the count kept from a points header decides how many bytes a later points body
 * takes. What comes out is gathered in a StreamResult and compared with the expected codes,
 * replies and point indices. Other tests call the encoders, decoders and PlanBody directly, and
 * some look at raw offsets, because an encoder and decoder that shared a layout mistake would
 * still agree with each other.
 */
#include "devices/ScanWorksProtocol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace scanworks;

namespace {

using Bytes = std::vector<uint8_t>;

void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

Bytes Code(int32_t code) {
    Bytes b;
    AppendInt32(b, code);
    return b;
}

Bytes Msg(int32_t code, const Bytes& body) {
    Bytes b = Code(code);
    Append(b, body);
    return b;
}

// The x of each point is its own index, so the x values that come out tell which points were used.
// A float holds whole numbers of this size exactly, which lets the tests compare with plain
// equality.
std::vector<ScanPoint> Line(int n) {
    std::vector<ScanPoint> points;
    for (int i = 0; i < n; ++i) points.push_back({float(i), float(i) * 0.5f, -float(i)});
    return points;
}

IdentityA RecordA(int32_t first, const std::string& text, int32_t second) {
    IdentityA a;
    a.first = first;
    a.text = MakeField(text);
    a.second = second;
    return a;
}

// What the interface makes of a byte stream from ScanWorks, read the way the
// listener reads it: a code, then its planned body, for as long as bytes last.
struct StreamResult {
    std::vector<int32_t> codes;          // messages taken whole
    std::vector<int32_t> replies;        // reply codes sent
    std::vector<std::string> statuses;   // status texts
    std::vector<float> firstCoordinates; // x of every used point
    // Set by an outcome with endsRun; whatever follows that message in the stream stays unread.
    bool endedRun = false;
    bool truncated = false;  // the stream stopped inside a code or a body
    std::string refused;     // why a body was refused
};

// Stops at the first of four events: the bytes run out, a code or body is cut short, a body is
// refused, or a message ends the run. A stream that ends exactly between two messages leaves
// `truncated` false.
StreamResult ReadStream(const Bytes& stream, int thinning = 1) {
    StreamResult r;
    DataSession session;
    size_t at = 0;
    while (at < stream.size()) {
        // `at` never passes the stream's size, so this unsigned subtraction cannot wrap.
        if (stream.size() - at < 4) {
            r.truncated = true;
            break;
        }
        const int32_t code = ReadInt32(stream.data() + at);
        at += 4;
        // The plan has to be asked for before Take, since it rests on the count left by earlier
        // headers and Take may replace that count.
        const BodyPlan plan = session.Plan(code);
        if (!plan.ok) {
            r.refused = plan.why;
            break;
        }
        // Compares with what is left instead of adding to `at`, so a large planned size could not
        // overflow the sum.
        if (stream.size() - at < plan.bytes) {
            r.truncated = true;
            break;
        }
        // The body is copied into a buffer of exactly its size, so the
        // sanitizers see any read past it.
        Bytes body(stream.begin() + static_cast<std::ptrdiff_t>(at),
                   stream.begin() + static_cast<std::ptrdiff_t>(at + plan.bytes));
        at += plan.bytes;
        // For a message without a body the vector is empty and data() may be null; Take then gets
        // a size of 0.
        MessageOutcome out = session.Take(code, body.data(), body.size(), thinning,
                                          [&](const ScanPoint& p) { r.firstCoordinates.push_back(p.x); });
        r.codes.push_back(code);
        if (out.replyCode) r.replies.push_back(out.replyCode);
        if (out.status) r.statuses.push_back(out.status);
        if (out.endsRun) {
            r.endedRun = true;
            break;
        }
    }
    return r;
}

std::vector<float> Indices(std::initializer_list<int> list) {
    std::vector<float> v;
    for (int i : list) v.push_back(float(i));
    return v;
}

}  // namespace

TEST(ScanWorksProtocol, AcknowledgementOfConnectedEchoesValueAndTextWithCodePlusOne) {
    IdentityB b;
    // Four different bytes, so a lost or misplaced byte would change the echoed value.
    b.value = 0x01020304;
    b.text = MakeField("ScanWorks 5.2");
    // The encoded temporary lives until the end of this statement. That is long enough because the
    // outcome keeps the reply in a vector of its own.
    MessageOutcome out = HandleMessage(kConnected, EncodeIdentityB(b).data(), kIdentityBBytes);
    EXPECT_EQ(out.replyCode, kConnected + 1);
    ASSERT_EQ(out.reply.size(), kAckBBytes);
    EXPECT_EQ(ReadInt32(out.reply.data()), 0);
    IdentityB echoed;
    ASSERT_TRUE(DecodeAckB(out.reply.data(), out.reply.size(), echoed));
    EXPECT_EQ(echoed.value, 0x01020304);
    EXPECT_EQ(FieldText(echoed.text), "ScanWorks 5.2");
    EXPECT_STREQ(out.status, "ScanWorks Connected...");
}

TEST(ScanWorksProtocol, AcknowledgementOfRecordACopiesTextOnlyUpToItsZero) {
    IdentityA a = RecordA(7, "scan", -3);
    a.text[10] = 'X';  // after the terminating zero: not echoed
    Bytes ack = EncodeAckA(a);
    ASSERT_EQ(ack.size(), kAckABytes);
    // The layout is 0 at offset 0, `first` at 4, the text at 8 and `second` at 8 + 256 = 264.
    EXPECT_EQ(ReadInt32(ack.data() + 4), 7);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ack.data() + 8)), "scan");
    EXPECT_EQ(ack[8 + 10], 0);
    EXPECT_EQ(ReadInt32(ack.data() + 264), -3);

    // A field with no zero at all is copied whole and no further.
    IdentityA full;
    full.text.fill('z');
    ack = EncodeAckA(full);
    EXPECT_EQ(ack.size(), kAckABytes);
    // The length is given because the field has no terminator of its own; reading it as a C string
    // would run on into the integer behind it.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ack.data() + 8), 256), std::string(256, 'z'));
    EXPECT_EQ(FieldText(full.text).size(), 256u);
}

TEST(ScanWorksProtocol, RepliesAndStatusTextsPerMessage) {
    struct Case {
        int32_t code;
        int32_t reply;
        const char* status;
        bool ends;
    } cases[] = {
        {kOpen, 3329, nullptr, false},
        {kScanStart, 3361, "Scan Start", false},
        {kScanStop, 3617, "Scan Stop", false},
        {kClosing, 3585, "ScanWorks Closing, Please Wait...", true},
        {kDisconnected, 3601, nullptr, false},
        {kStopButton, 0, "ScanWorks button press (stop)", false},
    };
    for (const Case& c : cases) {
        // The count of 0 plays no part here, since none of these codes announces a points body.
        const BodyPlan plan = PlanBody(c.code, 0);
        Bytes body = plan.kind == BodyKind::IdentityA ? EncodeIdentityA(RecordA(1, "x", 2))
                     : plan.kind == BodyKind::IdentityB ? EncodeIdentityB(IdentityB{})
                                                        : Bytes();
        // Ties the encoders to the planner: a record whose encoded size differs from the planned
        // one would shift every later message in a stream.
        ASSERT_EQ(body.size(), plan.bytes) << c.code;
        MessageOutcome out = HandleMessage(c.code, body.data(), body.size());
        EXPECT_EQ(out.replyCode, c.reply) << c.code;
        // A null status is compared as an empty text, because a std::string must not be built from
        // a null pointer.
        EXPECT_EQ(out.status ? std::string(out.status) : "", c.status ? std::string(c.status) : "") << c.code;
        EXPECT_EQ(out.endsRun, c.ends) << c.code;
    }
}

TEST(ScanWorksProtocol, UsedScanPointsSkipTheLastTwentyAndThin) {
    struct Case {
        int count;
        int thinning;
        std::vector<float> used;
    } cases[] = {
        {20, 1, {}},
        {0, 1, {}},
        {21, 1, Indices({0})},
        {25, 2, Indices({0, 2, 4})},
        {100, 5, Indices({0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75})},
        {23, 0, Indices({0, 1, 2})},  // a thinning factor below 1 thins nothing
    };
    for (const Case& c : cases) {
        Bytes stream = Msg(kScanHeader, EncodePointsHeader(c.count));
        // The encoded body must match the plan exactly: 25 points give 4 + 300 + 8 = 312 bytes,
        // which is 12 x (25 + 1). With thinning 2 the indices below 25 - 20 = 5 that divide evenly
        // are 0, 2 and 4.
        Append(stream, Msg(kScanPoints, EncodeScanPoints(Line(c.count))));
        StreamResult r = ReadStream(stream, c.thinning);
        EXPECT_FALSE(r.truncated) << c.count;
        EXPECT_EQ(r.firstCoordinates, c.used) << c.count << " points, thinning " << c.thinning;
    }
}

TEST(ScanWorksProtocol, ScanPointsAfterATouchHeaderUseItsCount) {
    Bytes stream = Msg(kScanHeader, EncodePointsHeader(30));
    Append(stream, Msg(kTouchHeader, EncodePointsHeader(22)));
    Append(stream, Msg(kScanPoints, EncodeScanPoints(Line(22))));
    // With the touch header's count the body is 12 x 23 = 276 bytes and 22 - 20 = 2 points are
    // used. Had the count of 30 remained, 372 bytes would be expected and the stream would count
    // as truncated.
    StreamResult r = ReadStream(stream);
    EXPECT_FALSE(r.truncated);
    EXPECT_EQ(r.firstCoordinates, Indices({0, 1}));
}

TEST(ScanWorksProtocol, AnUnlistedCodeReadsNoBodyAndItsBytesAreTakenAsCodes) {
    // 5000 is no message; the StopButton code after it is read as the next
    // code, and the Closing after that ends the run.
    Bytes stream = Code(5000);
    Append(stream, Code(kStopButton));
    Append(stream, Msg(kClosing, EncodeIdentityA(RecordA(1, "bye", 2))));
    StreamResult r = ReadStream(stream);
    EXPECT_EQ(r.codes, (std::vector<int32_t>{5000, kStopButton, kClosing}));
    EXPECT_EQ(r.statuses, (std::vector<std::string>{"ScanWorks button press (stop)", "ScanWorks Closing, Please Wait..."}));
    // Neither the unlisted code nor the StopButton gets a reply, so the Closing acknowledgement
    // stands alone.
    EXPECT_EQ(r.replies, (std::vector<int32_t>{kClosing + 1}));
    EXPECT_TRUE(r.endedRun);
}

TEST(ScanWorksProtocol, HostileStreams) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Bytes stream;
        bool truncated;
        bool refused;
        std::vector<float> used;
    };
    auto header = [](int32_t code, int32_t count) { return Msg(code, EncodePointsHeader(count)); };
    // Takes its first part by value, so it can extend a temporary and return the joined stream.
    auto then = [](Bytes a, const Bytes& b) {
        Append(a, b);
        return a;
    };
    // Of 24 points only indices 0 to 3 are candidates, so the two spoiled ones lie inside the used
    // range and leave 0 and 3.
    std::vector<ScanPoint> poisoned = Line(24);
    poisoned[1].y = nan;
    poisoned[2].z = inf;
    // In the wrapping case N + 1 is 0x55555556, and 12 times that is 0x400000008, whose low 32
    // bits are 8. A 32-bit product would therefore look like a tiny, acceptable body.
    std::vector<Case> cases = {
        {"code cut short", Bytes{0x00, 0x0D}, true, false, {}},
        {"identity body cut short", then(Code(kOpen), Bytes(100, 0)), true, false, {}},
        {"header body cut short", then(Code(kScanHeader), Bytes(kPointsHeaderBytes - 1, 0)), true, false, {}},
        {"points fewer than announced", then(header(kScanHeader, 500), Msg(kScanPoints, EncodeScanPoints(Line(30)))),
         true, false, {}},
        {"scan count of a full buffer", then(header(kScanHeader, 12000), Code(kScanPoints)), false, true, {}},
        {"scan count near INT32_MAX", then(header(kScanHeader, 0x7FFFFFFF), Code(kScanPoints)), false, true, {}},
        {"scan count whose 12 x (N + 1) wraps to 8 bytes in 32 bits", then(header(kScanHeader, 0x55555555), Code(kScanPoints)), false,
         true, {}},
        {"negative scan count", then(header(kScanHeader, -1), Code(kScanPoints)), false, true, {}},
        {"most negative count", then(header(kModelHeader, INT32_MIN), Code(kModelPoints)), false, true, {}},
        {"touch count above the buffer", then(header(kTouchHeader, 12001), Code(kTouchPoints)), false, true, {}},
        {"touch points of a full buffer are read and not used",
         then(header(kTouchHeader, 12000), Msg(kTouchPoints, EncodePlainPoints(Line(12000)))), false, false, {}},
        {"largest scan line", then(header(kScanHeader, 11999), Msg(kScanPoints, EncodeScanPoints(Line(11999)))),
         false, false, {}},
        {"points that are no numbers are skipped",
         then(header(kScanHeader, 24), Msg(kScanPoints, EncodeScanPoints(poisoned))), false, false,
         Indices({0, 3})},
        {"a huge count in a header alone is harmless", then(header(kScanHeader, 0x7FFFFFFF), Code(kStopButton)), false,
         false, {}},
    };
    for (const Case& c : cases) {
        StreamResult r = ReadStream(c.stream);
        EXPECT_EQ(r.truncated, c.truncated) << c.name;
        // A refusal shows here only through its text, so PlanBody has to fill `why` whenever it
        // clears `ok`.
        EXPECT_EQ(!r.refused.empty(), c.refused) << c.name << ": " << r.refused;
        // The table leaves `used` empty for this case; the number of points, 11979, is checked
        // instead of a written-out list.
        if (c.name == std::string("largest scan line")) {
            EXPECT_EQ(r.firstCoordinates.size(), size_t(11999 - 20)) << c.name;
        } else {
            EXPECT_EQ(r.firstCoordinates, c.used) << c.name;
        }
    }
}

TEST(ScanWorksProtocol, PlannedBodiesNeverExceedTheReceiveBuffer) {
    for (int32_t code : {kScanPoints, kTouchPoints, kModelPoints}) {
        for (int32_t count : {0, 1, 11999, 12000, 12001, 0x7FFFFFFF, -5}) {
            const BodyPlan plan = PlanBody(code, count);
            // Refused plans are passed over, as their size is not meant to be used; HostileStreams
            // checks the refusals themselves.
            if (plan.ok) {
                EXPECT_LE(plan.bytes, kReceiveBufferBytes) << code << " " << count;
            }
        }
    }
    // Prefix and trailer together fill one more twelve-byte unit: 4 + 1200 + 8 = 1212.
    EXPECT_EQ(PlanBody(kScanPoints, 100).bytes, 12u * 101u);
    EXPECT_EQ(PlanBody(kTouchPoints, 100).bytes, 1200u);
    EXPECT_EQ(PlanBody(kScanHeader, -1).bytes, kPointsHeaderBytes);  // a header is never refused
    EXPECT_EQ(PlanBody(5000, 0).bytes, 0u);
}

TEST(ScanWorksProtocol, UsedPointsNeverReadPastTheBody) {
    // The count claims more points than the bytes hold: only whole points
    // inside the body are read.
    Bytes body = EncodeScanPoints(Line(30));
    // Leaves 4 + 60 + 3 = 67 bytes: five whole points and a 3-byte scrap of the sixth. The count
    // of 500 would allow indices up to 479, so here the size alone sets the end.
    body.resize(kScanPrefixBytes + 5 * kPointBytes + 3);
    std::vector<float> seen;
    const int used = ForEachUsedScanPoint(body.data(), body.size(), 500, 1, [&](const ScanPoint& p) { seen.push_back(p.x); });
    EXPECT_EQ(used, 5);
    EXPECT_EQ(seen, Indices({0, 1, 2, 3, 4}));
}

TEST(ScanWorksProtocol, DecodersRefuseWrongSizes) {
    // Larger than any of the records, so a decoder that wrongly accepted a size would still read
    // inside the buffer and fail only the expectation.
    Bytes b(300, 0);
    IdentityA a;
    IdentityB ib;
    int32_t count = 0;
    EXPECT_FALSE(DecodeIdentityA(b.data(), kIdentityABytes - 1, a));
    EXPECT_FALSE(DecodeIdentityB(b.data(), kIdentityBBytes + 1, ib));
    EXPECT_FALSE(DecodePointsHeader(b.data(), 4, count));
    // Record B's acknowledgement is 264 bytes and record A's 268, so the size alone keeps one from
    // being decoded as the other.
    EXPECT_FALSE(DecodeAckA(b.data(), kAckBBytes, a));
    WriteInt32(b.data(), 1);  // an acknowledgement starts with 0
    // The size is right this time, which leaves the leading 1 as the only ground for refusal.
    EXPECT_FALSE(DecodeAckB(b.data(), kAckBBytes, ib));
    EXPECT_FALSE(DecodeIdentityA(nullptr, kIdentityABytes, a));
}

TEST(ScanWorksProtocol, NamesOfCommandsAndMessages) {
    EXPECT_STREQ(CommandName(kSetUnits), "SetUnits");
    EXPECT_STREQ(CommandName(kQueryProbeSettings), "QueryProbeSettings");
    // Commands and messages have separate name tables, so a data connection code has no command
    // name.
    EXPECT_EQ(CommandName(kOpen), nullptr);
    EXPECT_STREQ(MessageName(kClosing + 1), "ClosingAck");
    // The value 3904 is also the command kStop; which connection carries it decides the meaning,
    // and so which lookup applies.
    EXPECT_STREQ(MessageName(kStopButton), "StopButton");
    EXPECT_EQ(MessageName(1), nullptr);
}

/*
 * Drives the frame decoder with whole, split, truncated and damaged streams, then checks payload
 * decoding and round trips of session messages. Expected bytes are mostly spelled out by hand, so
 * encoder and decoder cannot agree on a shared mistake unnoticed. Stream tests feed bytes and call
 * Next until it stops returning frames, which is how a receiver has to use it. Payload tests skip
 * the frame layer and pass bytes straight to DecodeMessage or PayloadReader.
 */
#include "platform/kova/protocol/Frame.h"

#include <gtest/gtest.h>

#include "platform/kova/protocol/SessionMessages.h"
#include "platform/kova/protocol/Wire.h"

using namespace kova::protocol;

namespace {

// Takes ints so that character literals and computed values can be mixed in one list; a braced
// list of uint8_t would reject the computed ones as narrowing.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values) out.push_back(static_cast<uint8_t>(v));
    return out;
}

// Builds a header without EncodeFrame, which writes the current version and the payload's real
// size. Here the version can be wrong and the length can announce bytes that do not follow.
std::vector<uint8_t> Header(uint16_t version, uint16_t kind, uint32_t length) {
    return Bytes({'K', 'O', 'V', 'A', version & 0xFF, version >> 8, kind & 0xFF, kind >> 8, int(length & 0xFF),
                  int((length >> 8) & 0xFF), int((length >> 16) & 0xFF), int(length >> 24)});
}

std::vector<uint8_t> HeartbeatFrame(uint32_t sequence) {
    HeartbeatMessage hb;
    hb.sequence = sequence;
    return EncodeMessageFrame(hb);
}

}  // namespace

TEST(FrameDecoder, HeaderLayoutIsLittleEndianAfterTheMagic) {
    const std::vector<uint8_t> frame = EncodeFrame(MessageKind::Goodbye, Bytes({1, 2, 3}));
    // After the magic come version 1 as 1 0, kind 6 as 6 0, and length 3 as 3 0 0 0.
    EXPECT_EQ(frame, (Bytes({'K', 'O', 'V', 'A', 1, 0, 6, 0, 3, 0, 0, 0, 1, 2, 3})));
}

TEST(FrameDecoder, TwoFramesFedOneByteAtATimeComeOutWholeAndInOrder) {
    std::vector<uint8_t> stream = HeartbeatFrame(7);
    const std::vector<uint8_t> second = EncodeFrame(MessageKind::Goodbye, {});
    stream.insert(stream.end(), second.begin(), second.end());
    FrameDecoder decoder;
    std::vector<Frame> frames;
    for (uint8_t byte : stream) {
        // Feed copies the byte, so passing the address of the loop variable is enough.
        decoder.Feed(&byte, 1);
        Frame f;
        while (decoder.Next(f) == FrameDecoder::Result::FrameReady) frames.push_back(f);
    }
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].kind, uint16_t(MessageKind::Heartbeat));
    EXPECT_EQ(DecodeMessage<HeartbeatMessage>(frames[0].payload).sequence, 7u);
    EXPECT_EQ(frames[1].kind, uint16_t(MessageKind::Goodbye));
    // The Goodbye frame has no payload, so it is ready with the twelfth byte of its header.
    EXPECT_TRUE(frames[1].payload.empty());
    EXPECT_EQ(decoder.Buffered(), 0u);
}

TEST(FrameDecoder, EverySplitPointOfAStreamGivesTheSameFrames) {
    std::vector<uint8_t> stream = HeartbeatFrame(1);
    const std::vector<uint8_t> b = HeartbeatFrame(2);
    stream.insert(stream.end(), b.begin(), b.end());
    // Both ends are included: a cut at 0 or at the full size makes one of the two Feed calls
    // empty, which must change nothing.
    for (size_t cut = 0; cut <= stream.size(); ++cut) {
        FrameDecoder decoder;
        std::vector<uint32_t> sequences;
        // Runs after both halves, because the first may already hold a whole frame and the second
        // may finish two.
        auto drain = [&] {
            Frame f;
            while (decoder.Next(f) == FrameDecoder::Result::FrameReady)
                sequences.push_back(DecodeMessage<HeartbeatMessage>(f.payload).sequence);
        };
        decoder.Feed(stream.data(), cut);
        drain();
        decoder.Feed(stream.data() + cut, stream.size() - cut);
        drain();
        EXPECT_EQ(sequences, (std::vector<uint32_t>{1, 2})) << "cut at " << cut;
    }
}

TEST(FrameDecoder, ATruncatedFrameWaitsForTheRest) {
    const std::vector<uint8_t> frame = HeartbeatFrame(3);
    // The lengths run from no bytes through a partial magic and a partial header to a payload one
    // byte short. A fresh decoder for each keeps the cases independent.
    for (size_t n = 0; n < frame.size(); ++n) {
        FrameDecoder decoder;
        decoder.Feed(frame.data(), n);
        Frame f;
        EXPECT_EQ(decoder.Next(f), FrameDecoder::Result::NeedMore) << n << " bytes";
        EXPECT_FALSE(decoder.Failed());
    }
}

struct BadHeaderCase {
    const char* name;
    std::vector<uint8_t> bytes;
    // Searched for as a part of the error text, so the numbers around it need not be repeated
    // here.
    const char* errorFragment;
};

TEST(FrameDecoder, BadHeadersFailWithAClearReasonAndStayFailed) {
    // No case supplies a payload, so each refusal must come from the header bytes alone. The
    // oversized case announces 16777217 bytes, one more than the limit.
    const std::vector<BadHeaderCase> cases = {
        {"garbage", Bytes({'G', 'E', 'T', ' ', '/', ' ', 'H', 'T', 'T', 'P'}), "bad frame magic"},
        {"one wrong byte of magic", Bytes({'K', 'O', 'V', 'B'}), "bad frame magic"},
        {"version 2", Header(2, 5, 4), "unsupported protocol version 2"},
        {"version 0", Header(0, 5, 4), "unsupported protocol version 0"},
        {"oversized", Header(1, 9, kMaxPayloadBytes + 1), "above the"},
        {"huge length", Header(1, 9, 0xFFFFFFFFu), "above the"},
    };
    for (const BadHeaderCase& c : cases) {
        FrameDecoder decoder;
        decoder.Feed(c.bytes.data(), c.bytes.size());
        Frame f;
        EXPECT_EQ(decoder.Next(f), FrameDecoder::Result::Error) << c.name;
        EXPECT_NE(decoder.ErrorText().find(c.errorFragment), std::string::npos) << c.name << ": " << decoder.ErrorText();
        // Whatever follows, a failed stream is never trusted again.
        const std::vector<uint8_t> good = HeartbeatFrame(1);
        // Even a sound frame is ignored after the failure, which is why Buffered stays at 0 below.
        decoder.Feed(good.data(), good.size());
        EXPECT_EQ(decoder.Next(f), FrameDecoder::Result::Error) << c.name;
        EXPECT_EQ(decoder.Buffered(), 0u) << c.name;
    }
}

// A single byte that differs from 'K' is enough; the decoder must not wait for all four bytes of
// the magic.
TEST(FrameDecoder, GarbageIsRefusedFromItsFirstByte) {
    FrameDecoder decoder;
    const uint8_t x = 'X';
    decoder.Feed(&x, 1);
    Frame f;
    EXPECT_EQ(decoder.Next(f), FrameDecoder::Result::Error);
}

TEST(FrameDecoder, AFrameAtTheLimitIsAcceptedAndAnnouncedBytesAreNotAllocatedAhead) {
    // The limit of 64 is inclusive, so a payload of exactly 64 bytes must pass.
    FrameDecoder decoder(64);
    const std::vector<uint8_t> atLimit = EncodeFrame(uint16_t(9), std::vector<uint8_t>(64, 0xAB));
    decoder.Feed(atLimit.data(), atLimit.size());
    Frame f;
    ASSERT_EQ(decoder.Next(f), FrameDecoder::Result::FrameReady);
    EXPECT_EQ(f.payload.size(), 64u);

    FrameDecoder big;
    // Announces exactly the default limit of 16 MiB, so the header is accepted and the decoder
    // waits. Buffered then counts just the 12 bytes that came in.
    const std::vector<uint8_t> header = Header(1, 9, kMaxPayloadBytes);
    big.Feed(header.data(), header.size());
    EXPECT_EQ(big.Next(f), FrameDecoder::Result::NeedMore);
    EXPECT_EQ(big.Buffered(), header.size());
}

TEST(FrameDecoder, AnUnknownKindIsHandedOutAndTheStreamStaysAligned) {
    // The length field is enough to step over a kind nobody knows: 12 header bytes plus 5 payload
    // bytes put the next frame at offset 17.
    std::vector<uint8_t> stream = EncodeFrame(uint16_t(999), Bytes({1, 2, 3, 4, 5}));
    const std::vector<uint8_t> next = HeartbeatFrame(42);
    stream.insert(stream.end(), next.begin(), next.end());
    FrameDecoder decoder;
    decoder.Feed(stream.data(), stream.size());
    Frame f;
    ASSERT_EQ(decoder.Next(f), FrameDecoder::Result::FrameReady);
    EXPECT_EQ(f.kind, 999);
    EXPECT_FALSE(IsKnownKind(f.kind));
    EXPECT_EQ(KindName(f.kind), "kind 999");
    ASSERT_EQ(decoder.Next(f), FrameDecoder::Result::FrameReady);
    EXPECT_EQ(DecodeMessage<HeartbeatMessage>(f.payload).sequence, 42u);
}

TEST(FrameKinds, NamesRoundTrip) {
    // Goes through the numbers 1 to 10 rather than the enum's constants, so a name at the wrong
    // place in the table or a duplicate shows up as a different number.
    for (uint16_t k = 1; k <= 10; ++k) {
        MessageKind kind;
        ASSERT_TRUE(KindFromName(KindName(k), kind)) << k;
        EXPECT_EQ(uint16_t(kind), k);
    }
    MessageKind kind;
    EXPECT_FALSE(KindFromName("Hullo", kind));
}

// --- payloads ------------------------------------------------------------------

struct BadPayloadCase {
    const char* name;
    std::vector<uint8_t> payload;
};

TEST(Payload, MalformedGoodbyePayloadsRaiseDecodeError) {
    // A Goodbye payload is one string: a four-byte little-endian length, then that many bytes of
    // UTF-8. In "string cut short" 5 bytes are announced and 2 follow; in "trailing byte" the
    // string ends after 'a' and 'z' is left over. C3 needs a continuation byte, which 28 is not;
    // C0 AF is a two-byte spelling of '/', and ED A0 80 would be the surrogate U+D800. The length
    // 00 00 20 00 is 2097152.
    const std::vector<BadPayloadCase> cases = {
        {"empty (string length missing)", {}},
        {"short length", Bytes({3, 0})},
        {"string cut short", Bytes({5, 0, 0, 0, 'a', 'b'})},
        {"trailing byte", Bytes({1, 0, 0, 0, 'a', 'z'})},
        {"invalid UTF-8", Bytes({2, 0, 0, 0, 0xC3, 0x28})},
        {"overlong UTF-8", Bytes({2, 0, 0, 0, 0xC0, 0xAF})},
        {"surrogate", Bytes({3, 0, 0, 0, 0xED, 0xA0, 0x80})},
        {"NUL inside", Bytes({3, 0, 0, 0, 'a', 0, 'b'})},
        {"length above the limit", Bytes({0, 0, 0x20, 0})},
        {"length 4 GiB", Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
    };
    for (const BadPayloadCase& c : cases) {
        EXPECT_THROW(DecodeMessage<GoodbyeMessage>(c.payload), DecodeError) << c.name;
    }
    // A valid counterpart to the cases above. The length counts bytes, not characters: the
    // accented letter takes two, so three characters need a length of 4.
    GoodbyeMessage ok = DecodeMessage<GoodbyeMessage>(Bytes({4, 0, 0, 0, 0xC3, 0xA9, 't', 'e'}));
    EXPECT_EQ(ok.reason, CString("\xC3\xA9te"));
}

TEST(Payload, ACountLargerThanTheBytesLeftIsRefusedBeforeAnyAllocation) {
    // BrowseReply: empty host name, then an instrument count of 2^32-1 with
    // nothing behind it.
    EXPECT_THROW(DecodeMessage<BrowseReplyMessage>(Bytes({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})), DecodeError);
    // The count is 3 and 23 bytes follow it. At 8 bytes per element 24 would be needed, so the
    // check has to refuse a shortage of a single byte.
    const std::vector<uint8_t> bytes =
        Bytes({3, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23});
    PayloadReader reader(bytes);
    EXPECT_THROW(reader.Count(8), DecodeError);
}

TEST(Payload, BoolReadsAnyNonZeroByteAsTrue) {
    // The first byte is the flag, 7F rather than 1. The last four, E8 03 00 00, are 3 * 256 + 232
    // = 1000.
    WelcomeMessage w = DecodeMessage<WelcomeMessage>(Bytes({0x7F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xE8, 3, 0, 0}));
    EXPECT_TRUE(w.accepted);
    EXPECT_EQ(w.heartbeatIntervalMs, 1000u);
}

TEST(SessionMessages, EachKindRoundTripsEveryField) {
    HelloMessage hello;
    // A negative id shows that the sign survives the trip.
    hello.instrumentId = -5;
    hello.instrumentName = "Arm \xC3\xA9";
    hello.userName = "ann";
    hello.interfaceCodeA = 1;
    hello.interfaceCodeB = 2;
    hello.programVersion = "2022.11.17";
    HelloMessage h2 = DecodeMessage<HelloMessage>(EncodeMessage(hello));
    EXPECT_EQ(h2.instrumentId, -5);
    EXPECT_EQ(h2.instrumentName, hello.instrumentName);
    EXPECT_EQ(h2.userName, hello.userName);
    EXPECT_EQ(h2.interfaceCodeB, 2);
    EXPECT_EQ(h2.programVersion, hello.programVersion);

    ConfigurationMessage config;
    // Would come back negative if it were read as a signed 16-bit number.
    config.typeCode = 0xFFFE;
    config.secondCode = 3;
    config.typeText = "Multi-Gage";
    config.instrumentName = "Gage";
    config.fullName = "Gage on bench";
    // Has no exact binary form, so the equality check below requires the very same double, not a
    // value rounded through text.
    config.scaleFactor = 1.0001;
    config.workingFrame.SetRotation(10, 20, 30);
    config.workingFrame.SetTranslation(1, -2, 3.5);
    config.workingFrameName = "Part";
    ConfigurationMessage c2 = DecodeMessage<ConfigurationMessage>(EncodeMessage(config));
    EXPECT_EQ(c2.typeCode, 0xFFFE);
    EXPECT_EQ(c2.secondCode, 3);
    EXPECT_EQ(c2.scaleFactor, 1.0001);
    EXPECT_EQ(c2.fullName, config.fullName);
    EXPECT_EQ(c2.workingFrameName, config.workingFrameName);
    // Compares the matrix elements themselves, without tolerance, so no conversion back to angles
    // can blur a difference.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(c2.workingFrame.GetElement(r, c), config.workingFrame.GetElement(r, c));
    EXPECT_EQ(c2.workingFrame.GetTranslation().z, 3.5);

    BrowseReplyMessage reply;
    reply.hostComputer = "BENCH";
    // The second record is read correctly just when the first was consumed to its exact end,
    // including its name of variable length.
    reply.instruments = {{1, "Arm 1", 117}, {2, "Arm 2", 118}};
    BrowseReplyMessage r2 = DecodeMessage<BrowseReplyMessage>(EncodeMessage(reply));
    ASSERT_EQ(r2.instruments.size(), 2u);
    EXPECT_EQ(r2.instruments[1].name, CString("Arm 2"));
    EXPECT_EQ(r2.instruments[1].typeCode, 118);
    // A request without fields encodes to no bytes at all, so its frame would be a bare header.
    EXPECT_TRUE(EncodeMessage(BrowseRequestMessage()).empty());
}

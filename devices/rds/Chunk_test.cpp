#include "devices/rds/Chunk.h"

#include <gtest/gtest.h>

#include "devices/rds/TestBytes.h"

namespace {

using namespace Rds::Api;
using rds_test::Wire;

TEST(Chunk, HeaderLayout) {
    sRDSChunk header{2015, -1, 7, 28, {}};
    header.reserved[15] = 0xEE;
    const Bytes bytes = EncodeChunkHeader(header);
    EXPECT_EQ(bytes, Wire().u32(2015).u32(0xFFFFFFFF).u32(7).u32(28).zeros(15).u8(0xEE).bytes);
    EXPECT_EQ(DecodeChunkHeader(bytes), header);
}

TEST(Chunk, RequestWithoutPayloadIsSixtyBytes) {
    const Bytes message = BuildOutgoingMessage(2001, 0, 0, 0x12345678, {});
    EXPECT_EQ(message, Wire().u32(2001).u32(0).u32(0).u32(28).zeros(16).u32(0x12345678).zeros(24).bytes);
    const OutgoingMessage parsed = ParseOutgoingMessage(message);
    EXPECT_EQ(parsed.header.size, 28);
    EXPECT_EQ(parsed.stamp.clientWindow, 0x12345678u);
    EXPECT_TRUE(parsed.payload.empty());
}

TEST(Chunk, RequestCarriesPayloadAfterTheStamp) {
    const Bytes payload = {1, 2, 3};
    const Bytes message = BuildOutgoingMessage(2019, 2, 0, 1, payload);
    ASSERT_EQ(message.size(), 63u);
    const OutgoingMessage parsed = ParseOutgoingMessage(message);
    EXPECT_EQ(parsed.header.id, 2019);
    EXPECT_EQ(parsed.header.param1, 2);
    EXPECT_EQ(parsed.header.size, 31);
    EXPECT_EQ(Bytes(parsed.payload.begin(), parsed.payload.end()), payload);
}

TEST(Chunk, OutgoingMessageWithWrongSizeOrTooShortIsRefused) {
    Bytes message = BuildOutgoingMessage(2002, 0, 0, 1, Bytes(84, 0));
    rds_test::Poke<int32_t>(message, 12, 1000);
    EXPECT_THROW(ParseOutgoingMessage(message), DecodeError);
    EXPECT_THROW(ParseOutgoingMessage(Bytes(59, 0)), DecodeError);
}

TEST(Chunk, IncomingMessages) {
    sRDSChunk header{1004, 2010, 0, 0, {}};
    const Bytes message = BuildIncomingMessage(header, Bytes{9, 9});
    const IncomingMessage parsed = ParseIncomingMessage(message);
    EXPECT_EQ(parsed.header, header);
    EXPECT_EQ(parsed.payload.size(), 2u);

    // Exactly a header: an empty payload. One byte less: refused.
    EXPECT_TRUE(ParseIncomingMessage(Bytes(32, 0)).payload.empty());
    try {
        ParseIncomingMessage(Bytes(31, 0));
        FAIL() << "accepted";
    } catch (const DecodeError& error) {
        EXPECT_EQ(error.Fault(), DecodeFault::Truncated);
    }
    // The size field of an incoming header is not used to find the payload.
    Bytes lying = message;
    rds_test::Poke<int32_t>(lying, 12, 0x7FFFFFFF);
    EXPECT_EQ(ParseIncomingMessage(lying).payload.size(), 2u);
}

TEST(Chunk, PayloadViewOfAWindowMessage) {
    const uint8_t data[3] = {1, 2, 3};
    EXPECT_EQ(AsBytes(data, 3).size(), 3u);
    EXPECT_TRUE(AsBytes(nullptr, 0).empty());
    try {
        AsBytes(nullptr, 4);
        FAIL() << "accepted";
    } catch (const DecodeError& error) {
        EXPECT_EQ(error.Fault(), DecodeFault::MissingPayload);
    }
}

}  // namespace

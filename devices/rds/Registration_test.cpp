#include "devices/rds/Registration.h"

#include <gtest/gtest.h>

#include "devices/rds/Chunk.h"
#include "devices/rds/TestBytes.h"

namespace {

using namespace Rds::Api;
using rds_test::Wire;

const TimeStamp kTime{2024, 11, 2, 26, 14, 5, 33, 120};

TEST(Registration, RecordLayout) {
    const StartConfig config{true, 0x0A0B0C0D, {1, 2, 3, 4, 5, 6, 7, 8}};
    const RegistrationRecord record = MakeRegistrationRecord(config, kTime);
    const Bytes bytes = EncodeRegistrationRecord(record);
    Bytes expected = Wire().u8(0).u8(0).u8(6).u8(6).bytes;
    expected.insert(expected.end(), record.timeBlock.begin(), record.timeBlock.end());
    expected = Wire().raw(expected).u32(0x0A0B0C0D).u8(1).zeros(255).bytes;
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(DecodeRegistrationRecord(bytes), record);
    EXPECT_THROW(DecodeRegistrationRecord(Bytes(271, 0)), DecodeError);
}

TEST(Registration, TimeBlockIsDayMonthHourMinuteEncryptedUnderTheClientKey) {
    EXPECT_EQ(MakeTimeBlock(kTime), (std::array<uint8_t, 8>{26, 11, 14, 5, 0, 0, 0, 0}));
    for (const ClientKey& key : {ClientKey{}, ClientKey{0xF0, 0x0D, 0xCA, 0xFE, 1, 2, 3, 4}}) {
        const RegistrationRecord record = MakeRegistrationRecord(StartConfig{false, 0, key}, kTime);
        EXPECT_NE(record.timeBlock, MakeTimeBlock(kTime));
        EXPECT_EQ(DecryptTimeBlock(record.timeBlock, key), MakeTimeBlock(kTime));
    }
    EXPECT_NE(MakeRegistrationRecord(StartConfig{false, 0, ClientKey{}}, kTime).timeBlock,
              MakeRegistrationRecord(StartConfig{false, 0, ClientKey{0, 0, 0, 0, 0, 0, 0, 2}}, kTime).timeBlock);
}

TEST(Registration, MessageIsThreeHundredThirtyTwoBytesWithSizeThreeHundred) {
    const StartConfig config{true, 0, {}};
    const Bytes message = BuildRegistrationMessage(0, 0xCAFEBABE, config, kTime);
    ASSERT_EQ(message.size(), 332u);
    const OutgoingMessage parsed = ParseOutgoingMessage(message);
    EXPECT_EQ(parsed.header.id, 2000);
    EXPECT_EQ(parsed.header.size, 300);
    EXPECT_EQ(parsed.header.param1, 0);
    EXPECT_EQ(parsed.header.param2, 0);
    EXPECT_EQ(parsed.stamp.clientWindow, 0xCAFEBABEu);
    EXPECT_EQ(DecodeRegistrationRecord(parsed.payload), MakeRegistrationRecord(config, kTime));

    EXPECT_EQ(ParseOutgoingMessage(BuildRegistrationMessage(1, 0, config, kTime)).header.id, 100);
    EXPECT_EQ(RegistrationRequestId(0), 2000);
    EXPECT_EQ(RegistrationRequestId(-3), 100);
}

TEST(Registration, DefaultStartConfigHasNoKey) {
    const StartConfig config;
    EXPECT_FALSE(config.autoRegister);
    EXPECT_EQ(config.startValue, 0);
    EXPECT_EQ(config.clientKey, ClientKey{});
}

TEST(Registration, ClientKeyFromText) {
    EXPECT_EQ(ClientKeyFromText(""), ClientKey{});
    EXPECT_EQ(ClientKeyFromText("0123456789abcDEF"), (ClientKey{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}));
    for (const char* bad : {"0123", "0123456789abcdef0", "0123456789abcdeg", " 123456789abcdef"}) {
        EXPECT_FALSE(ClientKeyFromText(bad).has_value()) << bad;
    }
}

}  // namespace

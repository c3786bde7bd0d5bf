#include "devices/rds/Des.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

using Block = std::array<uint8_t, 8>;

Block FromHex(uint64_t value) {
    Block block{};
    for (int i = 7; i >= 0; --i) {
        block[static_cast<size_t>(i)] = static_cast<uint8_t>(value);
        value >>= 8;
    }
    return block;
}

uint8_t MirrorBits(uint8_t b) {
    uint8_t m = 0;
    for (int i = 0; i < 8; ++i) m = static_cast<uint8_t>(m | (((b >> i) & 1u) << (7 - i)));
    return m;
}

Block Mirror(Block key) {
    for (uint8_t& b : key) b = MirrorBits(b);
    return key;
}

Block Crypt(const Block& key, const Block& input, int mode) {
    Rds::Api::DesKeySchedule schedule;
    Rds::Api::DesSetKey(schedule, key.data(), mode);
    Block output{};
    Rds::Api::DesEncryptBlock(schedule, input.data(), output.data());
    return output;
}

struct Vector {
    uint64_t key, plaintext, ciphertext;
};

// Published known answers, keys as the standard numbers their bits (most
// significant first): the worked example of key 133457799BBCDFF1, the
// FIPS 81 ECB example, and entries of the NBS validation tables.
constexpr Vector kPublished[] = {
    {0x133457799BBCDFF1, 0x0123456789ABCDEF, 0x85E813540F0AB405},
    {0x0E329232EA6D0D73, 0x8787878787878787, 0x0000000000000000},
    {0x0123456789ABCDEF, 0x4E6F772069732074, 0x3FA40E8A984D4815},
    {0x0101010101010101, 0x8000000000000000, 0x95F8A5E5DD31D900},
    {0x8001010101010101, 0x0000000000000000, 0x95A8D72813DAA94D},
};

// This DES reads key bits least significant first within each byte, so the
// standard's key K is our key with every byte's bits mirrored. Feeding the
// published vectors through that mirror checks the whole algorithm and the
// bit order at once.
TEST(Des, PublishedVectorsThroughMirroredKeys) {
    for (const Vector& v : kPublished) {
        const Block key = Mirror(FromHex(v.key));
        EXPECT_EQ(Crypt(key, FromHex(v.plaintext), Rds::Api::DesEncrypt), FromHex(v.ciphertext)) << std::hex << v.key;
        EXPECT_EQ(Crypt(key, FromHex(v.ciphertext), Rds::Api::DesDecrypt), FromHex(v.plaintext)) << std::hex << v.key;
    }
}

TEST(Des, UnmirroredKeyIsNotTheTextbookKey) {
    // The textbook key 133457799BBCDFF1 given unmirrored acts as the textbook
    // key C82CEA9ED93DFB8F, whose ciphertext comes from a reference DES.
    EXPECT_EQ(Crypt(FromHex(0x133457799BBCDFF1), FromHex(0x0123456789ABCDEF), Rds::Api::DesEncrypt),
              FromHex(0xCEE55ACD2386B23F));
}

TEST(Des, ParityBitIsTheMostSignificantBitOfEachByte) {
    const Block key = FromHex(0x1334577A9BBCDFF1);
    const Block input = FromHex(0x0123456789ABCDEF);
    const Block reference = Crypt(key, input, Rds::Api::DesEncrypt);
    Block highFlipped = key, lowFlipped = key;
    for (uint8_t& b : highFlipped) b ^= 0x80;
    lowFlipped[3] ^= 0x01;
    EXPECT_EQ(Crypt(highFlipped, input, Rds::Api::DesEncrypt), reference);
    EXPECT_NE(Crypt(lowFlipped, input, Rds::Api::DesEncrypt), reference);
}

TEST(Des, SameBlockTwiceGivesTheSameBytes) {
    Rds::Api::DesKeySchedule schedule;
    const Block key = FromHex(0x0011223344556677);
    Rds::Api::DesSetKey(schedule, key.data(), Rds::Api::DesEncrypt);
    const Block input = FromHex(0x1A05110000000000);
    Block first{}, second{};
    Rds::Api::DesEncryptBlock(schedule, input.data(), first.data());
    Rds::Api::DesEncryptBlock(schedule, input.data(), second.data());
    EXPECT_EQ(first, second);
    EXPECT_NE(first, input);
}

TEST(Des, ClearContextWipesTheRoundKeys) {
    Rds::Api::DesKeySchedule schedule;
    const Block key = FromHex(0x0123456789ABCDEF);
    Rds::Api::DesSetKey(schedule, key.data(), Rds::Api::DesEncrypt);
    uint32_t words[32];
    Rds::Api::DesCopyKey(schedule, words);
    EXPECT_NE(std::count(words, words + 32, 0u), 32);
    Rds::Api::DesClearContext(schedule);
    Rds::Api::DesCopyKey(schedule, words);
    EXPECT_EQ(std::count(words, words + 32, 0u), 32);
}

}  // namespace

#include "devices/rds/Sha256.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string HexOfContext(const std::string& message, const std::vector<size_t>& pieces) {
    Rds::Api::Sha256Context context;
    Rds::Api::Sha256Init(context);
    size_t at = 0;
    for (size_t i = 0; at < message.size(); ++i) {
        const size_t piece = std::min(pieces[i % pieces.size()], message.size() - at);
        Rds::Api::Sha256Update(context, reinterpret_cast<const uint8_t*>(message.data()) + at,
                               static_cast<uint32_t>(piece));
        at += piece;
    }
    uint8_t digest[32];
    Rds::Api::Sha256Final(context, digest);
    char hex[65];
    for (int i = 0; i < 32; ++i) std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
    return hex;
}

struct Case {
    std::string message;
    const char* digest;
};

// FIPS 180-4 examples, and lengths around the padding boundary (55 bytes
// still fit the length into the last block, 56 need another one).
const Case kCases[] = {
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
     "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
    {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
    {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
    {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
};

TEST(Sha256, StandardDigests) {
    for (const Case& c : kCases) {
        EXPECT_EQ(Rds::Api::Sha256Hex(c.message), c.digest) << c.message.size();
        EXPECT_EQ(HexOfContext(c.message, {1, 63, 7}), c.digest) << c.message.size();
    }
}

TEST(Sha256, MillionTimesA) {
    const std::string message(1000000, 'a');
    const char* expected = "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0";
    EXPECT_EQ(Rds::Api::Sha256Hex(message), expected);
    // Pieces that start inside a pending block, span whole blocks and end inside one.
    EXPECT_EQ(HexOfContext(message, {3, 64, 1000, 61, 129}), expected);
}

}  // namespace

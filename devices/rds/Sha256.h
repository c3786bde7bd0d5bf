#pragma once
// SHA-256 (FIPS 180-4) and its lower-case hexadecimal form, used to sign the
// text of the time-stamped request.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Rds::Api {

struct Sha256Context {
    std::array<uint32_t, 8> state{};
    std::array<uint8_t, 64> pending{};
    uint32_t pendingLength = 0;
    uint64_t compressedBytes = 0;
};

void Sha256Init(Sha256Context& context);
void Sha256Update(Sha256Context& context, const uint8_t* data, uint32_t length);
void Sha256Final(Sha256Context& context, uint8_t digest[32]);
// Compresses blockCount whole 64-byte blocks into the chaining values.
void Sha256Transform(Sha256Context& context, const uint8_t* blocks, uint32_t blockCount);

// The digest of the text's bytes (no terminator) as 64 lower-case hex digits.
std::string Sha256Hex(std::string_view text);

}  // namespace Rds::Api

#pragma once
// DES block encryption (ECB, one 8-byte block at a time) as the RDS service
// expects it for the registration time block.
//
// Key bits are numbered least significant first within each key byte: bit 0
// of a byte for the key permutation is its mask 0x01, bit 7 its mask 0x80.
// The textbook algorithm numbers them most significant first, so a key here
// behaves like the textbook algorithm given the same key with every byte's
// bits mirrored. The service decrypts with this convention, so it must not be
// "corrected". Everything after the key bits is the standard algorithm.

#include <array>
#include <cstdint>

namespace Rds::Api {

enum DesMode : int {
    DesEncrypt = 0,
    DesDecrypt = 1,
};

// The sixteen 48-bit round keys in the order the rounds use them, each as two
// words of 24 bits (the inputs of S-boxes 1-4 and of S-boxes 5-8).
struct DesKeySchedule {
    std::array<uint32_t, 32> words{};
};

void DesSetKey(DesKeySchedule& schedule, const uint8_t key[8], int mode);
void DesEncryptBlock(const DesKeySchedule& schedule, const uint8_t input[8], uint8_t output[8]);
// Copies the packed round keys out of a schedule.
void DesCopyKey(const DesKeySchedule& schedule, uint32_t words[32]);
// Overwrites the round keys so no key material stays on the caller's stack.
void DesClearContext(DesKeySchedule& schedule);

}  // namespace Rds::Api

#include "devices/rds/Sha256.h"

#include <algorithm>
#include <cstring>

namespace Rds::Api {
namespace {

constexpr uint32_t kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr std::array<uint32_t, 8> kInitialState = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                   0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

uint32_t Rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

void Compress(std::array<uint32_t, 8>& state, const uint8_t* block) {
    uint32_t w[64];
    for (int t = 0; t < 16; ++t) {
        w[t] = (uint32_t{block[4 * t]} << 24) | (uint32_t{block[4 * t + 1]} << 16) |
               (uint32_t{block[4 * t + 2]} << 8) | uint32_t{block[4 * t + 3]};
    }
    for (int t = 16; t < 64; ++t) {
        const uint32_t s0 = Rotr(w[t - 15], 7) ^ Rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
        const uint32_t s1 = Rotr(w[t - 2], 17) ^ Rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
    for (int t = 0; t < 64; ++t) {
        const uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) +
                            kRoundConstants[t] + w[t];
        const uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    state[0] += a; state[1] += b; state[2] += c; state[3] += d;
    state[4] += e; state[5] += f; state[6] += g; state[7] += h;
}

}  // namespace

void Sha256Init(Sha256Context& context) {
    context = Sha256Context{};
    context.state = kInitialState;
}

void Sha256Transform(Sha256Context& context, const uint8_t* blocks, uint32_t blockCount) {
    for (uint32_t i = 0; i < blockCount; ++i) {
        Compress(context.state, blocks + 64u * i);
        context.compressedBytes += 64;
    }
}

void Sha256Update(Sha256Context& context, const uint8_t* data, uint32_t length) {
    if (length == 0) return;
    if (context.pendingLength > 0) {
        const uint32_t take = std::min<uint32_t>(64 - context.pendingLength, length);
        std::memcpy(context.pending.data() + context.pendingLength, data, take);
        context.pendingLength += take;
        data += take;
        length -= take;
        if (context.pendingLength < 64) return;
        Sha256Transform(context, context.pending.data(), 1);
        context.pendingLength = 0;
    }
    const uint32_t whole = length / 64;
    Sha256Transform(context, data, whole);
    data += 64u * whole;
    length -= 64u * whole;
    if (length > 0) {
        std::memcpy(context.pending.data(), data, length);
        context.pendingLength = length;
    }
}

void Sha256Final(Sha256Context& context, uint8_t digest[32]) {
    const uint64_t bitLength = (context.compressedBytes + context.pendingLength) * 8;
    uint8_t tail[128] = {};
    std::memcpy(tail, context.pending.data(), context.pendingLength);
    tail[context.pendingLength] = 0x80;
    const uint32_t tailLength = context.pendingLength + 9 <= 64 ? 64 : 128;
    for (int i = 0; i < 8; ++i) {
        tail[tailLength - 1 - i] = static_cast<uint8_t>(bitLength >> (8 * i));
    }
    Sha256Transform(context, tail, tailLength / 64);
    for (int i = 0; i < 8; ++i) {
        digest[4 * i] = static_cast<uint8_t>(context.state[i] >> 24);
        digest[4 * i + 1] = static_cast<uint8_t>(context.state[i] >> 16);
        digest[4 * i + 2] = static_cast<uint8_t>(context.state[i] >> 8);
        digest[4 * i + 3] = static_cast<uint8_t>(context.state[i]);
    }
}

std::string Sha256Hex(std::string_view text) {
    Sha256Context context;
    Sha256Init(context);
    // The update length is 32-bit; feed longer texts in pieces rather than
    // letting the length wrap.
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    size_t left = text.size();
    while (left > 0) {
        const uint32_t piece = static_cast<uint32_t>(std::min<size_t>(left, 0x40000000u));
        Sha256Update(context, bytes, piece);
        bytes += piece;
        left -= piece;
    }
    uint8_t digest[32];
    Sha256Final(context, digest);
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(64);
    for (uint8_t byte : digest) {
        hex += kHex[byte >> 4];
        hex += kHex[byte & 0xF];
    }
    return hex;
}

}  // namespace Rds::Api

/*
 * Turns rows of RGB pixels into a complete PNG in memory. EncodePng puts a filter byte before each
 * row, has ZlibCompress pack the result and wraps header, data and end mark in chunks that
 * PutChunk closes with a Crc32. ZlibCompress finds repeated byte runs through hash chains and
 * sends literals and matches through one BitWriter, which appends to the same vector that already
 * holds the stream header. The bits must be flushed before the checksum is added, since that has
 * to start on a whole byte.
 */
#include "testing/winauto/Png.h"

#include <array>
#include <cstring>

namespace winauto {

namespace {

// Smallest length for each length symbol from 257 up; the table below gives the number of extra
// bits. Length 20 falls under base 19 at index 12, so it is sent as symbol 269 and the value 1 in
// two extra bits.
constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistanceBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The farthest distance a deflate match may reach back, and also the number of slots in the chain
// table.
constexpr int kWindow = 32768;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kHashBits = 15;
// Limits how many earlier positions are tried for one match. A higher value may find longer
// matches but costs time on repetitive data.
constexpr int kMaxChain = 48;

class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
    // Plain values go least significant bit first.
    void Bits(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) Bit((value >> i) & 1u);
    }
    // Huffman codes go most significant bit first.
    void Code(uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1u);
    }
    // Pads the last byte with zero bits at its high end. With no bits pending it adds nothing, so
    // it does no harm on a byte boundary.
    void Flush() {
        if (used_) out_.push_back(current_);
        current_ = 0;
        used_ = 0;
    }

private:
    void Bit(uint32_t bit) {
        current_ = static_cast<uint8_t>(current_ | (bit << used_));
        if (++used_ == 8) Flush();
    }
    std::vector<uint8_t>& out_;
    uint8_t current_ = 0;
    int used_ = 0;
};

// The fixed literal/length code of RFC 1951, 3.2.6.
void WriteSymbol(BitWriter& w, int symbol) {
    // The four ranges have codes of 8, 9, 7 and 8 bits. Symbol 256, the end of the block, becomes
    // seven zero bits; symbol 144 becomes 0x190 in nine.
    if (symbol < 144) w.Code(0x30 + symbol, 8);
    else if (symbol < 256) w.Code(0x190 + (symbol - 144), 9);
    else if (symbol < 280) w.Code(symbol - 256, 7);
    else w.Code(0xC0 + (symbol - 280), 8);
}

// Needs a length from 3 to 258 and a distance of at least 1, because the two searches stop only at
// a base that is not above the value.
void WriteMatch(BitWriter& w, int length, int distance) {
    // The search runs from the top, so 258 gets its own last entry without extra bits and not the
    // entry for 227.
    int l = 28;
    while (kLengthBase[l] > length) --l;
    WriteSymbol(w, 257 + l);
    w.Bits(static_cast<uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
    // Distance 100 stops at base 97, index 13: the code 13 in five bits, then the value 3 in five
    // extra bits.
    int d = 29;
    while (kDistanceBase[d] > distance) --d;
    w.Code(static_cast<uint32_t>(d), 5);
    w.Bits(static_cast<uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

uint32_t Hash3(const uint8_t* p) {
    // Reads three bytes, so the caller must make sure that they exist. Different triples may share
    // a hash; that is harmless, since the bytes themselves are compared later.
    const uint32_t v = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    return (v * 2654435761u) >> (32 - kHashBits);
}

// Reducing at every byte keeps both sums far below the 32-bit limit. Empty data gives 1.
uint32_t Adler32(const std::vector<uint8_t>& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// The length counts the data alone, while the checksum covers the type and the data but not the
// length.
void PutChunk(std::vector<uint8_t>& png, const char type[4], const std::vector<uint8_t>& data) {
    PutBig32(png, static_cast<uint32_t>(data.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutBig32(png, Crc32(png.data() + start, png.size() - start));
}

}  // namespace

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // The value is inverted on the way in and out, so the result for one piece can be passed as
    // crc for the next and gives the same value as one call over both.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::vector<uint8_t> ZlibCompress(const std::vector<uint8_t>& data) {
    // The two bytes read as one number, 0x7801 or 30721, are a multiple of 31, as a zlib header
    // must be.
    std::vector<uint8_t> out = {0x78, 0x01};
    BitWriter w(out);
    w.Bits(1, 1);  // the final block
    w.Bits(1, 2);  // fixed Huffman codes
    // head holds the newest position for each hash, and previous links a position to the one
    // before it with the same hash. -1 ends a chain.
    std::vector<int> head(size_t(1) << kHashBits, -1);
    std::vector<int> previous(kWindow, -1);
    const int size = static_cast<int>(data.size());
    const uint8_t* p = data.data();
    auto insert = [&](int at) {
        // The last two positions have no three bytes left to hash and are not entered.
        if (at + kMinMatch > size) return;
        const uint32_t h = Hash3(p + at);
        previous[at % kWindow] = head[h];
        head[h] = at;
    };
    int i = 0;
    while (i < size) {
        int bestLength = 0, bestDistance = 0;
        if (i + kMinMatch <= size) {
            int candidate = head[Hash3(p + i)];
            const int limit = std::min(kMaxMatch, size - i);
            for (int chain = 0; candidate >= 0 && i - candidate <= kWindow - 1 && chain < kMaxChain; ++chain) {
                // The compared run may go past i into the bytes being matched. A row of equal
                // bytes is thus one literal followed by matches at distance 1.
                int length = 0;
                while (length < limit && p[candidate + length] == p[i + length]) ++length;
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = i - candidate;
                    if (length == limit) break;
                }
                const int next = previous[candidate % kWindow];
                if (next >= candidate) break;  // the slot was reused by a newer position
                candidate = next;
            }
        }
        if (bestLength >= kMinMatch) {
            WriteMatch(w, bestLength, bestDistance);
            // Every position inside the match is entered too, so that later matches can begin in
            // the middle of it.
            for (int k = 0; k < bestLength; ++k) insert(i + k);
            i += bestLength;
        } else {
            WriteSymbol(w, p[i]);
            insert(i);
            ++i;
        }
    }
    WriteSymbol(w, 256);  // end of block
    w.Flush();
    // The checksum is taken over the uncompressed input and stored with its high byte first,
    // unlike the bits before it.
    PutBig32(out, Adler32(data));
    return out;
}

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgb) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (width <= 0 || height <= 0 || rgb.size() != size_t(width) * size_t(height) * 3) return {};
    std::vector<uint8_t> header;
    PutBig32(header, static_cast<uint32_t>(width));
    PutBig32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace
    PutChunk(png, "IHDR", header);
    std::vector<uint8_t> raw;
    // Each row takes one byte more than its pixels: 320 by 240 needs (960 + 1) * 240 = 230640
    // bytes.
    raw.reserve((size_t(width) * 3 + 1) * size_t(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        const uint8_t* row = rgb.data() + size_t(y) * size_t(width) * 3;
        raw.insert(raw.end(), row, row + size_t(width) * 3);
    }
    PutChunk(png, "IDAT", ZlibCompress(raw));
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace winauto

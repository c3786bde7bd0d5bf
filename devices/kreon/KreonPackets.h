#pragma once
// The KreonServer packets: an int32 total length (the length field
// included), an opcode byte, then the payload. Numbers are little-endian,
// doubles and floats IEEE 754, texts 8-bit with a terminating zero.
//
// Each Append* function adds the packet (or, for the point blocks and the
// model, the series of packets) for one kind of request to `out` and is
// true; an opcode that does not belong to that kind, or a payload that does
// not fit its form (a wrong block size, more records than a count byte
// holds), adds nothing and is false. The meaning of each opcode is the
// server's; the forms are fixed here so that no request leaves malformed.

#include <array>
#include <cstdint>
#include <vector>

class KreonProbeCalibrations;

namespace kreon {

using Bytes = std::vector<uint8_t>;

constexpr int kHeadBytes = 5;                 // length and opcode
constexpr int kMaxPointsPerBlock = 1000;      // points of one 71 packet
constexpr int kMaxCountPerPacket = 1000;      // count of one 79 packet
constexpr uint8_t kServerClosing = 5;         // the only opcode the client acts on

struct Point {
    double x = 0, y = 0, z = 0;
};

// Opcodes whose payload is a fixed number of bytes: none (5-byte packets),
// one byte, two, three, int16, int64, a double, three doubles, 56, 128 and
// 129 bytes. 40 has two forms (none, or int64).
bool IsFixedPayload(uint8_t opcode, int payloadBytes);
bool AppendFixed(Bytes& out, uint8_t opcode, const void* payload, int payloadBytes);
inline bool AppendEmpty(Bytes& out, uint8_t opcode) { return AppendFixed(out, opcode, nullptr, 0); }
bool AppendByte(Bytes& out, uint8_t opcode, uint8_t value);
bool AppendInt16(Bytes& out, uint8_t opcode, int16_t value);
bool AppendInt64(Bytes& out, uint8_t opcode, int64_t value);
bool AppendDouble(Bytes& out, uint8_t opcode, double value);
bool AppendThreeDoubles(Bytes& out, uint8_t opcode, double a, double b, double c);

// 66: the byte only when it is not zero.
bool AppendOptionalByte(Bytes& out, uint8_t opcode, uint8_t value);

// 17: a text and its zero (a null text goes as the zero alone).
bool AppendText(Bytes& out, uint8_t opcode, const char* text);

// 4: byte, int32, the text (a lone zero when null), the second text when it
// is not null; when `value` is given, a 60 packet with it goes first.
bool AppendTexts(Bytes& out, uint8_t flag, int32_t number, const char* text, const char* secondText,
                 const int64_t* value);

// 30, in one of its three forms: byte, byte, float, 128 bytes, int32;
// byte, int32, float, 128 bytes, int32; byte, int32, float, 208 bytes, int32.
struct Form30 {
    uint8_t first = 0;
    int32_t second = 0;
    bool secondIsByte = false;  // only with a 128-byte block
    float value = 0;
    Bytes block;                // 128 or 208 bytes
    int32_t last = 0;
};
bool AppendForm30(Bytes& out, const Form30& form);

// 24 (records of 176 bytes) and 58 (208 bytes): byte, count byte, the
// records, then byte, byte, int64, byte, byte, int64, byte, byte.
struct RecordListTail {
    uint8_t a = 0, b = 0;
    int64_t c = 0;
    uint8_t d = 0, e = 0;
    int64_t f = 0;
    uint8_t g = 0, h = 0;
};
bool AppendRecordList(Bytes& out, uint8_t opcode, uint8_t first, const std::vector<Bytes>& records,
                      const RecordListTail& tail);

// 43: the table's stored records (count byte, 72 bytes each), byte, int64,
// byte.
bool AppendProbeCalibrations(Bytes& out, const KreonProbeCalibrations& table, uint8_t a, int64_t b, uint8_t c);

// 70 with the total point count, then 71 blocks of at most 1000 points. A
// null `points` goes only with a count of 0.
bool AppendPointBlocks(Bytes& out, const Point* points, int count);

// 72, 74, 75, 77 (the byte 1 when `flag`, else none) and 73, 76, 80 (no
// payload; `flag` must be false): the point blocks first.
bool AppendPointsThen(Bytes& out, uint8_t opcode, const Point* points, int count, bool flag);
// 78: the point blocks, then double, int64, byte, byte.
bool AppendPointsThen78(Bytes& out, const Point* points, int count, double a, int64_t b, uint8_t c, uint8_t d);

// 79: a total as a series of int32 counts of at most 1000; a total of 0
// adds nothing (and is true).
bool AppendCounts(Bytes& out, int total);

// 54 (128 bytes, byte, int32, int64), one 55 per element (int32 n, 128
// bytes, byte, n points, int32 m, m points), then 56 with no payload.
struct ModelHeader {
    std::array<uint8_t, 128> block{};
    uint8_t flag = 0;
    int32_t number = 0;
    int64_t value = 0;
};
struct ModelElement {
    std::array<uint8_t, 128> block{};
    uint8_t flag = 0;
    std::vector<Point> first;
    std::vector<Point> second;
};
bool AppendModel(Bytes& out, const ModelHeader& header, const std::vector<ModelElement>& elements);

// Reading: the little-endian int32 at `bytes`.
int32_t ReadInt32(const uint8_t* bytes);

}  // namespace kreon

#pragma once
// The UDP position stream to the host (docs/host-protocol.md): one datagram
// per position, fire and forget. Header: magic "KOVU", u16 version (1), u16
// kind, u32 sequence (counts up per instrument; a receiver sees loss and
// reordering from it), i32 instrument id; then the values, little-endian.
// Lengths in inches; the inch factor is the number of the user's current
// display units per inch (25.4 for millimetres), so the receiver can show the
// values in those units.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kova/math/Transform.h"
#include "platform/kova/math/Vector.h"
#include "platform/kova/protocol/FieldVisitor.h"

namespace kova::protocol {

constexpr uint8_t kDatagramMagic[4] = {'K', 'O', 'V', 'U'};
constexpr uint16_t kDatagramVersion = 1;
constexpr size_t kDatagramHeaderBytes = 16;

enum class DatagramKind : uint16_t { Blast3d = 1, Blast6d = 2 };

struct Blast3dDatagram {
    uint32_t sequence = 0;
    int32_t instrumentId = 0;
    Vector position;
    double inchFactor = 1.0;
    double probeRadius = -1.0;  // inches; negative: not given
    void VisitFields(FieldVisitor& v);
};

struct Blast6dDatagram {
    uint32_t sequence = 0;
    int32_t instrumentId = 0;
    Transform probingTransform;
    double inchFactor = 1.0;
    double quality = 1.0;       // 1: a plain reading
    double probeRadius = -1.0;  // inches; negative: not given
    void VisitFields(FieldVisitor& v);
};

std::vector<uint8_t> EncodeDatagram(const Blast3dDatagram& d);
std::vector<uint8_t> EncodeDatagram(const Blast6dDatagram& d);

// What a received datagram held. Sizes must match the kind exactly.
struct DecodedDatagram {
    bool ok = false;
    std::string error;
    DatagramKind kind = DatagramKind::Blast3d;
    Blast3dDatagram blast3d;
    Blast6dDatagram blast6d;
};
DecodedDatagram DecodeDatagram(const uint8_t* data, size_t size);

}  // namespace kova::protocol

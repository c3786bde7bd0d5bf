/*
 * Packs a position reading into one self-contained datagram and unpacks a received one. Encode
 * writes the common header and then lets the datagram's VisitFields write the values;
 * DecodeDatagram checks the header, picks the matching structure by kind and runs the same
 * VisitFields for reading. Bad input ends in a result with ok false and an error text.
 */
#include "platform/kova/protocol/UdpDatagram.h"

#include <cstring>

#include "platform/kova/protocol/Wire.h"
#include "platform/kova/protocol/WireVisitors.h"

namespace kova::protocol {

// The sequence and instrument id are left out because they travel in the header, which Encode
// writes itself.
void Blast3dDatagram::VisitFields(FieldVisitor& v) {
    v.Field("position", position);
    v.Field("inchFactor", inchFactor);
    v.Field("probeRadius", probeRadius);
}

void Blast6dDatagram::VisitFields(FieldVisitor& v) {
    v.Field("probingTransform", probingTransform);
    v.Field("inchFactor", inchFactor);
    v.Field("quality", quality);
    v.Field("probeRadius", probeRadius);
}

namespace {

template <class D> std::vector<uint8_t> Encode(DatagramKind kind, const D& d) {
    PayloadWriter out;
    // The header takes 4 + 2 + 2 + 4 + 4 = 16 bytes and must stay equal to kDatagramHeaderBytes.
    out.Raw(kDatagramMagic, 4);
    out.U16(kDatagramVersion);
    out.U16(static_cast<uint16_t>(kind));
    out.U32(d.sequence);
    out.I32(d.instrumentId);
    WireWriteVisitor writer(out);
    const_cast<D&>(d).VisitFields(writer);
    return out.Take();
}

// Turns a DecodeError into an error text. On failure d may already hold some of the values, so it
// must not be used.
template <class D> bool Decode(PayloadReader& in, D& d, std::string& error) {
    try {
        WireReadVisitor reader(in, 0);
        d.VisitFields(reader);
        in.ExpectEnd();
        return true;
    } catch (const DecodeError& e) {
        error = e.what();
        return false;
    }
}

}  // namespace

std::vector<uint8_t> EncodeDatagram(const Blast3dDatagram& d) { return Encode(DatagramKind::Blast3d, d); }
std::vector<uint8_t> EncodeDatagram(const Blast6dDatagram& d) { return Encode(DatagramKind::Blast6d, d); }

DecodedDatagram DecodeDatagram(const uint8_t* data, size_t size) {
    DecodedDatagram out;
    // This comes first because the magic comparison and the header reads below rely on 16 bytes
    // being there; those reads are outside the try block in Decode.
    if (size < kDatagramHeaderBytes) {
        out.error = "datagram of " + std::to_string(size) + " bytes is shorter than its header";
        return out;
    }
    if (std::memcmp(data, kDatagramMagic, 4) != 0) {
        out.error = "bad datagram magic, expected \"KOVU\"";
        return out;
    }
    PayloadReader in(data + 4, size - 4);
    const uint16_t version = in.U16();
    const uint16_t kind = in.U16();
    const uint32_t sequence = in.U32();
    const int32_t instrument = in.I32();
    if (version != kDatagramVersion) {
        out.error = "unsupported datagram version " + std::to_string(version);
        return out;
    }
    // Compares plain numbers, so an unknown kind never becomes a DatagramKind value.
    if (kind == static_cast<uint16_t>(DatagramKind::Blast3d)) {
        out.kind = DatagramKind::Blast3d;
        out.blast3d.sequence = sequence;
        out.blast3d.instrumentId = instrument;
        out.ok = Decode(in, out.blast3d, out.error);
    } else if (kind == static_cast<uint16_t>(DatagramKind::Blast6d)) {
        out.kind = DatagramKind::Blast6d;
        out.blast6d.sequence = sequence;
        out.blast6d.instrumentId = instrument;
        out.ok = Decode(in, out.blast6d, out.error);
    } else {
        // Here out.kind keeps its default, Blast3d, so a caller has to look at ok before kind.
        out.error = "unknown datagram kind " + std::to_string(kind);
    }
    return out;
}

}  // namespace kova::protocol

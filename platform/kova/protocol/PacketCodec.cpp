#include "platform/kova/protocol/PacketCodec.h"

#include "platform/kova/protocol/WireVisitors.h"

FW_IMPLEMENT_DYNAMIC(KovaPacket, CObject)

std::unique_ptr<KovaPacket> KovaPacket::Clone() const {
    const std::vector<uint8_t> bytes = kova::protocol::EncodePacket(*this);
    return kova::protocol::DecodePacket(bytes).packet;
}

namespace kova::protocol {

const CRuntimeClass* FindPacketClass(const CString& name) {
    // Looked up in the packet list rather than the framework's registry, which
    // also holds classes of the program's settings file: a peer may only ever
    // make us create a packet.
    for (const CRuntimeClass* cls : PacketClasses()) {
        if (name == cls->m_lpszClassName) return cls;
    }
    return nullptr;
}

std::unique_ptr<KovaPacket> CreatePacket(const CString& name) {
    const CRuntimeClass* cls = FindPacketClass(name);
    if (!cls) return nullptr;
    CObject* object = cls->CreateObject();
    auto* packet = dynamic_cast<KovaPacket*>(object);
    if (!packet) {
        delete object;
        return nullptr;
    }
    return std::unique_ptr<KovaPacket>(packet);
}

void WritePacket(PayloadWriter& out, const KovaPacket& packet) {
    out.String(packet.ClassName());
    WireWriteVisitor writer(out);
    packet.VisitConst(writer);
}

std::vector<uint8_t> EncodePacket(const KovaPacket& packet) {
    PayloadWriter out;
    WritePacket(out, packet);
    return out.Take();
}

std::vector<uint8_t> EncodePackets(const std::vector<const KovaPacket*>& packets) {
    PayloadWriter out;
    size_t present = 0;
    for (const KovaPacket* p : packets) present += p ? 1 : 0;
    out.U32(static_cast<uint32_t>(present));
    for (const KovaPacket* p : packets) {
        if (!p) continue;
        const size_t at = out.Size();
        out.U32(0);
        WritePacket(out, *p);
        out.PatchU32(at, static_cast<uint32_t>(out.Size() - at - 4));
    }
    return out.Take();
}

DecodedPacket ReadPacket(PayloadReader& in, int nesting) {
    DecodedPacket result;
    result.className = in.String();
    result.packet = CreatePacket(result.className);
    if (!result.packet) {
        result.unknownClass = true;
        return result;
    }
    WireReadVisitor reader(in, nesting);
    result.packet->VisitFields(reader);
    return result;
}

namespace {

DecodedPacket ReadOutermost(PayloadReader& in) {
    try {
        DecodedPacket decoded = ReadPacket(in, 0);
        if (!decoded.unknownClass) in.ExpectEnd();
        return decoded;
    } catch (const UnknownClassError& e) {
        DecodedPacket skipped;
        skipped.unknownClass = true;
        skipped.className = e.className;
        return skipped;
    }
}

}  // namespace

DecodedPacket DecodePacket(const std::vector<uint8_t>& payload) {
    PayloadReader in(payload);
    return ReadOutermost(in);
}

std::vector<DecodedPacket> DecodePackets(const std::vector<uint8_t>& payload) {
    PayloadReader in(payload);
    const size_t count = in.Count(8);
    std::vector<DecodedPacket> packets;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t length = in.U32();
        const uint8_t* bytes = in.Take(length);
        PayloadReader inner(bytes, length);
        packets.push_back(ReadOutermost(inner));
    }
    in.ExpectEnd();
    return packets;
}

}  // namespace kova::protocol

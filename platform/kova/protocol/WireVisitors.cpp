/*
 * Writes packet fields in a fixed binary order and reads them back in the same order, so a change
 * to a writer overload needs the same change in its reader. Field names are not written; order and
 * width alone tie the two sides together. Packets held inside packets pass through Objects, which
 * calls WritePacket or ReadPacket for each entry, and the reader hands on a nesting depth that
 * bounds this.
 */
#include "platform/kova/protocol/WireVisitors.h"

#include "platform/kova/protocol/KovaPacket.h"
#include "platform/kova/protocol/PacketCodec.h"

namespace kova::protocol {

void WireWriteVisitor::Field(const char*, Vector& v) {
    out_.F64(v.x);
    out_.F64(v.y);
    out_.F64(v.z);
}

void WireWriteVisitor::Field(const char*, Transform& v) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out_.F64(v.GetElement(r, c));
    const Vector t = v.GetTranslation();
    out_.F64(t.x);
    out_.F64(t.y);
    out_.F64(t.z);
}

void WireWriteVisitor::Field(const char*, GenVec& v) {
    out_.U32(static_cast<uint32_t>(v.GetSize()));
    for (int i = 0; i < v.GetSize(); ++i) out_.F64(v[i]);
}

void WireWriteVisitor::Field(const char*, CStringArray& v) {
    out_.U32(static_cast<uint32_t>(v.size()));
    for (const CString& s : v) out_.String(s);
}

void WireWriteVisitor::Field(const char* name, std::vector<Vector>& v) {
    out_.U32(static_cast<uint32_t>(v.size()));
    for (Vector& p : v) Field(name, p);
}

void WireWriteVisitor::BeginList(const char*, size_t& count) { out_.U32(static_cast<uint32_t>(count)); }

void WireWriteVisitor::Objects(const char*, PacketList& list, const CRuntimeClass*) {
    // Null entries are left out, so the count is taken first: a list of three with one null writes
    // 2, and the reader gets a list of two.
    size_t present = 0;
    for (const auto& p : list) present += p ? 1 : 0;
    out_.U32(static_cast<uint32_t>(present));
    for (const auto& p : list) {
        if (!p) continue;
        // The packet's length is known only once it is written, so a zero holds the place and is
        // patched afterwards. The 4 taken off is the placeholder itself: with at = 10 and a final
        // size of 50, the length is 36.
        const size_t at = out_.Size();
        out_.U32(0);
        WritePacket(out_, *p);
        out_.PatchU32(at, static_cast<uint32_t>(out_.Size() - at - 4));
    }
}

void WireReadVisitor::Field(const char*, Vector& v) {
    // Separate statements fix the order of the reads; as arguments of one call they could run in
    // any order.
    const double x = in_.F64();
    const double y = in_.F64();
    const double z = in_.F64();
    v.Set(x, y, z);
}

void WireReadVisitor::Field(const char*, Transform& v) {
    double r[9];
    for (double& e : r) e = in_.F64();
    const double x = in_.F64();
    const double y = in_.F64();
    const double z = in_.F64();
    // The flat index becomes row and column, matching the writer's loops: i = 5 is row 1, column
    // 2.
    for (int i = 0; i < 9; ++i) v.SetElement(i / 3, i % 3, r[i]);
    v.SetTranslation(x, y, z);
}

void WireReadVisitor::Field(const char*, GenVec& v) {
    const size_t count = in_.Count(8);
    GenVec values(static_cast<int>(count));
    for (size_t i = 0; i < count; ++i) values[static_cast<int>(i)] = in_.F64();
    v = values;
}

void WireReadVisitor::Field(const char*, CStringArray& v) {
    // Even an empty string takes the 4 bytes of its own length.
    const size_t count = in_.Count(4);
    CStringArray strings;
    strings.reserve(count);
    for (size_t i = 0; i < count; ++i) strings.push_back(in_.String());
    v.swap(strings);
}

void WireReadVisitor::Field(const char* name, std::vector<Vector>& v) {
    // 24 bytes is one Vector, three f64 of 8 bytes.
    const size_t count = in_.Count(24);
    std::vector<Vector> points(count);
    for (Vector& p : points) Field(name, p);
    v.swap(points);
}

void WireReadVisitor::BeginList(const char*, size_t& count) { count = in_.Count(1); }

void WireReadVisitor::EndItem() {
    // Every record type has fields; one that took no bytes would let a count
    // of millions make millions of records out of nothing.
    if (in_.Position() == itemStart_) throw DecodeError("list element without content");
}

void WireReadVisitor::Objects(const char*, PacketList& list, const CRuntimeClass* base) {
    if (nesting_ + 1 > kMaxPacketNesting) throw DecodeError("packets nested too deeply");
    const size_t count = in_.Count(8);
    PacketList objects;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t length = in_.U32();
        const uint8_t* bytes = in_.Take(length);
        // The inner reader covers just this packet's bytes, so decoding one entry cannot run into
        // the next; ExpectEnd then insists that all of them were used.
        PayloadReader inner(bytes, length);
        DecodedPacket decoded = ReadPacket(inner, nesting_ + 1);
        if (decoded.unknownClass) throw UnknownClassError(decoded.className);
        inner.ExpectEnd();
        // A null base accepts any packet class.
        if (base && !decoded.packet->IsKindOf(base)) {
            throw DecodeError("packet class \"" + decoded.className.str() + "\" is not a " +
                              base->m_lpszClassName);
        }
        objects.push_back(std::move(decoded.packet));
    }
    // The caller's list is replaced only after every entry has decoded, so a throw above leaves it
    // as it was.
    list.swap(objects);
}

}  // namespace kova::protocol

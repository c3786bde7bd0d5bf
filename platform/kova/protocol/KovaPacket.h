#pragma once
// Base of every packet class of the host protocol: measurements, geometries,
// clouds, Korvane's requests and the instrument's notifications alike. A
// packet travels as its class name followed by its fields (see FieldVisitor),
// so the receiver creates an object of the named class and the program tests
// it by run-time class (IsKindOf, or dynamic_cast).
//
// Every concrete class is registered with the framework's run-time classes
// under its own name and listed in PacketClasses(). Copying a packet copies
// all its fields; nested records are held by value, so a copy never shares
// anything with its original.

#include <memory>
#include <vector>

#include "platform/archive/CObject.h"
#include "platform/base/CString.h"
#include "platform/kova/protocol/FieldVisitor.h"

// Who sends a class. The receiver of a class the other side does not send
// logs it and drops it: a request from the instrument or a notification from
// the host means the peer is confused, not that something must be done.
enum class PacketDirection { ToHost, FromHost, Both };

class KovaPacket : public CObject {
    FW_DECLARE_DYNAMIC(KovaPacket)
public:
    ~KovaPacket() override = default;

    // The fields in wire order. Visitors that do not load leave the packet
    // unchanged, so a const packet may be visited through VisitConst.
    virtual void VisitFields(kova::protocol::FieldVisitor& v) = 0;
    virtual PacketDirection GetDirection() const = 0;

    void VisitConst(kova::protocol::FieldVisitor& v) const { const_cast<KovaPacket*>(this)->VisitFields(v); }
    const char* ClassName() const { return GetRuntimeClass()->m_lpszClassName; }
    // A new packet of the same class with the same fields.
    std::unique_ptr<KovaPacket> Clone() const;

protected:
    KovaPacket() = default;
    KovaPacket(const KovaPacket&) = default;
    KovaPacket& operator=(const KovaPacket&) = default;
};

namespace kova::protocol {

// Every concrete packet class, in the order of the protocol document.
const std::vector<const CRuntimeClass*>& PacketClasses();
// The packet class of that name, or nullptr (unknown, or not a packet).
const CRuntimeClass* FindPacketClass(const CString& name);
// A new default packet of the named class, or nullptr.
std::unique_ptr<KovaPacket> CreatePacket(const CString& name);

}  // namespace kova::protocol

// Declares a concrete packet class; the class body goes on in public access.
#define KOVA_DECLARE_PACKET(class_name)                                  \
    FW_DECLARE_SERIAL(class_name)                                        \
    void VisitFields(kova::protocol::FieldVisitor& v) override;          \
    PacketDirection GetDirection() const override;

#define KOVA_IMPLEMENT_PACKET(class_name, base_name, direction)          \
    FW_IMPLEMENT_SERIAL(class_name, base_name, 1)                        \
    PacketDirection class_name::GetDirection() const { return PacketDirection::direction; }

#pragma once
// The session messages of the host protocol: log-on, channel opening,
// configuration, heartbeat, goodbye and browse. Everything else travels as
// packets (KovaPacket.h). Lengths are inches, as everywhere in the protocol.

#include <cstdint>
#include <vector>

#include "platform/base/CString.h"
#include "platform/kova/math/Transform.h"
#include "platform/kova/protocol/FieldVisitor.h"
#include "platform/kova/protocol/Frame.h"

namespace kova::protocol {

// Instrument -> host: the log-on. The host answers with Welcome.
struct HelloMessage {
    static constexpr MessageKind kKind = MessageKind::Hello;
    int32_t instrumentId = 0;
    CString instrumentName;
    CString userName;
    int32_t interfaceCodeA = 0;  // the instrument program's GetInterfaceCodes
    int32_t interfaceCodeB = 0;
    CString programVersion;
    void VisitFields(FieldVisitor& v);
};

// Host -> instrument: the log-on's answer. A refused log-on is followed by
// the host closing the connection.
struct WelcomeMessage {
    static constexpr MessageKind kKind = MessageKind::Welcome;
    bool accepted = false;
    CString reason;          // why it was refused; empty when accepted
    CString hostComputer;    // the host computer's name
    uint16_t udpPort = 0;    // where the UDP stream goes; 0: the host takes none
    uint32_t heartbeatIntervalMs = 1000;
    void VisitFields(FieldVisitor& v);
};

// Instrument -> host: open the channel (requests and notifications may flow
// from now on). The host answers with Configuration.
struct ActivateMessage {
    static constexpr MessageKind kKind = MessageKind::Activate;
    int32_t instrumentId = 0;
    void VisitFields(FieldVisitor& v);
};

// Host -> instrument: the instrument as the user set it up in Korvane. May
// come again later (a changed scale factor or working frame).
struct ConfigurationMessage {
    static constexpr MessageKind kKind = MessageKind::Configuration;
    uint16_t typeCode = 0;
    uint16_t secondCode = 0;
    CString typeText;
    CString instrumentName;  // the name the instrument has in Korvane
    CString fullName;
    double scaleFactor = 1.0;
    Transform workingFrame;  // translation in inches
    CString workingFrameName;
    void VisitFields(FieldVisitor& v);
};

// Both ways: the host sends one every interval; the instrument answers each
// with the same sequence number.
struct HeartbeatMessage {
    static constexpr MessageKind kKind = MessageKind::Heartbeat;
    uint32_t sequence = 0;
    void VisitFields(FieldVisitor& v);
};

// Either side, just before it closes the connection on purpose.
struct GoodbyeMessage {
    static constexpr MessageKind kKind = MessageKind::Goodbye;
    CString reason;
    void VisitFields(FieldVisitor& v);
};

// Instrument -> host, on a connection of its own: which instruments do you have?
struct BrowseRequestMessage {
    static constexpr MessageKind kKind = MessageKind::BrowseRequest;
    void VisitFields(FieldVisitor&) {}
};

struct BrowseInstrument {
    int32_t instrumentId = 0;
    CString name;
    uint16_t typeCode = 0;
    void VisitFields(FieldVisitor& v);
};

// Host -> instrument, then the host closes the browse connection.
struct BrowseReplyMessage {
    static constexpr MessageKind kKind = MessageKind::BrowseReply;
    CString hostComputer;
    std::vector<BrowseInstrument> instruments;
    void VisitFields(FieldVisitor& v);
};

// Payload of a session message. Decode raises DecodeError for a payload that
// does not decode, trailing bytes included.
template <class M> std::vector<uint8_t> EncodeMessage(const M& message);
template <class M> M DecodeMessage(const std::vector<uint8_t>& payload);
// The whole frame.
template <class M> std::vector<uint8_t> EncodeMessageFrame(const M& message) {
    return EncodeFrame(M::kKind, EncodeMessage(message));
}

}  // namespace kova::protocol

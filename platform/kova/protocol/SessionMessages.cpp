/*
 * Defines the payload layout of the session messages and turns them into bytes and back. Each
 * VisitFields names its fields once, and the visitor passed in decides whether they are written or
 * read, so the two directions cannot drift apart. The order of the calls is the order on the wire;
 * changing it breaks peers that use the old order. EncodeMessage and DecodeMessage supply the
 * visitors and are instantiated at the end for the known message types.
 */
#include "platform/kova/protocol/SessionMessages.h"

#include "platform/kova/protocol/WireVisitors.h"

namespace kova::protocol {

void HelloMessage::VisitFields(FieldVisitor& v) {
    v.Field("instrumentId", instrumentId);
    v.Field("instrumentName", instrumentName);
    v.Field("userName", userName);
    v.Field("interfaceCodeA", interfaceCodeA);
    v.Field("interfaceCodeB", interfaceCodeB);
    v.Field("programVersion", programVersion);
}

void WelcomeMessage::VisitFields(FieldVisitor& v) {
    v.Field("accepted", accepted);
    v.Field("reason", reason);
    v.Field("hostComputer", hostComputer);
    v.Field("udpPort", udpPort);
    v.Field("heartbeatIntervalMs", heartbeatIntervalMs);
}

void ActivateMessage::VisitFields(FieldVisitor& v) { v.Field("instrumentId", instrumentId); }

void ConfigurationMessage::VisitFields(FieldVisitor& v) {
    v.Field("typeCode", typeCode);
    v.Field("secondCode", secondCode);
    v.Field("typeText", typeText);
    v.Field("instrumentName", instrumentName);
    v.Field("fullName", fullName);
    v.Field("scaleFactor", scaleFactor);
    v.Field("workingFrame", workingFrame);
    v.Field("workingFrameName", workingFrameName);
}

void HeartbeatMessage::VisitFields(FieldVisitor& v) { v.Field("sequence", sequence); }

void GoodbyeMessage::VisitFields(FieldVisitor& v) { v.Field("reason", reason); }

// Visited once per list element by BrowseReplyMessage, not sent as a message by itself.
void BrowseInstrument::VisitFields(FieldVisitor& v) {
    v.Field("instrumentId", instrumentId);
    v.Field("name", name);
    v.Field("typeCode", typeCode);
}

void BrowseReplyMessage::VisitFields(FieldVisitor& v) {
    v.Field("hostComputer", hostComputer);
    VisitList(v, "instruments", instruments);
}

template <class M> std::vector<uint8_t> EncodeMessage(const M& message) {
    PayloadWriter out;
    WireWriteVisitor writer(out);
    // VisitFields is not const because the same function fills the fields when reading; here the
    // cast only lets the write visitor look at them.
    const_cast<M&>(message).VisitFields(writer);
    return out.Take();
}

template <class M> M DecodeMessage(const std::vector<uint8_t>& payload) {
    PayloadReader in(payload);
    WireReadVisitor reader(in, 0);
    M message;
    message.VisitFields(reader);
    // Fields that read well do not prove that the formats agree; leftover bytes mean the sender
    // has a different idea of this message.
    in.ExpectEnd();
    return message;
}

// The template bodies are in this source file, out of sight of other callers, so a new message
// type needs a line below or its users fail to link.
#define KOVA_INSTANTIATE_MESSAGE(M)                                      \
    template std::vector<uint8_t> EncodeMessage<M>(const M&);            \
    template M DecodeMessage<M>(const std::vector<uint8_t>&);

// BrowseRequestMessage visits no fields: it encodes to an empty payload, and decoding accepts
// nothing else.
KOVA_INSTANTIATE_MESSAGE(HelloMessage)
KOVA_INSTANTIATE_MESSAGE(WelcomeMessage)
KOVA_INSTANTIATE_MESSAGE(ActivateMessage)
KOVA_INSTANTIATE_MESSAGE(ConfigurationMessage)
KOVA_INSTANTIATE_MESSAGE(HeartbeatMessage)
KOVA_INSTANTIATE_MESSAGE(GoodbyeMessage)
KOVA_INSTANTIATE_MESSAGE(BrowseRequestMessage)
KOVA_INSTANTIATE_MESSAGE(BrowseReplyMessage)

}  // namespace kova::protocol

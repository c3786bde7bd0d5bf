// libFuzzer target for everything the client decodes from the RDS service:
// the message header, then the payload by the message id, as the client's
// handlers would read it. Ids without a decoder of their own pick one by
// their value, so every decoder (the service-side ones for outgoing requests
// too) sees arbitrary bytes. A structured payload that decodes must encode
// and decode again to the same bytes.

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "devices/rds/ArmDataRecord.h"
#include "devices/rds/Chunk.h"
#include "devices/rds/ConnectionConfig.h"
#include "devices/rds/DisplayRecords.h"
#include "devices/rds/Entry2232.h"
#include "devices/rds/EventRecords.h"
#include "devices/rds/ParameterRecords.h"
#include "devices/rds/ParameterTable.h"
#include "devices/rds/Payload1100.h"
#include "devices/rds/Payload2202.h"
#include "devices/rds/Payload2206.h"
#include "devices/rds/Payload2215.h"
#include "devices/rds/Payload2218.h"
#include "devices/rds/Registration.h"
#include "devices/rds/Reply2081.h"
#include "devices/rds/ReplyRecords.h"
#include "devices/rds/RequestPayloads.h"
#include "devices/rds/RequestRecords.h"
#include "devices/rds/ReturnCodes.h"
#include "devices/rds/ScanRecords.h"

namespace {

using namespace Rds::Api;

// Aborts instead of using assert, so the check also holds in builds with NDEBUG, and libFuzzer
// keeps the input as a crash.
void Check(bool condition) {
    if (!condition) std::abort();
}

// Decoded, re-encoded and decoded again: the two encodings must agree.
template <class R>
void RoundTrip(ByteSpan payload, R (*parse)(ByteSpan), Bytes (*serialize)(const R&)) {
    // A payload that does not parse throws DecodeError out of here to the entry point, which takes
    // it as a normal refusal.
    const R first = parse(payload);
    const Bytes encoded = serialize(first);
    // The encoding may be shorter than the input but not longer: a longer one would mean that the
    // parser produced data the payload did not hold.
    Check(encoded.size() <= payload.size());
    // Encodings are compared, not records, so R needs no equality operator. The original payload
    // is left out of the comparison because its length may differ.
    Check(serialize(parse(encoded)) == encoded);
}

template <class View>
void TouchPoints(const View& view) {
    // Reads each point the view promises, so that a count larger than the bytes behind it shows up
    // as an out-of-bounds read under the sanitizers.
    for (size_t i = 0; i < view.Count(); ++i) (void)view.Point(i);
}

void DecodeParameter(ByteSpan payload) {
    // Filled on the first call and kept, since this runs once per input.
    static const ParameterMap table = [] {
        ParameterMap map;
        InitParameterTable(map);
        return map;
    }();
    const ParameterReply reply = DecodeParameterReply(payload);
    const auto found = table.find(reply.head.ParameterId());
    // An id that the table lacks still reaches a value decoder: id 10, for example, would be read
    // as type 3.
    const int32_t type = found != table.end() ? found->second.type : reply.head.ParameterId() % 7;
    (void)DecodeParameterValue(type, reply.value);
}

using Decoder = std::function<void(ByteSpan)>;

const std::vector<std::pair<int32_t, Decoder>>& Decoders() {
    // The position of an entry matters as well as its id: the entry point indexes this list for
    // unknown ids, so inserting or moving an entry changes which decoder a stored input reaches.
    static const std::vector<std::pair<int32_t, Decoder>> decoders = {
        {1000, [](ByteSpan p) { const auto r = DecodeArmStatusRecord(p); (void)r.ArmName(); (void)r.StateText(); }},
        {1001, [](ByteSpan p) { (void)DecodeProbeRecord(p).Name(); }},
        {1006, [](ByteSpan p) { (void)DecodeTooLOKRecord(p).PartName(); }},
        {1009, [](ByteSpan p) { (void)DecodeEvent1009Record(p); }},
        {1002, [](ByteSpan p) { const auto r = DecodeArmDataRecord(p); (void)r.Position(); (void)r.JointAngle(6); }},
        {1008, [](ByteSpan p) { TouchPoints(DecodeScanLine(p)); }},
        {1010, [](ByteSpan p) { TouchPoints(DecodeScanPoints(p)); }},
        {1011, [](ByteSpan p) { TouchPoints(DecodeScanLineEx(p)); }},
        {1020, [](ByteSpan p) { Check(DecodeCameraFrame(p).frame.size() + 264 <= p.size()); }},
        {1100, [](ByteSpan p) { RoundTrip(p, Parse1100Payload, Serialize1100Payload); }},
        {2202, [](ByteSpan p) { RoundTrip(p, Parse2202Payload, Serialize2202Payload); }},
        {2208, [](ByteSpan p) {
             // The declared pointer type selects the form of ParseConnectionConfig that takes a
             // ByteSpan, and RoundTrip then deduces its record type from it.
             ConnectionConfig (*parse)(ByteSpan) = ParseConnectionConfig;
             RoundTrip(p, parse, SerializeConnectionConfig);
         }},
        {2215, [](ByteSpan p) { RoundTrip(p, Parse2215Payload, Serialize2215Payload); }},
        {2218, [](ByteSpan p) { RoundTrip(p, Parse2218Payload, Serialize2218Payload); }},
        {2225, [](ByteSpan p) { RoundTrip(p, Parse2216Payload, Serialize2216Payload); }},
        {2232, [](ByteSpan p) { RoundTrip(p, Parse2232Payload, Serialize2232Payload); }},
        {2081, [](ByteSpan p) { RoundTrip(p, Parse2081Payload, Serialize2081Payload); }},
        {2206, [](ByteSpan p) { RoundTrip(p, Parse2206Payload, Serialize2206Payload); }},
        {2010, [](ByteSpan p) { Check(DecodeProbeList(p).size() * ProbeRecord::Size == p.size()); }},
        {2080, [](ByteSpan p) { (void)DecodeReply2080List(p); }},
        {2009, [](ByteSpan p) { (void)DecodeReply2009Record(p); }},
        {2004, [](ByteSpan p) { (void)DecodeReplyWord(p); }},
        {2220, [](ByteSpan p) { (void)DecodeReplyFlag(p); }},
        {2015, DecodeParameter},
        {2067, [](ByteSpan p) { RoundTrip(p, Display::ParseDisplayInfo, Display::SerializeDisplayInfo); }},
        {2062, [](ByteSpan p) { (void)DecodeReplyWord(p); }},
        // Service-side decoders of the client's own requests.
        {2203, [](ByteSpan p) { RoundTrip(p, ParseRequest2203Payload, SerializeRequest2203Payload); }},
        {2212, [](ByteSpan p) { RoundTrip(p, ParseRequest2212Payload, SerializeRequest2212Payload); }},
        {2214, [](ByteSpan p) { RoundTrip(p, ParseRequest2214Payload, SerializeRequest2214Payload); }},
        {2204, [](ByteSpan p) { RoundTrip(p, ParseRequest2204Payload, SerializeRequest2204Payload); }},
        {1022, [](ByteSpan p) { RoundTrip(p, ParseRequest1022Payload, SerializeRequest1022Payload); }},
        {2002, [](ByteSpan p) { (void)DecodeBeepRequest(p); }},
        {2007, [](ByteSpan p) { (void)DecodeRequest2007Record(p); }},
        {2016, [](ByteSpan p) { (void)DecodeSetParameterRequest(p); }},
        {2066, [](ByteSpan p) { RoundTrip(p, Display::ParseDisplayPage, Display::SerializeDisplayPage); }},
        {2065, [](ByteSpan p) { RoundTrip(p, Display::ParseNameAndText, Display::SerializeNameAndText); }},
    };
    return decoders;
}

// Ids that share a decoder with another id.
int32_t SameDecoderAs(int32_t id) {
    // Applied once, not repeatedly, so each id returned for another must have its own entry in
    // Decoders(). Otherwise it would fall through to the choice by remainder.
    switch (id) {
    case 2224: return 2202;
    case 2222: return 2208;
    case 2221: return 2215;
    case 2216: return 2225;
    case 2233: return 2232;
    case 1021: return 2004;
    case 2223: return 2220;
    default: return id;
    }
}

}  // namespace

// Tries each input in both directions, as an outgoing and as an incoming message. Refusing it is a
// normal outcome and returns 0; what ends a run is a failed Check, a sanitizer report or, in the
// last step, an exception other than DecodeError.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ByteSpan message(data, size);

    // The service's side: an outgoing message, and a registration inside it.
    auto outgoing = TryDecode([&] { return ParseOutgoingMessage(message); });
    // The payload is tried as a registration whatever the id in its header, so the record decoder
    // sees arbitrary bytes too.
    if (outgoing) {
        auto registration = TryDecode([&] { return DecodeRegistrationRecord(outgoing.Value().payload); });
        (void)registration;
    }

    auto incoming = TryDecode([&] { return ParseIncomingMessage(message); });
    // Without a header there is no id to choose a decoder by.
    if (!incoming) return 0;
    // param2 comes straight from the input, so the screening and the text lookup have to cope with
    // any value.
    const sRDSChunk& header = incoming.Value().header;
    (void)ReturnCodeText(ScreenReturnCode(header.param2));

    const int32_t id = SameDecoderAs(header.id);
    const auto& decoders = Decoders();
    const Decoder* decoder = nullptr;
    // The ids in the list are distinct, so at most one entry matches. The pointer stays valid
    // because the list is static.
    for (const auto& [decoderId, candidate] : decoders) {
        if (decoderId == id) decoder = &candidate;
    }
    if (decoder == nullptr) {
        // The cast to unsigned keeps a negative id from giving a negative index. With the 36
        // entries above, id 40 takes index 4, the decoder of 1002.
        decoder = &decoders[static_cast<uint32_t>(header.id) % decoders.size()].second;
    }
    try {
        (*decoder)(incoming.Value().payload);
    } catch (const DecodeError&) {
        // Refused: what the client reports as an internal error.
    }
    return 0;
}

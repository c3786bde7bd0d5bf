#include "devices/rds/RequestPayloads.h"

#include <string>

#include "devices/rds/PayloadArchive.h"
#include "devices/rds/Sha256.h"

namespace Rds::Api {

// The zero byte is a local: written as 0, read and dropped.
template <class Archive, class Self>
    requires std::same_as<std::remove_const_t<Self>, Payload2203> ||
             std::same_as<std::remove_const_t<Self>, Payload2212>
void Fields(Archive& archive, Self& r) {
    uint8_t leading = 0;
    archive(leading, r.text);
}

template <class Archive, class Self>
    requires std::same_as<std::remove_const_t<Self>, Payload2214>
void Fields(Archive& archive, Self& r) {
    uint8_t leading = 0;
    archive(leading, r.number, r.value);
}

template <class Archive, class Self>
    requires std::same_as<std::remove_const_t<Self>, Payload2204>
void Fields(Archive& archive, Self& r) {
    uint8_t leading = 0;
    archive(leading, r.value1, r.value2, r.value3, r.flag, r.text);
}

template <class Archive, class Self>
    requires std::same_as<std::remove_const_t<Self>, Payload1022>
void Fields(Archive& archive, Self& r) {
    uint8_t leading = 0;
    archive(leading, r.seconds, r.digest);
}

Payload1022 MakePayload1022(int64_t seconds, std::string_view text) {
    std::string signedText = std::to_string(seconds);
    signedText += ':';
    signedText += text;
    return Payload1022{seconds, Sha256Hex(signedText)};
}

Bytes SerializeRequest2203Payload(const Payload2203& payload) { return SerializeRecord(payload); }
Bytes SerializeRequest2212Payload(const Payload2212& payload) { return SerializeRecord(payload); }
Bytes SerializeRequest2214Payload(const Payload2214& payload) { return SerializeRecord(payload); }
Bytes SerializeRequest2204Payload(const Payload2204& payload) { return SerializeRecord(payload); }
Bytes SerializeRequest1022Payload(const Payload1022& payload) { return SerializeRecord(payload); }

Payload2203 ParseRequest2203Payload(ByteSpan payload) { return ParseRecord<Payload2203>(payload); }
Payload2212 ParseRequest2212Payload(ByteSpan payload) { return ParseRecord<Payload2212>(payload); }
Payload2214 ParseRequest2214Payload(ByteSpan payload) { return ParseRecord<Payload2214>(payload); }
Payload2204 ParseRequest2204Payload(ByteSpan payload) { return ParseRecord<Payload2204>(payload); }
Payload1022 ParseRequest1022Payload(ByteSpan payload) { return ParseRecord<Payload1022>(payload); }

}  // namespace Rds::Api

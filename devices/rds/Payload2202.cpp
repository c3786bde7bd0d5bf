#include "devices/rds/Payload2202.h"

#include "devices/rds/PayloadArchive.h"

namespace Rds::Api {

template <class Archive, class Self>
    requires std::same_as<std::remove_const_t<Self>, Item2202>
void Fields(Archive& archive, Self& r) {
    archive(r.byte1, r.text1);
}

template <class Archive, class Self>
    requires std::same_as<std::remove_const_t<Self>, Payload2202>
void Fields(Archive& archive, Self& r) {
    archive(r.items);
}

Bytes Serialize2202Payload(const Payload2202& payload) { return SerializeRecord(payload); }
Payload2202 Parse2202Payload(ByteSpan payload) { return ParseRecord<Payload2202>(payload); }

}  // namespace Rds::Api

#include "devices/rds/Payload2215.h"

#include "devices/rds/PayloadArchive.h"

namespace Rds::Api {

template <class Archive, class Self>
    requires std::same_as<std::remove_const_t<Self>, Item2215>
void Fields(Archive& archive, Self& r) {
    archive(r.byte1, r.int1, r.int2, r.text1);
}

template <class Archive, class Self>
    requires std::same_as<std::remove_const_t<Self>, Payload2215>
void Fields(Archive& archive, Self& r) {
    archive(r.byte1, r.int1, r.byte2, r.text1, r.byte3, r.int2, r.long1, r.items);
}

Bytes Serialize2215Payload(const Payload2215& payload) { return SerializeRecord(payload); }
Payload2215 Parse2215Payload(ByteSpan payload) { return ParseRecord<Payload2215>(payload); }

}  // namespace Rds::Api

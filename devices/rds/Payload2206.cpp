#include "devices/rds/Payload2206.h"

#include "devices/rds/PayloadArchive.h"

namespace Rds::Api {

template <class Archive, class Self>
    requires std::same_as<std::remove_const_t<Self>, Item2206>
void Fields(Archive& archive, Self& r) {
    archive(r.byte1, r.quad1, r.quad2, r.quad3, r.quad4, r.quad5, r.quad6, r.quad7, r.int1, r.text1);
}

template <class Archive, class Self>
    requires std::same_as<std::remove_const_t<Self>, Payload2206>
void Fields(Archive& archive, Self& r) {
    archive(r.items);
}

Bytes Serialize2206Payload(const Payload2206& payload) { return SerializeRecord(payload); }
Payload2206 Parse2206Payload(ByteSpan payload) { return ParseRecord<Payload2206>(payload); }

}  // namespace Rds::Api

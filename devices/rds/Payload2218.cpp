#include "devices/rds/Payload2218.h"

#include "devices/rds/PayloadArchive.h"

namespace Rds::Api {

template <class Archive, class Self>
    requires std::same_as<std::remove_const_t<Self>, Payload2218>
void Fields(Archive& archive, Self& r) {
    archive(r.byte1, r.int1, r.int2, r.int3);
}

Bytes Serialize2218Payload(const Payload2218& payload) { return SerializeRecord(payload); }
Payload2218 Parse2218Payload(ByteSpan payload) { return ParseRecord<Payload2218>(payload); }

}  // namespace Rds::Api

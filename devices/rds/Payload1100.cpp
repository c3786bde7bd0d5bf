#include "devices/rds/Payload1100.h"

#include "devices/rds/PayloadArchive.h"

namespace Rds::Api {

template <class Archive, class Self>
    requires std::same_as<std::remove_const_t<Self>, Payload1100>
void Fields(Archive& archive, Self& r) {
    archive(r.byte1, r.int1, r.int2, r.byte2, r.text1);
}

Bytes Serialize1100Payload(const Payload1100& payload) { return SerializeRecord(payload); }
Payload1100 Parse1100Payload(ByteSpan payload) { return ParseRecord<Payload1100>(payload); }

}  // namespace Rds::Api

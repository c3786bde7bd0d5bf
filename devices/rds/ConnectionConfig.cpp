#include "devices/rds/ConnectionConfig.h"

#include "devices/rds/PayloadArchive.h"

namespace Rds::Api {

template <class Archive, class Self>
    requires std::same_as<std::remove_const_t<Self>, ConnectionConfig>
void Fields(Archive& archive, Self& config) {
    archive(config.deviceKind, config.controlPack, config.connection, config.trackerAddress);
}

Bytes SerializeConnectionConfig(const ConnectionConfig& config) { return SerializeRecord(config); }

ConnectionConfig ParseConnectionConfig(ByteSpan payload) { return ParseRecord<ConnectionConfig>(payload); }

void ParseConnectionConfig(ByteSpan payload, ConnectionConfig& config) {
    ConnectionConfig decoded = ParseRecord<ConnectionConfig>(payload);
    decoded.reserved = config.reserved;
    config = std::move(decoded);
}

}  // namespace Rds::Api

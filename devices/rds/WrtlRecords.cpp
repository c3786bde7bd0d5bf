/*
 * Converts Wrtl items, single or in a list, to and from their wire bytes, with one field list
 * serving both directions.
 */
#include "devices/rds/WrtlRecords.h"

#include "devices/rds/PayloadArchive.h"

namespace Rds::Api::Wrtl {

template <class Archive, class Self>
    requires std::same_as<std::remove_const_t<Self>, WrtlItem>
void Fields(Archive& archive, Self& r) {
    // The order here is the wire order; changing it changes encoding and decoding together.
    archive(r.a, r.b, r.c, r.d);
}

Bytes SerializeWrtlItem(const WrtlItem& item) { return SerializeRecord(item); }
WrtlItem ParseWrtlItem(ByteSpan payload) { return ParseRecord<WrtlItem>(payload); }

Bytes SerializeWrtlItemList(const std::vector<WrtlItem>& items) { return SerializeRecord(items); }

std::vector<WrtlItem> ParseWrtlItemList(ByteSpan payload) {
    InputArchive archive(payload);
    std::vector<WrtlItem> items;
    archive.Item(items);
    return items;
}

}  // namespace Rds::Api::Wrtl

#include "devices/rds/Entry2232.h"

#include "devices/rds/PayloadArchive.h"

namespace Rds::Api {

template <class Archive, class Self>
    requires std::same_as<std::remove_const_t<Self>, SubItem2232>
void Fields(Archive& archive, Self& r) {
    archive(r.leading, r.byte1, r.time1, r.int1, r.int2, r.map1);
    if (r.leading != 0) archive(r.trailer);
}

template <class Archive, class Self>
    requires std::same_as<std::remove_const_t<Self>, Item2232>
void Fields(Archive& archive, Self& r) {
    archive(r.leading, r.quad1, r.quad2, r.quad3, r.int1, r.text1, r.subItems);
    if (r.leading != 0) archive(r.trailer);
}

template <class Archive, class Self>
    requires std::same_as<std::remove_const_t<Self>, Entry2232>
void Fields(Archive& archive, Self& r) {
    archive(r.leading, r.quad1, r.quad2, r.quad3, r.quad4, r.time1, r.quad5, r.int1, r.text1, r.text2, r.int2,
            r.byte1, r.byte2, r.subItems, r.items);
    if (r.leading != 0) archive(r.trailer);
}

Bytes Serialize2232Payload(const Entry2232& entry) { return SerializeRecord(entry); }
Entry2232 Parse2232Payload(ByteSpan payload) { return ParseRecord<Entry2232>(payload); }

Bytes Serialize2216Payload(const std::vector<Entry2232>& entries) { return SerializeRecord(entries); }

std::vector<Entry2232> Parse2216Payload(ByteSpan payload) {
    InputArchive archive(payload);
    std::vector<Entry2232> entries;
    archive(entries);
    return entries;
}

}  // namespace Rds::Api

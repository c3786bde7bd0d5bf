#pragma once
// The Wrtl records: one item of two bytes and two words, ten bytes on the
// wire with no padding; event 2302 carries a list of them.

#include <cstdint>
#include <vector>

#include "devices/rds/ByteFields.h"

namespace Rds::Api::Wrtl {

enum MessageId : int32_t {
    Request2300Id = 2300,
    Request2301Id = 2301,
    Event2302Id = 2302,
};

struct WrtlItem {
    uint8_t a = 0;
    uint8_t b = 0;
    int32_t c = 0;
    int32_t d = 0;

    bool operator==(const WrtlItem&) const = default;
};

inline constexpr size_t WrtlItemWireSize = 10;

Bytes SerializeWrtlItem(const WrtlItem& item);
WrtlItem ParseWrtlItem(ByteSpan payload);
Bytes SerializeWrtlItemList(const std::vector<WrtlItem>& items);
// The count is checked against the bytes that follow before anything is
// allocated.
std::vector<WrtlItem> ParseWrtlItemList(ByteSpan payload);

}  // namespace Rds::Api::Wrtl

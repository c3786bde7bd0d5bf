#pragma once
// Reply 2081: one wide string.

#include <string>

#include "devices/rds/ByteFields.h"

namespace Rds::Api {

Bytes Serialize2081Payload(const std::u16string& text);
std::u16string Parse2081Payload(ByteSpan payload);

}  // namespace Rds::Api

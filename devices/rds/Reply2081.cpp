#include "devices/rds/Reply2081.h"

#include "devices/rds/PayloadArchive.h"

namespace Rds::Api {

Bytes Serialize2081Payload(const std::u16string& text) { return SerializeRecord(text); }

std::u16string Parse2081Payload(ByteSpan payload) {
    InputArchive archive(payload);
    std::u16string text;
    archive(text);
    return text;
}

}  // namespace Rds::Api

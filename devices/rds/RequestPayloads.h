#pragma once
// Structured request payloads. Each starts on the wire with a zero byte that
// is not part of the record: it is written as 0 whatever the record holds,
// and skipped when read.

#include <cstdint>
#include <string>
#include <string_view>

#include "devices/rds/ByteFields.h"

namespace Rds::Api {

struct Payload2203 {
    std::u16string text;
    bool operator==(const Payload2203&) const = default;
};

struct Payload2212 {
    std::u16string text;
    bool operator==(const Payload2212&) const = default;
};

struct Payload2214 {
    int32_t number = 0;
    double value = 0;
    bool operator==(const Payload2214&) const = default;
};

// Requests 2204 and 2205. The request's arguments are (text, three doubles,
// flag); the wire order is the three doubles, the flag, then the text.
struct Payload2204 {
    double value1 = 0;
    double value2 = 0;
    double value3 = 0;
    bool flag = false;
    std::u16string text;
    bool operator==(const Payload2204&) const = default;
};

// Request 1022: a time-stamped, signed text.
struct Payload1022 {
    int64_t seconds = 0;  // since 1970
    std::string digest;   // 64 lower-case hex digits
    bool operator==(const Payload1022&) const = default;
};

// The 1022 record for a text at a time: the digest is SHA-256 of the decimal
// seconds, a colon and the text.
Payload1022 MakePayload1022(int64_t seconds, std::string_view text);

Bytes SerializeRequest2203Payload(const Payload2203& payload);
Bytes SerializeRequest2212Payload(const Payload2212& payload);
Bytes SerializeRequest2214Payload(const Payload2214& payload);
Bytes SerializeRequest2204Payload(const Payload2204& payload);
Bytes SerializeRequest1022Payload(const Payload1022& payload);

Payload2203 ParseRequest2203Payload(ByteSpan payload);
Payload2212 ParseRequest2212Payload(ByteSpan payload);
Payload2214 ParseRequest2214Payload(ByteSpan payload);
Payload2204 ParseRequest2204Payload(ByteSpan payload);
Payload1022 ParseRequest1022Payload(ByteSpan payload);

}  // namespace Rds::Api

#pragma once
// Parameter requests (2015 read, 2016 write) and the parameter reply (2015):
// a 48-byte head, then for a write or a reply the value bytes, laid out by
// the parameter's type (ParameterTable.h).

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "devices/rds/RawRecord.h"

namespace Rds::Api {

struct ParameterRequestHead {
    static constexpr size_t Size = 48;
    int32_t parameterId = 0;
    int32_t second = 0;
    int32_t third = 0;
    bool operator==(const ParameterRequestHead&) const = default;
};

// Head of the reply; bytes 4 to 47 are carried unchanged.
struct ParameterReplyHead : RawRecord<48> {
    int32_t ParameterId() const { return Get<int32_t>(0); }
    void SetParameterId(int32_t id) { Set(0, id); }
};

struct SetParameterRequest {
    ParameterRequestHead head;
    ByteSpan value;
};

struct ParameterReply {
    ParameterReplyHead head;
    ByteSpan value;  // everything after the head
};

struct ParameterListEntry {
    static constexpr size_t Size = 96;
    static constexpr size_t TextUnits = 46;
    int32_t value = 0;
    std::u16string text;
    bool operator==(const ParameterListEntry&) const = default;
};

// A decoded value; monostate for a type that is not read (6) or unknown.
using ParameterValue = std::variant<std::monostate, std::u16string, int32_t, double, std::array<double, 4>,
                                    std::vector<ParameterListEntry>>;

Bytes EncodeParameterRequestHead(const ParameterRequestHead& head);
ParameterRequestHead DecodeParameterRequestHead(ByteSpan payload);
Bytes EncodeSetParameterRequest(const ParameterRequestHead& head, ByteSpan value);
SetParameterRequest DecodeSetParameterRequest(ByteSpan payload);

// A reply shorter than its head is refused; the client answers it with return code 7.
ParameterReply DecodeParameterReply(ByteSpan payload);
Bytes EncodeParameterReply(const ParameterReplyHead& head, ByteSpan value);

// Values by type. A text must end inside the value bytes; a list holds
// (value length / 96) entries, each text ending inside its entry.
std::u16string DecodeParameterText(ByteSpan value);
int32_t DecodeParameterInt32(ByteSpan value);
double DecodeParameterDouble(ByteSpan value);
std::array<double, 4> DecodeParameterFourDoubles(ByteSpan value);
std::vector<ParameterListEntry> DecodeParameterList(ByteSpan value);
ParameterValue DecodeParameterValue(int32_t type, ByteSpan value);

Bytes EncodeParameterText(const std::u16string& text);
Bytes EncodeParameterInt32(int32_t value);
Bytes EncodeParameterDouble(double value);
Bytes EncodeParameterFourDoubles(const std::array<double, 4>& values);
Bytes EncodeParameterList(const std::vector<ParameterListEntry>& entries);

}  // namespace Rds::Api

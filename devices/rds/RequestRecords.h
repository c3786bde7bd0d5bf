#pragma once
// Fixed-layout request payloads: beep (2002), start calibration (2004),
// 2007, 2011, 2022 and 2100. Bytes not named here are zero on the wire.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "devices/rds/ByteFields.h"

namespace Rds::Api {

struct BeepRequest {
    static constexpr size_t Size = 84;
    int32_t mode = 0;
    uint8_t flag = 0;
    int32_t frequency = 0;  // Hz
    int32_t duration = 0;   // ms
    int32_t volume = 0;
    int32_t extra = 0;
    bool operator==(const BeepRequest&) const = default;

    // A plain beep: mode 0, flag 0.
    static BeepRequest Tone(int32_t frequency, int32_t duration, int32_t volume, int32_t extra);
    // The other form of request 2002: mode a, flag 1, extra word b, no tone.
    static BeepRequest Variant(int32_t a, int32_t b);
};

struct StartCalibrationRequest {
    static constexpr size_t Size = 280;
    std::array<int32_t, 5> words{};
    bool operator==(const StartCalibrationRequest&) const = default;
};

struct Request2007Record {
    static constexpr size_t Size = 520;
    static constexpr size_t TextUnits = 258;
    static constexpr size_t MaxTextLength = 256;  // a longer text is cut to this
    uint32_t value = 0;
    std::u16string text;
    bool operator==(const Request2007Record&) const = default;
};

struct Request2011Record {
    static constexpr size_t Size = 72;
    int64_t value = 0;
    bool operator==(const Request2011Record&) const = default;
};

struct Request2022Record {
    static constexpr size_t Size = 260;
    int32_t value = 0;
    bool operator==(const Request2022Record&) const = default;
};

struct Request2100Record {
    static constexpr size_t Size = 2;
    std::array<uint8_t, 2> bytes{};
    bool operator==(const Request2100Record&) const = default;
};

Bytes EncodeBeepRequest(const BeepRequest& request);
Bytes EncodeStartCalibrationRequest(const StartCalibrationRequest& request);
Bytes EncodeRequest2007Record(const Request2007Record& request);
Bytes EncodeRequest2011Record(const Request2011Record& request);
Bytes EncodeRequest2022Record(const Request2022Record& request);
Bytes EncodeRequest2100Record(const Request2100Record& request);

// Each refuses a payload shorter than its record.
BeepRequest DecodeBeepRequest(ByteSpan payload);
StartCalibrationRequest DecodeStartCalibrationRequest(ByteSpan payload);
Request2007Record DecodeRequest2007Record(ByteSpan payload);
Request2011Record DecodeRequest2011Record(ByteSpan payload);
Request2022Record DecodeRequest2022Record(ByteSpan payload);
Request2100Record DecodeRequest2100Record(ByteSpan payload);

}  // namespace Rds::Api

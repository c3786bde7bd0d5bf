#pragma once
// Registration of the client with the RDS service: the start configuration
// and the 272-byte registration record, whose time block is DES-encrypted
// under the client key. The key is not part of the program: it comes in with
// the start configuration (a setting, all zero when none is set).

#include <array>
#include <cstdint>
#include <optional>

#include "devices/rds/ByteFields.h"
#include "devices/rds/TimeStamp.h"
#include "platform/base/CString.h"

namespace Rds::Api {

inline constexpr uint32_t RdsApiVersion = 0x06060000;
inline constexpr int32_t RegisterRequestId = 2000;
inline constexpr int32_t RegisterRequestIdOtherKind = 100;  // the request id for a client kind other than 0
inline constexpr int32_t UnregisterRequestId = 2001;

using ClientKey = std::array<uint8_t, 8>;

struct StartConfig {
    bool autoRegister = false;
    int32_t startValue = 0;
    ClientKey clientKey{};
    bool operator==(const StartConfig&) const = default;
};

struct RegistrationRecord {
    static constexpr size_t Size = 272;
    uint32_t apiVersion = RdsApiVersion;
    std::array<uint8_t, 8> timeBlock{};  // as sent: encrypted
    int32_t startValue = 0;
    uint8_t flag = 1;
    bool operator==(const RegistrationRecord&) const = default;
};

int32_t RegistrationRequestId(int32_t kind);

// Day of the month, month, hour and minute (low byte of each), four zero bytes.
std::array<uint8_t, 8> MakeTimeBlock(const TimeStamp& localTime);
std::array<uint8_t, 8> EncryptTimeBlock(const std::array<uint8_t, 8>& block, const ClientKey& key);
std::array<uint8_t, 8> DecryptTimeBlock(const std::array<uint8_t, 8>& block, const ClientKey& key);

RegistrationRecord MakeRegistrationRecord(const StartConfig& config, const TimeStamp& localTime);
Bytes EncodeRegistrationRecord(const RegistrationRecord& record);
// Refused when shorter than 272 bytes.
RegistrationRecord DecodeRegistrationRecord(ByteSpan payload);

// The whole registration message (332 bytes, size field 300).
Bytes BuildRegistrationMessage(int32_t kind, uint32_t clientWindow, const StartConfig& config,
                               const TimeStamp& localTime);

// A client key setting: empty gives the all-zero key, otherwise exactly 16
// hexadecimal digits (either case); anything else gives nothing.
std::optional<ClientKey> ClientKeyFromText(const CString& text);

}  // namespace Rds::Api

#include "devices/rds/Registration.h"

#include "devices/rds/Chunk.h"
#include "devices/rds/Des.h"

namespace Rds::Api {
namespace {

std::array<uint8_t, 8> RunDes(const std::array<uint8_t, 8>& block, const ClientKey& key, int mode) {
    DesKeySchedule schedule;
    DesSetKey(schedule, key.data(), mode);
    std::array<uint8_t, 8> result{};
    DesEncryptBlock(schedule, block.data(), result.data());
    DesClearContext(schedule);
    return result;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

int32_t RegistrationRequestId(int32_t kind) { return kind == 0 ? RegisterRequestId : RegisterRequestIdOtherKind; }

std::array<uint8_t, 8> MakeTimeBlock(const TimeStamp& localTime) {
    return {static_cast<uint8_t>(localTime.day), static_cast<uint8_t>(localTime.month),
            static_cast<uint8_t>(localTime.hour), static_cast<uint8_t>(localTime.minute), 0, 0, 0, 0};
}

std::array<uint8_t, 8> EncryptTimeBlock(const std::array<uint8_t, 8>& block, const ClientKey& key) {
    return RunDes(block, key, DesEncrypt);
}

std::array<uint8_t, 8> DecryptTimeBlock(const std::array<uint8_t, 8>& block, const ClientKey& key) {
    return RunDes(block, key, DesDecrypt);
}

RegistrationRecord MakeRegistrationRecord(const StartConfig& config, const TimeStamp& localTime) {
    RegistrationRecord record;
    record.timeBlock = EncryptTimeBlock(MakeTimeBlock(localTime), config.clientKey);
    record.startValue = config.startValue;
    return record;
}

Bytes EncodeRegistrationRecord(const RegistrationRecord& record) {
    Bytes bytes(RegistrationRecord::Size);
    const std::span<uint8_t> out(bytes);
    WriteField(out, 0, record.apiVersion);
    for (size_t i = 0; i < record.timeBlock.size(); ++i) bytes[4 + i] = record.timeBlock[i];
    WriteField(out, 12, record.startValue);
    WriteField(out, 16, record.flag);
    return bytes;
}

RegistrationRecord DecodeRegistrationRecord(ByteSpan payload) {
    const ByteSpan in = TakeBytes(payload, 0, RegistrationRecord::Size);
    RegistrationRecord record;
    record.apiVersion = ReadField<uint32_t>(in, 0);
    for (size_t i = 0; i < record.timeBlock.size(); ++i) record.timeBlock[i] = in[4 + i];
    record.startValue = ReadField<int32_t>(in, 12);
    record.flag = ReadField<uint8_t>(in, 16);
    return record;
}

Bytes BuildRegistrationMessage(int32_t kind, uint32_t clientWindow, const StartConfig& config,
                               const TimeStamp& localTime) {
    const Bytes record = EncodeRegistrationRecord(MakeRegistrationRecord(config, localTime));
    return BuildOutgoingMessage(RegistrationRequestId(kind), 0, 0, clientWindow, record);
}

std::optional<ClientKey> ClientKeyFromText(const CString& text) {
    ClientKey key{};
    if (text.IsEmpty()) return key;
    if (text.GetLength() != 16) return std::nullopt;
    for (int i = 0; i < 8; ++i) {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        key[static_cast<size_t>(i)] = static_cast<uint8_t>(high * 16 + low);
    }
    return key;
}

}  // namespace Rds::Api

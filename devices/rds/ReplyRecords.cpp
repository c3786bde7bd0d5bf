#include "devices/rds/ReplyRecords.h"

namespace Rds::Api {
namespace {

template <class R>
std::vector<R> DecodeList(ByteSpan payload) {
    if (payload.size() % R::Size != 0) throw DecodeError(DecodeFault::LengthMismatch);
    std::vector<R> records;
    records.reserve(payload.size() / R::Size);
    for (size_t offset = 0; offset < payload.size(); offset += R::Size) {
        records.push_back(CopyRecord<R>(payload.subspan(offset, R::Size), true));
    }
    return records;
}

template <class R>
Bytes EncodeList(const std::vector<R>& records) {
    Bytes bytes;
    bytes.reserve(records.size() * R::Size);
    for (const R& record : records) bytes.insert(bytes.end(), record.bytes.begin(), record.bytes.end());
    return bytes;
}

}  // namespace

std::vector<ProbeRecord> DecodeProbeList(ByteSpan payload) {
    std::vector<ProbeRecord> probes = DecodeList<ProbeRecord>(payload);
    for (const ProbeRecord& probe : probes) CheckProbeRecord(probe);
    return probes;
}

std::vector<Reply2080Record> DecodeReply2080List(ByteSpan payload) { return DecodeList<Reply2080Record>(payload); }

Reply2009Record DecodeReply2009Record(ByteSpan payload) { return CopyRecord<Reply2009Record>(payload, true); }

uint32_t DecodeReplyWord(ByteSpan payload) { return ReadField<uint32_t>(payload, 0); }

bool DecodeReplyFlag(ByteSpan payload) { return ReadField<uint8_t>(payload, 0) != 0; }

Bytes EncodeProbeList(const std::vector<ProbeRecord>& probes) { return EncodeList(probes); }
Bytes EncodeReply2080List(const std::vector<Reply2080Record>& records) { return EncodeList(records); }

Bytes EncodeReplyWord(uint32_t word) {
    Bytes bytes(4);
    WriteField(std::span<uint8_t>(bytes), 0, word);
    return bytes;
}

Bytes EncodeReplyFlag(bool flag) { return Bytes{static_cast<uint8_t>(flag ? 1 : 0)}; }

}  // namespace Rds::Api

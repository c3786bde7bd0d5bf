#pragma once
// Raw reply payloads, read after the reply's return code has been screened:
// record lists (2010 probes, 2080), the 2009 record, the word of replies
// 2004 and 1021 and the flag of replies 2220 and 2223.

#include <cstdint>
#include <vector>

#include "devices/rds/EventRecords.h"
#include "devices/rds/RawRecord.h"

namespace Rds::Api {

// Carried, not interpreted.
struct Reply2080Record : RawRecord<558> {};
struct Reply2009Record : RawRecord<520> {};

// A whole number of records; any other length is refused (LengthMismatch),
// which the client answers with return code 7. The list can hold no more
// records than the payload has bytes for.
std::vector<ProbeRecord> DecodeProbeList(ByteSpan payload);
std::vector<Reply2080Record> DecodeReply2080List(ByteSpan payload);
// The first 520 bytes; a shorter payload is refused.
Reply2009Record DecodeReply2009Record(ByteSpan payload);
// The first uint32, or the first byte as a flag; an empty or short payload is
// refused. A reply carrying an error code may come without these bytes, so
// the client reads them only for a reply that succeeded.
uint32_t DecodeReplyWord(ByteSpan payload);
bool DecodeReplyFlag(ByteSpan payload);

Bytes EncodeProbeList(const std::vector<ProbeRecord>& probes);
Bytes EncodeReply2080List(const std::vector<Reply2080Record>& records);
Bytes EncodeReplyWord(uint32_t word);
Bytes EncodeReplyFlag(bool flag);

}  // namespace Rds::Api

#include "devices/rds/EventRecords.h"

namespace Rds::Api {

ArmStatusRecord DecodeArmStatusRecord(ByteSpan payload) {
    ArmStatusRecord record = CopyRecord<ArmStatusRecord>(payload, false);
    record.ArmName();
    if (record.ConnectionState() == ArmStatusRecord::ConnectedWithText) record.StateText();
    return record;
}

void CheckProbeRecord(const ProbeRecord& record) { record.Name(); }

ProbeRecord DecodeProbeRecord(ByteSpan payload) {
    ProbeRecord record = CopyRecord<ProbeRecord>(payload, false);
    CheckProbeRecord(record);
    return record;
}

TooLOKRecord DecodeTooLOKRecord(ByteSpan payload) {
    TooLOKRecord record = CopyRecord<TooLOKRecord>(payload, false);
    if (record.Kind() == TooLOKRecord::KindWithPartName) record.PartName();
    return record;
}

Event1009Record DecodeEvent1009Record(ByteSpan payload) { return CopyRecord<Event1009Record>(payload, false); }

}  // namespace Rds::Api

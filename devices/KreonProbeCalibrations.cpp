/*
 * Holds the calibrations in a fixed array of ten slots and moves the whole array through an
 * archive, whatever the count. Loading reads into locals and assigns the members last, so an
 * exception on the way leaves the object as it was.
 */
#include "devices/KreonProbeCalibrations.h"

#include "platform/archive/CArchive.h"
#include "platform/kova/util/InvalidArgument.h"

#include <string>

FW_IMPLEMENT_SERIAL(KreonProbeCalibrations, CObject, 0)

namespace {
constexpr int32_t kBlockBytes = KreonProbeCalibrations::kMaxCalibrations * KreonProbeCalibrations::kRecordBytes;
}  // namespace

int KreonProbeCalibrations::Add(const Record& record) {
    if (m_count < 0 || m_count >= kMaxCalibrations) return -1;
    m_records[static_cast<size_t>(m_count)] = record;
    // Returns the old count, which is the slot just filled: with three records the new one goes to
    // index 3 and the count becomes 4.
    return m_count++;
}

const KreonProbeCalibrations::Record& KreonProbeCalibrations::GetRecord(int index) const {
    // The limit is the capacity, not the count, so a slot beyond the count can be read too.
    if (index < 0 || index >= kMaxCalibrations) {
        throw kova::InvalidArgument("Kreon calibration index " + std::to_string(index));
    }
    return m_records[static_cast<size_t>(index)];
}

bool KreonProbeCalibrations::SetActiveIndex(int64_t index) {
    if (index < -1 || index >= m_count) return false;
    m_activeIndex = index;
    return true;
}

void KreonProbeCalibrations::Serialize(CArchive& ar) {
    Serialize(ar, nullptr);
}

void KreonProbeCalibrations::Serialize(CArchive& ar, std::vector<CString>* clamped) {
    if (ar.IsStoring()) {
        ar << kVersion << m_count << kBlockBytes;
        for (const Record& record : m_records) ar.Write(record.data(), record.size());
        ar << m_activeIndex;
        return;
    }
    BYTE version = 0;
    int32_t count = 0;
    int32_t blockBytes = 0;
    ar >> version;
    // Checked before anything else is read, since the layout of a newer version is unknown.
    if (version > kVersion) {
        ar.Fail(CArchiveException::badSchema, "Kreon calibration version " + std::to_string(version) +
                                                  " is newer than " + std::to_string(kVersion));
    }
    ar >> count >> blockBytes;
    if (blockBytes != kBlockBytes) {
        ar.Fail(CArchiveException::generic, "Kreon calibration block of " + std::to_string(blockBytes) +
                                                " bytes instead of " + std::to_string(kBlockBytes));
    }
    std::array<Record, kMaxCalibrations> records{};
    for (Record& record : records) ar.Read(record.data(), record.size());
    int64_t active = -1;
    if (version != 0) ar >> active;

    // The count is corrected before the active index is tested against it. Count 12 with active
    // index 3 becomes count 0, then 3 is no longer below the count, so both are set back and both
    // names are listed.
    if (count < 0 || count > kMaxCalibrations) {
        count = 0;
        if (clamped) clamped->push_back("ProbeCalibrations.Count");
    }
    if (active < -1 || active >= count) {
        if (clamped) clamped->push_back("ProbeCalibrations.ActiveIndex");
        active = -1;
    }
    m_count = count;
    m_records = records;
    m_activeIndex = active;
}

#pragma once
// The Kreon arm's probe calibrations: up to ten opaque 72-byte records and
// the index of the active one. The Kreon link reads and writes them; the
// settings store keeps the table in every settings file.
//
// Archive form (no class record here; as a record its class is stored as
// "KreonProbeCalibrations", schema 0): a version byte (1 when written), the
// count (int32), the block length (int32, always 720), the ten records (720
// bytes, empty ones included), the active index (int64; present from version
// 1 on, so version 0 keeps -1).
//
// Reading raises CArchiveException for a block length other than 720 and for
// a version above 1. A count outside 0..10 or an active index outside
// -1..count-1 would make later indexing run past the table; they are set back
// to their defaults (0 and -1) and named in the clamp list when one is given.

#include "platform/archive/CObject.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

#include <array>
#include <cstdint>
#include <vector>

class KreonProbeCalibrations : public CObject {
    FW_DECLARE_SERIAL(KreonProbeCalibrations)
public:
    static constexpr BYTE kVersion = 1;
    static constexpr int kMaxCalibrations = 10;
    static constexpr int kRecordBytes = 72;
    using Record = std::array<uint8_t, kRecordBytes>;

    KreonProbeCalibrations() = default;
    ~KreonProbeCalibrations() override = default;
    KreonProbeCalibrations(const KreonProbeCalibrations&) = default;
    KreonProbeCalibrations(KreonProbeCalibrations&&) noexcept = default;
    KreonProbeCalibrations& operator=(const KreonProbeCalibrations&) = default;
    KreonProbeCalibrations& operator=(KreonProbeCalibrations&&) noexcept = default;

    // Stores record at index count and returns that index; -1, changing
    // nothing, when the table is full.
    int Add(const Record& record);

    int GetCount() const { return m_count; }
    // index 0..9; other indices raise kova::InvalidArgument.
    const Record& GetRecord(int index) const;
    int64_t GetActiveIndex() const { return m_activeIndex; }
    // false, changing nothing, unless index is -1 or one of the stored records.
    bool SetActiveIndex(int64_t index);

    void Serialize(CArchive& ar) override;
    // As Serialize; on reading, the names of the values set back to their
    // defaults are appended to clamped (when it is not null).
    void Serialize(CArchive& ar, std::vector<CString>* clamped);

private:
    int32_t m_count = 0;
    std::array<Record, kMaxCalibrations> m_records{};
    int64_t m_activeIndex = -1;
};

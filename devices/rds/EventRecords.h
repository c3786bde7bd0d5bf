#pragma once
// Fixed-size raw event records: arm status (1000), probe (1001, and each
// element of reply 2010), TooLOK status (1006) and event 1009.
//
// The service may send these shorter than their full size; the missing tail
// reads as zero. Text fields are UTF-16 ended by a zero unit inside their
// field. A decoder refuses a record whose text runs to the end of its field,
// for the texts that the record marks as meant: the arm name and probe name
// always, the status text in connection state 2 only, the part name of a
// TooLOK record of kind 4 only. The other texts are left unchecked, so stale
// bytes in a field that does not apply cannot make a good event be dropped;
// their accessors still refuse an unterminated field when asked.

#include <cstdint>
#include <string>
#include <string_view>

#include "devices/rds/RawRecord.h"

namespace Rds::Api {

struct ArmStatusRecord : RawRecord<700> {
    static constexpr size_t ArmNameOffset = 20, ArmNameUnits = 40;
    static constexpr size_t ConfigurationKindOffset = 100;
    static constexpr size_t ConnectionStateOffset = 204;
    static constexpr size_t StateTextOffset = 212, StateTextUnits = 104;
    static constexpr size_t MouseModeOffset = 420;
    static constexpr size_t HasDisplayOffset = 532;
    // Configuration kind of a service set up for a laser tracker, not an arm.
    static constexpr int32_t TrackerConfiguration = 21;
    static constexpr int32_t ConnectedWithText = 2;

    std::u16string ArmName() const { return ReadTextField(View(), ArmNameOffset, ArmNameUnits); }
    int32_t ConfigurationKind() const { return Get<int32_t>(ConfigurationKindOffset); }
    // 0 disconnected; 1 and 2 connected (ConnectedWithText adds StateText).
    int32_t ConnectionState() const { return Get<int32_t>(ConnectionStateOffset); }
    std::u16string StateText() const { return ReadTextField(View(), StateTextOffset, StateTextUnits); }
    // The arm buttons act as the mouse.
    uint8_t MouseMode() const { return Get<uint8_t>(MouseModeOffset); }
    uint8_t HasDisplay() const { return Get<uint8_t>(HasDisplayOffset); }

    void SetArmName(std::u16string_view name) { WriteTextField(Edit(), ArmNameOffset, ArmNameUnits, name); }
    void SetConfigurationKind(int32_t kind) { Set(ConfigurationKindOffset, kind); }
    void SetConnectionState(int32_t state) { Set(ConnectionStateOffset, state); }
    void SetStateText(std::u16string_view text) { WriteTextField(Edit(), StateTextOffset, StateTextUnits, text); }
    void SetMouseMode(uint8_t on) { Set(MouseModeOffset, on); }
    void SetHasDisplay(uint8_t has) { Set(HasDisplayOffset, has); }
};

struct ProbeRecord : RawRecord<564> {
    static constexpr size_t DiameterOffset = 0;
    static constexpr size_t TypeOffset = 24;
    static constexpr size_t NameOffset = 110, NameUnits = 207;
    static constexpr size_t SubtypeOffset = 524;

    double Diameter() const { return Get<double>(DiameterOffset); }  // millimetres
    int32_t Type() const { return Get<int32_t>(TypeOffset); }
    std::u16string Name() const { return ReadTextField(View(), NameOffset, NameUnits); }
    int32_t Subtype() const { return Get<int32_t>(SubtypeOffset); }

    void SetDiameter(double millimetres) { Set(DiameterOffset, millimetres); }
    void SetType(int32_t type) { Set(TypeOffset, type); }
    void SetName(std::u16string_view name) { WriteTextField(Edit(), NameOffset, NameUnits, name); }
    void SetSubtype(int32_t subtype) { Set(SubtypeOffset, subtype); }
};

struct TooLOKRecord : RawRecord<528> {
    static constexpr size_t ToolIdOffset = 0;
    static constexpr size_t EngagedOffset = 8;
    static constexpr size_t KindOffset = 12;
    static constexpr size_t PartNameOffset = 16, PartNameUnits = 256;
    static constexpr int32_t KindWithPartName = 4;

    uint64_t ToolId() const { return Get<uint64_t>(ToolIdOffset); }
    uint8_t Engaged() const { return Get<uint8_t>(EngagedOffset); }
    int32_t Kind() const { return Get<int32_t>(KindOffset); }
    std::u16string PartName() const { return ReadTextField(View(), PartNameOffset, PartNameUnits); }

    void SetToolId(uint64_t id) { Set(ToolIdOffset, id); }
    void SetEngaged(uint8_t engaged) { Set(EngagedOffset, engaged); }
    void SetKind(int32_t kind) { Set(KindOffset, kind); }
    void SetPartName(std::u16string_view name) { WriteTextField(Edit(), PartNameOffset, PartNameUnits, name); }
};

// Carried, not interpreted.
struct Event1009Record : RawRecord<400> {};

// Each decoder takes the payload of its event: at most the record's size is
// copied, a short payload leaves the rest zero, and the meant texts are
// checked for their terminator.
ArmStatusRecord DecodeArmStatusRecord(ByteSpan payload);
ProbeRecord DecodeProbeRecord(ByteSpan payload);
TooLOKRecord DecodeTooLOKRecord(ByteSpan payload);
Event1009Record DecodeEvent1009Record(ByteSpan payload);

// Throws UnterminatedText when the probe name runs to the end of its field.
void CheckProbeRecord(const ProbeRecord& record);

}  // namespace Rds::Api

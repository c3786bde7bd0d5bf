/*
 * Pins the byte layouts of the fixed-layout records and of the counted or repeated structures
 * built on them. Expected payloads are made independently with Wire, Poke and PokeText, then
 * compared with what the encoders write and what the decoders and accessors read. Decoders differ
 * in how they treat length: some events are zero-filled when short, while replies and requests are
 * refused, and the tests keep those cases apart. FaultOf supplies the refusal reason for most of
 * the negative checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "devices/rds/ArmDataRecord.h"
#include "devices/rds/EventRecords.h"
#include "devices/rds/ParameterRecords.h"
#include "devices/rds/ParameterTable.h"
#include "devices/rds/ReplyRecords.h"
#include "devices/rds/RequestRecords.h"
#include "devices/rds/ScanRecords.h"
#include "devices/rds/TestBytes.h"

namespace {

using namespace Rds::Api;
using rds_test::Poke;
using rds_test::PokeText;
using rds_test::Wire;

// Runs the callable and hands back the fault of the DecodeError it throws; other exception types
// escape and fail the test. If nothing is thrown it records a failure and returns NoMemory, a
// fault no test here expects, so the caller's comparison fails too.
DecodeFault FaultOf(const std::function<void()>& decode) {
    try {
        decode();
    } catch (const DecodeError& error) {
        return error.Fault();
    }
    ADD_FAILURE() << "accepted";
    return DecodeFault::NoMemory;
}

// Reads a poked payload through the getters, then builds the same record through the setters.
// Comparing the whole encoding also proves that the setters leave the other bytes zero.
TEST(ArmStatusRecord, FieldsAtTheirOffsets) {
    Bytes bytes(700, 0);
    PokeText(bytes, 20, u"Absolute Arm");
    Poke<int32_t>(bytes, 100, 21);
    Poke<int32_t>(bytes, 204, 2);
    PokeText(bytes, 212, u"Compensating");
    bytes[420] = 1;
    bytes[532] = 1;
    const ArmStatusRecord r = DecodeArmStatusRecord(bytes);
    EXPECT_EQ(r.ArmName(), u"Absolute Arm");
    EXPECT_EQ(r.ConfigurationKind(), ArmStatusRecord::TrackerConfiguration);
    EXPECT_EQ(r.ConnectionState(), 2);
    EXPECT_EQ(r.StateText(), u"Compensating");
    EXPECT_EQ(r.MouseMode(), 1);
    EXPECT_EQ(r.HasDisplay(), 1);

    ArmStatusRecord built;
    built.SetArmName(u"Absolute Arm");
    built.SetConfigurationKind(21);
    built.SetConnectionState(2);
    built.SetStateText(u"Compensating");
    built.SetMouseMode(1);
    built.SetHasDisplay(1);
    EXPECT_EQ(built.Encode(), bytes);
}

TEST(ArmStatusRecord, ShortEventIsZeroFilledLongerIsCut) {
    Bytes shortPayload(100, 0);
    PokeText(shortPayload, 20, u"Arm");
    // The last byte of the short payload must survive, while everything from offset 100 to the
    // record's end must be zero.
    shortPayload[99] = 0x11;
    const ArmStatusRecord r = DecodeArmStatusRecord(shortPayload);
    EXPECT_EQ(r.ArmName(), u"Arm");
    EXPECT_EQ(r.bytes[99], 0x11);
    EXPECT_TRUE(std::all_of(r.bytes.begin() + 100, r.bytes.end(), [](uint8_t b) { return b == 0; }));

    Bytes longPayload(900, 0);
    longPayload[699] = 7;
    // Offset 700 is the first byte past the record, so this value is dropped without an error.
    longPayload[700] = 8;
    EXPECT_EQ(DecodeArmStatusRecord(longPayload).bytes[699], 7);
}

TEST(EventRecords, TextWithoutTerminatorInItsFieldIsRefused) {
    Bytes status(700, 0);
    for (size_t i = 20; i < 100; ++i) status[i] = 'A';  // arm name fills all 40 units
    EXPECT_EQ(FaultOf([&] { DecodeArmStatusRecord(status); }), DecodeFault::UnterminatedText);

    Bytes probe(564, 0);
    // The probe name runs from 110 up to the subtype at 524, which is 207 units, and none of them
    // is zero here.
    for (size_t i = 110; i < 524; ++i) probe[i] = 'P';
    EXPECT_EQ(FaultOf([&] { DecodeProbeRecord(probe); }), DecodeFault::UnterminatedText);

    Bytes tool(528, 0x41);
    // Kind 4 is the one for which decoding checks the part name; the 0x41 fill leaves that name
    // without a terminator.
    Poke<int32_t>(tool, 12, 4);
    EXPECT_EQ(FaultOf([&] { DecodeTooLOKRecord(tool); }), DecodeFault::UnterminatedText);
    // Of another kind the part name is not meant, so stale bytes there are no reason to drop the event.
    Poke<int32_t>(tool, 12, 3);
    EXPECT_EQ(DecodeTooLOKRecord(tool).Kind(), 3);
    // Decoding skipped the name, but the accessor still checks it, so asking for it throws instead
    // of returning stale text.
    EXPECT_THROW(DecodeTooLOKRecord(tool).PartName(), DecodeError);

    // The same for the status text, meant only in connection state 2.
    Bytes stale(700, 0);
    // The state text occupies 212 to 419, 104 units, all filled here. The same bytes are accepted
    // with state 1 and refused with state 2.
    for (size_t i = 212; i < 420; ++i) stale[i] = 'S';
    Poke<int32_t>(stale, 204, 1);
    EXPECT_EQ(DecodeArmStatusRecord(stale).ConnectionState(), 1);
    Poke<int32_t>(stale, 204, 2);
    EXPECT_EQ(FaultOf([&] { DecodeArmStatusRecord(stale); }), DecodeFault::UnterminatedText);

    // A text that ends on the last unit of its field is accepted.
    Bytes fits(700, 0);
    // 39 units take bytes 20 to 97, leaving the zero unit at 98 as the terminator, the last of the
    // field's 40 units.
    PokeText(fits, 20, std::u16string(39, u'B'));
    EXPECT_EQ(DecodeArmStatusRecord(fits).ArmName().size(), 39u);
}

TEST(ProbeRecord, FieldsAndProbeLists) {
    Bytes bytes(564, 0);
    Poke<double>(bytes, 0, 6.0);
    Poke<int32_t>(bytes, 24, 32);
    PokeText(bytes, 110, u"Scanner");
    Poke<int32_t>(bytes, 524, 3);
    const ProbeRecord p = DecodeProbeRecord(bytes);
    EXPECT_EQ(p.Diameter(), 6.0);
    EXPECT_EQ(p.Type(), 32);
    EXPECT_EQ(p.Name(), u"Scanner");
    EXPECT_EQ(p.Subtype(), 3);

    Bytes two = bytes;
    two.insert(two.end(), bytes.begin(), bytes.end());
    // Offset 564 is the start of the second record, so only its diameter changes.
    Poke<double>(two, 564, 3.0);
    const auto list = DecodeProbeList(two);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].Diameter(), 3.0);
    EXPECT_EQ(EncodeProbeList(list), two);
    EXPECT_EQ(DecodeProbeList(bytes).size(), 1u);
    EXPECT_TRUE(DecodeProbeList({}).empty());
    // A probe list has no count, so its length must be a multiple of 564. Zero bytes make an empty
    // list, but 1000 would leave 436 bytes over.
    EXPECT_EQ(FaultOf([&] { DecodeProbeList(Bytes(1000, 0)); }), DecodeFault::LengthMismatch);
}

TEST(TooLOKRecord, Fields) {
    TooLOKRecord r;
    r.SetToolId(0x0102030405060708);
    r.SetEngaged(1);
    r.SetKind(4);
    r.SetPartName(u"Bracket");
    // The engaged flag is a single byte at 8 and the kind starts at 12; the three bytes between
    // stay zero.
    Bytes expected(528, 0);
    Poke<uint64_t>(expected, 0, 0x0102030405060708);
    expected[8] = 1;
    Poke<int32_t>(expected, 12, 4);
    PokeText(expected, 16, u"Bracket");
    EXPECT_EQ(r.Encode(), expected);
    EXPECT_EQ(DecodeTooLOKRecord(expected), r);
}

TEST(ArmDataRecord, FieldsAtTheirOffsets) {
    Bytes bytes(300, 0);
    Poke<uint32_t>(bytes, 0, 0x200000 | 0x8000000);
    for (int i = 0; i < 3; ++i) Poke<double>(bytes, 8 + 8 * i, 100.0 + i);
    // Nine doubles hold three axes in a row, so Axis(2) takes elements 6 to 8: 3.0, 3.5 and 4.0.
    for (int i = 0; i < 9; ++i) Poke<double>(bytes, 32 + 8 * i, 0.5 * i);
    for (int i = 0; i < 7; ++i) Poke<double>(bytes, 200 + 8 * i, 0.1 * i);
    bytes[284] = 1;
    bytes[286] = 1;
    const ArmDataRecord r = DecodeArmDataRecord(bytes);
    EXPECT_TRUE(r.IsTriggered());
    EXPECT_EQ(r.StatusFlags() & ArmDataRecord::ScanTriggerActiveFlag, ArmDataRecord::ScanTriggerActiveFlag);
    EXPECT_EQ(r.Position(), (std::array<double, 3>{100.0, 101.0, 102.0}));
    EXPECT_EQ(r.Axis(2), (std::array<double, 3>{3.0, 3.5, 4.0}));
    // 0.1 * 6 does not give exactly the double 0.6, hence the comparison that tolerates a few
    // units in the last place.
    EXPECT_DOUBLE_EQ(r.JointAngle(6), 0.6);
    EXPECT_EQ(r.ButtonHeld(0), 1);
    EXPECT_EQ(r.ButtonHeld(1), 0);
    EXPECT_EQ(r.ButtonHeld(2), 1);
    EXPECT_THROW(r.JointAngle(7), std::out_of_range);
    // 286 bytes end just before the third button's byte. Unlike a short arm status event, this is
    // refused, not zero-filled.
    EXPECT_EQ(FaultOf([&] { DecodeArmDataRecord(ByteSpan(bytes.data(), 286)); }), DecodeFault::Truncated);
}

TEST(ScanLine, PointsAtTheirOffsetsAndCountChecked) {
    ScanLineHeader header;
    header.bytes[20] = 0x42;  // carried header bytes stay as they are
    const std::vector<ScanLinePoint> points = {{1, 2, 3, 10.0, 20.0, 30.0}, {4, 5, 6, -1.0, -2.0, -3.0}};
    const Bytes bytes = EncodeScanLine(header, points);
    Bytes expected(48, 0);
    // The header's count was not set by the test; the encoder takes 2 from the number of points.
    Poke<uint32_t>(expected, 0, 2);
    expected[20] = 0x42;
    for (const auto& p : points) {
        expected = Wire().raw(expected).u32(p.word1).u32(p.word2).u32(p.word3).f64(p.x).f64(p.y).f64(p.z).bytes;
    }
    EXPECT_EQ(bytes, expected);

    const ScanLine line = DecodeScanLine(bytes);
    ASSERT_EQ(line.Count(), 2u);
    EXPECT_EQ(line.Point(1), points[1]);
    EXPECT_EQ(line.header.bytes[20], 0x42);
    EXPECT_THROW(line.Point(2), DecodeError);

    Bytes overstated = bytes;
    // Three points need 108 bytes at 36 each, but only 72 follow the 48-byte header.
    Poke<uint32_t>(overstated, 0, 3);
    EXPECT_EQ(FaultOf([&] { DecodeScanLine(overstated); }), DecodeFault::CountTooLarge);
    Poke<uint32_t>(overstated, 0, 0xFFFFFFFF);
    EXPECT_EQ(FaultOf([&] { DecodeScanLine(overstated); }), DecodeFault::CountTooLarge);
    // One byte short of the header itself, so the fault is Truncated and not a count fault.
    EXPECT_EQ(FaultOf([&] { DecodeScanLine(ByteSpan(bytes.data(), 47)); }), DecodeFault::Truncated);
}

TEST(ScanLine, IntensityFormAndWidening) {
    ScanLineHeaderEx header;
    header.SetIntensityWord(1);
    const std::vector<ScanLinePointEx> points = {{1, 2, 3, 1.5, 2.5, 3.5, 200}};
    const Bytes bytes = EncodeScanLineEx(header, points);
    // The extended header is 4 bytes longer than the plain one, and a point takes 40 bytes: 36 as
    // before, the intensity byte, then 3 more.
    ASSERT_EQ(bytes.size(), 52u + 40u);
    EXPECT_EQ(bytes[52 + 36], 200);
    const ScanLineEx line = DecodeScanLineEx(bytes);
    EXPECT_EQ(line.header.IntensityWord(), 1u);
    EXPECT_EQ(line.Point(0), points[0]);
    // Only a trailing byte after the intensity is missing, yet the point is refused, because 39
    // bytes cannot hold a whole 40-byte element.
    EXPECT_EQ(FaultOf([&] { DecodeScanLineEx(ByteSpan(bytes.data(), bytes.size() - 1)); }),
              DecodeFault::CountTooLarge);

    ScanLineHeader plain;
    plain.SetPointCount(5);
    // Byte 47 is the last of the plain header; finding it again after widening shows that the
    // header was copied to its end. The added intensity word starts at zero.
    plain.bytes[47] = 9;
    const ScanLineHeaderEx widened = ScanLineHeaderEx::FromHeader(plain);
    EXPECT_EQ(widened.PointCount(), 5u);
    EXPECT_EQ(widened.bytes[47], 9);
    EXPECT_EQ(widened.IntensityWord(), 0u);
    EXPECT_EQ(ScanLinePointEx::FromPoint({1, 2, 3, 4, 5, 6}).intensity, 0);
}

TEST(ScanPoints, GridHeadAndPoints) {
    ScanPointsHeader header;
    header.SetRowCount(2);
    header.SetColumnCount(3);
    const std::vector<std::array<float, 3>> points = {{1, 2, 3}, {4, 5, 10000}};
    const Bytes bytes = EncodeScanPoints(header, points);
    // Rows, columns, point count and one further word make a 12-byte head. The count is 2, the
    // points actually sent, not the 6 cells of a 2 by 3 grid.
    EXPECT_EQ(bytes, Wire().u16(2).u16(3).u32(2).u32(0).f32(1).f32(2).f32(3).f32(4).f32(5).f32(10000).bytes);
    const ScanPoints decoded = DecodeScanPoints(bytes);
    EXPECT_EQ(decoded.header.RowCount(), 2);
    EXPECT_EQ(decoded.header.ColumnCount(), 3);
    EXPECT_GE(decoded.Point(1)[2], ScanPointsHeader::EmptyCellZ);
    // Row 1, column 2 of this grid is index 4: past the two points sent.
    EXPECT_THROW(decoded.Point(4), DecodeError);
    Bytes overstated = bytes;
    // At 12 bytes a point this count needs 0x300000000 bytes, whose low 32 bits are zero. A size
    // check done in 32-bit arithmetic would wrap to 0 and let it through.
    Poke<uint32_t>(overstated, 4, 0x40000000);
    EXPECT_EQ(FaultOf([&] { DecodeScanPoints(overstated); }), DecodeFault::CountTooLarge);
}

TEST(CameraFrame, FrameSizeCheckedAgainstTheBytes) {
    CameraFrameHeader header;
    header.SetImageFormat(3);
    const Bytes frame = {9, 8, 7};
    const Bytes bytes = EncodeCameraFrame(header, frame);
    ASSERT_EQ(bytes.size(), 267u);
    const CameraFrame decoded = DecodeCameraFrame(bytes);
    EXPECT_EQ(decoded.header.ImageFormat(), 3u);
    EXPECT_EQ(Bytes(decoded.frame.begin(), decoded.frame.end()), frame);
    Bytes overstated = bytes;
    // Claims 4 frame bytes where 3 follow the 264-byte header.
    Poke<uint32_t>(overstated, 4, 4);
    EXPECT_EQ(FaultOf([&] { DecodeCameraFrame(overstated); }), DecodeFault::CountTooLarge);
    EXPECT_EQ(FaultOf([&] { DecodeCameraFrame(Bytes(263, 0)); }), DecodeFault::Truncated);
}

TEST(ReplyRecords, FixedRepliesRefuseShortPayloads) {
    Bytes record(520, 0);
    record[519] = 5;
    EXPECT_EQ(DecodeReply2009Record(record).bytes[519], 5);
    EXPECT_EQ(FaultOf([&] { DecodeReply2009Record(ByteSpan(record.data(), 519)); }), DecodeFault::Truncated);

    EXPECT_EQ(DecodeReplyWord(EncodeReplyWord(0xA1B2C3D4)), 0xA1B2C3D4u);
    EXPECT_EQ(FaultOf([&] { DecodeReplyWord(Bytes{1, 2, 3}); }), DecodeFault::Truncated);
    // A flag byte of 2 reads as true, so decoding does not compare it with 1.
    EXPECT_TRUE(DecodeReplyFlag(Bytes{2}));
    EXPECT_FALSE(DecodeReplyFlag(EncodeReplyFlag(false)));
    EXPECT_EQ(FaultOf([&] { DecodeReplyFlag({}); }), DecodeFault::Truncated);

    EXPECT_EQ(DecodeReply2080List(Bytes(2 * 558, 1)).size(), 2u);
    // One 558-byte entry plus a stray byte is refused outright; the list is not cut to its whole
    // entries.
    EXPECT_EQ(FaultOf([&] { DecodeReply2080List(Bytes(559, 0)); }), DecodeFault::LengthMismatch);
}

TEST(ParameterRecords, RequestHeadAndWrite) {
    const Bytes head = EncodeParameterRequestHead({2015, 1, 2});
    EXPECT_EQ(head, Wire().u32(2015).u32(1).u32(2).zeros(36).bytes);
    const Bytes write = EncodeSetParameterRequest({3, 0, 0}, EncodeParameterInt32(80));
    // The zeros cover the two remaining head words and the 36 bytes after them, 8 + 36 = 44, so
    // the value starts at offset 48.
    EXPECT_EQ(write, Wire().u32(3).zeros(44).u32(80).bytes);
    const SetParameterRequest decoded = DecodeSetParameterRequest(write);
    EXPECT_EQ(decoded.head, (ParameterRequestHead{3, 0, 0}));
    EXPECT_EQ(DecodeParameterInt32(decoded.value), 80);
    EXPECT_EQ(FaultOf([&] { DecodeParameterRequestHead(Bytes(47, 0)); }), DecodeFault::Truncated);
}

TEST(ParameterRecords, ReplyValuesByType) {
    ParameterReplyHead head;
    head.SetParameterId(2015);
    head.bytes[47] = 3;  // carried
    // Five units and a terminator make the 12 bytes of value after the 48-byte head.
    const Bytes reply = EncodeParameterReply(head, EncodeParameterText(u"7.2.1"));
    EXPECT_EQ(reply.size(), 48u + 12u);
    const ParameterReply decoded = DecodeParameterReply(reply);
    EXPECT_EQ(decoded.head.ParameterId(), 2015);
    EXPECT_EQ(decoded.head.bytes[47], 3);
    EXPECT_EQ(std::get<std::u16string>(DecodeParameterValue(ParameterWideText, decoded.value)), u"7.2.1");

    EXPECT_EQ(std::get<double>(DecodeParameterValue(ParameterDouble, EncodeParameterDouble(0.25))), 0.25);
    const std::array<double, 4> four = {1, 2, 3, 4};
    const ParameterValue fourValue = DecodeParameterValue(ParameterFourDoubles, EncodeParameterFourDoubles(four));
    EXPECT_EQ((std::get<std::array<double, 4>>(fourValue)), four);
    EXPECT_EQ(std::get<int32_t>(DecodeParameterValue(ParameterInt32, EncodeParameterInt32(-9))), -9);
    const std::vector<ParameterListEntry> list = {{1, u"Fine"}, {2, u"Coarse"}};
    Bytes listBytes = EncodeParameterList(list);
    ASSERT_EQ(listBytes.size(), 192u);
    Bytes expectedList(192, 0);
    Poke<int32_t>(expectedList, 0, 1);
    PokeText(expectedList, 4, u"Fine");
    Poke<int32_t>(expectedList, 96, 2);
    PokeText(expectedList, 100, u"Coarse");
    EXPECT_EQ(listBytes, expectedList);
    // 242 bytes hold two whole 96-byte entries. This differs from the probe list, where a
    // remainder is a LengthMismatch.
    listBytes.resize(192 + 50);  // a partial entry after the whole ones is not read
    EXPECT_EQ(std::get<std::vector<ParameterListEntry>>(DecodeParameterValue(ParameterList, listBytes)), list);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(DecodeParameterValue(ParameterUnformatted, listBytes)));
}

TEST(ParameterRecords, MalformedRepliesAreRefused) {
    EXPECT_EQ(FaultOf([&] { DecodeParameterReply(Bytes(47, 0)); }), DecodeFault::Truncated);
    // A head with nothing after it is a valid reply with an empty value; whether that suffices is
    // decided when the value is decoded by type.
    EXPECT_TRUE(DecodeParameterReply(Bytes(48, 0)).value.empty());
    EXPECT_EQ(FaultOf([&] { DecodeParameterText(Wire().u16('7').u16('.').bytes); }),
              DecodeFault::UnterminatedText);
    // Empty input is refused too, since even an empty text needs its terminator.
    EXPECT_EQ(FaultOf([&] { DecodeParameterText({}); }), DecodeFault::UnterminatedText);
    EXPECT_EQ(FaultOf([&] { DecodeParameterInt32(Bytes{1, 2}); }), DecodeFault::Truncated);
    EXPECT_EQ(FaultOf([&] { DecodeParameterFourDoubles(Bytes(31, 0)); }), DecodeFault::Truncated);
    Bytes entry(96, 'x');
    EXPECT_EQ(FaultOf([&] { DecodeParameterList(entry); }), DecodeFault::UnterminatedText);
}

TEST(RequestRecords, Layouts) {
    // The byte after the first word is 0 for Tone and 1 for Variant. Variant's second argument
    // lands in the same word as Tone's fourth, and both forms take 84 bytes.
    EXPECT_EQ(EncodeBeepRequest(BeepRequest::Tone(900, 100, 50, 0)),
              Wire().u32(0).u8(0).zeros(3).u32(900).u32(100).u32(50).u32(0).zeros(60).bytes);
    EXPECT_EQ(EncodeBeepRequest(BeepRequest::Variant(7, 8)),
              Wire().u32(7).u8(1).zeros(3).u32(0).u32(0).u32(0).u32(8).zeros(60).bytes);
    EXPECT_EQ(DecodeBeepRequest(EncodeBeepRequest(BeepRequest::Tone(1, 2, 3, 4))), BeepRequest::Tone(1, 2, 3, 4));

    const StartCalibrationRequest calibration{{0, 0, 0, 0, 1}};
    EXPECT_EQ(EncodeStartCalibrationRequest(calibration), Wire().zeros(16).u32(1).zeros(260).bytes);
    EXPECT_EQ(DecodeStartCalibrationRequest(EncodeStartCalibrationRequest(calibration)), calibration);

    // The value is 64 bits wide, so -2 is extended over all eight bytes.
    EXPECT_EQ(EncodeRequest2011Record({-2}), Wire().u64(0xFFFFFFFFFFFFFFFE).zeros(64).bytes);
    EXPECT_EQ(EncodeRequest2022Record({5}), Wire().u32(5).zeros(256).bytes);
    EXPECT_EQ(EncodeRequest2100Record({{0xAB, 0xCD}}), (Bytes{0xAB, 0xCD}));
    EXPECT_EQ(DecodeRequest2011Record(EncodeRequest2011Record({-2})).value, -2);
    EXPECT_EQ(DecodeRequest2022Record(EncodeRequest2022Record({5})).value, 5);
    EXPECT_EQ(DecodeRequest2100Record(Bytes{1, 2}).bytes[1], 2);
    EXPECT_EQ(FaultOf([&] { DecodeBeepRequest(Bytes(83, 0)); }), DecodeFault::Truncated);
}

TEST(RequestRecords, Record2007CutsLongTexts) {
    const Bytes bytes = EncodeRequest2007Record({0x11223344, std::u16string(300, u'x')});
    ASSERT_EQ(bytes.size(), 520u);
    // 4 bytes of number and 256 units reach offset 516; the last 4 bytes stay zero, so even a full
    // text is followed by a zero unit.
    Bytes expected = Wire().u32(0x11223344).bytes;
    for (int i = 0; i < 256; ++i) expected = Wire().raw(expected).u16('x').bytes;
    expected.resize(520, 0);
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(DecodeRequest2007Record(bytes).text, std::u16string(256, u'x'));

    // A cut that would leave half of a surrogate pair drops the whole character.
    std::u16string text(255, u'y');
    // This character takes two units, making 257. Cutting at 256 would keep only its first half,
    // so the text ends at 255.
    text += u"\U0001F600";
    EXPECT_EQ(DecodeRequest2007Record(EncodeRequest2007Record({0, text})).text, std::u16string(255, u'y'));
}

}  // namespace

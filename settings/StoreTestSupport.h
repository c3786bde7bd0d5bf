/*
 * Builds settings files byte by byte and loads them into a store. The table of groups drives the
 * building: each entry appends its fields to a single archive, and a file of some version is the
 * version byte followed by the groups up to that version. Because the groups stand in ascending
 * order, an older file also gives the offset at which a later group begins. The fill functions
 * supply the contents, with the two attached parts filled separately from the store's own fields,
 * and loading runs the store's real reading code over the finished bytes.
 */
#pragma once
// For the store's tests: the stored layout written out a second time, group
// by group, from the field order (independently of Store::Serialize), and a
// store whose every stored field differs from its default.

#include "platform/archive/ArchiveTestBytes.h"
#include "settings/Store.h"

#include <functional>
#include <memory>
#include <vector>

namespace store_testing {

using fw::testing::ByteBuilder;
using fw::testing::Bytes;
using fw::testing::Stored;

// Builds one file: plain fields as bytes, nested objects through one storing
// archive, as their records share the class numbering of the whole file.
class FileBuilder {
public:
    FileBuilder() : m_archive(CArchive::ForStoring()) {}
    // Collects the fields in a scratch builder and then writes them raw into the archive. Plain
    // bytes and nested objects thus end up in the file in the order of the calls, which is what
    // lets a group chain them freely.
    template <class F>
    FileBuilder& Fields(F&& put) {
        ByteBuilder b;
        put(b);
        m_archive.Write(b.Get().data(), b.Size());
        return *this;
    }
    // Calls Serialize directly, so no class record precedes the object itself; only the objects it
    // stores through the archive bring one. The reference is not const because Serialize serves
    // both loading and storing.
    template <class T>
    FileBuilder& Object(T& object) {
        object.Serialize(m_archive);
        return *this;
    }
    FileBuilder& I32(int32_t v) { return Fields([&](ByteBuilder& b) { b.I32(v); }); }
    FileBuilder& U32(uint32_t v) { return Fields([&](ByteBuilder& b) { b.U32(v); }); }
    FileBuilder& F64(double v) { return Fields([&](ByteBuilder& b) { b.F64(v); }); }
    FileBuilder& Bool(bool v) { return Fields([&](ByteBuilder& b) { b.Bool(v); }); }
    FileBuilder& U8(uint8_t v) { return Fields([&](ByteBuilder& b) { b.U8(v); }); }
    FileBuilder& Str(const CString& text) { return Fields([&](ByteBuilder& b) { b.Str(text.str()); }); }
    // Refers into the archive, so the result must not be used after the builder is gone. Compose
    // returns a copy for this reason.
    const Bytes& Get() const { return m_archive.GetBytes(); }

private:
    CArchive m_archive;
};

// One group of the layout: read from files whose version is at least from.
struct Group {
    // The version that introduced the group. A group stays in all later versions, so a version 9
    // file holds groups 0 to 9.
    int from;
    std::function<void(FileBuilder&, Store&)> put;
};

// Built once, on the first call. The entries must stay in ascending order of version without gaps,
// as both the composing of files and the search for offsets rely on each version extending the one
// before it. A new stored field belongs in a new group at the end; putting it into an existing
// group would change the meaning of files already written.
inline const std::vector<Group>& Groups() {
    static const std::vector<Group> groups = {
        {0, [](FileBuilder& b, Store& s) {
             b.Str(s.IpAddressText);
             b.Str(s.UserName);
             b.Str(s.ReservedText2);
             b.I32(s.ReservedInt1).I32(s.ReservedInt2);
             b.Str(s.GroupName);
             b.Str(s.PointName);
             b.I32(s.Button1Function).I32(s.Button2Function).I32(s.Button3Function).I32(s.TargetNameStartIndex);
             // AutoDetectProbe is a yes/no field stored as a 32-bit integer, like several others
             // in the early groups, while later groups store such fields as Bool. The two forms
             // are not interchangeable: using the wrong one would shift every field behind it.
             b.U32(s.ReservedCount1).I32(s.ReservedInt10).I32(s.AutoDetectProbe).F64(s.ProbeDiameter);
             b.I32(s.ReservedInt3).I32(s.ReservedInt4).I32(s.ReservedInt6).F64(s.SampleIntervalDistance);
             b.I32(s.ArmBeepVolume).F64(s.ReservedReal1).F64(s.GuidedGoodThreshold);
             b.I32(s.ReservedInt7).I32(s.SoundForSectionsAndTriggers).I32(s.SendIntermediatePoints);
             b.I32(s.DisplayPrecision).I32(s.ReservedInt9).I32(s.AddPatchShift).F64(s.PatchShiftOffset);
             b.I32(s.ReservedInt5).I32(s.LockSphereRadius).F64(s.SphereRadius).I32(s.LockCircleRadius);
             b.F64(s.CircleRadius).I32(s.ReservedInt8).I32(s.CircleProbeSide).I32(s.UpdateGraphicsWhenIdle);
         }},
        {1, [](FileBuilder& b, Store& s) {
             b.F64(s.MeasureQueryInterval).F64(s.UpdateQueryInterval).F64(s.RemotePositionInterval);
         }},
        {2, [](FileBuilder& b, Store& s) { b.U32(s.ReservedCount2); }},
        {3, [](FileBuilder& b, Store& s) { b.I32(s.SendGeometries); }},
        {4, [](FileBuilder& b, Store& s) { b.I32(s.AuxiliaryPort); }},
        {5, [](FileBuilder& b, Store& s) { b.I32(s.PointNameIncrement).I32(s.IncrementGroupAfterMeasurement); }},
        {6, [](FileBuilder& b, Store& s) { b.I32(s.StreamSpacingMode).F64(s.StreamSpatialIncrement); }},
        {7, [](FileBuilder& b, Store& s) { b.F64(s.CloudSendInterval); }},
        {8, [](FileBuilder& b, Store& s) { b.Object(s.ProjectionPlane).Bool(s.ProjectionPlaneDefined); }},
        {9, [](FileBuilder& b, Store& s) { b.I32(s.MeasureMode); }},
        {10, [](FileBuilder& b, Store& s) { b.I32(s.SamplesPerPoint); }},
        {11, [](FileBuilder& b, Store& s) { b.I32(s.ReservedInt12).I32(s.ReservedInt13); }},
        {12, [](FileBuilder& b, Store& s) { b.I32(s.ReservedInt11); }},
        {13, [](FileBuilder& b, Store& s) { b.I32(s.LineType); }},
        {14, [](FileBuilder& b, Store& s) { b.Object(s.OffsetLinePlane).Bool(s.OffsetLinePlaneDefined); }},
        {15, [](FileBuilder& b, Store& s) { b.I32(s.AutoIncrementCloudName); }},
        {16, [](FileBuilder& b, Store& s) { b.I32(s.ThinningFactor); }},
        {17, [](FileBuilder& b, Store& s) { b.F64(s.WorkingFieldThreshold); }},
        {18, [](FileBuilder& b, Store& s) { b.I32(s.AutoCorrectModel); }},
        {19, [](FileBuilder& b, Store& s) { b.F64(s.JointUpdateThreshold); }},
        {20, [](FileBuilder& b, Store& s) { b.I32(s.SendAllPointsAsCloud); }},
        {21, [](FileBuilder& b, Store& s) { b.I32(s.StartUpInMeasureMode).I32(s.StartUpMeasureMode); }},
        {22, [](FileBuilder& b, Store& s) { b.Str(s.GeometryName); }},
        {23, [](FileBuilder& b, Store& s) { b.F64(s.ScaleFactor); }},
        {24, [](FileBuilder& b, Store& s) { b.Object(s.GetGeometryTriggers()); }},
        {25, [](FileBuilder& b, Store& s) {
             b.I32(s.ReservedInt14);
             b.Str(s.TableFilePath);
         }},
        {26, [](FileBuilder& b, Store& s) { b.Object(s.ReservedTransform).Object(s.ProbeCalibrations); }},
        {27, [](FileBuilder& b, Store& s) { b.Object(s.ConeFitSettings); }},
        {28, [](FileBuilder& b, Store& s) { b.Bool(s.AutoProxUseScanner); }},
        {29, [](FileBuilder& b, Store& s) { b.Object(s.GetEasyPad()); }},
        {30, [](FileBuilder& b, Store& s) { b.Object(s.SinglePtHolePlane).Bool(s.SinglePtHolePlaneDefined); }},
        {31, [](FileBuilder& b, Store& s) {
             b.I32(s.SavedButton1Function).I32(s.SavedButton2Function).I32(s.SavedButton3Function);
         }},
        {32, [](FileBuilder& b, Store& s) { b.Bool(s.SendScanStripeClouds); }},
        {33, [](FileBuilder& b, Store& s) { b.Bool(s.AutoProxUseShank).F64(s.ShankRadius); }},
        {34, [](FileBuilder& b, Store& s) {
             b.Bool(s.Voxelize).F64(s.VoxelSize).I32(s.MinPointsPerVoxel).U32(s.VoxelizeAbovePoints);
         }},
        {35, [](FileBuilder& b, Store& s) { b.Bool(s.MinAngleFilter).F64(s.MinAngleDegrees).F64(s.MaxDistance); }},
        {36, [](FileBuilder& b, Store& s) { b.I32(s.StreamControlsTracker); }},
        {37, [](FileBuilder& b, Store& s) { b.I32(s.AutoProxAlarm); }},
        {38, [](FileBuilder& b, Store& s) {
             // The frame is written whether or not UseOffsetFrame is set, so the group does not
             // change its shape with the flag.
             b.Bool(s.UseOffsetFrame).Object(s.OffsetFrame).Bool(s.RunJxAfterFrame);
             b.Str(s.JxFilePath);
             b.Bool(s.AutoIncrementFrameName);
         }},
        {39, [](FileBuilder& b, Store& s) { b.Bool(s.SoftwareArmButtons); }},
    };
    return groups;
}

// A file with the given version byte as this layout defines it: the groups
// up to lastGroup from first, the later ones (up to the version) from rest.
inline Bytes Compose(int version, Store& first, int lastGroup, Store& rest) {
    FileBuilder b;
    // The version has to fit into one byte; the cast would silently wrap a larger number.
    b.U8(static_cast<uint8_t>(version));
    for (const Group& group : Groups()) {
        // With version 20 and lastGroup 10, groups 0 to 10 come from first, 11 to 20 from rest,
        // and 21 onwards are left out. That gives the file expected when an older one is read into
        // a store that keeps its own values for the newer groups.
        if (group.from <= version) group.put(b, group.from <= lastGroup ? first : rest);
    }
    return b.Get();
}

// A file of the given version: the version byte, then the groups it holds.
inline Bytes Layout(Store& s, int version) {
    // The same store serves as both sources, so the choice between them makes no difference.
    return Compose(version, s, version, s);
}

// Offset in a version-39 file of the first byte of the group of step.
inline size_t GroupOffset(Store& s, int step) {
    // A file one version older ends exactly where this group starts, so its size is the offset:
    // for step 8 it is the version byte plus groups 0 to 7. Strings and lists vary in length, so
    // the store must hold the same contents as the file the offset is used on.
    return Layout(s, step - 1).size();
}

// Gives both parts something to store. It adds to what is there and replaces nothing in the lists,
// so call it once on new parts; a second call would leave two triggers.
inline void FillParts(GeomTriggerWrapper& triggers, EasyPadArmInterface& pad) {
    auto plane = std::make_unique<TriggerPlane>();
    plane->Frame.SetTranslation(1, 2, 3);
    plane->Points.Add(Vector(1, 0, 0));
    // The engine takes over ownership here, and plane is null afterwards. Everything to be set on
    // it has to be set before this line.
    triggers.Engine().Triggers.push_back(std::move(plane));
    triggers.Engine().UnitName = "mm";
    pad.Pad.PadTransform.SetTranslation(5, 6, 7);
    // The three points do not lie on one line: the second is the corner between the other two.
    pad.AddCalPoint(Vector(0, 5, 0), 0.118);
    pad.AddCalPoint(Vector(0, 0, 0), 0.118);
    pad.AddCalPoint(Vector(8, 0, 0), 0.118);
}

// The value d goes into the frame as well as into D, and the name differs too. The three planes of
// a filled store are therefore distinct, and a mix-up between them shows in the bytes.
inline PlaneObj SamplePlane(const char* name, double d) {
    PlaneObj plane;
    plane.Frame = Transform::FromAngles(Vector(10, 20, 30), Vector(0.1, 0.2, d));
    plane.Name = name;
    plane.Notes = {"User: ann", "Plane"};
    plane.MaxErrorText = "Max Error: 0.01 mm";
    plane.PointCount = 3;
    plane.StoredNormal.Set(0, 1, 0);
    plane.D = d;
    plane.PatchShift = 0.001;
    plane.CreationText = "Created 12:00:00 01/02/2024";
    plane.Points.Add(Vector(1, 2, 3));
    GenVec joints(6);
    joints[0] = 45;
    plane.ArmPoints.Add(ArmPoint(Vector(1, 2, 3), Vector(0, 0, -1), joints));
    // A second arm point is needed on purpose: the first brings the class name into the file,
    // while the next refers back to it by number. With one point, the back reference would go
    // untested.
    plane.ArmPoints.Add(ArmPoint(Vector(4, 5, 6), Vector(0, 0, -1), joints));
    return plane;
}

// Every stored field off its default, each within what reading accepts.
inline void FillNonDefaults(Store& s) {
    // A new stored field needs a line here as well as in the table of groups, or a test could pass
    // with the field never stored. The attached triggers and pad are not touched; FillParts does
    // those.
    s.OffsetLinePlane = SamplePlane("OffsetLine", 0.5);
    s.OffsetLinePlaneDefined = true;
    s.IpAddressText = "10.1.2.3";
    s.UserName = "ann";
    // The reserved integers are numbered through, from 11 for the first to 24 for the fourteenth,
    // so that two of them swapped in reading or writing cannot cancel out.
    s.ReservedInt1 = 11;
    s.ReservedInt2 = 12;
    s.PointName = "P7";
    s.GroupName = "Bracket";
    s.GeometryName = "CIR4";
    s.ReservedText2 = "r2";
    // The six button fields, saved ones included, all hold different numbers within the accepted 0
    // to 8, so exchanging a button with its saved copy is noticed.
    s.Button1Function = 4;
    s.Button2Function = 5;
    s.Button3Function = 6;
    s.SavedButton1Function = 2;
    s.SavedButton2Function = 0;
    s.SavedButton3Function = 7;
    s.TargetNameStartIndex = 3;
    s.ProbeDiameter = 0.003;
    s.AutoDetectProbe = 0;
    s.ReservedInt3 = 13;
    s.ReservedInt4 = 14;
    s.ReservedInt5 = 15;
    s.ReservedInt6 = 16;
    s.SampleIntervalDistance = 0.002;
    s.ArmBeepVolume = 12;
    s.ReservedReal1 = 0.7;
    s.GuidedGoodThreshold = 0.001;
    s.WorkingFieldThreshold = 0.05;
    s.AutoProxUseScanner = true;
    s.AutoProxUseShank = true;
    s.ShankRadius = 0.004;
    s.ReservedInt7 = 17;
    s.SoundForSectionsAndTriggers = 0;
    s.AutoProxAlarm = 0;
    s.DisplayPrecision = 5;
    s.UpdateGraphicsWhenIdle = 0;
    // Above 2147483647, so it survives only if the field is treated as unsigned; read as a signed
    // number it would become -294967296.
    s.ReservedCount1 = 4000000000u;
    s.ReservedInt8 = 18;
    s.ReservedInt9 = 19;
    s.SendIntermediatePoints = 1;
    s.SendGeometries = 0;
    s.SendAllPointsAsCloud = 1;
    s.ReservedInt10 = 20;
    s.AddPatchShift = 1;
    // Negative on purpose: the shift may go either way, unlike a probe diameter, where a value
    // below zero is set back on reading.
    s.PatchShiftOffset = -0.0015;
    s.LockSphereRadius = 1;
    s.SphereRadius = 0.0125;
    s.LockCircleRadius = 1;
    s.CircleRadius = 0.0075;
    s.CircleProbeSide = 2;
    s.MeasureQueryInterval = 0.02;
    s.UpdateQueryInterval = 0.05;
    s.RemotePositionInterval = 2.5;
    s.PointNameIncrement = 2;
    s.IncrementGroupAfterMeasurement = 0;
    s.StreamSpacingMode = 1;
    s.StreamSpatialIncrement = 0.005;
    s.StreamControlsTracker = 1;
    s.UseOffsetFrame = true;
    s.OffsetFrame = Transform::FromAngles(Vector(0, 0, 45), Vector(0.01, 0.02, 0.03));
    s.AutoIncrementFrameName = false;
    s.RunJxAfterFrame = true;
    s.JxFilePath = "D:\\Plans\\bracket.jx";
    s.SamplesPerPoint = 20;
    s.ReservedCount2 = 33;
    s.ReservedInt11 = 21;
    s.AuxiliaryPort = 4;
    s.ReservedInt12 = 22;
    s.ReservedInt13 = 23;
    s.CloudSendInterval = 0.25;
    s.AutoIncrementCloudName = 1;
    s.ThinningFactor = 9;
    s.LineType = 0;
    s.ProjectionPlane = SamplePlane("Projection", 0.25);
    s.ProjectionPlaneDefined = true;
    s.SinglePtHolePlane = SamplePlane("SinglePt", -0.125);
    s.SinglePtHolePlaneDefined = true;
    s.MeasureMode = 12;
    s.AutoCorrectModel = 0;
    s.JointUpdateThreshold = 0.75;
    s.StartUpInMeasureMode = 1;
    // Differs from the measure mode of 12 set above, so the two cannot be confused, and stays
    // below 18, which reading refuses.
    s.StartUpMeasureMode = 16;
    s.ReservedInt14 = 24;
    s.TableFilePath = "D:\\table.bin";
    s.ReservedTransform = Transform::FromAngles(Vector(1, 2, 3), Vector(4, 5, 6));
    KreonProbeCalibrations::Record record;
    record.fill(0x5A);
    // The record is added before index 0 is made active, so the index names an entry that exists.
    // Like FillParts, this adds to the table, so a second call on the same store would leave two
    // records.
    s.ProbeCalibrations.Add(record);
    s.ProbeCalibrations.SetActiveIndex(0);
    s.ScaleFactor = 1.0001;
    s.ConeFitSettings.SetProbeDiameterInput("0.118110", "0.118110", true, false);
    s.SendScanStripeClouds = false;
    s.Voxelize = true;
    s.VoxelSize = 0.05;
    s.MinPointsPerVoxel = 5;
    s.VoxelizeAbovePoints = 200000;
    s.MinAngleFilter = false;
    s.MinAngleDegrees = 25.0;
    s.MaxDistance = 0.001;
    s.SoftwareArmButtons = true;
}

// A store with its two parts attached, as the program has it.
struct AttachedStore {
    // The parts are declared before the store and so are destroyed after it. The store is handed
    // their addresses and does not own them, so they have to outlive its use of them.
    GeomTriggerWrapper triggers;
    EasyPadArmInterface pad;
    Store store;
    AttachedStore() {
        store.AttachGeometryTriggers(&triggers);
        store.AttachEasyPad(&pad);
    }
    // Detaches both parts while all three members are still alive, so the store holds no pointer
    // to a part when its own destructor runs.
    ~AttachedStore() {
        store.AttachGeometryTriggers(nullptr);
        store.AttachEasyPad(nullptr);
    }
    // A copied store would still point at the parts of the original, so copying is ruled out.
    AttachedStore(const AttachedStore&) = delete;
    AttachedStore& operator=(const AttachedStore&) = delete;
};

// Each call reads from the first byte through a new archive. If remaining is given, it receives
// the number of bytes left unread after loading, which lets a caller tell whether the whole input
// was used; null skips this.
inline LoadResult LoadBytes(Store& store, const Bytes& bytes, size_t* remaining = nullptr) {
    CArchive in = CArchive::ForLoading(bytes);
    LoadResult result = store.LoadFrom(in);
    if (remaining) *remaining = in.GetRemaining();
    return result;
}

}  // namespace store_testing

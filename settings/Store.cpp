#include "settings/Store.h"

#include "platform/archive/CArchive.h"

#include <cmath>
#include <string>
#include <type_traits>
#include <utility>

FW_IMPLEMENT_SERIAL(Store, CObject, 0)

// Accept replaces the values in force by assignment, which must not stop half
// way; the owned objects are members for the same reason, so that whoever
// holds a reference to a plane or the offset frame keeps a valid one.
static_assert(std::is_nothrow_move_assignable_v<Store>);

namespace {

template <class... T>
void Exchange(CArchive& ar, T&... values) {
    if (ar.IsStoring()) (ar << ... << values);
    else (ar >> ... >> values);
}

bool IsFinite(const Transform& frame) {
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (!std::isfinite(frame.GetElement(row, column))) return false;
        }
    }
    const Vector t = frame.GetTranslation();
    return std::isfinite(t.x) && std::isfinite(t.y) && std::isfinite(t.z);
}

// Sets a field back to its default when its value fails the rule, and notes
// the field's name.
class Clamp {
public:
    explicit Clamp(std::vector<CString>& clamped) : m_clamped(clamped) {}

    template <class T>
    void Unless(bool valid, T& value, const T& fallback, const char* name) {
        if (valid) return;
        value = fallback;
        m_clamped.push_back(name);
    }
    void Range(int& value, int fallback, int low, int high, const char* name) {
        Unless(value >= low && value <= high, value, fallback, name);
    }

private:
    std::vector<CString>& m_clamped;
};

bool IsPeriod(double seconds) {
    return std::isfinite(seconds) && seconds > 0.0 && seconds <= 3600.0;
}
bool IsPositiveLength(double value) {
    return std::isfinite(value) && value > 0.0;
}
bool IsNonNegative(double value) {
    return std::isfinite(value) && value >= 0.0;
}

}  // namespace

Store::Store() {
    ConeFitSettings.Name = "Cone Fit Settings";
}

void Store::ClearPlanes() {
    ProjectionPlaneDefined = false;
    OffsetLinePlaneDefined = false;
    SinglePtHolePlaneDefined = false;
}

void Store::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        SerializeFields(ar, nullptr, nullptr);
        return;
    }
    Accept(ReadOrRaise(ar));
}

LoadResult Store::LoadFrom(CArchive& ar) {
    Reading reading = Read(ar);
    LoadResult result = reading.result;
    Accept(std::move(reading));
    return result;
}

Store::Reading Store::Read(CArchive& ar) const {
    try {
        return ReadOrRaise(ar);
    } catch (const CException& error) {
        Reading failed;
        failed.result = LoadResult::Unreadable(error.what());
        return failed;
    }
}

Store::Reading Store::ReadOrRaise(CArchive& ar) const {
    Reading reading;
    reading.values = std::make_unique<Store>(*this);
    std::vector<CString> clamped;
    reading.values->SerializeFields(ar, &reading, &clamped);
    reading.values->ClampValues(clamped);
    reading.result = LoadResult::Read(std::move(clamped));
    return reading;
}

bool Store::Accept(Reading&& reading) {
    if (!reading.result.IsReadable() || !reading.values) return false;
    // Get may create the store's own part; that happens before anything
    // changes, and what follows cannot fail.
    GeomTriggerWrapper* triggers = reading.triggers ? &m_triggers.Get() : nullptr;
    EasyPadArmInterface* pad = reading.easyPad ? &m_easyPad.Get() : nullptr;
    *this = std::move(*reading.values);
    if (triggers) triggers->TakeStoredState(*reading.triggers);
    if (pad) pad->TakeStoredState(*reading.easyPad);
    reading = Reading();
    return true;
}

void Store::SerializeFields(CArchive& ar, Reading* parts, std::vector<CString>* clamped) {
    const bool storing = ar.IsStoring();
    if (storing) {
        ar << kVersion;
    } else {
        ar >> LoadedVersion;
        if (LoadedVersion > kVersion) {
            ar.Fail(CArchiveException::badSchema, "settings version " + std::to_string(LoadedVersion) +
                                                      " is newer than " + std::to_string(kVersion));
        }
    }
    const auto from = [&](int step) { return storing || LoadedVersion >= step; };

    Exchange(ar, IpAddressText, UserName, ReservedText2, ReservedInt1, ReservedInt2, GroupName, PointName,
             Button1Function, Button2Function, Button3Function, TargetNameStartIndex, ReservedCount1,
             ReservedInt10, AutoDetectProbe, ProbeDiameter, ReservedInt3, ReservedInt4, ReservedInt6,
             SampleIntervalDistance, ArmBeepVolume, ReservedReal1, GuidedGoodThreshold, ReservedInt7,
             SoundForSectionsAndTriggers, SendIntermediatePoints, DisplayPrecision, ReservedInt9, AddPatchShift,
             PatchShiftOffset, ReservedInt5, LockSphereRadius, SphereRadius, LockCircleRadius, CircleRadius,
             ReservedInt8, CircleProbeSide, UpdateGraphicsWhenIdle);
    if (from(1)) Exchange(ar, MeasureQueryInterval, UpdateQueryInterval, RemotePositionInterval);
    if (from(2)) Exchange(ar, ReservedCount2);
    if (from(3)) Exchange(ar, SendGeometries);
    if (from(4)) Exchange(ar, AuxiliaryPort);
    if (from(5)) Exchange(ar, PointNameIncrement, IncrementGroupAfterMeasurement);
    if (from(6)) Exchange(ar, StreamSpacingMode, StreamSpatialIncrement);
    if (from(7)) Exchange(ar, CloudSendInterval);
    if (from(8)) {
        ProjectionPlane.Serialize(ar);
        Exchange(ar, ProjectionPlaneDefined);
    }
    if (from(9)) Exchange(ar, MeasureMode);
    if (from(10)) Exchange(ar, SamplesPerPoint);
    if (from(11)) Exchange(ar, ReservedInt12, ReservedInt13);
    if (from(12)) Exchange(ar, ReservedInt11);
    if (from(13)) Exchange(ar, LineType);
    if (from(14)) {
        OffsetLinePlane.Serialize(ar);
        Exchange(ar, OffsetLinePlaneDefined);
    }
    if (from(15)) Exchange(ar, AutoIncrementCloudName);
    if (from(16)) Exchange(ar, ThinningFactor);
    if (from(17)) Exchange(ar, WorkingFieldThreshold);
    if (from(18)) Exchange(ar, AutoCorrectModel);
    if (from(19)) Exchange(ar, JointUpdateThreshold);
    if (from(20)) Exchange(ar, SendAllPointsAsCloud);
    if (from(21)) Exchange(ar, StartUpInMeasureMode, StartUpMeasureMode);
    if (from(22)) Exchange(ar, GeometryName);
    if (from(23)) Exchange(ar, ScaleFactor);
    if (from(24)) {
        if (storing) {
            m_triggers.Get().Serialize(ar);
        } else {
            parts->triggers = std::make_unique<GeomTriggerWrapper>();
            parts->triggers->Serialize(ar);
        }
    }
    if (from(25)) Exchange(ar, ReservedInt14, TableFilePath);
    if (from(26)) {
        ReservedTransform.Serialize(ar);
        ProbeCalibrations.Serialize(ar, clamped);
    }
    if (from(27)) ConeFitSettings.Serialize(ar);
    if (from(28)) Exchange(ar, AutoProxUseScanner);
    if (from(29)) {
        if (storing) {
            m_easyPad.Get().Serialize(ar);
        } else {
            parts->easyPad = std::make_unique<EasyPadArmInterface>();
            parts->easyPad->Serialize(ar);
        }
    }
    if (from(30)) {
        SinglePtHolePlane.Serialize(ar);
        Exchange(ar, SinglePtHolePlaneDefined);
    }
    if (from(31)) Exchange(ar, SavedButton1Function, SavedButton2Function, SavedButton3Function);
    if (from(32)) Exchange(ar, SendScanStripeClouds);
    if (from(33)) Exchange(ar, AutoProxUseShank, ShankRadius);
    if (from(34)) Exchange(ar, Voxelize, VoxelSize, MinPointsPerVoxel, VoxelizeAbovePoints);
    if (from(35)) Exchange(ar, MinAngleFilter, MinAngleDegrees, MaxDistance);
    if (from(36)) Exchange(ar, StreamControlsTracker);
    if (from(37)) Exchange(ar, AutoProxAlarm);
    if (from(38)) {
        Exchange(ar, UseOffsetFrame);
        OffsetFrame.Serialize(ar);
        Exchange(ar, RunJxAfterFrame, JxFilePath, AutoIncrementFrameName);
    }
    if (from(39)) Exchange(ar, SoftwareArmButtons);
}

// Values a damaged or foreign file may hold that the readers of the settings
// cannot use. Each is set back to its default when it is read:
//
//   field                                        valid                 what a bad value would do
//   Button1..3Function, SavedButton1..3Function  0..8                  the button dispatch and the
//                                                                      legends index their tables by it
//   MeasureMode, StartUpMeasureMode              0..17                 mode start and the mode buttons
//                                                                      index by it
//   StreamSpacingMode                            0, 1                  no such spacing
//   CircleProbeSide                              0..2                  no such side
//   ArmBeepVolume                                1..40                 outside the arm's volume range
//   DisplayPrecision                             0..15                 a printf precision: a huge one
//                                                                      makes every result text huge
//   ThinningFactor                               >= 1                  "every Nth point" divides by it
//   SamplesPerPoint                              >= 1                  an average of no samples
//   MinPointsPerVoxel                            >= 1                  a voxel that needs no points
//   MeasureQueryInterval, UpdateQueryInterval,   finite, > 0,          timer periods: zero or less spins
//   RemotePositionInterval, CloudSendInterval    <= 3600 s             the timer; NaN or a huge one has
//                                                                      no millisecond count
//   SampleIntervalDistance,                      finite, > 0           a spacing of zero never advances
//   StreamSpatialIncrement
//   SphereRadius, CircleRadius                   finite, > 0           a locked radius of no size
//   VoxelSize                                    finite, > 0           the voxel grid divides by it
//   ProbeDiameter, ShankRadius,                  finite, >= 0          NaN spreads into every point
//   GuidedGoodThreshold, WorkingFieldThreshold,                        and comparison
//   MaxDistance, JointUpdateThreshold
//   PatchShiftOffset                             finite                added to every projected point
//   MinAngleDegrees                              finite, 0..180        not an angle between lines
//   OffsetFrame                                  12 finite elements    every frame sent goes through it
//   ProbeCalibrations count, active index        0..10, -1..count-1    indexing past the table (checked
//                                                                      as the table is read)
//
// Not clamped: ScaleFactor (a value that is not a number already counts as
// a changed factor, which clears the planes), the on/off fields (any value
// but 0 is on), names and paths, the reserved fields that no operation reads,
// and the planes, triggers and pad points, which are measured data.
void Store::ClampValues(std::vector<CString>& clamped) {
    const Store d;
    Clamp c(clamped);
    c.Range(Button1Function, d.Button1Function, 0, 8, "Button1Function");
    c.Range(Button2Function, d.Button2Function, 0, 8, "Button2Function");
    c.Range(Button3Function, d.Button3Function, 0, 8, "Button3Function");
    c.Range(SavedButton1Function, d.SavedButton1Function, 0, 8, "SavedButton1Function");
    c.Range(SavedButton2Function, d.SavedButton2Function, 0, 8, "SavedButton2Function");
    c.Range(SavedButton3Function, d.SavedButton3Function, 0, 8, "SavedButton3Function");
    c.Range(MeasureMode, d.MeasureMode, 0, 17, "MeasureMode");
    c.Range(StartUpMeasureMode, d.StartUpMeasureMode, 0, 17, "StartUpMeasureMode");
    c.Range(StreamSpacingMode, d.StreamSpacingMode, 0, 1, "StreamSpacingMode");
    c.Range(CircleProbeSide, d.CircleProbeSide, 0, 2, "CircleProbeSide");
    c.Range(ArmBeepVolume, d.ArmBeepVolume, 1, 40, "ArmBeepVolume");
    c.Range(DisplayPrecision, d.DisplayPrecision, 0, 15, "DisplayPrecision");
    c.Unless(ThinningFactor >= 1, ThinningFactor, d.ThinningFactor, "ThinningFactor");
    c.Unless(SamplesPerPoint >= 1, SamplesPerPoint, d.SamplesPerPoint, "SamplesPerPoint");
    c.Unless(MinPointsPerVoxel >= 1, MinPointsPerVoxel, d.MinPointsPerVoxel, "MinPointsPerVoxel");

    c.Unless(IsPeriod(MeasureQueryInterval), MeasureQueryInterval, d.MeasureQueryInterval, "MeasureQueryInterval");
    c.Unless(IsPeriod(UpdateQueryInterval), UpdateQueryInterval, d.UpdateQueryInterval, "UpdateQueryInterval");
    c.Unless(IsPeriod(RemotePositionInterval), RemotePositionInterval, d.RemotePositionInterval,
             "RemotePositionInterval");
    c.Unless(IsPeriod(CloudSendInterval), CloudSendInterval, d.CloudSendInterval, "CloudSendInterval");

    c.Unless(IsPositiveLength(SampleIntervalDistance), SampleIntervalDistance, d.SampleIntervalDistance,
             "SampleIntervalDistance");
    c.Unless(IsPositiveLength(StreamSpatialIncrement), StreamSpatialIncrement, d.StreamSpatialIncrement,
             "StreamSpatialIncrement");
    c.Unless(IsPositiveLength(SphereRadius), SphereRadius, d.SphereRadius, "SphereRadius");
    c.Unless(IsPositiveLength(CircleRadius), CircleRadius, d.CircleRadius, "CircleRadius");
    c.Unless(IsPositiveLength(VoxelSize), VoxelSize, d.VoxelSize, "VoxelSize");

    c.Unless(IsNonNegative(ProbeDiameter), ProbeDiameter, d.ProbeDiameter, "ProbeDiameter");
    c.Unless(IsNonNegative(ShankRadius), ShankRadius, d.ShankRadius, "ShankRadius");
    c.Unless(IsNonNegative(GuidedGoodThreshold), GuidedGoodThreshold, d.GuidedGoodThreshold, "GuidedGoodThreshold");
    c.Unless(IsNonNegative(WorkingFieldThreshold), WorkingFieldThreshold, d.WorkingFieldThreshold,
             "WorkingFieldThreshold");
    c.Unless(IsNonNegative(MaxDistance), MaxDistance, d.MaxDistance, "MaxDistance");
    c.Unless(IsNonNegative(JointUpdateThreshold), JointUpdateThreshold, d.JointUpdateThreshold,
             "JointUpdateThreshold");

    c.Unless(std::isfinite(PatchShiftOffset), PatchShiftOffset, d.PatchShiftOffset, "PatchShiftOffset");
    c.Unless(std::isfinite(MinAngleDegrees) && MinAngleDegrees >= 0.0 && MinAngleDegrees <= 180.0, MinAngleDegrees,
             d.MinAngleDegrees, "MinAngleDegrees");
    c.Unless(IsFinite(OffsetFrame), OffsetFrame, d.OffsetFrame, "OffsetFrame");
}

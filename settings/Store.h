#pragma once
// Every setting of the interface, and the state that must survive a restart
// (names, the last mode, the reference planes, the offset frame). The host
// link owns the one store and keeps it in the settings file, after its own
// part and before Units. Lengths are metres and intervals seconds unless a
// field says otherwise.
//
// Stored form (Serialize; no class record: the store is written in place).
// Writing gives the version byte 39 and then every group below in this order;
// reading reads a group only when the file's version byte is at least the
// group's step, so an older file leaves the later fields as they were.
//
//   step  fields
//   -     version byte
//   0     IpAddressText, UserName, ReservedText2 (strings); ReservedInt1,
//         ReservedInt2; GroupName, PointName; Button1Function,
//         Button2Function, Button3Function, TargetNameStartIndex;
//         ReservedCount1 (unsigned); ReservedInt10, AutoDetectProbe;
//         ProbeDiameter; ReservedInt3, ReservedInt4, ReservedInt6;
//         SampleIntervalDistance; ArmBeepVolume; ReservedReal1,
//         GuidedGoodThreshold; ReservedInt7, SoundForSectionsAndTriggers,
//         SendIntermediatePoints, DisplayPrecision, ReservedInt9,
//         AddPatchShift; PatchShiftOffset; ReservedInt5, LockSphereRadius;
//         SphereRadius; LockCircleRadius; CircleRadius; ReservedInt8,
//         CircleProbeSide, UpdateGraphicsWhenIdle
//   1     MeasureQueryInterval, UpdateQueryInterval, RemotePositionInterval
//   2     ReservedCount2 (unsigned)
//   3     SendGeometries
//   4     AuxiliaryPort
//   5     PointNameIncrement, IncrementGroupAfterMeasurement
//   6     StreamSpacingMode, StreamSpatialIncrement
//   7     CloudSendInterval
//   8     ProjectionPlane (object), ProjectionPlaneDefined
//   9     MeasureMode
//   10    SamplesPerPoint
//   11    ReservedInt12, ReservedInt13
//   12    ReservedInt11
//   13    LineType
//   14    OffsetLinePlane (object), OffsetLinePlaneDefined
//   15    AutoIncrementCloudName
//   16    ThinningFactor
//   17    WorkingFieldThreshold
//   18    AutoCorrectModel
//   19    JointUpdateThreshold
//   20    SendAllPointsAsCloud
//   21    StartUpInMeasureMode, StartUpMeasureMode
//   22    GeometryName
//   23    ScaleFactor
//   24    the host link's geometry-trigger wrapper (object)
//   25    ReservedInt14, TableFilePath
//   26    ReservedTransform (object), ProbeCalibrations (object)
//   27    ConeFitSettings (object)
//   28    AutoProxUseScanner
//   29    the application's EasyPad (object)
//   30    SinglePtHolePlane (object), SinglePtHolePlaneDefined
//   31    SavedButton1Function, SavedButton2Function, SavedButton3Function
//   32    SendScanStripeClouds
//   33    AutoProxUseShank, ShankRadius
//   34    Voxelize, VoxelSize, MinPointsPerVoxel, VoxelizeAbovePoints (unsigned)
//   35    MinAngleFilter, MinAngleDegrees, MaxDistance
//   36    StreamControlsTracker
//   37    AutoProxAlarm
//   38    UseOffsetFrame, OffsetFrame (object), RunJxAfterFrame, JxFilePath,
//         AutoIncrementFrameName
//   39    SoftwareArmButtons
//
// int 4 bytes, unsigned 4, double 8, bool 1 (any non-zero byte reads as
// true), all little-endian; strings in the archive's string form; an object
// writes its own form in place. CollectionName, MeasurementNotes,
// UseHardware, EasyPadAvailable, the three fit tolerances and the reserved
// texts are not stored.
//
// Reading is all or nothing. The store is read into a copy of itself (so a
// group that an older file lacks keeps the value in force), the two parts
// that other owners keep into fresh objects; only when everything was read
// do they replace the values in force. A version byte above 39 (a newer
// program's file, whose later groups this one cannot place, and after which
// Units would be read from the wrong bytes), a file that ends early, a count
// larger than the file and a record of a class other than the one expected
// raise CArchiveException and change nothing. Values that the readers of the
// settings cannot use are set back to their defaults (see ClampValues in
// Store.cpp for the rules).

#include "devices/KreonProbeCalibrations.h"
#include "geometry/GeomTriggerWrapper.h"
#include "geometry/PlaneObj.h"
#include "platform/archive/CObject.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/fit/ConeFit.h"
#include "platform/kova/math/Transform.h"
#include "settings/LoadResult.h"
#include "tools/EasyPadArmInterface.h"

#include <array>
#include <memory>
#include <vector>

class CArchive;

class Store : public CObject {
    FW_DECLARE_SERIAL(Store)
public:
    static constexpr BYTE kVersion = 39;

    // A store read from a file and not yet in force (see Read).
    struct Reading {
        LoadResult result;
        std::unique_ptr<Store> values;
        std::unique_ptr<GeomTriggerWrapper> triggers;    // null: the file has no trigger part
        std::unique_ptr<EasyPadArmInterface> easyPad;    // null: the file has no EasyPad part
    };

    Store();
    // Copies every value. The parts other owners keep are not values of the
    // store: a copy has none attached, and assigning leaves this store's
    // parts as they are.
    Store(const Store&) = default;
    Store& operator=(const Store&) = default;
    Store& operator=(Store&&) noexcept = default;
    ~Store() override = default;

    // Writes the stored form; on a loading archive reads it all or nothing,
    // raising CArchiveException on a file that cannot be read.
    void Serialize(CArchive& ar) override;

    // Reads the store at the archive's position and puts it in force when it
    // was read completely. Never raises for bad input: the result says ok,
    // which values were set back to their defaults, or why nothing was read
    // (then nothing changed, and the archive is spent).
    LoadResult LoadFrom(CArchive& ar);

    // The same in two steps, for a caller that reads several parts of one
    // file and puts them in force together: Read changes nothing here;
    // Accept puts a readable reading in force (returns false, changing
    // nothing, for an unreadable one).
    Reading Read(CArchive& ar) const;
    bool Accept(Reading&& reading);

    // The parts of the settings file that other owners keep: the host link's
    // geometry-trigger wrapper and the application's EasyPad. The store
    // writes and reads them at their place; while none is attached it keeps
    // one of its own, so that what a file holds is written back. The owner
    // detaches (nullptr) before destroying its object.
    void AttachGeometryTriggers(GeomTriggerWrapper* wrapper) { m_triggers.Attach(wrapper); }
    void AttachEasyPad(EasyPadArmInterface* pad) { m_easyPad.Attach(pad); }
    GeomTriggerWrapper& GetGeometryTriggers() { return m_triggers.Get(); }
    EasyPadArmInterface& GetEasyPad() { return m_easyPad.Get(); }

    // The three reference planes become undefined (the instrument scale
    // factor changed, so they no longer match the arm's coordinates).
    void ClearPlanes();

    // Sets every value the readers cannot use back to its default; appends
    // the names of the fields it changed to clamped.
    void ClampValues(std::vector<CString>& clamped);

    BYTE LoadedVersion = 0;
    PlaneObj OffsetLinePlane;
    bool OffsetLinePlaneDefined = false;
    CString IpAddressText = "127.0.0.1";
    CString ReservedText1;
    CString UserName;
    int ReservedInt1 = 0;
    int ReservedInt2 = 1;
    CString PointName = "P1";
    CString GroupName = "Main";
    CString CollectionName;
    CString GeometryName;
    CString ReservedText2;
    CStringArray MeasurementNotes;
    int Button1Function = 1;
    int Button2Function = 3;
    int Button3Function = 1;
    int SavedButton1Function = 1;
    int SavedButton2Function = 3;
    int SavedButton3Function = 1;
    int TargetNameStartIndex = 0;
    double ProbeDiameter = 0.006;
    int AutoDetectProbe = 1;
    int ReservedInt3 = 0;
    int ReservedInt4 = 1;
    std::array<CString, 6> ReservedTexts;
    int ReservedInt5 = 0;
    int ReservedInt6 = 0;
    double SampleIntervalDistance = 0.0254;
    int ArmBeepVolume = 40;
    double ReservedReal1 = 0.1;
    double GuidedGoodThreshold = 0.0254;
    double WorkingFieldThreshold = 0.0889;
    bool AutoProxUseScanner = false;
    bool AutoProxUseShank = false;
    double ShankRadius = 0.003;
    int ReservedInt7 = 1;
    int SoundForSectionsAndTriggers = 1;
    int AutoProxAlarm = 1;
    int DisplayPrecision = 3;
    int UpdateGraphicsWhenIdle = 1;
    unsigned int ReservedCount1 = 1200;
    int ReservedInt8 = 0;
    int ReservedInt9 = 1;
    int SendIntermediatePoints = 0;
    int SendGeometries = 1;
    int SendAllPointsAsCloud = 0;
    int ReservedInt10 = 0;
    int AddPatchShift = 0;
    double PatchShiftOffset = 0.0;
    int LockSphereRadius = 0;
    double SphereRadius = 0.0254;
    int LockCircleRadius = 0;
    double CircleRadius = 0.0254;
    double SphereFitTolerance = 0.000127;
    double CircleFitTolerance = 0.000127;
    double PlaneFitTolerance = 0.000127;
    int CircleProbeSide = 0;
    double MeasureQueryInterval = 0.01;
    double UpdateQueryInterval = 0.03125;
    double RemotePositionInterval = 1.0;
    int UseHardware = 1;
    int PointNameIncrement = 1;
    int IncrementGroupAfterMeasurement = 1;
    int StreamSpacingMode = 0;
    double StreamSpatialIncrement = 0.0254;
    int StreamControlsTracker = 0;
    bool UseOffsetFrame = false;
    Transform OffsetFrame;
    bool AutoIncrementFrameName = true;
    bool RunJxAfterFrame = false;
    CString JxFilePath = "C:\\Korvane Data";
    int SamplesPerPoint = 50;
    unsigned int ReservedCount2 = 3;
    int ReservedInt11 = 0;
    int AuxiliaryPort = 0;
    int ReservedInt12 = 650;
    int ReservedInt13 = 1;
    double CloudSendInterval = 0.1;
    int AutoIncrementCloudName = 0;
    int ThinningFactor = 5;
    int LineType = 1;
    PlaneObj ProjectionPlane;
    bool ProjectionPlaneDefined = false;
    PlaneObj SinglePtHolePlane;
    bool SinglePtHolePlaneDefined = false;
    int MeasureMode = 0;
    int AutoCorrectModel = 1;
    double JointUpdateThreshold = 0.5;
    int StartUpInMeasureMode = 0;
    int StartUpMeasureMode = 0;
    int ReservedInt14 = 0;
    CString TableFilePath = "C:\\Korvane Data\\ArmTable.txt";
    Transform ReservedTransform;
    KreonProbeCalibrations ProbeCalibrations;
    double ScaleFactor = 1.0;
    ConeFit ConeFitSettings;
    bool EasyPadAvailable = false;
    bool SendScanStripeClouds = true;
    bool Voxelize = false;
    double VoxelSize = 0.15;  // inches, Korvane's unit
    int MinPointsPerVoxel = 3;
    unsigned int VoxelizeAbovePoints = 150000;
    bool MinAngleFilter = true;
    double MinAngleDegrees = 10.0;
    double MaxDistance = 0.000762;
    bool SoftwareArmButtons = false;

private:
    // A part of the settings file that another owner keeps.
    template <class T>
    class SharedPart {
    public:
        SharedPart() = default;
        SharedPart(const SharedPart&) noexcept {}
        SharedPart& operator=(const SharedPart&) noexcept { return *this; }
        void Attach(T* part) { m_attached = part; }
        T& Get() {
            if (m_attached) return *m_attached;
            if (!m_own) m_own = std::make_unique<T>();
            return *m_own;
        }

    private:
        T* m_attached = nullptr;
        std::unique_ptr<T> m_own;
    };

    // Reads into a new copy of this store; raises on a file that cannot be read.
    Reading ReadOrRaise(CArchive& ar) const;
    // Writes (parts is null) or reads this store's fields, the shared parts
    // into parts' fresh objects; clamped receives the nested objects' clamps.
    void SerializeFields(CArchive& ar, Reading* parts, std::vector<CString>* clamped);

    SharedPart<GeomTriggerWrapper> m_triggers;
    SharedPart<EasyPadArmInterface> m_easyPad;
};

#pragma once
// Report items, remote-control packets, pick and inspection requests, guided
// measurement and view packets. Lengths in inches.

#include <cstdint>
#include <vector>

#include "platform/kova/protocol/KovaPacket.h"

// A text entry for Korvane's report of the instrument.
class KovaIPInstReportItem : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaIPInstReportItem)
    CString Title;
    CString Text;
    CStringArray Lines;
};

// Remote-control (IRC) packets: what the instrument shows in Korvane's
// remote panel, and the actions Korvane asks of it.
class KovaIRCPacket : public KovaPacket {
    FW_DECLARE_DYNAMIC(KovaIRCPacket)
};

class KovaIRCAttributesArm : public KovaIRCPacket {
    KOVA_DECLARE_PACKET(KovaIRCAttributesArm)
    int32_t MeasureMode = -1;    // -1: no mode
    double ProbeDiameter = 0.0;  // inches
    int32_t ScannerFlag = 1;     // 1: the arm carries a scanner; families without one send 0
    CString ButtonFunctions;     // legend lines separated by "\r\n"

    void SetArmButtonFunctions(const CString& legend) { ButtonFunctions = legend; }
};

class KovaIRCAction : public KovaIRCPacket {
    KOVA_DECLARE_PACKET(KovaIRCAction)
    int32_t ActionCode = 0;
    int32_t Value = 0;
};

// The arm's own actions (codes 301..306).
class KovaIRCActionArm : public KovaIRCAction {
    KOVA_DECLARE_PACKET(KovaIRCActionArm)
};

// Geometry kinds of the pick requests.
enum KovaGeometryKind : int32_t { kKovaPlane = 1, kKovaCylinder = 3, kKovaLine = 4, kKovaSphere = 5 };

// Asks Korvane to let the user pick one feature; the answer arrives as a
// geometry packet.
class KovaIPRequestObject : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaIPRequestObject)
    int32_t Kind = 0;
    int32_t Count = 1;
};

// Asks for several features; the answer is a KovaHostGeometries.
class KovaIPRequestMultipleObjects : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaIPRequestMultipleObjects)
    int32_t Kind = 0;
    int32_t Count = 0;  // 0: as many as the user picks
};

// Asks Korvane to pick a nominal for an inspection: 1 circle, 2 plane.
class KovaIPInspectObject : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaIPInspectObject)
    int32_t Kind = 0;
};

// 1 previous, 2 next, 0 accept or cancel outside a measurement.
class KovaIPInspectionNavigation : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaIPInspectionNavigation)
    int32_t Direction = 0;
};

// Korvane's view follows a nominal (Mode 0), or the guided run has ended (Mode 1).
class KovaIPServoView : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaIPServoView)
    int32_t Mode = 0;
    Vector Nominal;
    CString Name;  // "group::target"
    double GoodThreshold = 0.0;
    double WorkingField = 0.0;
};

struct KovaIPMeasGroupPt {
    CString GroupName;
    CString TargetName;
    Vector Nominal;
    KovaIPMeasGroupPt() = default;
    KovaIPMeasGroupPt(const CString& group, const CString& target, const Vector& nominal)
        : GroupName(group), TargetName(target), Nominal(nominal) {}
    void VisitFields(kova::protocol::FieldVisitor& v);
};

// A batch of nominal points to measure in order (from Korvane), or, sent with
// Mode 1 and no points, the instrument's request for such a batch.
class KovaIPMeasGroup : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaIPMeasGroup)
    int32_t Mode = 0;
    CString GroupSuffix;
    CString TargetSuffix;
    double Tolerance = 0.0;     // applied only when above 0
    double WorkingField = 0.0;
    std::vector<KovaIPMeasGroupPt> Points;

    void AddPoint(const KovaIPMeasGroupPt& point) { Points.push_back(point); }
    int GetPointCount() const { return static_cast<int>(Points.size()); }
    void ClearPoints() { Points.clear(); }
};

// Recording on or off, for a tracker that follows the arm's stream.
class KovaIPTrackArm : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaIPTrackArm)
    bool Recording = false;
};

// Asks Korvane for the fit results of the block just inspected.
class KovaIPFitQueryBlock : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaIPFitQueryBlock)
};

// View commands: 1 refresh, 2 a named view ("Top", "Front", "Obverse",
// "Oblique"), 4 fit to window.
class KovaPPViewControl : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaPPViewControl)
    int32_t Flag = 0;
    int32_t Command = 0;
    CString ViewName;
};

// Asks Korvane to run a measurement plan file.
class KovaPPRunJx : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaPPRunJx)
    CString FilePath;
    int32_t Mode = 0;
};

struct KovaIPAutoMeasProximityEntry {
    CString Name;
    Vector Point;
    int32_t Flag = 0;
    double Value = 0.0;
    void VisitFields(kova::protocol::FieldVisitor& v);
};

// Korvane's auto-proximity request: the targets that a measured point is
// matched against, by distance.
class KovaIPAutoMeasProximity : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaIPAutoMeasProximity)
    bool Stop = false;
    CString CollectionName;
    CString GroupName;
    std::vector<KovaIPAutoMeasProximityEntry> Entries;
    double Tolerance1 = 0.0;  // good threshold
    double Tolerance2 = 0.0;
    double Tolerance3 = 0.0;  // working field
    bool CheckerFlag = false;
    CString CheckerGroupName;

    // The outcome of a check against the targets.
    struct CheckResult {
        bool hit = false;
        CString name;           // the matched (or, on a miss, the nearest) target; empty with no targets
        double distance = -1;   // its distance, inches; -1 with no targets
        double threshold = 0;   // the good threshold the distance was held against
        Vector target;          // that target's point
        Vector checked;         // the point checked (the probe centre)
        Vector offset;          // target - point to send
        Vector pointToSend;     // checked, or for a shank the point of the axis nearest the target
        int flag = 0;           // the target's flag
        Vector direction;       // unit vector from the point to send towards the target (0 when they meet)
    };
    // Checks a probe position against the targets. A target is hit when its
    // distance is at most its good threshold: Tolerance1, or with
    // useTargetTolerance the target's own Value when that is above 0. With
    // compensateRadius the distance is to the probe's surface (centre
    // distance minus probeRadius, not below 0). With nearestOnly only the
    // nearest target can hit; otherwise the first target in list order that
    // is within its threshold hits. A position that is not finite hits nothing.
    CheckResult Check(const Vector& point, double probeRadius, bool compensateRadius, bool useTargetTolerance,
                      bool nearestOnly) const;
    // The same for a shank: the distance of each target from the axis line
    // through `position` along `axis` (minus shankRadius with
    // compensateRadius); pointToSend is the axis point nearest the target.
    CheckResult CheckShank(const Vector& position, const Vector& axis, double shankRadius, bool compensateRadius,
                           bool useTargetTolerance, bool nearestOnly) const;

    // The program's call forms: hit, name, distance, the threshold used, the
    // target, the checked point, the offset, the point to send, the target's
    // flag, the direction, and the offset again from the checked point.
    bool CheckPoint(const Vector& point, double probeRadius, bool compensateRadius, bool useTargetTolerance,
                    bool nearestOnly, CString& name, double& distance, double& threshold, Vector& target,
                    Vector& checked, Vector& offset, Vector& pointToSend, bool& flag, Vector& direction,
                    Vector& fromChecked) const;
    bool CheckShankVector(const Vector& position, const Vector& axis, double shankRadius, bool compensateRadius,
                          bool useTargetTolerance, bool nearestOnly, CString& name, double& distance,
                          double& threshold, Vector& target, Vector& checked, Vector& offset, Vector& pointToSend,
                          bool& flag, Vector& direction, Vector& fromChecked) const;

    int GetElementCount() const { return static_cast<int>(Entries.size()); }
    // False for an index outside the list.
    bool GetElement(int index, CString& name, Vector& point, int& flag, double& value) const;
    void GetTolerances(double& t1, double& t2, double& t3) const;
    void Clear();
};

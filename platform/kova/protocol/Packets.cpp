// Field lists and registration of every packet class. The order of the
// fields here is the order on the wire (docs/host-protocol.md lists them).

#include <cmath>

#include "platform/kova/protocol/KovaHostRequests.h"
#include "platform/kova/protocol/KovaIPCloud.h"
#include "platform/kova/protocol/KovaIPGeom.h"
#include "platform/kova/protocol/KovaIPMeasurement.h"
#include "platform/kova/protocol/KovaIPMessages.h"
#include "platform/kova/protocol/KovaInstNotifications.h"

using kova::protocol::FieldVisitor;
using kova::protocol::VisitList;

// --- measurements ------------------------------------------------------------

KOVA_IMPLEMENT_PACKET(KovaIPMeasDataCMM, KovaPacket, ToHost)
void KovaIPMeasDataCMM::VisitFields(FieldVisitor& v) {
    v.Field("position", Position);
    v.Field("jointAngles", JointAngles);
    v.Field("probeKind", ProbeKindSet);
    v.Field("probingTransform", ProbingTransform);
    v.Field("probingDirection", ProbingDirection);
}

KOVA_IMPLEMENT_PACKET(KovaIPMeasurement, KovaPacket, ToHost)
void KovaIPMeasurement::VisitFields(FieldVisitor& v) {
    v.Field("collectionName", CollectionName);
    v.Field("groupName", GroupName);
    v.Field("targetName", TargetName);
    v.Field("radius1", Radius1);
    v.Field("radius2", Radius2);
    v.Field("flag", Flag);
    v.Field("notes", Notes);
    VisitList(v, "dataItems", DataItems);
}

KOVA_IMPLEMENT_PACKET(KovaIPUpdate, KovaPacket, ToHost)
void KovaIPUpdate::VisitFields(FieldVisitor& v) {
    v.Field("radius1", Radius1);
    v.Field("radius2", Radius2);
    VisitList(v, "dataItems", DataItems);
}

FW_IMPLEMENT_DYNAMIC(JointOffsetCalItem, CObject)
void JointOffsetCalItem::VisitFields(FieldVisitor& v) {
    v.Field("hasProbeTransform", HasProbeTransform);
    v.Field("probeTransform", ProbeTransform);
    v.Field("position", Position);
    v.Field("jointAngles", JointAngles);
}

KOVA_IMPLEMENT_PACKET(KovaIPJointOffsetData, KovaPacket, ToHost)
void KovaIPJointOffsetData::VisitFields(FieldVisitor& v) {
    v.Field("name", Name);
    VisitList(v, "items", Items);
}

void KovaIPJointOffsetData::RemoveItem(int index) {
    if (index >= 0 && index < GetItemCount()) Items.erase(Items.begin() + index);
}

// --- clouds ------------------------------------------------------------------

void KovaIPCloudBlockPt::VisitFields(FieldVisitor& v) {
    v.Field("x", x);
    v.Field("y", y);
    v.Field("z", z);
}

void KovaIPCloudBlock::VisitFields(FieldVisitor& v) { VisitList(v, "points", Points); }

KOVA_IMPLEMENT_PACKET(KovaIPCloud, KovaPacket, ToHost)
void KovaIPCloud::VisitFields(FieldVisitor& v) {
    v.Field("collectionName", CollectionName);
    v.Field("groupName", GroupName);
    VisitList(v, "blocks", Blocks);
}

void KovaIPCloud::AddPoint(const KovaIPCloudBlockPt& point) {
    if (Blocks.empty() || Blocks.back().Points.size() >= kPointsPerBlock) Blocks.emplace_back();
    Blocks.back().Points.push_back(point);
}

size_t KovaIPCloud::GetPointCount() const {
    size_t n = 0;
    for (const auto& b : Blocks) n += b.Points.size();
    return n;
}

void KovaIPScanStripePoint::VisitFields(FieldVisitor& v) {
    v.Field("x", x);
    v.Field("y", y);
    v.Field("z", z);
}

void KovaIPScanStripe::VisitFields(FieldVisitor& v) {
    v.Field("frame", Frame);
    VisitList(v, "points", Points);
}

KOVA_IMPLEMENT_PACKET(KovaIPScanStripeCloud, KovaPacket, ToHost)
void KovaIPScanStripeCloud::VisitFields(FieldVisitor& v) {
    v.Field("collectionName", CollectionName);
    v.Field("groupName", GroupName);
    VisitList(v, "stripes", Stripes);
}

void KovaIPScanStripeCloud::AddStripe(const Transform& frame) {
    Stripes.emplace_back();
    Stripes.back().Frame = frame;
}

void KovaIPScanStripeCloud::AddPoint(double x, double y, double z) {
    if (Stripes.empty()) AddStripe();
    Stripes.back().Points.push_back({x, y, z});
}

void KovaIPScanStripeCloud::SetCurrentLineTransform(const Transform& frame) {
    if (Stripes.empty()) AddStripe();
    Stripes.back().Frame = frame;
}

size_t KovaIPScanStripeCloud::GetPointCount() const {
    size_t n = 0;
    for (const auto& s : Stripes) n += s.Points.size();
    return n;
}

void KovaIPScanStripePointE57::VisitFields(FieldVisitor& v) {
    v.Field("x", x);
    v.Field("y", y);
    v.Field("z", z);
    v.Field("r", r);
    v.Field("g", g);
    v.Field("b", b);
}

void KovaIPScanStripeE57::VisitFields(FieldVisitor& v) {
    v.Field("frame", Frame);
    VisitList(v, "points", Points);
}

KOVA_IMPLEMENT_PACKET(KovaIPScanStripeCloudE57, KovaPacket, ToHost)
void KovaIPScanStripeCloudE57::VisitFields(FieldVisitor& v) {
    v.Field("collectionName", CollectionName);
    v.Field("groupName", GroupName);
    VisitList(v, "stripes", Stripes);
}

void KovaIPScanStripeCloudE57::AddStripe(const Transform& frame) {
    Stripes.emplace_back();
    Stripes.back().Frame = frame;
}

void KovaIPScanStripeCloudE57::AddPoint(double x, double y, double z, uint8_t r, uint8_t g, uint8_t b) {
    if (Stripes.empty()) AddStripe();
    Stripes.back().Points.push_back({x, y, z, r, g, b});
}

void KovaIPScanStripeCloudE57::SetCurrentLineTransform(const Transform& frame) {
    if (Stripes.empty()) AddStripe();
    Stripes.back().Frame = frame;
}

size_t KovaIPScanStripeCloudE57::GetPointCount() const {
    size_t n = 0;
    for (const auto& s : Stripes) n += s.Points.size();
    return n;
}

// --- geometry ------------------------------------------------------------------

FW_IMPLEMENT_DYNAMIC(KovaIPGeom, KovaPacket)
void KovaIPGeom::VisitCommon(FieldVisitor& v) {
    v.Field("name", Name);
    v.Field("notes", Notes);
}

KOVA_IMPLEMENT_PACKET(KovaIPGeomCircle, KovaIPGeom, Both)
void KovaIPGeomCircle::VisitFields(FieldVisitor& v) {
    VisitCommon(v);
    v.Field("frame", Frame);
    v.Field("radius", Radius);
}

KOVA_IMPLEMENT_PACKET(KovaIPGeomCone, KovaIPGeom, Both)
void KovaIPGeomCone::VisitFields(FieldVisitor& v) {
    VisitCommon(v);
    v.Field("frame", Frame);
    v.Field("angle", Angle);
    v.Field("length", Length);
}

KOVA_IMPLEMENT_PACKET(KovaIPGeomCylinder, KovaIPGeom, Both)
void KovaIPGeomCylinder::VisitFields(FieldVisitor& v) {
    VisitCommon(v);
    v.Field("frame", Frame);
    v.Field("point1", Point1);
    v.Field("point2", Point2);
    v.Field("radius", Radius);
}

KOVA_IMPLEMENT_PACKET(KovaIPGeomLine, KovaIPGeom, Both)
void KovaIPGeomLine::VisitFields(FieldVisitor& v) {
    VisitCommon(v);
    v.Field("point1", Point1);
    v.Field("point2", Point2);
    v.Field("flag", Flag);
}

KOVA_IMPLEMENT_PACKET(KovaIPGeomPlane, KovaIPGeom, Both)
void KovaIPGeomPlane::VisitFields(FieldVisitor& v) {
    VisitCommon(v);
    v.Field("frame", Frame);
    v.Field("points", Points);
}

KOVA_IMPLEMENT_PACKET(KovaIPGeomSphere, KovaIPGeom, Both)
void KovaIPGeomSphere::VisitFields(FieldVisitor& v) {
    VisitCommon(v);
    v.Field("centre", Centre);
    v.Field("radius", Radius);
}

KOVA_IMPLEMENT_PACKET(KovaIPGeomFrame, KovaIPGeom, Both)
void KovaIPGeomFrame::VisitFields(FieldVisitor& v) {
    VisitCommon(v);
    v.Field("collectionName", CollectionName);
    v.Field("frame", Frame);
    v.Field("kind", Kind);
    v.Field("mode", Mode);
    v.Field("radius1", Radius1);
    v.Field("radius2", Radius2);
}

// --- reports, remote control, requests ------------------------------------------

KOVA_IMPLEMENT_PACKET(KovaIPInstReportItem, KovaPacket, ToHost)
void KovaIPInstReportItem::VisitFields(FieldVisitor& v) {
    v.Field("title", Title);
    v.Field("text", Text);
    v.Field("lines", Lines);
}

FW_IMPLEMENT_DYNAMIC(KovaIRCPacket, KovaPacket)

KOVA_IMPLEMENT_PACKET(KovaIRCAttributesArm, KovaIRCPacket, ToHost)
void KovaIRCAttributesArm::VisitFields(FieldVisitor& v) {
    v.Field("measureMode", MeasureMode);
    v.Field("probeDiameter", ProbeDiameter);
    v.Field("scannerFlag", ScannerFlag);
    v.Field("buttonFunctions", ButtonFunctions);
}

KOVA_IMPLEMENT_PACKET(KovaIRCAction, KovaIRCPacket, FromHost)
void KovaIRCAction::VisitFields(FieldVisitor& v) {
    v.Field("actionCode", ActionCode);
    v.Field("value", Value);
}

KOVA_IMPLEMENT_PACKET(KovaIRCActionArm, KovaIRCAction, FromHost)
void KovaIRCActionArm::VisitFields(FieldVisitor& v) { KovaIRCAction::VisitFields(v); }

KOVA_IMPLEMENT_PACKET(KovaIPRequestObject, KovaPacket, ToHost)
void KovaIPRequestObject::VisitFields(FieldVisitor& v) {
    v.Field("kind", Kind);
    v.Field("count", Count);
}

KOVA_IMPLEMENT_PACKET(KovaIPRequestMultipleObjects, KovaPacket, ToHost)
void KovaIPRequestMultipleObjects::VisitFields(FieldVisitor& v) {
    v.Field("kind", Kind);
    v.Field("count", Count);
}

KOVA_IMPLEMENT_PACKET(KovaIPInspectObject, KovaPacket, ToHost)
void KovaIPInspectObject::VisitFields(FieldVisitor& v) { v.Field("kind", Kind); }

KOVA_IMPLEMENT_PACKET(KovaIPInspectionNavigation, KovaPacket, ToHost)
void KovaIPInspectionNavigation::VisitFields(FieldVisitor& v) { v.Field("direction", Direction); }

KOVA_IMPLEMENT_PACKET(KovaIPServoView, KovaPacket, ToHost)
void KovaIPServoView::VisitFields(FieldVisitor& v) {
    v.Field("mode", Mode);
    v.Field("nominal", Nominal);
    v.Field("name", Name);
    v.Field("goodThreshold", GoodThreshold);
    v.Field("workingField", WorkingField);
}

void KovaIPMeasGroupPt::VisitFields(FieldVisitor& v) {
    v.Field("groupName", GroupName);
    v.Field("targetName", TargetName);
    v.Field("nominal", Nominal);
}

KOVA_IMPLEMENT_PACKET(KovaIPMeasGroup, KovaPacket, Both)
void KovaIPMeasGroup::VisitFields(FieldVisitor& v) {
    v.Field("mode", Mode);
    v.Field("groupSuffix", GroupSuffix);
    v.Field("targetSuffix", TargetSuffix);
    v.Field("tolerance", Tolerance);
    v.Field("workingField", WorkingField);
    VisitList(v, "points", Points);
}

KOVA_IMPLEMENT_PACKET(KovaIPTrackArm, KovaPacket, ToHost)
void KovaIPTrackArm::VisitFields(FieldVisitor& v) { v.Field("recording", Recording); }

KOVA_IMPLEMENT_PACKET(KovaIPFitQueryBlock, KovaPacket, ToHost)
void KovaIPFitQueryBlock::VisitFields(FieldVisitor&) {}

KOVA_IMPLEMENT_PACKET(KovaPPViewControl, KovaPacket, ToHost)
void KovaPPViewControl::VisitFields(FieldVisitor& v) {
    v.Field("flag", Flag);
    v.Field("command", Command);
    v.Field("viewName", ViewName);
}

KOVA_IMPLEMENT_PACKET(KovaPPRunJx, KovaPacket, ToHost)
void KovaPPRunJx::VisitFields(FieldVisitor& v) {
    v.Field("filePath", FilePath);
    v.Field("mode", Mode);
}

void KovaIPAutoMeasProximityEntry::VisitFields(FieldVisitor& v) {
    v.Field("name", Name);
    v.Field("point", Point);
    v.Field("flag", Flag);
    v.Field("value", Value);
}

KOVA_IMPLEMENT_PACKET(KovaIPAutoMeasProximity, KovaPacket, FromHost)
void KovaIPAutoMeasProximity::VisitFields(FieldVisitor& v) {
    v.Field("stop", Stop);
    v.Field("collectionName", CollectionName);
    v.Field("groupName", GroupName);
    VisitList(v, "entries", Entries);
    v.Field("tolerance1", Tolerance1);
    v.Field("tolerance2", Tolerance2);
    v.Field("tolerance3", Tolerance3);
    v.Field("checkerFlag", CheckerFlag);
    v.Field("checkerGroupName", CheckerGroupName);
}

bool KovaIPAutoMeasProximity::GetElement(int index, CString& name, Vector& point, int& flag, double& value) const {
    if (index < 0 || index >= GetElementCount()) return false;
    const auto& e = Entries[static_cast<size_t>(index)];
    name = e.Name;
    point = e.Point;
    flag = e.Flag;
    value = e.Value;
    return true;
}

void KovaIPAutoMeasProximity::GetTolerances(double& t1, double& t2, double& t3) const {
    t1 = Tolerance1;
    t2 = Tolerance2;
    t3 = Tolerance3;
}

void KovaIPAutoMeasProximity::Clear() { *this = KovaIPAutoMeasProximity(); }

namespace {

bool Finite(const Vector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

KovaIPAutoMeasProximity::CheckResult KovaIPAutoMeasProximity::CheckShank(const Vector& position, const Vector& axis,
                                                                         double shankRadius, bool compensateRadius,
                                                                         bool useTargetTolerance,
                                                                         bool nearestOnly) const {
    Vector unit = axis;
    const bool line = Finite(unit) && unit.Normalize();
    if (!Finite(position)) return CheckResult();
    const double radius = std::isfinite(shankRadius) && shankRadius > 0 ? shankRadius : 0.0;
    std::vector<CheckResult> candidates;
    for (const KovaIPAutoMeasProximityEntry& e : Entries) {
        if (!Finite(e.Point)) continue;
        CheckResult r;
        // Without an axis the shank is the point itself.
        r.pointToSend = line ? position + unit * (e.Point - position).Dot(unit) : position;
        r.distance = r.pointToSend.Distance(e.Point);
        if (compensateRadius) r.distance = r.distance > radius ? r.distance - radius : 0.0;
        r.threshold = useTargetTolerance && e.Value > 0 ? e.Value : Tolerance1;
        r.hit = r.distance <= r.threshold;
        r.name = e.Name;
        r.target = e.Point;
        r.checked = position;
        r.offset = e.Point - r.pointToSend;
        r.flag = e.Flag;
        r.direction = r.offset;
        if (!r.direction.Normalize()) r.direction = Vector();
        candidates.push_back(r);
    }
    if (candidates.empty()) return CheckResult();
    size_t nearest = 0;
    for (size_t i = 1; i < candidates.size(); ++i)
        if (candidates[i].distance < candidates[nearest].distance) nearest = i;
    if (!nearestOnly) {
        for (const CheckResult& r : candidates)
            if (r.hit) return r;
    }
    return candidates[nearest];
}

KovaIPAutoMeasProximity::CheckResult KovaIPAutoMeasProximity::Check(const Vector& point, double probeRadius,
                                                                    bool compensateRadius, bool useTargetTolerance,
                                                                    bool nearestOnly) const {
    return CheckShank(point, Vector(), probeRadius, compensateRadius, useTargetTolerance, nearestOnly);
}

bool KovaIPAutoMeasProximity::CheckPoint(const Vector& point, double probeRadius, bool compensateRadius,
                                         bool useTargetTolerance, bool nearestOnly, CString& name, double& distance,
                                         double& threshold, Vector& target, Vector& checked, Vector& offset,
                                         Vector& pointToSend, bool& flag, Vector& direction,
                                         Vector& fromChecked) const {
    return CheckShankVector(point, Vector(), probeRadius, compensateRadius, useTargetTolerance, nearestOnly, name,
                            distance, threshold, target, checked, offset, pointToSend, flag, direction, fromChecked);
}

bool KovaIPAutoMeasProximity::CheckShankVector(const Vector& position, const Vector& axis, double shankRadius,
                                               bool compensateRadius, bool useTargetTolerance, bool nearestOnly,
                                               CString& name, double& distance, double& threshold, Vector& target,
                                               Vector& checked, Vector& offset, Vector& pointToSend, bool& flag,
                                               Vector& direction, Vector& fromChecked) const {
    const CheckResult r = CheckShank(position, axis, shankRadius, compensateRadius, useTargetTolerance, nearestOnly);
    name = r.name;
    distance = r.distance;
    threshold = r.threshold;
    target = r.target;
    checked = r.checked;
    offset = r.offset;
    pointToSend = r.pointToSend;
    flag = r.flag != 0;
    direction = r.direction;
    fromChecked = r.target - r.checked;
    return r.hit;
}

// --- host requests ---------------------------------------------------------------

KOVA_IMPLEMENT_PACKET(KovaHostCommandString, KovaPacket, FromHost)
void KovaHostCommandString::VisitFields(FieldVisitor& v) { v.Field("text", Text); }

KOVA_IMPLEMENT_PACKET(KovaHostConfigureAndMeasure, KovaPacket, FromHost)
void KovaHostConfigureAndMeasure::VisitFields(FieldVisitor& v) {
    v.Field("collectionName", CollectionName);
    v.Field("groupName", GroupName);
    v.Field("targetName", TargetName);
    v.Field("profile", Profile);
    v.Field("measureNow", MeasureNow);
    v.Field("waitForMeasurement", WaitForMeasurement);
    v.Field("waitSeconds", WaitSeconds);
    v.Field("result", Result);
    v.Field("errorText", ErrorText);
}

KOVA_IMPLEMENT_PACKET(KovaHostMeasurementProfile, KovaPacket, FromHost)
void KovaHostMeasurementProfile::VisitFields(FieldVisitor& v) { v.Field("profile", Profile); }

KOVA_IMPLEMENT_PACKET(KovaHostMeasure, KovaPacket, FromHost)
void KovaHostMeasure::VisitFields(FieldVisitor& v) {
    v.Field("collectionName", CollectionName);
    v.Field("groupName", GroupName);
    v.Field("targetName", TargetName);
}

KOVA_IMPLEMENT_PACKET(KovaHostMeasurePoint, KovaPacket, FromHost)
void KovaHostMeasurePoint::VisitFields(FieldVisitor& v) {
    v.Field("collectionName", CollectionName);
    v.Field("groupName", GroupName);
    v.Field("targetName", TargetName);
    v.Field("nominals", Nominals);
}

KOVA_IMPLEMENT_PACKET(KovaHostStartStop, KovaPacket, FromHost)
void KovaHostStartStop::VisitFields(FieldVisitor& v) { v.Field("code", Code); }

KOVA_IMPLEMENT_PACKET(KovaHostShowFrameMode, KovaPacket, FromHost)
void KovaHostShowFrameMode::VisitFields(FieldVisitor& v) { v.Field("code", Code); }

KOVA_IMPLEMENT_PACKET(KovaHostSendFrame, KovaPacket, FromHost)
void KovaHostSendFrame::VisitFields(FieldVisitor& v) { v.Field("code", Code); }

KOVA_IMPLEMENT_PACKET(KovaHostUnits, KovaPacket, FromHost)
void KovaHostUnits::VisitFields(FieldVisitor& v) {
    v.Field("lengthCode", LengthCode);
    v.Field("otherCode", OtherCode);
}

KOVA_IMPLEMENT_PACKET(KovaHostActivate, KovaPacket, FromHost)
void KovaHostActivate::VisitFields(FieldVisitor& v) { v.Field("toggle", Toggle); }

KOVA_IMPLEMENT_PACKET(KovaHostSetCGTarget, KovaPacket, FromHost)
void KovaHostSetCGTarget::VisitFields(FieldVisitor& v) {
    v.Field("collectionName", CollectionName);
    v.Field("groupName", GroupName);
    v.Field("targetName", TargetName);
}

KOVA_IMPLEMENT_PACKET(KovaHostGeometries, KovaPacket, FromHost)
void KovaHostGeometries::VisitFields(FieldVisitor& v) {
    v.Objects("geometries", Geometries, FW_RUNTIME_CLASS(KovaIPGeom));
}

KovaHostGeometries::KovaHostGeometries(const KovaHostGeometries& other) : KovaPacket(other) { *this = other; }

KovaHostGeometries& KovaHostGeometries::operator=(const KovaHostGeometries& other) {
    if (this == &other) return *this;
    kova::protocol::PacketList copies;
    for (const auto& g : other.Geometries) copies.push_back(g ? g->Clone() : nullptr);
    Geometries.swap(copies);
    return *this;
}

const KovaIPGeom* KovaHostGeometries::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return dynamic_cast<const KovaIPGeom*>(Geometries[static_cast<size_t>(index)].get());
}

KOVA_IMPLEMENT_PACKET(KovaHostScaleFactor, KovaPacket, FromHost)
void KovaHostScaleFactor::VisitFields(FieldVisitor& v) { v.Field("scaleFactor", ScaleFactor); }

KOVA_IMPLEMENT_PACKET(KovaHostWorkingFrame, KovaPacket, FromHost)
void KovaHostWorkingFrame::VisitFields(FieldVisitor& v) {
    v.Field("name", Name);
    v.Field("frame", Frame);
}

KOVA_IMPLEMENT_PACKET(KovaHostQueryState, KovaPacket, FromHost)
void KovaHostQueryState::VisitFields(FieldVisitor&) {}

KOVA_IMPLEMENT_PACKET(KovaHostInstrumentSelected, KovaPacket, FromHost)
void KovaHostInstrumentSelected::VisitFields(FieldVisitor& v) {
    v.Field("accepted", Accepted);
    v.Field("instrumentId", InstrumentId);
    v.Field("kind", Kind);
}

KOVA_IMPLEMENT_PACKET(KovaHostJumpResult, KovaPacket, FromHost)
void KovaHostJumpResult::VisitFields(FieldVisitor& v) { v.Field("accepted", Accepted); }

// --- instrument notifications -------------------------------------------------------

KOVA_IMPLEMENT_PACKET(KovaInstMeasurementInitiated, KovaPacket, ToHost)
void KovaInstMeasurementInitiated::VisitFields(FieldVisitor& v) {
    v.Field("collectionName", CollectionName);
    v.Field("groupName", GroupName);
    v.Field("targetName", TargetName);
    v.Field("modeName", ModeName);
}

KOVA_IMPLEMENT_PACKET(KovaInstMeasurementDone, KovaPacket, ToHost)
void KovaInstMeasurementDone::VisitFields(FieldVisitor& v) { v.Field("result", Result); }

KOVA_IMPLEMENT_PACKET(KovaInstProcessCompleted, KovaPacket, ToHost)
void KovaInstProcessCompleted::VisitFields(FieldVisitor& v) { v.Field("result", Result); }

KOVA_IMPLEMENT_PACKET(KovaInstRemoveLastMeasurement, KovaPacket, ToHost)
void KovaInstRemoveLastMeasurement::VisitFields(FieldVisitor& v) { v.Field("flag", Flag); }

KOVA_IMPLEMENT_PACKET(KovaInstInterfaceReady, KovaPacket, ToHost)
void KovaInstInterfaceReady::VisitFields(FieldVisitor&) {}

KOVA_IMPLEMENT_PACKET(KovaInstHardwareConnected, KovaPacket, ToHost)
void KovaInstHardwareConnected::VisitFields(FieldVisitor& v) {
    v.Field("armName", ArmName);
    v.Field("details", Details);
}

KOVA_IMPLEMENT_PACKET(KovaInstCGTargetNameChanged, KovaPacket, ToHost)
void KovaInstCGTargetNameChanged::VisitFields(FieldVisitor& v) {
    v.Field("collectionName", CollectionName);
    v.Field("groupName", GroupName);
    v.Field("targetName", TargetName);
}

KOVA_IMPLEMENT_PACKET(KovaInstInterfaceBusy, KovaPacket, ToHost)
void KovaInstInterfaceBusy::VisitFields(FieldVisitor& v) { v.Field("busy", Busy); }

KOVA_IMPLEMENT_PACKET(KovaInstCommandResult, KovaPacket, ToHost)
void KovaInstCommandResult::VisitFields(FieldVisitor& v) {
    v.Field("text", Text);
    v.Field("result", Result);
}

KOVA_IMPLEMENT_PACKET(KovaInstConfigureAndMeasureResult, KovaPacket, ToHost)
void KovaInstConfigureAndMeasureResult::VisitFields(FieldVisitor& v) {
    v.Field("result", Result);
    v.Field("errorText", ErrorText);
}

KOVA_IMPLEMENT_PACKET(KovaInstMeasurementProfileResult, KovaPacket, ToHost)
void KovaInstMeasurementProfileResult::VisitFields(FieldVisitor& v) {
    v.Field("profile", Profile);
    v.Field("accepted", Accepted);
    v.Field("errorText", ErrorText);
}

KOVA_IMPLEMENT_PACKET(KovaInstState, KovaPacket, ToHost)
void KovaInstState::VisitFields(FieldVisitor& v) {
    v.Field("enabled", Enabled);
    v.Field("cloudSendInterval", CloudSendInterval);
    v.Field("collectionName", CollectionName);
    v.Field("groupName", GroupName);
    v.Field("targetName", TargetName);
}

KOVA_IMPLEMENT_PACKET(KovaInstSelectInstrument, KovaPacket, ToHost)
void KovaInstSelectInstrument::VisitFields(FieldVisitor&) {}

KOVA_IMPLEMENT_PACKET(KovaInstJumpInstrument, KovaPacket, ToHost)
void KovaInstJumpInstrument::VisitFields(FieldVisitor& v) {
    v.Field("instrumentId", InstrumentId);
    v.Field("frame", Frame);
    v.Field("flag", Flag);
}

KOVA_IMPLEMENT_PACKET(KovaInstToolbarActivation, KovaPacket, ToHost)
void KovaInstToolbarActivation::VisitFields(FieldVisitor&) {}

// --- the list --------------------------------------------------------------------

const std::vector<const CRuntimeClass*>& kova::protocol::PacketClasses() {
    static const std::vector<const CRuntimeClass*> classes = {
        FW_RUNTIME_CLASS(KovaIPMeasDataCMM), FW_RUNTIME_CLASS(KovaIPMeasurement),
        FW_RUNTIME_CLASS(KovaIPUpdate), FW_RUNTIME_CLASS(KovaIPJointOffsetData),
        FW_RUNTIME_CLASS(KovaIPCloud), FW_RUNTIME_CLASS(KovaIPScanStripeCloud),
        FW_RUNTIME_CLASS(KovaIPScanStripeCloudE57), FW_RUNTIME_CLASS(KovaIPGeomCircle),
        FW_RUNTIME_CLASS(KovaIPGeomCone), FW_RUNTIME_CLASS(KovaIPGeomCylinder),
        FW_RUNTIME_CLASS(KovaIPGeomLine), FW_RUNTIME_CLASS(KovaIPGeomPlane),
        FW_RUNTIME_CLASS(KovaIPGeomSphere), FW_RUNTIME_CLASS(KovaIPGeomFrame),
        FW_RUNTIME_CLASS(KovaIPInstReportItem), FW_RUNTIME_CLASS(KovaIRCAttributesArm),
        FW_RUNTIME_CLASS(KovaIRCAction), FW_RUNTIME_CLASS(KovaIRCActionArm),
        FW_RUNTIME_CLASS(KovaIPRequestObject), FW_RUNTIME_CLASS(KovaIPRequestMultipleObjects),
        FW_RUNTIME_CLASS(KovaIPInspectObject), FW_RUNTIME_CLASS(KovaIPInspectionNavigation),
        FW_RUNTIME_CLASS(KovaIPServoView), FW_RUNTIME_CLASS(KovaIPMeasGroup),
        FW_RUNTIME_CLASS(KovaIPTrackArm), FW_RUNTIME_CLASS(KovaIPFitQueryBlock),
        FW_RUNTIME_CLASS(KovaPPViewControl), FW_RUNTIME_CLASS(KovaPPRunJx),
        FW_RUNTIME_CLASS(KovaIPAutoMeasProximity), FW_RUNTIME_CLASS(KovaHostCommandString),
        FW_RUNTIME_CLASS(KovaHostConfigureAndMeasure), FW_RUNTIME_CLASS(KovaHostMeasure),
        FW_RUNTIME_CLASS(KovaHostMeasurePoint), FW_RUNTIME_CLASS(KovaHostStartStop),
        FW_RUNTIME_CLASS(KovaHostShowFrameMode), FW_RUNTIME_CLASS(KovaHostSendFrame),
        FW_RUNTIME_CLASS(KovaHostUnits), FW_RUNTIME_CLASS(KovaHostActivate),
        FW_RUNTIME_CLASS(KovaHostSetCGTarget), FW_RUNTIME_CLASS(KovaHostGeometries),
        FW_RUNTIME_CLASS(KovaHostScaleFactor), FW_RUNTIME_CLASS(KovaHostWorkingFrame),
        FW_RUNTIME_CLASS(KovaHostQueryState), FW_RUNTIME_CLASS(KovaHostInstrumentSelected),
        FW_RUNTIME_CLASS(KovaHostJumpResult), FW_RUNTIME_CLASS(KovaInstMeasurementInitiated),
        FW_RUNTIME_CLASS(KovaInstMeasurementDone), FW_RUNTIME_CLASS(KovaInstProcessCompleted),
        FW_RUNTIME_CLASS(KovaInstRemoveLastMeasurement), FW_RUNTIME_CLASS(KovaInstInterfaceReady),
        FW_RUNTIME_CLASS(KovaInstHardwareConnected), FW_RUNTIME_CLASS(KovaInstCGTargetNameChanged),
        FW_RUNTIME_CLASS(KovaInstInterfaceBusy), FW_RUNTIME_CLASS(KovaInstCommandResult),
        FW_RUNTIME_CLASS(KovaInstConfigureAndMeasureResult), FW_RUNTIME_CLASS(KovaInstState),
        FW_RUNTIME_CLASS(KovaInstSelectInstrument), FW_RUNTIME_CLASS(KovaInstJumpInstrument),
        FW_RUNTIME_CLASS(KovaInstToolbarActivation), FW_RUNTIME_CLASS(KovaHostMeasurementProfile),
        FW_RUNTIME_CLASS(KovaInstMeasurementProfileResult),
    };
    return classes;
}

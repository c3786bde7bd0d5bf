/*
 * Gathers the settings, units, host link and arm state into a geometry context, and does the
 * naming and sending around an accepted feature. Store is the shared state: both senders replace
 * its GroupName while they send and then put it back, and the naming functions advance the stored
 * names in place. A caller that needs the present feature's group or point name must therefore use
 * it before AdvanceNamesAfterFeature.
 */
#include "modes/FitModeSupport.h"

#include "app/TarrowApp.h"
#include "arm/ArmBase.h"
#include "geometry/PlaneObj.h"
#include "hostlink/KovaArm.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "settings/Store.h"
#include "settings/Units.h"

namespace modes {

// The result refers into store, so assigning through it changes the settings themselves.
PlaneObj& StoredPlane(Store& store, StoredPlaneKind kind) {
    switch (kind) {
    case StoredPlaneKind::OffsetLine: return store.OffsetLinePlane;
    case StoredPlaneKind::SinglePtHole: return store.SinglePtHolePlane;
    // Leaves the switch for the final return, which also serves a value outside the enum, so every
    // path returns a reference.
    case StoredPlaneKind::Projection: break;
    }
    return store.ProjectionPlane;
}

bool& StoredPlaneDefined(Store& store, StoredPlaneKind kind) {
    switch (kind) {
    case StoredPlaneKind::OffsetLine: return store.OffsetLinePlaneDefined;
    case StoredPlaneKind::SinglePtHole: return store.SinglePtHolePlaneDefined;
    case StoredPlaneKind::Projection: break;
    }
    return store.ProjectionPlaneDefined;
}

GeometryContext MakeGeometryContext() {
    GeometryContext c;
    KovaArm& link = *theApp.HostLink;
    const Store& store = *link.Store;
    const Units& units = *link.Units;
    const int unit = units.LengthUnit;
    // The units keep their index inside the table; inches otherwise.
    if (unit >= 0 && unit < static_cast<int>(units.LengthFactors.size()) && units.LengthFactors[unit] > 0.0) {
        // Factor and name are set together, so a rejected index such as -1 cannot pair one unit's
        // name with another's factor.
        c.UnitFactor = units.LengthFactors[unit];
        c.UnitName = units.LengthNames[unit];
    }
    c.DisplayPrecision = store.DisplayPrecision;
    c.WorkingFrame = link.WorkingFrame;
    c.MetresToHost = link.MetresToHost;
    // With no arm, the direction stays as GeometryContext initialises it.
    if (ArmBase* arm = theApp.ArmDriver) c.ApproachDirection = arm->GetAverageProbeDirection();
    c.ProbeDiameter = store.ProbeDiameter;
    c.LockCircleRadius = store.LockCircleRadius != 0;
    c.CircleRadius = store.CircleRadius;
    c.AddPatchShift = store.AddPatchShift != 0;
    c.PatchShiftOffset = store.PatchShiftOffset;
    c.PlaneRejectionLimit = store.PlaneFitTolerance;
    c.CreatedWord = TevLang("Created ");
    c.FromHostWords = TevLang(" from Kova ");
    return c;
}

CString TakeFeatureName(const CString& group, const CString& target) {
    Store& store = *theApp.HostLink->Store;
    if (store.GeometryName.IsEmpty()) return CString::Formatted("%s_%s", group.c_str(), target.c_str());
    // Copied first, because IncrementName changes the stored name in place and the caller must get
    // the name before the advance.
    const CString name = store.GeometryName;
    theApp.ArmDriver->IncrementName(store.GeometryName, 1);
    return name;
}

// At a scale factor of 2, a coordinate of 0.1 becomes 0.05.
Vector AtArmScale(const Vector& position) { return position * (1.0 / theApp.HostLink->GetInstrumentScaleFactor()); }

void SendIntermediatePointGroups(const CString& pointName, const std::vector<std::pair<int, CString>>& groups) {
    KovaArm& link = *theApp.HostLink;
    ArmBase& arm = *theApp.ArmDriver;
    Store& store = *link.Store;
    const CString savedGroup = store.GroupName;
    store.GroupName = CString::Formatted("%s_%s-Meas", savedGroup.c_str(), pointName.c_str());
    const double scale = 1.0 / link.GetInstrumentScaleFactor();
    for (const auto& [index, target] : groups) {
        const ArmPointArray* group = arm.GetPointArray(index);
        // A missing point group is skipped and the remaining ones are still sent.
        if (!group) continue;
        ArmPointArray copy(*group);
        copy.Scale(scale);
        arm.SendPointArray(copy, target, false);
    }
    // Without this, group "A" would stay "A_P1-Meas" and the next feature would build its name on
    // top of that.
    store.GroupName = savedGroup;
}

void SendRawPointsScaledInPlace(const CString& pointName) {
    KovaArm& link = *theApp.HostLink;
    ArmBase& arm = *theApp.ArmDriver;
    Store& store = *link.Store;
    const CString savedGroup = store.GroupName;
    store.GroupName = CString::Formatted("%s_%s-Meas", savedGroup.c_str(), pointName.c_str());
    // Each call divides again: at scale factor 2, 0.1 becomes 0.05, then 0.025 if the points were
    // not emptied in between.
    arm.ScalePointArrays(1.0 / link.GetInstrumentScaleFactor());
    if (const ArmPointArray* points = arm.GetPointArray(0)) arm.SendPointArray(*points, pointName, false);
    store.GroupName = savedGroup;
}

void AdvanceNamesAfterFeature(bool advancePointOtherwise) {
    Store& store = *theApp.HostLink->Store;
    ArmBase& arm = *theApp.ArmDriver;
    // This setting takes precedence over advancePointOtherwise: "P4" goes back to "P1", not on to
    // "P5".
    if (store.IncrementGroupAfterMeasurement) {
        store.PointName = "P1";
        arm.IncrementName(store.GroupName, 1);
    } else if (advancePointOtherwise) {
        arm.IncrementName(store.PointName, 1);
    }
}

}  // namespace modes

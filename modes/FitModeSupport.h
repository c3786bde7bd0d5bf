#pragma once
// What the fitted-feature modes share beside the mode-dialog base: the
// geometry objects' context made from the program's settings, units, host
// link and arm; the settings' three reference planes by kind; and the steps
// of the accept pattern that every fitted feature follows (its name, the
// raw points sent as intermediate groups, the names advanced afterwards).
//
// All of it reaches the settings through theApp.HostLink and the arm
// through theApp.ArmDriver, like DGenMeas; call it only while both exist
// (inside a running mode dialog or its launcher).

#include <utility>
#include <vector>

#include "geometry/GeometryContext.h"
#include "platform/base/CString.h"

class PlaneObj;
class Store;
class Vector;

namespace modes {

// The settings' reference planes, each with its own defined flag.
enum class StoredPlaneKind {
    Projection,    // hole and pin, patch, plane and slot modes
    OffsetLine,    // offset (edge) line mode
    SinglePtHole,  // single-point hole mode
};
PlaneObj& StoredPlane(Store& store, StoredPlaneKind kind);
bool& StoredPlaneDefined(Store& store, StoredPlaneKind kind);

// The current length unit, display precision, Korvane's working frame,
// the probe diameter, the radius lock, the patch shift and the plane
// rejection limit from the settings and units; the mean probe direction of
// the arm's current point group; "Created " and " from Kova " translated.
GeometryContext MakeGeometryContext();

// The name of an accepted feature: the settings' GeometryName when it is
// not empty (which then advances by 1), else "<group>_<target>".
CString TakeFeatureName(const CString& group, const CString& target);

// The raw points of a feature as intermediate measurements: for the time of
// the sends the settings' group name is "<group>_<pointName>-Meas"; each
// listed point group (index, target name) goes as one measurement with the
// probe radius applied, its positions divided by the instrument scale
// factor. Only copies are scaled: a point group that stays for the next
// feature (the plane of the next hole) keeps the scale it was recorded at,
// so sending it again does not divide it a second time.
void SendIntermediatePointGroups(const CString& pointName, const std::vector<std::pair<int, CString>>& groups);

// The raw points of point group 0 as one intermediate measurement under the
// target name pointName, for the modes that empty their points after the
// accept: every point group is scaled in place by 1 / the instrument scale
// factor, and for the time of the send the settings' group name is
// "<group>_<pointName>-Meas".
void SendRawPointsScaledInPlace(const CString& pointName);

// After an accepted feature, with the settings' IncrementGroupAfterMeasurement:
// the point name starts at "P1" again and the group name advances by 1.
// Otherwise the point name advances by 1 when advancePointOtherwise is set;
// else nothing changes.
void AdvanceNamesAfterFeature(bool advancePointOtherwise);

// A position of the arm (a point group's scale) as Korvane takes it:
// divided by the instrument scale factor.
Vector AtArmScale(const Vector& position);

}  // namespace modes

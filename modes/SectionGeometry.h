#pragma once
// Where a probe path crosses a section plane, and the corner that two
// measured edges point to: the geometry of the cross-section and
// theoretical-point modes, apart from their dialogs. Positions are metres
// in Korvane's working frame; the section planes are planes of constant X,
// Y or Z there (axis 0, 1, 2).

#include "platform/base/CString.h"
#include "platform/kova/math/Transform.h"
#include "platform/kova/math/Vector.h"

namespace modes {

// A position (metres, arm frame) in Korvane's working frame and back; the
// frame is kept in inches, as Korvane sends it (inchesPerMetre converts).
// The way back fails (out unchanged) for a frame without an inverse.
Vector ToWorkingFrame(const Transform& workingFrame, double inchesPerMetre, const Vector& metres);
bool FromWorkingFrame(const Transform& workingFrame, double inchesPerMetre, const Vector& metres, Vector& out);

// The unit vector of a section axis; false for an axis other than 0, 1, 2.
bool SectionAxisVector(int axis, Vector& unit);

// The crossing of the segment prev..cur with the section planes of the
// cross-section mode. value 0 is the one plane through the origin; any
// other value is a spacing, planes lying at its every whole multiple. A
// segment that crosses more than one level in one step yields nothing.
// With a spacing, levelText becomes " (%5.3f %s)" of the level crossed in
// the display unit (unitMetres metres per unit, unitName); with value 0 it
// is left as it was. A segment whose ends are (almost) on the plane gives
// prev itself.
bool FindSectionCrossing(const Vector& prev, const Vector& cur, double value, int axis, double unitMetres,
                         const CString& unitName, Vector& point, CString& levelText);

// The crossing of the segment a..b with the one plane at value on the
// axis (the theoretical-point mode); an end lying on the plane counts.
bool FindAxisCrossing(const Vector& a, const Vector& b, double value, int axis, Vector& point);

// The corner of two edges measured as lines a1..a2 and b1..b2: both lines
// are moved by the probe radius within their common plane, away from each
// other's direction, and P is where the moved lines meet. The line ends
// are moved in place. False, with P unchanged, when the lines are parallel
// (they meet nowhere, or everywhere).
bool ComputeTheoreticalPoint(Vector& a1, Vector& a2, Vector& b1, Vector& b2, double probeRadius, Vector& p);

}  // namespace modes

#pragma once
// What a geometry object needs from the rest of the program to fit itself
// and write its result texts: the current length unit, the display
// precision, Korvane's working frame, the probe and its approach, the radius
// lock and patch-shift settings and the translated words of the creation
// texts. The caller (a mode dialog) fills it from the settings, the units,
// the host link and the arm, so the objects stay below those layers and can
// be tested with plain values.
//
// Lengths are metres, except the working frame, which the host link keeps in
// Korvane's inches (its translation is inches; the rotation has no unit).

#include <ctime>

#include "platform/base/CString.h"
#include "platform/kova/math/Transform.h"
#include "platform/kova/math/Vector.h"

struct GeometryContext {
    static constexpr double kInchMetres = 0.0254;

    // The current length unit: metres per unit and its name.
    double UnitFactor = kInchMetres;
    CString UnitName = "in.";
    int DisplayPrecision = 3;
    // Korvane's working frame (translation in inches) and metres to inches.
    Transform WorkingFrame;
    double MetresToHost = 1.0 / kInchMetres;
    // The mean probe direction of the arm's current point group: the probe
    // approaches the surface along it (a zero vector when it is unknown).
    Vector ApproachDirection;
    double ProbeDiameter = 0.0;
    bool LockCircleRadius = false;
    double CircleRadius = 0.0;
    bool AddPatchShift = false;
    double PatchShiftOffset = 0.0;
    // Residuals of a plane fit beyond this are reported as rejected.
    double PlaneRejectionLimit = 0.000127;
    // Translated "Created " and " from Kova ".
    CString CreatedWord = "Created ";
    CString FromHostWords = " from Kova ";
    // The moment of the creation texts; 0: the clock's time when the text
    // is made.
    std::time_t Time = 0;

    // A position in arm coordinates (metres) as Korvane's working frame
    // places it, still in metres.
    Vector ToWorkingFrame(const Vector& metres) const {
        return WorkingFrame.TransformPoint(metres * MetresToHost) / MetresToHost;
    }
    // A length in the current unit.
    double InUnit(double metres) const { return metres / UnitFactor; }
    // The local time as "%H:%M:%S %m/%d/%Y"; empty when it cannot be told.
    CString TimeText() const;
};

#pragma once
// A fitted or picked plane: the feature of GeometryObj plus the stored
// normal and D of normal . p + D = 0 (metres, arm coordinates), the patch
// shift applied when it was fitted, its equation and creation texts, its
// points and the arm points it was fitted from. The settings keep three of
// them as reference planes.
//
// Archive form (as a record "PlaneObj", schema 0): the GeometryObj form,
// then a version byte (3 when written), the stored normal x, y, z and D
// (doubles), the equation and creation texts, the points (VectorArray's
// form), the patch shift (double; read from version 2 on) and the arm
// points (ArmPointArray's form; read from version 3 on). A field that an
// older version lacks keeps its value. A version above 3 raises
// CArchiveException: its fields could not be placed, and reading on would
// take them for the next object's.

#include "arm/ArmPointArray.h"
#include "geometry/GeometryContext.h"
#include "geometry/GeometryObj.h"
#include "platform/kova/math/VectorArray.h"

class KovaIPGeomPlane;

class PlaneObj : public GeometryObj {
    FW_DECLARE_SERIAL(PlaneObj)
public:
    static constexpr BYTE kVersion = 3;

    PlaneObj() = default;
    PlaneObj(const PlaneObj&) = default;
    PlaneObj(PlaneObj&&) noexcept = default;
    // Everything, points and arm points included.
    PlaneObj& operator=(const PlaneObj&) = default;
    PlaneObj& operator=(PlaneObj&&) noexcept = default;
    ~PlaneObj() override = default;

    void Serialize(CArchive& ar) override;
    // GeometryObj::Copy, then (when source is a plane) the stored normal, D,
    // patch shift and the two texts; not the points or arm points.
    void Copy(const GeometryObj& source) override;

    // Fits the plane to arm points (probe-ball centres, metres): the plane
    // fit runs in inches; the plane is then moved from the ball centres to
    // the surface by the probe radius (plus the patch shift when the
    // context asks for one) towards the probe's approach, and its direction
    // and frame z are turned against the approach, while the stored normal
    // and the equation keep the fitted sign. Errors, equation and creation
    // texts follow. Name, point, points, point count and arm points are not
    // touched. Both errors are set to 0 first; false for fewer than three
    // points or points the plane fit refuses (all on one line, not finite),
    // the rest of the plane then unchanged.
    bool FitFromArmPoints(const ArmPointArray& armPoints, const GeometryContext& context);
    // A plane the user picked in Korvane (the host link's copy, in metres).
    void SetFromHostPlane(const KovaIPGeomPlane& plane, const GeometryContext& context);
    // Into a plane packet: its frame, the positions of the arm points, the
    // creation text as its name, the notes appended to the packet's.
    void FillHostPlane(KovaIPGeomPlane& plane) const;
    // A x + B y + C z + D = 0 in Korvane's working frame, D in metres.
    void GetPlaneEquation(const GeometryContext& context, double& A, double& B, double& C, double& D) const;
    // The equation as the dialogs show it, D in the current unit.
    CString FormatEquation(const GeometryContext& context) const;
    // p dropped onto the plane along the frame's z axis. False, out left
    // alone, when the frame cannot be inverted (a damaged stored plane).
    bool ProjectPoint(const Vector& p, Vector& out) const;
    // out emptied, then the projection of every point of in; false (out
    // empty) when the frame cannot be inverted.
    bool ProjectPoints(const VectorArray& in, VectorArray& out) const;
    // The signed distance of p along the frame's z axis; NaN when the frame
    // cannot be inverted, so that no comparison with it passes.
    double HeightAbovePlane(const Vector& p) const;

    Vector StoredNormal{0.0, 0.0, 1.0};
    double D = 0.0;
    double PatchShift = 0.0;
    CString EquationText;
    CString CreationText;
    VectorArray Points;
    ArmPointArray ArmPoints;
};

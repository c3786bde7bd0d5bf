/*
 * Stores a plane, fits it to arm points, exchanges it with host packets and projects points onto
 * it. The plane is held in two forms: StoredNormal and D, which keep the fitted sign, and Frame,
 * whose origin and z axis serve projection and height. FitFromArmPoints and SetFromHostPlane set
 * both forms and then build the texts, so FormatEquation has to run once the normal and the
 * frame's origin are final. Copy and Serialize call their GeometryObj counterparts before handling
 * the plane's own fields.
 */
#include "geometry/PlaneObj.h"

#include "geometry/FitPlane.h"
#include "platform/archive/CArchive.h"
#include "platform/kova/protocol/KovaIPGeom.h"

#include <limits>
#include <string>

FW_IMPLEMENT_SERIAL(PlaneObj, GeometryObj, 0)

void PlaneObj::Copy(const GeometryObj& source) {
    GeometryObj::Copy(source);
    // The cast yields null when the source is not a plane; the copy then ends with the inherited
    // fields.
    const auto* plane = dynamic_cast<const PlaneObj*>(&source);
    if (!plane || plane == this) return;
    StoredNormal = plane->StoredNormal;
    D = plane->D;
    PatchShift = plane->PatchShift;
    EquationText = plane->EquationText;
    CreationText = plane->CreationText;
}

void PlaneObj::Serialize(CArchive& ar) {
    GeometryObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kVersion << StoredNormal.x << StoredNormal.y << StoredNormal.z << D << EquationText << CreationText;
        Points.Serialize(ar);
        ar << PatchShift;
        ArmPoints.Serialize(ar);
        return;
    }
    BYTE version = 0;
    ar >> version;
    if (version > kVersion) {
        ar.Fail(CArchiveException::badSchema, "plane version " + std::to_string(version) + " is newer than " +
                                                  std::to_string(kVersion));
    }
    ar >> StoredNormal.x >> StoredNormal.y >> StoredNormal.z >> D >> EquationText >> CreationText;
    Points.Serialize(ar);
    if (version > 1) ar >> PatchShift;
    if (version > 2) ArmPoints.Serialize(ar);
}

// ============================================================================
// Fitting and projecting
// ============================================================================

bool PlaneObj::FitFromArmPoints(const ArmPointArray& armPoints, const GeometryContext& context) {
    MaxError = 0.0;
    RmsError = 0.0;
    if (armPoints.GetSize() < 3) return false;

    // The plane fit, its report and its rejection test work in inches.
    ArmPointArray inches(armPoints);
    // Scaling a copy leaves the caller's points in metres.
    inches.Scale(context.MetresToHost);
    VectorArray positions;
    inches.GetPositions(positions);
    const OptimizationParameters settings;
    FitPlane fit;
    fit.Points = &positions;
    fit.Settings = &settings;
    fit.RejectionLimit = context.PlaneRejectionLimit;
    fit.UnitFactor = context.UnitFactor;
    fit.UnitName = context.UnitName;
    // The fit refuses sets without a plane and says why in its Error.
    if (!fit.Fit()) return false;

    // Takes the fit's lengths back to metres. With about 39.37 host units to the metre, an error
    // of 0.03937 becomes 0.001.
    const double toMetres = 1.0 / context.MetresToHost;
    MaxError = fit.MaxError * toMetres;
    RmsError = fit.RmsError * toMetres;
    Frame = fit.Frame;
    StoredNormal = fit.Normal;

    // The fit went through the ball centres; the surface lies a probe
    // radius (and the patch shift) further along the approach.
    const Vector d = context.ApproachDirection;
    Vector origin = fit.Frame.GetTranslation() * toMetres;
    // The signed distance from the ball centres to the surface. A 0.006 probe with a shift of
    // 0.002 gives 0.003 + 0.002 = 0.005; a shift of -0.004 gives -0.001.
    double v = context.ProbeDiameter / 2.0;
    if (context.AddPatchShift) {
        v += context.PatchShiftOffset;
        PatchShift = context.PatchShiftOffset;
    } else {
        PatchShift = 0.0;
    }
    const Vector w = StoredNormal.Unit() * v;
    // The sign of the fitted normal is arbitrary, so the approach decides the side. With normal
    // (0, 0, 1) and approach (0, 0, -1), v = 0.005 makes w point against the approach, and -w
    // moves the origin to z - 0.005. With v = -0.001, w already points along the approach, and the
    // second branch reverses it, giving z + 0.001, back towards the probe.
    const bool alongApproach = d.Dot(w) > 0.0;
    if (v >= 0.0) origin += alongApproach ? w : -w;
    else origin += alongApproach ? -w : w;
    Frame.SetTranslation(origin);
    // Computed from the moved origin in metres, so that the equation describes the surface and not
    // the plane through the ball centres.
    D = -StoredNormal.Dot(origin);

    // Direction and frame z point back to the probe; y turns with z so the
    // frame stays right-handed.
    Direction = Frame.GetZAxis();
    if (d.Dot(Direction) > 0.0) {
        Direction = -Direction;
        Frame.SetAxes(Frame.GetXAxis(), -Frame.GetYAxis(), -Frame.GetZAxis());
    }

    MaxErrorText = CString::Formatted("Max Error: %f %s", context.InUnit(MaxError), context.UnitName.c_str());
    RmsText = CString::Formatted("RMS Error: %f %s", context.InUnit(RmsError), context.UnitName.c_str());
    // Reads StoredNormal and the frame's translation, so it must follow SetTranslation. The text
    // keeps the unit, precision and working frame of this moment; a later change of settings does
    // not alter it.
    EquationText = FormatEquation(context);
    CreationText = context.CreatedWord + context.TimeText();
    return true;
}

void PlaneObj::SetFromHostPlane(const KovaIPGeomPlane& plane, const GeometryContext& context) {
    Frame = plane.Frame;
    StoredNormal = Frame.GetZAxis();
    D = -StoredNormal.Dot(Frame.GetTranslation());
    PatchShift = 0.0;
    VectorArray points;
    for (const Vector& p : plane.Points) points.Add(p);
    ArmPoints.SetFromVectors(points, Frame);
    // Counted from the arm points just built, so the count matches what FillHostPlane would send.
    PointCount = ArmPoints.GetSize();
    MaxError = 0.0;
    RmsError = 0.0;
    EquationText = FormatEquation(context);
    CreationText = plane.Name + context.FromHostWords + context.TimeText();
    MaxErrorText.Empty();
    RmsText.Empty();
}

void PlaneObj::FillHostPlane(KovaIPGeomPlane& plane) const {
    plane.Frame = Frame;
    plane.Points.clear();
    for (int i = 0; i < ArmPoints.GetSize(); ++i) plane.Points.push_back(ArmPoints[i].GetPosition());
    plane.Name = CreationText;
    for (const CString& note : Notes) plane.Notes.Add(note);
}

// Transforms the normal as a direction and the frame's origin as a point, then derives D from the
// two, because the member D holds only in arm coordinates. The parameter D hides that member here.
// A normal (0, 0, 1) through (1, 2, 3) gives D = -3.
void PlaneObj::GetPlaneEquation(const GeometryContext& context, double& A, double& B, double& C, double& D) const {
    const Vector n = context.WorkingFrame.TransformDirection(StoredNormal).Unit();
    const Vector o = context.ToWorkingFrame(Frame.GetTranslation());
    A = n.x;
    B = n.y;
    C = n.z;
    D = -(A * o.x + B * o.y + C * o.z);
}

CString PlaneObj::FormatEquation(const GeometryContext& context) const {
    double a = 0.0, b = 0.0, c = 0.0, d = 0.0;
    GetPlaneEquation(context, a, b, c, d);
    const int p = context.DisplayPrecision;
    return CString::Formatted("A = %6.*f; B = %6.*f; C = %6.*f; D = %8.*f", p, a, p, b, p, c, p, context.InUnit(d));
}

bool PlaneObj::ProjectPoint(const Vector& p, Vector& out) const {
    // Invert works in place, so it is applied to a copy and Frame stays usable for the way back.
    Transform inverse = Frame;
    if (!inverse.Invert()) return false;
    Vector local = inverse.TransformPoint(p);
    local.z = 0.0;
    out = Frame.TransformPoint(local);
    return true;
}

bool PlaneObj::ProjectPoints(const VectorArray& in, VectorArray& out) const {
    // Built aside: in and out may be the same list.
    VectorArray projected;
    Transform inverse = Frame;
    const bool invertible = inverse.Invert();
    if (invertible) {
        for (const Vector& p : in) {
            Vector local = inverse.TransformPoint(p);
            local.z = 0.0;
            projected.Add(Frame.TransformPoint(local));
        }
    }
    out = std::move(projected);
    return invertible;
}

// Positive on the side the frame's z axis points to. FitFromArmPoints may turn that axis but not
// StoredNormal, so the sign can be opposite to that of the plane equation.
double PlaneObj::HeightAbovePlane(const Vector& p) const {
    Transform inverse = Frame;
    if (!inverse.Invert()) return std::numeric_limits<double>::quiet_NaN();
    return inverse.TransformPoint(p).z;
}

#include "geometry/CircleObj.h"

#include "geometry/FitCircle.h"

bool CircleObj::Fit(const VectorArray& points, int side, const GeometryContext& context) {
    if (points.GetSize() < 3) return false;
    const OptimizationParameters settings;
    FitCircle fit;
    fit.Points = &points;
    fit.Settings = &settings;
    Vector statistics;
    // The fit refuses sets without a circle (all points on one line, or
    // not finite) and says why in its Error; the feature then stays as it
    // was and the mode shows no result.
    if (!fit.Fit(statistics)) return false;

    // The normal points back towards the probe, away from the material.
    Vector n = fit.Normal.Unit();
    if (n.Dot(context.ApproachDirection) > 0.0) n = -n;
    Point = fit.Centre;
    Size = fit.Radius;
    Direction = n;
    MaxError = statistics.x;
    RmsError = statistics.z;

    const Vector x0 = (points[0] - fit.Centre).Unit();
    const Vector y = n.Cross(x0).Unit();
    const Vector x = y.Cross(n).Unit();
    Frame.SetAxes(x, y, n);
    Frame.SetTranslation(fit.Centre);

    const Vector shown = context.ToWorkingFrame(fit.Centre) / context.UnitFactor;
    CentreText = CString::Formatted("Center: %f, %f, %f %s", shown.x, shown.y, shown.z, context.UnitName.c_str());
    NormalText = CString::Formatted("Normal: %f, %f, %f", n.x, n.y, n.z);

    const double probeRadius = context.ProbeDiameter / 2.0;
    if (side == kInside) Size += probeRadius;
    else if (side == kOutside) Size -= probeRadius;

    if (context.LockCircleRadius) {
        Size = context.CircleRadius;
        RadiusText = CString::Formatted("Radius[locked]: %f %s", context.InUnit(Size), context.UnitName.c_str());
    } else {
        RadiusText = CString::Formatted("Radius: %f %s", context.InUnit(Size), context.UnitName.c_str());
    }
    MaxErrorText = CString::Formatted("MaxErr: %f", context.InUnit(MaxError));
    RmsText = CString::Formatted("RMSErr: %f %s", context.InUnit(RmsError), context.UnitName.c_str());
    return true;
}

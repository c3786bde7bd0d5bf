#pragma once
// The measurement library's geometry-trigger engine: the reference shapes a
// probe path is checked against, with the frame and units they were defined
// in, the crossing check and the making of triggers from geometry picked in
// Korvane.
//
// Units: the engine works in inches; WorkingFrame is Korvane's working frame
// in inches, TriggerScale the instrument scale factor times metres per inch
// at the time the triggers were made, UnitFactor and UnitName the display
// unit (display units per inch, its name).
//
// Crossing rule (Check): the path is the straight segment from the previous
// to the current probe position.
// - A plane trigger is its frame's xy plane. The segment crosses it when it
//   ends on the plane or on the other side from where it started; a segment
//   that starts on the plane does not cross it again (that crossing was the
//   previous segment's end). When the trigger has points, the crossing must
//   lie within their bounding rectangle in the plane, widened by the
//   tolerance on every side; a plane without points is unbounded.
// - A cylinder trigger is the surface at its radius from the axis through
//   its two points, between the planes across the axis at those points,
//   widened by the tolerance along the axis. The segment crosses it wherever
//   its distance from the axis passes the radius (entering or leaving; up to
//   two crossings), not where it only touches it or starts on it.
// - The hits are the crossing points with the trigger's description, in the
//   order they lie along the segment (a tie keeps the list order). A
//   negative or non-finite tolerance counts as 0; a segment with a
//   coordinate that is not finite crosses nothing.
//
// Picked geometry (AddSelectedPlane, AddSelectedCylinder) becomes a trigger
// at once; its lengths are divided by lengthFactor, the length of the
// geometry's unit in inches' terms (0.0254 for metres): the engine works in
// inches whatever unit its caller holds. A picked sphere's centre goes to
// SelectedSphereCentres, for the definition dialog to build a shape from.
//
// Definition: SetTriggers runs the definition dialog the program installs
// (DefinitionDialog); without one, it reports the triggers picked since the
// last call (planes, cylinders) and is true when there were any.
//
// Archive form (no class record): a version byte (1 when written), the
// working frame (Transform's form), the trigger scale and the unit factor
// (doubles), the unit name (string), then the shapes as an object list (a
// count, then one record per shape: TriggerPlane or TriggerCylinder). The
// three request flags are requests of the running definition dialog and are
// not stored. Reading takes only shape records, raises CArchiveException on
// a version above 1, and replaces the shapes only when all were read.

#include "platform/archive/CObject.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/kova/math/Transform.h"
#include "platform/kova/math/VectorArray.h"
#include "platform/measure/TriggerGeom.h"

#include <functional>
#include <memory>
#include <vector>

class KovaIPGeomPlane;
class KovaIPGeomCylinder;
class KovaIPGeomSphere;

class GeometryTrigger : public CObject {
public:
    static constexpr BYTE kVersion = 1;
    using Dialog = std::function<bool(GeometryTrigger& engine, bool& planesCreated, bool& cylindersCreated)>;

    GeometryTrigger() = default;
    ~GeometryTrigger() override = default;
    GeometryTrigger(const GeometryTrigger&) = delete;
    GeometryTrigger& operator=(const GeometryTrigger&) = delete;

    void Serialize(CArchive& ar) override;

    bool HasTriggersDefined() const { return !Triggers.empty(); }
    void ClearAllTriggers() { Triggers.clear(); }

    // previous and current in inches; hits is replaced by the crossings.
    // True when there is at least one.
    bool Check(const Vector& previous, const Vector& current, double tolerance, VectorNamedArray& hits);

    void AddSelectedPlane(const KovaIPGeomPlane& plane, double lengthFactor);
    void AddSelectedCylinder(const KovaIPGeomCylinder& cylinder, double lengthFactor);
    void AddSelectedSphere(const KovaIPGeomSphere& sphere, double lengthFactor);

    bool SetTriggers(bool& planesCreated, bool& cylindersCreated);
    // Planes or cylinders picked in Korvane since the last SetTriggers: the
    // definition dialog reports them as made, since the picks happened while
    // it was closed for them.
    bool PlanesPicked() const { return m_planesPicked; }
    bool CylindersPicked() const { return m_cylindersPicked; }

    // Numbers the shapes of each kind from 1 in list order (descriptions).
    void Renumber();

    Transform WorkingFrame;
    double TriggerScale = 0.0254;
    double UnitFactor = 1.0;
    CString UnitName = "in.";
    std::vector<std::unique_ptr<TriggerGeom>> Triggers;
    BYTE PlaneRequest = 0;
    BYTE CylinderRequest = 0;
    BYTE SphereRequest = 0;

    Dialog DefinitionDialog;
    VectorArray SelectedSphereCentres;  // inches

private:
    bool m_planesPicked = false;
    bool m_cylindersPicked = false;
};

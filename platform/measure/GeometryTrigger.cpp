/*
 * Tests the straight path between two probe positions against a list of planes and cylinders, and
 * builds, numbers and archives that list. Check lets CheckPlane and CheckCylinder append hits that
 * carry their fraction t of the path, then sorts by t before filling the caller's array. The
 * picking calls convert lengths to inches and raise flags, which SetTriggers reports and clears.
 */
#include "platform/measure/GeometryTrigger.h"

#include "platform/archive/CArchive.h"
#include "platform/archive/ObjectList.h"
#include "platform/kova/protocol/KovaIPGeom.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

void GeometryTrigger::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << kVersion;
        WorkingFrame.Serialize(ar);
        ar << TriggerScale << UnitFactor << UnitName;
        fw::WriteObjectList(ar, Triggers);
        return;
    }
    BYTE version = 0;
    ar >> version;
    // Tested before the other fields are read, since a newer form may lay them out differently.
    if (version > kVersion) {
        ar.Fail(CArchiveException::badSchema, "trigger engine version " + std::to_string(version) +
                                                  " is newer than " + std::to_string(kVersion));
    }
    WorkingFrame.Serialize(ar);
    ar >> TriggerScale >> UnitFactor >> UnitName;
    fw::ReadObjectList(ar, Triggers);
    Renumber();
}

// Each kind has its own count: plane, cylinder, plane become 1, 1, 2. Numbers follow list
// position, so removing a shape shifts the later ones of its kind.
void GeometryTrigger::Renumber() {
    int planes = 0, cylinders = 0;
    for (auto& t : Triggers) {
        if (dynamic_cast<TriggerPlane*>(t.get())) t->Number = ++planes;
        else if (dynamic_cast<TriggerCylinder*>(t.get())) t->Number = ++cylinders;
    }
}

namespace {

bool Finite(const Vector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct Hit {
    double t;
    Vector point;
    CString name;
};

// Works in the plane's own frame, where the plane is z = 0 and the sign of z tells the side. From
// z = 2 to z = -1 the crossing is at t = 2 / 3.
void CheckPlane(const TriggerPlane& plane, const Vector& p0, const Vector& p1, double tolerance, std::vector<Hit>& hits) {
    Transform toPlane;
    try {
        toPlane = plane.Frame.Inverse();
    } catch (const CException&) {
        return;  // a frame without a plane
    }
    const Vector a = toPlane * p0, b = toPlane * p1;
    // Past this line a.z is not zero and b.z is zero or of the other sign, so the division below
    // cannot be by zero. An end exactly on the plane gives t = 1.
    if (a.z == 0.0 || (a.z > 0.0 && b.z > 0.0) || (a.z < 0.0 && b.z < 0.0)) return;
    const double t = a.z / (a.z - b.z);
    const Vector local = a + (b - a) * t;
    if (!plane.Points.IsEmpty()) {
        // The bounds start inverted, so the first point sets all four. A single point gives a
        // rectangle of no size, which only the tolerance opens.
        double minX = std::numeric_limits<double>::infinity(), maxX = -minX, minY = minX, maxY = -minX;
        for (const Vector& q : plane.Points) {
            const Vector l = toPlane * q;
            minX = std::min(minX, l.x);
            maxX = std::max(maxX, l.x);
            minY = std::min(minY, l.y);
            maxY = std::max(maxY, l.y);
        }
        if (local.x < minX - tolerance || local.x > maxX + tolerance || local.y < minY - tolerance ||
            local.y > maxY + tolerance) {
            return;
        }
    }
    hits.push_back({t, p0 + (p1 - p0) * t, plane.GetDescription()});
}

// Drops the part along the axis, which leaves a line against a circle, and solves for t; the ends
// of the cylinder are applied afterwards to each crossing.
void CheckCylinder(const TriggerCylinder& c, const Vector& p0, const Vector& p1, double tolerance, std::vector<Hit>& hits) {
    const Vector axis = c.AxisEnd - c.AxisStart;
    const double length = axis.Length();
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // sizes.
    if (!(length > 0.0) || !(c.Radius > 0.0)) return;
    const Vector u = axis / length;
    auto across = [&](const Vector& v) { return v - u * v.Dot(u); };
    const Vector q0 = across(p0 - c.AxisStart), qv = across(p1 - p0);
    // |q0 + t qv|^2 = R^2
    const double A = qv.Dot(qv), B = 2.0 * q0.Dot(qv), C = q0.Dot(q0) - c.Radius * c.Radius;
    if (!(A > 0.0)) return;  // moving along the axis: the distance stays
    const double disc = B * B - 4.0 * A * C;
    if (!(disc > 0.0)) return;  // misses or only touches
    const double root = std::sqrt(disc);
    // Stable roots, smaller first.
    const double qq = -0.5 * (B + (B >= 0 ? root : -root));
    // Adding B and root with like signs avoids losing digits; the other root follows from the
    // product C / A. Radius 1, crossing from x = -2 to 2: A = 16, B = -16, C = 3, qq = 12, so t1 =
    // 0.75 and t2 = 0.25, then swapped.
    double t1 = qq / A, t2 = qq != 0.0 ? C / qq : t1;
    if (t1 > t2) std::swap(t1, t2);
    for (double t : {t1, t2}) {
        // t = 0 is left out and t = 1 kept, so a point on the surface shared by two successive
        // segments counts for the first alone.
        if (!(t > 0.0) || t > 1.0) continue;
        const Vector point = p0 + (p1 - p0) * t;
        const double along = (point - c.AxisStart).Dot(u);
        if (along < -tolerance || along > length + tolerance) continue;
        hits.push_back({t, point, c.GetDescription()});
    }
}

}  // namespace

bool GeometryTrigger::Check(const Vector& previous, const Vector& current, double tolerance, VectorNamedArray& hits) {
    // Emptied before the checks, so a refused segment does not leave earlier hits behind.
    hits.RemoveAll();
    if (!Finite(previous) || !Finite(current)) return false;
    if (!(tolerance > 0.0) || !std::isfinite(tolerance)) tolerance = 0.0;
    // Triggers is public and may have changed since the last numbering; the descriptions copied
    // into the hits need current numbers.
    Renumber();
    std::vector<Hit> found;
    for (const auto& trigger : Triggers) {
        if (const auto* plane = dynamic_cast<const TriggerPlane*>(trigger.get())) {
            CheckPlane(*plane, previous, current, tolerance, found);
        } else if (const auto* cylinder = dynamic_cast<const TriggerCylinder*>(trigger.get())) {
            CheckCylinder(*cylinder, previous, current, tolerance, found);
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const Hit& a, const Hit& b) { return a.t < b.t; });
    for (const Hit& h : found) hits.Add(h.point, h.name);
    return !hits.IsEmpty();
}

void GeometryTrigger::AddSelectedPlane(const KovaIPGeomPlane& plane, double lengthFactor) {
    // Refuses zero, negative and NaN before a trigger is made or the flag set. With 0.0254, a
    // point at 0.0508 becomes 2 inches.
    if (!(lengthFactor > 0.0)) return;
    auto trigger = std::make_unique<TriggerPlane>();
    trigger->Frame = plane.Frame;
    trigger->Frame.Scale(1.0 / lengthFactor);
    for (const Vector& p : plane.Points) trigger->Points.Add(p / lengthFactor);
    Triggers.push_back(std::move(trigger));
    m_planesPicked = true;
    Renumber();
}

void GeometryTrigger::AddSelectedCylinder(const KovaIPGeomCylinder& cylinder, double lengthFactor) {
    if (!(lengthFactor > 0.0)) return;
    auto trigger = std::make_unique<TriggerCylinder>();
    trigger->AxisStart = cylinder.Point1 / lengthFactor;
    trigger->AxisEnd = cylinder.Point2 / lengthFactor;
    trigger->Radius = cylinder.Radius / lengthFactor;
    Triggers.push_back(std::move(trigger));
    m_cylindersPicked = true;
    Renumber();
}

// Adds no trigger and sets no picked flag, so a sphere alone does not make SetTriggers true when
// no dialog is installed.
void GeometryTrigger::AddSelectedSphere(const KovaIPGeomSphere& sphere, double lengthFactor) {
    if (!(lengthFactor > 0.0)) return;
    SelectedSphereCentres.Add(sphere.Centre / lengthFactor);
}

bool GeometryTrigger::SetTriggers(bool& planesCreated, bool& cylindersCreated) {
    bool made = false;
    if (DefinitionDialog) {
        made = DefinitionDialog(*this, planesCreated, cylindersCreated);
    } else {
        planesCreated = m_planesPicked;
        cylindersCreated = m_cylindersPicked;
        made = planesCreated || cylindersCreated;
    }
    // Cleared only after the dialog has run, because it may ask PlanesPicked and CylindersPicked
    // through the engine it is given.
    m_planesPicked = m_cylindersPicked = false;
    Renumber();
    return made;
}

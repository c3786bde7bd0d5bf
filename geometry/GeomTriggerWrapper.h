#pragma once
// The program's holder of the geometry-trigger engine: it converts between
// the program's metres and the engine's inches, guards the triggers against
// a change of the instrument scale factor, runs the engine's definition
// dialog and sends the shapes made there to Korvane, and keeps the triggers
// in the settings file.
//
// Units: the engine works in inches. Positions and picked geometry come in
// metres and are divided by kInchFactor on the way in; hits go back out
// multiplied by it. A tolerance is the engine's, in inches.
//
// CheckScaleUnchanged and DefineTriggers talk to the user and to Korvane
// through the application's host link; they are part of the program
// (GeomTriggerDefinition.cpp), the rest stands alone with the settings.
//
// Archive form (as a record "GeomTriggerWrapper", schema 0): a byte 0 that
// reading skips, then the engine's form. The settings store writes and reads
// it in place, on the host link's one wrapper.

#include "platform/archive/CObject.h"
#include "platform/kova/math/VectorArray.h"
#include "platform/measure/GeometryTrigger.h"

#include <memory>

class GeomTriggerWrapper : public CObject {
    FW_DECLARE_SERIAL(GeomTriggerWrapper)
public:
    // Metres per inch (the "in." entry of the length units).
    static constexpr double kInchFactor = 0.0254;

    GeomTriggerWrapper();
    ~GeomTriggerWrapper() override = default;
    GeomTriggerWrapper(const GeomTriggerWrapper&) = delete;
    GeomTriggerWrapper& operator=(const GeomTriggerWrapper&) = delete;

    void Serialize(CArchive& ar) override;

    bool HasTriggersDefined() const { return m_engine->HasTriggersDefined(); }
    GeometryTrigger& Engine() { return *m_engine; }

    // The path from previous to current (metres) against the triggers, with
    // tolerance in inches; hits receives the crossings in metres, in the
    // order the engine reports them. True when there is at least one.
    bool Check(const Vector& previous, const Vector& current, const double& tolerance, VectorNamedArray& hits);

    // True when there are no triggers or they were made at the instrument's
    // present scale; otherwise the user is told and every trigger is deleted.
    bool CheckScaleUnchanged();
    // The engine's definition dialog, in Korvane's working frame and the
    // current length unit; the shapes it made go to Korvane (all planes when
    // planes were made, all cylinders when cylinders were), in metres.
    void DefineTriggers();

    // Geometry the user picked in Korvane, already in metres.
    void AddSelectedPlane(const KovaIPGeomPlane& plane) { m_engine->AddSelectedPlane(plane, kInchFactor); }
    void AddSelectedCylinder(const KovaIPGeomCylinder& cylinder) {
        m_engine->AddSelectedCylinder(cylinder, kInchFactor);
    }
    void AddSelectedSphere(const KovaIPGeomSphere& sphere) { m_engine->AddSelectedSphere(sphere, kInchFactor); }
    // Picked geometry from Korvane, lengths in metres (lengthFactor: metres
    // per inch), into the engine's triggers.
    void AddSelectedPlane(const KovaIPGeomPlane& plane, double lengthFactor) {
        m_engine->AddSelectedPlane(plane, lengthFactor);
    }
    void AddSelectedCylinder(const KovaIPGeomCylinder& cylinder, double lengthFactor) {
        m_engine->AddSelectedCylinder(cylinder, lengthFactor);
    }
    void AddSelectedSphere(const KovaIPGeomSphere& sphere, double lengthFactor) {
        m_engine->AddSelectedSphere(sphere, lengthFactor);
    }
    // The definition dialog's requests to pick reference geometry in Korvane.
    bool HasPlaneRequest() const { return m_engine->PlaneRequest != 0; }
    bool HasCylinderRequest() const { return m_engine->CylinderRequest != 0; }
    bool HasSphereRequest() const { return m_engine->SphereRequest != 0; }
    void ClearPlaneRequest() { m_engine->PlaneRequest = 0; }
    void ClearCylinderRequest() { m_engine->CylinderRequest = 0; }
    void ClearSphereRequest() { m_engine->SphereRequest = 0; }
    const GeometryTrigger& Engine() const { return *m_engine; }

    // Takes over the engine of other, a wrapper that was just read, leaving
    // other with this one's former engine.
    void TakeStoredState(GeomTriggerWrapper& other) noexcept { m_engine.swap(other.m_engine); }

private:
    std::unique_ptr<GeometryTrigger> m_engine;
};

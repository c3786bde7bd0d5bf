#pragma once
// The program's holder of the geometry-trigger engine: it converts between
// the program's metres and the engine's inches and keeps the triggers in the
// settings file. This part holds the engine and the archive form; the
// checks, the scale guard and the definition dialog build on it.
//
// Archive form (as a record "GeomTriggerWrapper", schema 0): a byte 0 that
// reading skips, then the engine's form. The settings store writes and reads
// it in place, on the host link's one wrapper.

#include "platform/archive/CObject.h"
#include "platform/measure/GeometryTrigger.h"

#include <memory>

class GeomTriggerWrapper : public CObject {
    FW_DECLARE_SERIAL(GeomTriggerWrapper)
public:
    GeomTriggerWrapper();
    ~GeomTriggerWrapper() override = default;
    GeomTriggerWrapper(const GeomTriggerWrapper&) = delete;
    GeomTriggerWrapper& operator=(const GeomTriggerWrapper&) = delete;

    void Serialize(CArchive& ar) override;

    bool HasTriggersDefined() const { return m_engine->HasTriggersDefined(); }
    GeometryTrigger& Engine() { return *m_engine; }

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

// The geometry-trigger wrapper's dealings with the user and with Korvane:
// the scale guard and the definition of triggers.
#include "geometry/GeomTriggerWrapper.h"

#include "app/TarrowApp.h"
#include "geometry/DGeomTriggerDefinition.h"
#include "hostlink/KovaArm.h"
#include "hostlink/SocketGeometry.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/WindowSystem.h"
#include "settings/Units.h"

namespace {

// The message box comes to the front even when the program is not the
// foreground application (the mode may be started by Korvane).
constexpr UINT kSetForeground = 0x00010000;

// The current length unit's metres per unit and name; a unit outside the
// table counts as inches.
void CurrentLengthUnit(const Units& units, double& metresPerUnit, CString& name) {
    const int unit = units.LengthUnit;
    const bool known = unit >= 0 && unit < static_cast<int>(units.LengthFactors.size());
    metresPerUnit = known ? units.LengthFactors[unit] : GeomTriggerWrapper::kInchFactor;
    name = known ? units.LengthNames[unit] : CString("in.");
    if (!(metresPerUnit > 0.0)) {
        metresPerUnit = GeomTriggerWrapper::kInchFactor;
        name = "in.";
    }
}

}  // namespace

bool GeomTriggerWrapper::CheckScaleUnchanged() {
    if (!m_engine->HasTriggersDefined()) return true;
    KovaArm* link = theApp.HostLink;
    if (!link) return true;
    const double expected = link->GetInstrumentScaleFactor() * kInchFactor;
    if (m_engine->TriggerScale == expected) return true;
    fw::System().MessageBox(nullptr,
                            TevLang("Instrument Scale Factor has been changed since existing triggers were "
                                    "created.\nALL TRIGGERS WILL BE DELETED."),
                            TevLang("Inst Scale Changed"), MB_OK | MB_ICONSTOP | MB_TOPMOST | kSetForeground);
    m_engine->ClearAllTriggers();
    return false;
}

void GeomTriggerWrapper::DefineTriggers() {
    CheckScaleUnchanged();
    KovaArm* link = theApp.HostLink;
    if (!link) return;
    GeometryTrigger& engine = *m_engine;
    // The host library keeps Korvane's working frame as Korvane sends it,
    // in inches, which is the engine's unit already: scaling it by the
    // inches per metre once more would put the frame's origin 39.37 times
    // too far out.
    engine.WorkingFrame = link->WorkingFrame;
    engine.TriggerScale = link->GetInstrumentScaleFactor() * kInchFactor;
    double metresPerUnit = kInchFactor;
    CString unitName;
    CurrentLengthUnit(*link->Units, metresPerUnit, unitName);
    engine.UnitFactor = kInchFactor / metresPerUnit;
    engine.UnitName = unitName;
    if (!engine.DefinitionDialog) engine.DefinitionDialog = RunTriggerDefinitionDialog;

    bool planesCreated = false;
    bool cylindersCreated = false;
    if (!engine.SetTriggers(planesCreated, cylindersCreated)) return;

    // The engine's shapes are in inches and the geometry sender takes
    // metres (it converts to Korvane's inches itself), so every length goes
    // back to metres first; sent as they are, Korvane would get them 39.37
    // times too large. A cylinder goes out with its radius, which is what
    // the cylinder packet carries, not its diameter.
    SocketGeometry sender(link);
    const CStringArray noNotes;
    if (planesCreated) {
        for (const auto& trigger : engine.Triggers) {
            const auto* plane = dynamic_cast<const TriggerPlane*>(trigger.get());
            if (!plane) continue;
            Transform frame = plane->Frame;
            frame.Scale(kInchFactor);
            VectorArray points;
            for (const Vector& p : plane->Points) points.Add(p * kInchFactor);
            sender.SendPlane(frame, points, plane->GetDescription(), noNotes);
        }
    }
    if (cylindersCreated) {
        for (const auto& trigger : engine.Triggers) {
            const auto* cylinder = dynamic_cast<const TriggerCylinder*>(trigger.get());
            if (!cylinder) continue;
            sender.SendCylinder(cylinder->AxisStart * kInchFactor, cylinder->AxisEnd * kInchFactor,
                                cylinder->Radius * kInchFactor, cylinder->GetDescription(), noNotes);
        }
    }
}

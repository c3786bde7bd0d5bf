/*
 * Shows the engine's triggers as a list and edits them in place: making a plane, deleting and
 * clearing change the GeometryTrigger itself at once, and FillList then rebuilds the lines, counts
 * and button states from it. A pick button instead raises a request flag in the engine and ends
 * the dialog. On the way out Finish joins the shapes made here with the picks the engine
 * remembers, and RunTriggerDefinitionDialog hands the two resulting flags to its caller. The
 * engine is held by reference, so it must outlive the dialog.
 */
#include "geometry/DGeomTriggerDefinition.h"

#include <memory>

#include "platform/kova/ui/PersistentWnd.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/measure/GeometryTrigger.h"
#include "platform/ui/DataExchange.h"
#include "res/TriggerDialogs.h"

using namespace res;

namespace {
constexpr int kSmallIcon = 128;
constexpr const char* kPlaceSection = "windows";
}  // namespace

DGeomTriggerDefinition::DGeomTriggerDefinition(GeometryTrigger& engine, CWnd* parent)
    : CDialog(TriggerDefinitionDialogTemplate(), parent), m_engine(engine) {
    MapCommand(kDefinitionPickPlanes, [this] { Request(m_engine.PlaneRequest); });
    MapCommand(kDefinitionPickCylinders, [this] { Request(m_engine.CylinderRequest); });
    MapCommand(kDefinitionPickSpheres, [this] { Request(m_engine.SphereRequest); });
    MapCommand(kDefinitionPlaneFromSpheres, [this] { PlaneFromSpheres(); });
    MapCommand(kDefinitionDelete, [this] { DeleteSelected(); });
    MapCommand(kDefinitionClearAll, [this] { ClearAll(); });
}

BOOL DGeomTriggerDefinition::OnInitDialog() {
    CDialog::OnInitDialog();
    // The list has to be attached before FillList adds lines to it. Translation also comes before
    // FillList, which writes texts whose words it has already translated itself.
    m_list.SubclassDlgItem(kDefinitionList, this);
    SetIcon(kSmallIcon);
    TevLang.Translate(this, TevLanguageSupport::kCaptionAndControls);
    FillList();
    return TRUE;
}

// The plane's origin goes through WorkingFrame before it is scaled; a cylinder's diameter and
// length are only scaled. With UnitFactor 25.4 and UnitName "mm", a Radius of 0.25 reads "dia
// 12.7000 mm". A trigger of another kind shows its bare description.
CString DGeomTriggerDefinition::Describe(const TriggerGeom& trigger) const {
    const double unit = m_engine.UnitFactor;
    const char* name = m_engine.UnitName.c_str();
    if (const auto* plane = dynamic_cast<const TriggerPlane*>(&trigger)) {
        const Vector origin = m_engine.WorkingFrame.TransformPoint(plane->Frame.GetTranslation()) * unit;
        return CString::Formatted("%s  at %.4f, %.4f, %.4f %s", plane->GetDescription().c_str(), origin.x, origin.y,
                                  origin.z, name);
    }
    if (const auto* cylinder = dynamic_cast<const TriggerCylinder*>(&trigger)) {
        const double length = (cylinder->AxisEnd - cylinder->AxisStart).Length();
        return CString::Formatted("%s  dia %.4f %s, length %.4f %s", cylinder->GetDescription().c_str(),
                                  2.0 * cylinder->Radius * unit, name, length * unit, name);
    }
    return trigger.GetDescription();
}

void DGeomTriggerDefinition::FillList() {
    // Renumbering comes first so that the lines below are built from the triggers as renumbered.
    m_engine.Renumber();
    m_list.ResetContent();
    int planes = 0;
    int cylinders = 0;
    for (const auto& trigger : m_engine.Triggers) {
        // One line per trigger, in the order of Triggers: DeleteSelected uses the list index
        // directly as an index into that container.
        m_list.AddString(Describe(*trigger));
        // A trigger that is neither plane nor cylinder is listed but enters neither count.
        if (dynamic_cast<const TriggerPlane*>(trigger.get())) ++planes;
        else if (dynamic_cast<const TriggerCylinder*>(trigger.get())) ++cylinders;
    }
    SetDlgItemText(kDefinitionSummary, CString::Formatted("%d %s, %d %s", planes, TevLang("Planes").c_str(),
                                                          cylinders, TevLang("Cylinders").c_str()));
    const int spheres = m_engine.SelectedSphereCentres.GetSize();
    SetDlgItemText(kDefinitionSpheres, CString::Formatted("%d %s", spheres, TevLang("Spheres picked").c_str()));
    // Three centres are the least that can fix a plane. PlaneFromSpheres still checks them, since
    // three centres may lie on one line.
    if (CWnd* button = GetDlgItem(kDefinitionPlaneFromSpheres)) button->EnableWindow(spheres >= 3);
    const bool any = !m_engine.Triggers.empty();
    if (CWnd* button = GetDlgItem(kDefinitionDelete)) button->EnableWindow(any);
    if (CWnd* button = GetDlgItem(kDefinitionClearAll)) button->EnableWindow(any);
}

// What was made comes from two places: picks that arrived while the dialog
// was closed for them (the engine remembers those until SetTriggers
// returns) and shapes made here.
void DGeomTriggerDefinition::Finish() {
    m_planesCreated = m_planesMade || m_engine.PlanesPicked();
    m_cylindersCreated = m_cylindersMade || m_engine.CylindersPicked();
}

// EndDialog is called directly, without passing through OnOK, so Finish has to run here for the
// caller to learn of picks and shapes made so far. The flag stays set in the engine after the
// dialog has gone.
void DGeomTriggerDefinition::Request(unsigned char& flag) {
    flag = 1;
    Finish();
    EndDialog(IDOK);
}

void DGeomTriggerDefinition::OnOK() {
    Finish();
    CDialog::OnOK();
}

void DGeomTriggerDefinition::OnCancel() {
    // Clears only what is reported. Planes made and triggers deleted during the run were applied
    // to the engine at once and stay that way.
    m_planesCreated = m_cylindersCreated = false;
    CDialog::OnCancel();
}

void DGeomTriggerDefinition::PlaneFromSpheres() {
    const VectorArray& centres = m_engine.SelectedSphereCentres;
    int i = 0, j = 0, k = 0;
    // The tests run left to right: i, j and k are used as indices only once Find3FarthestPoints
    // has succeeded. On a refusal neither the triggers nor the picked centres have been touched.
    Transform frame;
    // The widest triangle of the centres gives the steadiest plane.
    if (centres.GetSize() < 3 || !centres.Find3FarthestPoints(i, j, k) ||
        !frame.Set(centres[i], centres[j], centres[k])) {
        MessageBox(TevLang("The sphere centres do not span a plane."), TevLang("Geometry Triggers"),
                   MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    auto plane = std::make_unique<TriggerPlane>();
    plane->Frame = frame;
    // All centres are kept with the plane, though only three of them set its frame. The reference
    // centres names the engine's own list, so this must precede the RemoveAll below.
    plane->Points = centres;
    m_engine.Triggers.push_back(std::move(plane));
    m_engine.SelectedSphereCentres.RemoveAll();
    // Set before FillList and kept until the dialog ends, where Finish reads it; the emptied
    // sphere list makes FillList disable the button again.
    m_planesMade = true;
    FillList();
}

void DGeomTriggerDefinition::DeleteSelected() {
    const int index = m_list.GetCurSel();
    // Without a selection the index is negative, and nothing happens.
    if (index < 0 || index >= static_cast<int>(m_engine.Triggers.size())) return;
    m_engine.Triggers.erase(m_engine.Triggers.begin() + index);
    FillList();
}

void DGeomTriggerDefinition::ClearAll() {
    m_engine.ClearAllTriggers();
    FillList();
}

void DGeomTriggerDefinition::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    // The stored place is restored on the first showing only; hiding and showing again leaves the
    // window where the user put it.
    if (!show || m_placed) return;
    m_placed = true;
    PersistentWnd::RestoreWndRect(kPlaceSection, kPlaceKey, this, PersistentWnd::kDialog);
}

void DGeomTriggerDefinition::OnDestroy() {
    // Saved before the base class handles the destruction, while the window still has its
    // rectangle, and under the same section and key that OnShowWindow restores from.
    PersistentWnd::SaveWndRect(kPlaceSection, kPlaceKey, this, PersistentWnd::kDialog);
    CDialog::OnDestroy();
}

bool RunTriggerDefinitionDialog(GeometryTrigger& engine, bool& planesCreated, bool& cylindersCreated) {
    DGeomTriggerDefinition dialog(engine);
    // The result of DoModal is not needed: OnCancel has cleared both flags, while OnOK and Request
    // have filled them through Finish.
    dialog.DoModal();
    planesCreated = dialog.PlanesCreated();
    cylindersCreated = dialog.CylindersCreated();
    return planesCreated || cylindersCreated;
}

#pragma once
// The trigger engine's definition dialog: the triggers defined, and what the
// user can do to them. Shapes come from Korvane: a pick button sets the
// engine's request for that kind and closes the dialog, so that its caller
// can ask Korvane for the geometry and open the dialog again once the picks
// are in. Three or more picked spheres make a plane through their centres
// (a plane that has no face to pick, such as one through three tooling
// balls). Delete and Clear All remove triggers.
//
// Done reports as made the planes and cylinders picked since the last
// definition and those made here; a pick button reports the same, so picks
// that arrived before it are sent to Korvane rather than forgotten. Cancel
// reports nothing.
//
// Lengths are shown in the engine's display unit (UnitFactor per inch,
// UnitName), positions in its working frame.

#include "platform/ui/CDialog.h"
#include "platform/ui/Controls.h"

class GeometryTrigger;
class TriggerGeom;

class DGeomTriggerDefinition : public CDialog {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DGeomTriggerDefinition";

    explicit DGeomTriggerDefinition(GeometryTrigger& engine, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnShowWindow(BOOL show, UINT status) override;
    void OnDestroy() override;

    // What the run made (valid once the dialog has ended).
    bool PlanesCreated() const { return m_planesCreated; }
    bool CylindersCreated() const { return m_cylindersCreated; }

    // The list line of a trigger.
    CString Describe(const TriggerGeom& trigger) const;

private:
    void FillList();
    void Request(unsigned char& flag);
    void PlaneFromSpheres();
    void DeleteSelected();
    void ClearAll();
    void Finish();

    GeometryTrigger& m_engine;
    CListBox m_list;
    bool m_planesMade = false;
    bool m_cylindersMade = false;
    bool m_planesCreated = false;
    bool m_cylindersCreated = false;
    bool m_placed = false;
};

// The engine's DefinitionDialog: runs the dialog modally; true when planes
// or cylinders were made.
bool RunTriggerDefinitionDialog(GeometryTrigger& engine, bool& planesCreated, bool& cylindersCreated);

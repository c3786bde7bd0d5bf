#pragma once
// The section set-up asked before a cross-section (or theoretical
// point) run: the axis of Korvane's working frame the section planes are
// perpendicular to, and a value in the display unit. 0 means the one plane
// through the origin; any other value is a spacing, the planes lying at its
// every whole multiple. OK runs the section dialog (or, with TheoChoice,
// the theoretical-point dialog) and ends with that dialog's outcome, so
// that a cancelled run is not reported as measured.

#include "platform/ui/CDialog.h"

class DPreSection : public CDialog {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DPreSection";

    explicit DPreSection(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnDestroy() override;
    void OnShowWindow(BOOL show, UINT status) override;

    CString DialogPointName;
    CString DialogGroupName;
    CString UnitText;
    CString TipText;
    int SectionAxis = 0;        // 0, 1, 2: X, Y, Z
    double SectionValue = 0.0;  // display unit
    int TheoChoice = 0;         // run the theoretical-point dialog instead
    // What the section (or theoretical-point) dialog ended with; 0 until it ran.
    int InnerResult = 0;
};

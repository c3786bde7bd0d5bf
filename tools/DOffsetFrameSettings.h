#pragma once
// "Offset Frame Settings": the transform every frame measurement is sent
// through, and a Jx file that Korvane runs after a frame. The arm's
// ShowOffsetFrameSettings (the Frame button's right click) copies the
// settings in and writes them back on OK. The dialog has no Cancel button:
// closing its window cancels.

#include "platform/base/CString.h"
#include "platform/ui/CDialog.h"

class DOffsetFrameSettings : public CDialog {
public:
    explicit DOffsetFrameSettings(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    void OnUseOffsetFrame();
    void OnRunJx();
    void OnSelectJxFile();

    int AutoIncrementName = 0;
    int UseOffsetFrame = 0;
    double X = 0.0, Y = 0.0, Z = 0.0;     // in the unit named by the labels
    double Rx = 0.0, Ry = 0.0, Rz = 0.0;  // degrees, fixed XYZ
    CString XUnit, YUnit, ZUnit;
    int RunJx = 0;
    CString JxPath;

private:
    void ApplyEnableRules();
};

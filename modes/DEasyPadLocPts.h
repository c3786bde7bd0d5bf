#pragma once
// The EasyPad location dialog: the user measures the pad's three location
// points A, B and C and the pad is calibrated from them. The prompt and its
// picture follow the readings taken (a delete steps back); the third reading
// calibrates: success ends the dialog with IDOK, failure says so and starts
// again at A. "Disable Pad" (or a cancel press) ends it without a
// calibration. "Print Pad" opens the printable pad beside the program.
//
// The pad works in inches: the readings go to it converted from metres,
// with the probe radius in inches.

#include "modes/DGenMeas.h"
#include "platform/ui/Controls.h"

class EasyPadWrapper;

class DEasyPadLocPts : public DGenMeas {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DEasyPadLoc";
    static constexpr const char* kPadDocument = "PrintableKovaPad.pdf";
    static constexpr int kShowDocument = 5;  // SW_SHOW

    // pad: the pad calibrated here (not owned).
    explicit DEasyPadLocPts(EasyPadWrapper& pad, CWnd* parent = nullptr);

    BOOL InitModeDisplay() override;
    int OnPointsChanged(int nameIncrement) override;

    // The prompt and picture for the reading to take after `taken` readings.
    void ShowLocationPrompt(int taken);
    void OnPrintPad();
    // The printable pad's path: the program's folder and kPadDocument.
    static CString PadDocumentPath();

private:
    EasyPadWrapper& m_pad;
    CStatic m_picture;
};

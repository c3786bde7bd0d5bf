#pragma once
// Korvane's request for one point. The user takes readings with the arm
// (each shown in Korvane's frame and units; delete-last removes the last
// one) and ends the dialog; the launcher then sends one reading as the
// requested point. An accept press keeps the last reading, Done the first.

#include "modes/DGenMeas.h"

class DKovaReq_SinglePtMeas : public DGenMeas {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DKovaPointMeas";

    explicit DKovaReq_SinglePtMeas(CWnd* parent = nullptr);

    BOOL InitModeDisplay() override;
    int OnPointsChanged(int nameIncrement) override;
    void AcceptFeature() override;
    int SimulatePoint(int groupIndex) override;
    void DoDataExchange(CDataExchange* dx) override;

    // The three coordinate texts into their statics.
    void ShowCoordinates();

    CString CoordinateText[3];
    CString TipText;
};

#pragma once
// The guided batch: Korvane's nominal points measured one after the other.
// The dialog shows the current nominal's name and the probe's deviation
// from it, makes Korvane's view follow the nominal, and sends a point under
// the nominal's names when record is pressed with the probe within the
// good threshold; after the last nominal it ends by itself. Delete-last
// withdraws the last point and steps back one nominal.

#include "modes/DGenMeas.h"
#include "platform/kova/protocol/KovaIPMessages.h"

// ArmBase::RunGuideMode is setting up a batch: a second one is refused.
extern bool GuideModeBusy;

class DGuideMeas : public DGenMeas {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DGuideMeas";

    explicit DGuideMeas(CWnd* parent = nullptr);

    BOOL InitModeDisplay() override;
    int OnPointsChanged(int nameIncrement) override;
    // Shows the current nominal.
    void RecordFrame() override;
    void RefreshNames() override;
    // Nothing: a point is taken by the record press alone.
    void AcceptFeature() override;
    // The simulated probe stays where it is.
    int SimulatePoint(int groupIndex) override;

    // Korvane's view follows the current nominal; its name and the probe's
    // deviation from it are shown, and the deviation goes into the
    // settings' notes (a point sent carries that of the last update).
    void ShowCurrentNominal();

    // The dialog's copy of the batch, with each nominal's full names (its
    // group and target names followed by the batch's suffixes); nominal
    // points in inches, as Korvane sent them.
    KovaIPMeasGroup Nominals;
    int CurrentNominal = 0;
    Vector ProbePosition;  // metres, at the last update
    CString DeltaText = "0";
    CString MagText = "0";
    CString NominalName;

private:
    bool HasCurrentNominal() const { return CurrentNominal >= 0 && CurrentNominal < Nominals.GetPointCount(); }
};

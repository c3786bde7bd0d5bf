#pragma once
// The single-point hole mode (MeasureMode 17 "Single Pt. Hole"). Stage 0
// settles the reference plane (the settings' single-point-hole plane; see
// DPlaneFirstMeas): measured, reused or picked in Korvane. In stage 1 every
// point recorded with the probe ball resting in a round hole of that plane
// makes one hole: the ball centre dropped onto the plane is the hole's
// centre, and the ball's height above the plane gives the hole's radius
// (unless the radius is locked). The centre goes to Korvane as a point, the
// circle as a feature, and the mode waits for the next hole until it is
// cancelled.

#include "modes/DPlaneFirstMeas.h"
#include "platform/measure/SinglePointCircle.h"

class KovaIPGeomPlane;

class DSinglePtHole : public DPlaneFirstMeas {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DSinglePtHole";

    explicit DSinglePtHole(CWnd* parent = nullptr);

    BOOL InitModeDisplay() override;
    int OnPointsChanged(int nameIncrement) override;
    void AcceptFeature() override;
    // A plane picked in Korvane becomes the stored plane, defined at once,
    // and the holes are made in it from now on (stage 1).
    void OnPlanePicked(const KovaIPGeomPlane& picked) override;
    void ShowResults() override;
    void ShowModeCaptions() override;
    void DoDataExchange(CDataExchange* dx) override;

    // Stage 1, after a recorded point: the hole under the live probe
    // centre, sent to Korvane; false when the ball does not rest in a hole
    // of the plane (nothing is sent or said).
    bool CreateHoleFromPoint();
    // "Lock Radius": the radius edit is enabled exactly while it is ticked.
    void OnLockRadius();

    SinglePointCircle Engine;
    // Shown with the results; nothing fills it, so the results blank the
    // hole's name until the next hole writes its own.
    CString HoleText;
    int LockRadius = 0;
    double LockedRadius = 0.0;  // current length unit

private:
    // The holes are made in this plane from now on; the plane stage ends.
    void StartHoles(const KovaIPGeomPlane& plane);
};

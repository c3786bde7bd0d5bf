#pragma once
// The patch mode (MeasureMode 2 "Patch"): points measured on a flat patch
// are reported on the surface rather than at the probe-ball centre. Stage 0
// settles the surface plane (the settings' projection plane; see
// DPlaneFirstMeas); in stage 1 every recorded point is projected onto it and
// sent to Korvane at once, a deleted one withdrawn again. The plane itself
// goes to Korvane with the first projected point while the projection plane
// is not yet marked defined; the first projected point marks it. "Done"
// ends the mode.

#include "modes/DPlaneFirstMeas.h"

class DPatchMeas : public DPlaneFirstMeas {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DPatchMeas";

    explicit DPatchMeas(CWnd* parent = nullptr);

    BOOL InitModeDisplay() override;
    int OnPointsChanged(int nameIncrement) override;
    void AcceptFeature() override;
    int SimulatePoint(int groupIndex) override;
    void ShowResults() override;
    void OnPlaneFitted() override;
    void OnStoredPlaneLoaded() override;

    // The newest point of the current group dropped onto the working plane,
    // shown and sent under the settings' names, which then advance; 0 when
    // there is no point or the plane cannot take it (nothing is sent then).
    int ProjectAndSendPoint();

    Vector ProjectedPoint;   // the last projected point, at Korvane's scale once sent
    CString ProjectedText;   // "%8.*f  %8.*f  %8.*f" in Korvane's frame and the current unit

private:
    // Stage 1: a recorded point is projected and sent (with the plane, the
    // first time), a deleted one withdrawn in Korvane.
    int OnSurfacePointsChanged();
    void BuildNotes();
};

#pragma once
// The slot mode (MeasureMode 5 "Slot"): an oblong hole with semicircular
// ends, measured in three stages on the settings' projection plane (see
// DPlaneFirstMeas): stage 0 the plane, stage 1 the circle of one end
// (circle A), stage 2 the circle of the other (circle B), each circle from
// at least three points projected onto the plane, the probe touching the
// inside. From the two circles follow the slot's width, length and centre.
// Accept sends the centre as a point, the end circles as circle features
// and optionally the raw points, then starts over at circle A on the same
// plane for the next slot.

#include "geometry/CircleObj.h"
#include "modes/DPlaneFirstMeas.h"
#include "platform/kova/math/VectorArray.h"

class DSlotMeas : public DPlaneFirstMeas {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DSlotMeas";

    explicit DSlotMeas(CWnd* parent = nullptr);

    BOOL InitModeDisplay() override;
    int OnPointsChanged(int nameIncrement) override;
    void AcceptFeature() override;
    int SimulatePoint(int groupIndex) override;
    void ShowResults() override;
    void ShowModeCaptions() override;

    // Stages 1 and 2: the end circle fitted to point group 1 (A) or 2 (B)
    // projected onto the plane; circle B's fit also computes the slot.
    int FitCircleA(int nameIncrement);
    int FitCircleB(int nameIncrement);
    // Width, length, centre (ResultPoint) and the slot text from the two
    // circles.
    void ComputeSlot();

    CircleObj CircleA;
    CircleObj CircleB;
    VectorArray ProjectedA;
    VectorArray ProjectedB;
    CString CircleASamplesText;
    CString CircleBSamplesText;
    CString StatusText;  // the status line; the slot text once computed
    CString SlotText;    // the slot text of the last computed slot
    double Width = 0.0;
    double Length = 0.0;
    // Circle B's frame and radius as accepted (circle A's are ResultFrame
    // and ResultSize).
    Transform SecondFrame;
    double SecondSize = 0.0;
    // Circle A was fitted to the points now in point group 1.
    bool CircleAFitted = false;
    // Comparison with a nominal slot: an accepted slot would be neither
    // sent nor followed by the next one. Nothing turns it on.
    int CompareWithNominal = 0;

private:
    // end 0: circle A, 1: circle B.
    int FitEndCircle(int end, int nameIncrement);
    void ClearCircleTexts(int end);
};

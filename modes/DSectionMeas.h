#pragma once
// The cross-section mode (MeasureMode 10): the user streams the probe over
// a part, and wherever its path crosses a section plane (perpendicular to
// one axis of Korvane's working frame) the crossing point is interpolated
// and sent to Korvane, its group name carrying the section level. "Delete
// Last" pauses the stream; the path goes on from where it paused.

#include "modes/DGenMeas.h"
#include "modes/NewColorStatic.h"

class DSectionMeas : public DGenMeas {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DSectionMeas";

    explicit DSectionMeas(CWnd* parent = nullptr);

    BOOL InitModeDisplay() override;
    int OnPointsChanged(int nameIncrement) override;
    // "Section Measurement ended"; the dialog ends with IDOK.
    void AcceptFeature() override;
    // On the section plane, at random in the two other axes (0..1 m).
    int SimulatePoint(int groupIndex) override;
    void ShowRecording(bool on) override;
    // Done and Enter end the run through AcceptFeature.
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The crossing of prev..cur (working frame, metres) with this run's
    // planes; suffix " (level unit)" for a spacing. Beeps when the settings
    // ask for section sounds.
    bool FindSectionCrossing(const Vector& prev, const Vector& cur, double value, int axis, Vector& point,
                             CString& suffix);
    void ShowResults();

    CString CurrentText[3];
    CString LastText[3];
    int SectionAxis = 0;        // 0, 1, 2: X, Y, Z
    double SectionValue = 0.0;  // plane value or spacing, metres
    int FirstSample = 1;        // the next sample only starts the path
    Vector PreviousCentre;      // previous sample, working frame, metres
    CString CountText;
    CString TipText;

    const NewColorStatic& Indicator() const { return m_indicator; }

private:
    NewColorStatic m_indicator;
    // The crossing last written into the arm's live position. An arm whose
    // positions arrive as events may not have sent a new one by the next
    // poll; that poll's "sample" would be the crossing itself, lying on the
    // plane, and would be sent again at every poll until the arm reports.
    bool m_wroteCrossing = false;
    Vector m_writtenCrossing;
};

// The axis names of the section notes ("Z-Axiz" as Korvane's reports have
// always shown it).
const char* SectionAxisName(int axis);

// The simulated probe placed on the section plane of the axis (0, 1, 2) at
// value (metres), at random in 0..1 m on the two other axes, its frame
// following. 0, moving nothing, for another axis or while the program is
// stopping.
int SimulateOnSectionPlane(int axis, double value);

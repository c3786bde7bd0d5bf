#pragma once
// The theoretical point: a corner that cannot be probed is found where two
// edges meet. The user sweeps the probe across a section plane along the
// first edge and then the second; every crossing of the plane is recorded
// and sent. The accept after the first edge starts the second; the accept
// after the second fits a line to each edge's crossings, moves both by the
// probe radius within their common plane and sends the point where they
// meet, with the two lines.

#include "modes/DGenMeas.h"

class DTheoMeas : public DGenMeas {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DTheoMeas";

    explicit DTheoMeas(CWnd* parent = nullptr);

    BOOL InitModeDisplay() override;
    int OnPointsChanged(int nameIncrement) override;
    void AcceptFeature() override;
    int SimulatePoint(int groupIndex) override;
    // Button 1 and Enter accept.
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The crossing of a..b with the section plane (working frame, metres).
    bool FindAxisCrossing(const Vector& a, const Vector& b, double value, int axis, Vector& out) const;
    void ShowRecordedCounts();
    // A line through the positions of a point group; false when the group
    // gives no line (fewer than two points, all in one place).
    bool FitScanLine(int group, Vector& firstEnd, Vector& secondEnd) const;
    // Moves the two lines by the probe radius and finds where they meet.
    bool ComputeTheoreticalPoint(Vector& p);

    int Stage = 1;              // 1 first line, 2 second line
    int Axis = 0;               // 0, 1, 2: X, Y, Z of Korvane's working frame
    double SectionValue = 0.0;  // metres
    int FirstSample = 1;
    Vector LastSample;          // working frame, metres
    Vector LineA[2];
    Vector LineB[2];
    CString FirstLineText;
    CString SecondLineText;

private:
    int GroupSize(int group) const;
    // Delete-last: the current line's last crossing goes, here and in Korvane.
    void DeleteLastCrossing();
};

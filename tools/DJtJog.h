#pragma once
// "Joint Simulation": jogs the live joint angles of a simulated arm, each
// step followed by a live update so that Korvane's arm graphic follows.
// Joints 1 to 3 are always open; 4 to 6 unless the arm is a Drellan arm;
// 7 only on a seven-joint arm. Only open joints are ever written to the
// arm: a joint the dialog did not show keeps the arm's value.

#include "tools/SpinButtonDialog.h"

class ArmBase;

class DJtJog : public SpinButtonDialog {
public:
    static constexpr const char* kPlaceSection = "windows";
    static constexpr const char* kPlaceKey = "Kova_Arms_DJtJog";

    explicit DJtJog(ArmBase& arm, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnSpin(int spinId, int delta) override;
    void OnShowWindow(BOOL show, UINT status) override;
    void OnDestroy() override;

    void OnApply();
    // Whether joint j (0..6) is open for editing on this arm.
    bool JointOpen(int j) const;

    double Joints[7] = {};
    double Increment = 3.0;

private:
    // The value of joint j into the arm (an open joint the arm holds).
    void WriteJoint(int j);

    ArmBase& m_arm;
    bool m_placed = false;
};

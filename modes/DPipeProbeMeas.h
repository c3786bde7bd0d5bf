#pragma once
// A small dialog that switches the arm to its pipe probe while it is open
// (nothing in the program opens it). The simulated arm has no pipe probe:
// the dialog then says so and opens without starting one. Done and closing
// both switch the pipe probe off again.

#include "platform/ui/CDialog.h"
#include "platform/ui/Controls.h"

class DPipeProbeMeas : public CDialog {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DPipeMeas";

    explicit DPipeProbeMeas(CWnd* parent = nullptr);
    ~DPipeProbeMeas() override;

    BOOL OnInitDialog() override;
    // Done.
    void OnOK() override;
    void OnClose() override;
    void OnShowWindow(BOOL show, UINT status) override;
    void OnDestroy() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The probe-width text.
    CStatic ProbeWidth;
};

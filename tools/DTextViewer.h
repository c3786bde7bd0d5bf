#pragma once
// "Usage": a text file shown line by line in a list, with a hint below it.
// The options dialog shows the arm vendor's user notes in it.

#include "platform/base/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/Controls.h"

class DTextViewer : public CDialog {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DTextViewer";
    static constexpr const char* kOpenFailed = "Could not open text file!";

    explicit DTextViewer(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnShowWindow(BOOL show, UINT status) override;
    void OnDestroy() override;

    CString FilePath;
    CString Title = "Usage";
    CString Hint;

private:
    CListBox m_list;
};

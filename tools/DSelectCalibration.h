#pragma once
// "Select Scanner Cal. File": one name chosen from a list; the chosen index
// is the result after OK. The list is shown as a plain list box (the
// platform's grid list view is not part of this framework): one column of
// names, each item carrying its index.

#include "platform/base/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/Controls.h"

class DSelectCalibration : public CDialog {
public:
    static constexpr UINT_PTR kSelectTimer = 1030;
    static constexpr UINT kSelectTimerMs = 200;

    explicit DSelectCalibration(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id) override;
    void OnOK() override;

    void SetNames(const CStringArray& names) { m_names = names; }
    const CStringArray& Names() const { return m_names; }

    // Preselected (when at least 1 and a valid index) and, after OK, chosen.
    int ChosenIndex = -1;

private:
    CStringArray m_names;
    CListBox m_list;
};

#pragma once
// "Manage Joint Sets": the library's joint sets by name, in the library's
// order; the arm is driven to all of them or to every selected one, in list
// order (a set that fails to drive does not stop the rest), and sets are
// deleted one at a time (the selected item with the focus) or all at once.

#include "platform/ui/CDialog.h"
#include "platform/ui/Controls.h"

class ArticulatedArmWrapper;

class DManageJtSets : public CDialog {
public:
    explicit DManageJtSets(ArticulatedArmWrapper& library, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;

    void FillList();
    void OnMoveToAll();
    void OnMoveToSelected();
    void OnDelete();
    void OnClearAll();

private:
    ArticulatedArmWrapper& m_library;
    CListBox m_list;
};

int RunManageJointSetsDialog(ArticulatedArmWrapper& library);

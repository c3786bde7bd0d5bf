/*
 * Lists the library's joint sets and lets the user drive to them or delete them. The list box is a
 * copy of the names: after a deletion FillList builds it anew from the library, and the handlers
 * pass an item's text back as the key to its set.
 */
#include "tools/DManageJtSets.h"

#include "platform/kova/ui/TevLanguageSupport.h"
#include "res/JointDialogs.h"
#include "tools/ArticulatedArmWrapper.h"

using namespace res;

namespace {
constexpr int kSmallIcon = 128;
}  // namespace

DManageJtSets::DManageJtSets(ArticulatedArmWrapper& library, CWnd* parent)
    : CDialog(ManageJointSetsDialogTemplate(), parent), m_library(library) {
    MapCommand(kMoveToAll, [this] { OnMoveToAll(); });
    MapCommand(kMoveToSelected, [this] { OnMoveToSelected(); });
    MapCommand(kJointSetDelete, [this] { OnDelete(); });
    MapCommand(kJointSetClearAll, [this] { OnClearAll(); });
}

BOOL DManageJtSets::OnInitDialog() {
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(kJointSetList, this);
    SetIcon(kSmallIcon);
    TevLang.Translate(this, TevLanguageSupport::kCaptionAndControls);
    FillList();
    return TRUE;
}

void DManageJtSets::FillList() {
    // Without the reset a refill would add the names a second time.
    m_list.ResetContent();
    CStringArray names;
    m_library.GetJointSetNames(names);
    for (const CString& name : names) m_list.AddString(name);
}

void DManageJtSets::OnMoveToAll() {
    for (int i = 0; i < m_list.GetCount(); ++i) m_library.MoveToJointSet(m_list.GetItemText(i));
}

void DManageJtSets::OnMoveToSelected() {
    for (int selected : m_list.GetSelItems()) m_library.MoveToJointSet(m_list.GetItemText(selected));
}

void DManageJtSets::OnDelete() {
    // In a multiple-selection list the current item is the one with the
    // focus, which need not be selected.
    const int current = m_list.GetCurSel();
    // GetSel gives a positive value for a selected item, 0 for an unselected one and a negative
    // one on error.
    if (current < 0 || current >= m_list.GetCount() || m_list.GetSel(current) <= 0) return;
    int index = -1;
    // The set is found by its name, as RemoveJointSet takes the library's index. If the name is no
    // longer there nothing is removed, and the refill drops the stale entry.
    if (m_library.FindJointSetIndex(m_list.GetItemText(current), index)) m_library.RemoveJointSet(index);
    FillList();
}

void DManageJtSets::OnClearAll() {
    m_library.RemoveAll();
    FillList();
}

int RunManageJointSetsDialog(ArticulatedArmWrapper& library) {
    DManageJtSets dialog(library);
    return dialog.DoModal();
}

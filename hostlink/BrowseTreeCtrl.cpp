/*
 * Fills a list box with one host and its instruments and turns the selected row back into an
 * instrument. Refresh queries the host, then adds each row to the list and to m_rows together, so
 * equal positions in both describe the same row. GetResult relies on that pairing to get from the
 * selection to an entry of m_result.
 */
#include "hostlink/BrowseTreeCtrl.h"

void KovaBrowseTreeCtrl::SetPickInfo(const CString& hostComputer, const CString& instrumentName) {
    m_host = hostComputer;
    m_pickName = instrumentName;
}

void KovaBrowseTreeCtrl::InitializeNoRefresh() {
    // The list can be emptied only once its window exists; the stored results are cleared either
    // way.
    if (m_hWnd) ResetContent();
    m_rows.clear();
    m_result = KovaBrowseResult();
    m_error.Empty();
}

void KovaBrowseTreeCtrl::AddItemToReturnFilterSet(int kind, int typeCode) {
    if (kind == kInstrumentKind) m_filter.insert(typeCode);
}

void KovaBrowseTreeCtrl::SetBroadcastFilters(int kind, int flags) {
    m_broadcastKind = kind;
    m_broadcastFlags = flags;
}

void KovaBrowseTreeCtrl::Refresh(bool all) {
    InitializeNoRefresh();
    if (!m_hWnd) return;
    const CString asked = m_host.IsEmpty() ? CString("this computer") : m_host;
    if (!KovaBrowseTree::BrowseHost(m_host, m_port, m_result, m_error)) {
        AddString("No Korvane answered on " + asked + " (" + m_error + ")");
        m_rows.push_back(-1);
        return;
    }
    AddString(m_result.HostComputer.IsEmpty() ? asked : m_result.HostComputer + " (" + asked + ")");
    m_rows.push_back(-1);
    int select = -1;
    for (size_t i = 0; i < m_result.Instruments.size(); ++i) {
        const KovaBrowseInstrument& instrument = m_result.Instruments[i];
        // An empty filter hides all instruments unless all is set.
        if (!all && !IsInFilter(instrument.TypeCode)) continue;
        AddString(CString::Formatted("    %s  [id %d, type %u]", instrument.Name.c_str(), instrument.Id,
                                     unsigned(instrument.TypeCode)));
        // Keeps the index into the unfiltered result. If instrument 0 is filtered out and 1 is
        // shown, m_rows is {-1, 1} and row 1 leads to instrument 1.
        m_rows.push_back(static_cast<int>(i));
        if (select < 0 && !m_pickName.IsEmpty() && instrument.Name == m_pickName)
            select = static_cast<int>(m_rows.size()) - 1;
    }
    // Only the host's row was added, so a message explains the empty list.
    if (m_rows.size() == 1) {
        AddString(all ? CString("    (no instruments)")
                      : CString("    (no instrument of a supported type; see Show All Network Components)"));
        m_rows.push_back(-1);
    }
    if (select >= 0) SetCurSel(select);
}

bool KovaBrowseTreeCtrl::GetResult(CString& hostComputer, int& instrumentId, CString& instrumentName) const {
    if (!m_hWnd) return false;
    const int row = GetCurSel();
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size()) return false;
    const int index = m_rows[static_cast<size_t>(row)];
    // A -1 marks the host's row or a message, which cannot be chosen.
    if (index < 0 || static_cast<size_t>(index) >= m_result.Instruments.size()) return false;
    // The computer as it was asked: the host's own name for itself may not
    // be one this computer can reach it by.
    hostComputer = m_host;
    instrumentId = m_result.Instruments[static_cast<size_t>(index)].Id;
    instrumentName = m_result.Instruments[static_cast<size_t>(index)].Name;
    return true;
}

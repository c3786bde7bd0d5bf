#pragma once
// The log-on dialog's host browser: a list of the Korvane host asked and the
// instruments it offers, one row each, indented below the host's row. It
// asks the host through KovaBrowseTree::BrowseHost (a short connection of its
// own, bounded in time); the protocol has no network broadcast, so the only
// host it lists is the one named by SetPickInfo (this computer when empty)
// at the port SetHostPort gives.
//
// The return filter lists the instrument types that a refresh with the
// filter shows; "all" shows every instrument the host offers.

#include <cstdint>
#include <set>
#include <vector>

#include "platform/kova/link/KovaBrowseTree.h"
#include "platform/ui/Controls.h"

class KovaBrowseTreeCtrl : public CListBox {
public:
    // The item kind of instruments in the return and broadcast filters.
    static constexpr int kInstrumentKind = 2;

    // The host to ask and the instrument to select when it is listed.
    void SetPickInfo(const CString& hostComputer, const CString& instrumentName);
    void SetHostPort(uint16_t port) { m_port = port; }
    // Empties the list without asking the host.
    void InitializeNoRefresh();
    void ClearReturnFilterSet() { m_filter.clear(); }
    void AddItemToReturnFilterSet(int kind, int typeCode);
    // Kept for the callers' sake; with no broadcast in the protocol they
    // change nothing in what is listed.
    void SetBroadcastFilters(int kind, int flags);
    // Asks the host again and lists the instruments of the filtered types,
    // or all of them.
    void RefreshFiltered() { Refresh(false); }
    void RefreshAll() { Refresh(true); }

    // The host, id and name of the selected instrument; false when no
    // instrument row is selected (nothing, the host's row, a message row).
    bool GetResult(CString& hostComputer, int& instrumentId, CString& instrumentName) const;

    bool IsInFilter(int typeCode) const { return m_filter.count(typeCode) != 0; }
    const CString& LastError() const { return m_error; }

private:
    void Refresh(bool all);

    CString m_host;
    CString m_pickName;
    uint16_t m_port = 52100;
    std::set<int> m_filter;
    int m_broadcastKind = 0;
    int m_broadcastFlags = 0;
    KovaBrowseResult m_result;
    // Per row: the index into m_result.Instruments, or -1 for the host's
    // row and message rows.
    std::vector<int> m_rows;
    CString m_error;
};

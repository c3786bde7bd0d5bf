#pragma once
// CRemoteWnd: the description of one control to be made on the remote
// panel: its kind, id, text, rectangle (dialog units of the panel's dialog,
// right and bottom inclusive) and window style (RemoteStyles.h), with the
// manager that sends it and the host-side parent it belongs to. The
// subclasses' Create fills it and sends it at once (or queues it while the
// manager holds its messages).

#include <cstdint>

#include "platform/archive/CObject.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "tools/remote/RemoteProtocol.h"

class CRemoteUIManager;
class CWnd;

class CRemoteWnd : public CObject {
public:
    CRemoteWnd() = default;
    ~CRemoteWnd() override = default;

    CRemoteUIManager* Manager = nullptr;
    int ControlKind = remote::kNoControlKind;
    CWnd* Parent = nullptr;
    int ControlId = 0;
    CString Text;
    RECT Rect{};
    uint32_t Style = 0;

protected:
    explicit CRemoteWnd(int kind) : ControlKind(kind) {}
    // Fills the descriptor and sends it (CRemoteUIManager::SendCreateControl).
    // False without a manager or a parent, else the send's result.
    bool Describe(CRemoteUIManager* manager, const CString& text, uint32_t style, const RECT& rect, CWnd* parent,
                  int id);
};

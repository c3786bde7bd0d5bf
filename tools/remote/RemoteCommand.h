#pragma once
// CRemoteCommand (kind 2): a key or a control's command on the panel, passed
// to the host window as the two parameters of WM_REMOTE_COMMAND.
//
// Record after the CRemoteMessage part: wParam, lParam (uint64 each).

#include "tools/remote/RemoteMessage.h"

#include <cstdint>

class CRemoteCommand : public CRemoteMessage {
    FW_DECLARE_SERIAL(CRemoteCommand)
public:
    CRemoteCommand() : CRemoteMessage(remote::kCommandMessage) {}
    CRemoteCommand(uint64_t wParam, uint64_t lParam)
        : CRemoteMessage(remote::kCommandMessage), WParam(wParam), LParam(lParam) {}
    ~CRemoteCommand() override = default;

    void Serialize(CArchive& ar) override;

    uint64_t WParam = 0;
    uint64_t LParam = 0;
};

#pragma once
// CStatusMessage (kind 0): a status text. Part of the protocol, but nothing
// sends one; a received one is dropped unhandled.
//
// Record after the CRemoteMessage part: the text (archive string).

#include "platform/base/CString.h"
#include "tools/remote/RemoteMessage.h"

class CStatusMessage : public CRemoteMessage {
    FW_DECLARE_SERIAL(CStatusMessage)
public:
    CStatusMessage() = default;
    explicit CStatusMessage(const CString& text) : Text(text) {}
    ~CStatusMessage() override = default;

    void Serialize(CArchive& ar) override;

    CString Text;
};

#pragma once
// CUIReplyMessage (kind 3): the panel's answer to a get command of a
// CUIMessage.
//
// Record after the CRemoteMessage part: command (the one answered), value,
// control id (int32 each), the text (archive string).

#include "platform/base/CString.h"
#include "tools/remote/RemoteMessage.h"

#include <cstdint>

class CUIReplyMessage : public CRemoteMessage {
    FW_DECLARE_SERIAL(CUIReplyMessage)
public:
    CUIReplyMessage() : CRemoteMessage(remote::kUIReplyMessage) {}
    CUIReplyMessage(int command, int controlId, const CString& text, int value = 0)
        : CRemoteMessage(remote::kUIReplyMessage), Command(command), Value(value), ControlId(controlId), Text(text) {}
    ~CUIReplyMessage() override = default;

    void Serialize(CArchive& ar) override;

    int32_t Command = 0;
    int32_t Value = 0;
    int32_t ControlId = 0;
    CString Text;
};

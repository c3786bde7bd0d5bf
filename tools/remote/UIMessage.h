#pragma once
// CUIMessage (kind 1): a UI command from the host to the panel: make,
// change, ask about or take down one control, set the panel's caption, or
// beep (remote::RemoteUICommand).
//
// Record after the CRemoteMessage part: control id, control kind, style,
// command (int32 each), the text (archive string), the rectangle as four
// int32 (left, top, right, bottom; dialog units of the panel's dialog, right
// and bottom inclusive).
//
// The check value of a set-check command travels in the style field, which
// that command has no other use for: the record keeps the same fields for
// every command. A set-check record reads back with Style 0.

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "tools/remote/RemoteMessage.h"

#include <cstdint>

class CUIMessage : public CRemoteMessage {
    FW_DECLARE_SERIAL(CUIMessage)
public:
    CUIMessage() : CRemoteMessage(remote::kUIMessage) {}
    CUIMessage(int command, int controlId) : CRemoteMessage(remote::kUIMessage), Command(command), ControlId(controlId) {}
    ~CUIMessage() override = default;

    void Serialize(CArchive& ar) override;

    int32_t Command = 0;      // remote::RemoteUICommand
    int32_t ControlKind = 0;  // remote::RemoteControlKind
    int32_t ControlId = 0;
    uint32_t Style = 0;       // the control's window style (Windows values)
    RECT Rect{};
    CString Text;
    int32_t CheckValue = 0;   // set-check only
};

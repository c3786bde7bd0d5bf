/*
 * Stores and loads a UI command in one fixed field order, which both branches must keep alike.
 */
#include "tools/remote/UIMessage.h"

#include "platform/archive/CArchive.h"

FW_IMPLEMENT_SERIAL(CUIMessage, CRemoteMessage, 0)

void CUIMessage::Serialize(CArchive& ar) {
    CRemoteMessage::Serialize(ar);
    if (ar.IsStoring()) {
        // The cast keeps the bits: -1 travels as 0xFFFFFFFF and loads as -1 again.
        const uint32_t styleField = Command == remote::kSetCheck ? static_cast<uint32_t>(CheckValue) : Style;
        ar << ControlId << ControlKind << styleField << Command << Text;
        ar << static_cast<int32_t>(Rect.left) << static_cast<int32_t>(Rect.top) << static_cast<int32_t>(Rect.right)
           << static_cast<int32_t>(Rect.bottom);
        return;
    }
    uint32_t styleField = 0;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    ar >> ControlId >> ControlKind >> styleField >> Command >> Text >> left >> top >> right >> bottom;
    Rect = RECT{left, top, right, bottom};
    // Decided only after Command is loaded; the member not carried is zeroed, so no old value
    // survives.
    if (Command == remote::kSetCheck) {
        CheckValue = static_cast<int32_t>(styleField);
        Style = 0;
    } else {
        Style = styleField;
        CheckValue = 0;
    }
}

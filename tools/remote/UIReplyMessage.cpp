/*
 * Stores and loads a panel's reply; both branches must name the fields in the same order.
 */
#include "tools/remote/UIReplyMessage.h"

#include "platform/archive/CArchive.h"

FW_IMPLEMENT_SERIAL(CUIReplyMessage, CRemoteMessage, 0)

void CUIReplyMessage::Serialize(CArchive& ar) {
    CRemoteMessage::Serialize(ar);
    if (ar.IsStoring()) ar << Command << Value << ControlId << Text;
    else ar >> Command >> Value >> ControlId >> Text;
}

/*
 * Stores and loads a status record: the base class part first, then the text.
 */
#include "tools/remote/StatusMessage.h"

#include "platform/archive/CArchive.h"

FW_IMPLEMENT_SERIAL(CStatusMessage, CRemoteMessage, 0)

void CStatusMessage::Serialize(CArchive& ar) {
    CRemoteMessage::Serialize(ar);
    if (ar.IsStoring()) ar << Text;
    else ar >> Text;
}

/*
 * Stores and loads a command as the base record followed by WParam, then LParam.
 */
#include "tools/remote/RemoteCommand.h"

#include "platform/archive/CArchive.h"

FW_IMPLEMENT_SERIAL(CRemoteCommand, CRemoteMessage, 0)

void CRemoteCommand::Serialize(CArchive& ar) {
    CRemoteMessage::Serialize(ar);
    if (ar.IsStoring()) ar << WParam << LParam;
    else ar >> WParam >> LParam;
}

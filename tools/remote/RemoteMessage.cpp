/*
 * Stores and loads the fields that begin every message record, and checks the kind on loading.
 */
#include "tools/remote/RemoteMessage.h"

#include "platform/archive/CArchive.h"

FW_IMPLEMENT_SERIAL(CRemoteMessage, CObject, 0)

void CRemoteMessage::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<BYTE>(0) << Reserved << static_cast<int32_t>(m_kind);
        return;
    }
    BYTE version = 0;
    int32_t kind = 0;
    ar >> version >> Reserved >> kind;
    // The constructor set m_kind and loading never overwrites it, so the stored kind is only
    // compared, never adopted.
    if (kind != m_kind) {
        ar.Fail(CArchiveException::generic, CString::Formatted("a %s record carries kind %d instead of %d",
                                                               GetRuntimeClass()->m_lpszClassName, kind, m_kind)
                                                .str());
    }
}

#pragma once
// CRemoteMessage: the base of every message of the remote panel link (see
// RemoteProtocol.h for the batches they travel in).
//
// Its part of every message's record: a byte 0 (a version that reading
// skips), the reserved int32 (always 0 here, read back as it came), the kind
// as an int32. The kind is fixed by the class; a record whose kind is not its
// class's is refused when it is read, so that whoever handles a message by
// its kind always holds an object of the class that kind stands for.

#include "platform/archive/CObject.h"
#include "tools/remote/RemoteProtocol.h"

#include <cstdint>

class CRemoteMessage : public CObject {
    FW_DECLARE_SERIAL(CRemoteMessage)
public:
    CRemoteMessage() = default;
    ~CRemoteMessage() override = default;

    void Serialize(CArchive& ar) override;

    // A remote::RemoteMessageKind.
    int GetKind() const { return m_kind; }

    int32_t Reserved = 0;

protected:
    explicit CRemoteMessage(int kind) : m_kind(kind) {}

private:
    int m_kind = remote::kNoMessageKind;
};

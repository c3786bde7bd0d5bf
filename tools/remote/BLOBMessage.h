#pragma once
// CBLOBMessage (kind 4): a bitmap for a static control of the panel. The
// message owns its bitmap.
//
// Record after the CRemoteMessage part: the static's control id (int32);
// the bitmap header: type (int32, 0), planes (uint16), width, height, bytes
// per row (int32 each), bits per pixel (uint16); then bytes per row x height
// bytes of pixel rows.
//
// Reading refuses a header that is not a bitmap CBitmap can make (a side
// outside 1..CBitmap::kMaxSide, planes other than 1, an unknown depth, rows
// shorter than the width needs or more than four times as long), before a
// byte of the pixels is taken, and pixel data longer than what remains.
// Storing a message without a bitmap raises: it has no form.

#include "platform/ui/Bitmap.h"
#include "tools/remote/RemoteMessage.h"

#include <cstdint>
#include <memory>

class CBLOBMessage : public CRemoteMessage {
    FW_DECLARE_SERIAL(CBLOBMessage)
public:
    CBLOBMessage() : CRemoteMessage(remote::kBitmapMessage) {}
    CBLOBMessage(int controlId, std::unique_ptr<CBitmap> bitmap)
        : CRemoteMessage(remote::kBitmapMessage), ControlId(controlId), Bitmap(std::move(bitmap)) {}
    ~CBLOBMessage() override = default;

    void Serialize(CArchive& ar) override;

    int32_t ControlId = 0;
    std::unique_ptr<CBitmap> Bitmap;
};

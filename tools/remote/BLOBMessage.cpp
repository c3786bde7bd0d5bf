/*
 * Writes and reads a bitmap message through one Serialize, whose two halves must keep the same
 * field order and widths. On reading, the header is checked before a size is derived from it, and
 * Bitmap is replaced only once the new one has been made.
 */
#include "tools/remote/BLOBMessage.h"

#include "platform/archive/CArchive.h"

#include <vector>

FW_IMPLEMENT_SERIAL(CBLOBMessage, CRemoteMessage, 0)

void CBLOBMessage::Serialize(CArchive& ar) {
    CRemoteMessage::Serialize(ar);
    if (ar.IsStoring()) {
        // The lines below dereference Bitmap, so they rely on Fail not returning.
        if (!Bitmap || Bitmap->IsEmpty()) ar.Fail(CArchiveException::generic, "a bitmap message without a bitmap");
        ar << ControlId;
        ar << static_cast<int32_t>(Bitmap->Type()) << static_cast<WORD>(Bitmap->Planes())
           << static_cast<int32_t>(Bitmap->Width()) << static_cast<int32_t>(Bitmap->Height())
           << static_cast<int32_t>(Bitmap->WidthBytes()) << static_cast<WORD>(Bitmap->BitsPixel());
        ar.Write(Bitmap->Bits().data(), Bitmap->Bits().size());
        return;
    }
    int32_t type = 0, width = 0, height = 0, widthBytes = 0;
    WORD planes = 0, bitsPixel = 0;
    ar >> ControlId >> type >> planes >> width >> height >> widthBytes >> bitsPixel;
    const int row = CBitmap::RowBytes(width, bitsPixel);
    // A row of 0 bytes means that RowBytes found no valid layout. For a row of 100 bytes,
    // widthBytes may run from 100 to 400.
    if (row == 0 || height < 1 || height > CBitmap::kMaxSide || planes != 1 || widthBytes < row ||
        widthBytes > 4 * row) {
        ar.Fail(CArchiveException::generic,
                CString::Formatted("a bitmap header that is no bitmap (%d x %d, %u planes, %u bits, %d bytes per row)",
                                   width, height, unsigned(planes), unsigned(bitsPixel), widthBytes)
                    .str());
    }
    // The product is taken in 64 bits because two int32 factors could overflow, and it is bounded
    // before the buffer is allocated.
    const size_t size = ar.BoundedCount(static_cast<int64_t>(widthBytes) * height, 1);
    std::vector<uint8_t> bits(size);
    ar.Read(bits.data(), size);
    auto bitmap = std::make_unique<CBitmap>();
    if (!bitmap->Create(width, height, planes, bitsPixel, widthBytes, std::move(bits)))
        ar.Fail(CArchiveException::generic, "a bitmap that cannot be made");
    Bitmap = std::move(bitmap);
}

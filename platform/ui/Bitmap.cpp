#include "platform/ui/Bitmap.h"

#include <cstring>

#include "platform/ui/WindowSystem.h"

int CBitmap::RowBytes(int width, int bitsPerPixel) {
    switch (bitsPerPixel) {
    case 1: case 4: case 8: case 16: case 24: case 32:
        break;
    default:
        return 0;
    }
    if (width < 1 || width > kMaxSide) return 0;
    const int bits = width * bitsPerPixel;
    return (bits + 15) / 16 * 2;
}

bool CBitmap::Create(int width, int height, int planes, int bitsPerPixel, int widthBytes, std::vector<uint8_t> bits) {
    const int row = RowBytes(width, bitsPerPixel);
    if (row == 0 || height < 1 || height > kMaxSide || planes != 1) return false;
    if (widthBytes < row || widthBytes > 4 * row) return false;
    if (bits.size() != static_cast<size_t>(widthBytes) * static_cast<size_t>(height)) return false;
    m_type = 0;
    m_width = width;
    m_height = height;
    m_widthBytes = widthBytes;
    m_planes = planes;
    m_bitsPixel = bitsPerPixel;
    m_bits = std::move(bits);
    return true;
}

bool CBitmap::CreateBitmap(int width, int height, int planes, int bitsPerPixel, const void* bits, size_t size) {
    const int row = RowBytes(width, bitsPerPixel);
    if (row == 0 || height < 1 || height > kMaxSide) return false;
    if (!bits || size != static_cast<size_t>(row) * static_cast<size_t>(height)) return false;
    const auto* p = static_cast<const uint8_t*>(bits);
    return Create(width, height, planes, bitsPerPixel, row, std::vector<uint8_t>(p, p + size));
}

bool CBitmap::LoadBitmap(int resourceId) {
    CBitmap loaded;
    if (!fw::System().LoadBitmapResource(resourceId, &loaded) || loaded.IsEmpty()) return false;
    *this = std::move(loaded);
    return true;
}

std::vector<uint8_t> CBitmap::PackedBits() const {
    const int row = RowBytes(m_width, m_bitsPixel);
    if (row == 0 || m_widthBytes == row) return m_bits;
    std::vector<uint8_t> packed(static_cast<size_t>(row) * static_cast<size_t>(m_height));
    for (int y = 0; y < m_height; ++y)
        std::memcpy(packed.data() + static_cast<size_t>(y) * row, m_bits.data() + static_cast<size_t>(y) * m_widthBytes,
                    static_cast<size_t>(row));
    return packed;
}

#pragma once
// CBitmap: a device-dependent bitmap held in process, as the platform
// describes one (type, width, height, bytes per row, planes, bits per pixel)
// with its pixel rows. Both backends show one in a static control
// (CStatic::SetBitmap); the Win32 backend makes a platform bitmap of its own
// from the rows, so the object may go away once it is shown.
//
// Rows are stored as the platform stores a device-dependent bitmap's rows:
// each at least a whole number of 16-bit words long (RowBytes). A bitmap that
// came from elsewhere may carry longer rows (WidthBytes above RowBytes); the
// extra bytes at the end of each row are padding.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/Types.h"

class CBitmap {
public:
    // Sides beyond this are refused: no static shows more, and a size read
    // from outside must not decide how much is allocated.
    static constexpr int kMaxSide = 4096;

    CBitmap() = default;

    // The shortest row the platform accepts for a width and pixel depth,
    // rounded up to whole 16-bit words; 0 for a depth that is not 1, 4, 8,
    // 16, 24 or 32 or a width outside 1..kMaxSide.
    static int RowBytes(int width, int bitsPerPixel);

    // Makes the bitmap from rows of widthBytes bytes each (height rows in
    // `bits`). False, with the bitmap left as it was, when the sizes are not
    // a bitmap the platform can make: a side outside 1..kMaxSide, planes
    // other than 1, a depth RowBytes refuses, rows shorter than RowBytes or
    // longer than four times it, or `bits` not exactly widthBytes x height.
    bool Create(int width, int height, int planes, int bitsPerPixel, int widthBytes, std::vector<uint8_t> bits);
    // The same with rows of RowBytes each.
    bool CreateBitmap(int width, int height, int planes, int bitsPerPixel, const void* bits, size_t size);
    // Loads the bitmap resource `resourceId` of the program; false when
    // there is none (the bitmap is then left as it was).
    bool LoadBitmap(int resourceId);

    bool IsEmpty() const { return m_width == 0; }
    void Empty() { *this = CBitmap(); }

    int Type() const { return m_type; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int WidthBytes() const { return m_widthBytes; }
    int Planes() const { return m_planes; }
    int BitsPixel() const { return m_bitsPixel; }
    const std::vector<uint8_t>& Bits() const { return m_bits; }
    // The rows cut to RowBytes each, as the platform's CreateBitmap takes them.
    std::vector<uint8_t> PackedBits() const;

    friend bool operator==(const CBitmap&, const CBitmap&) = default;

private:
    int m_type = 0;
    int m_width = 0;
    int m_height = 0;
    int m_widthBytes = 0;
    int m_planes = 0;
    int m_bitsPixel = 0;
    std::vector<uint8_t> m_bits;
};

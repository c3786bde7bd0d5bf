#pragma once
// Scanner events: scan lines (1008, and 1011 with intensities), scan point
// grids (1010) and camera frames (1020). Each is a fixed head followed by a
// run of items whose count the head gives. The decoders check that count
// against the bytes that actually follow before anything is read; the views
// they return point into the payload and are valid only as long as it is.

#include <array>
#include <cstdint>
#include <vector>

#include "devices/rds/RawRecord.h"

namespace Rds::Api {

// Head of event 1008. Bytes 4 to 47 are carried unchanged.
struct ScanLineHeader : RawRecord<48> {
    uint32_t PointCount() const { return Get<uint32_t>(0); }
    void SetPointCount(uint32_t count) { Set(0, count); }
};

struct ScanLinePoint {
    static constexpr size_t Size = 36;
    uint32_t word1 = 0;
    uint32_t word2 = 0;
    uint32_t word3 = 0;
    double x = 0, y = 0, z = 0;  // millimetres
    bool operator==(const ScanLinePoint&) const = default;
};

// Head of event 1011: the 1008 head and an intensity word. The points'
// intensity bytes mean something only when the word is not 0.
struct ScanLineHeaderEx : RawRecord<52> {
    uint32_t PointCount() const { return Get<uint32_t>(0); }
    uint32_t IntensityWord() const { return Get<uint32_t>(48); }
    void SetPointCount(uint32_t count) { Set(0, count); }
    void SetIntensityWord(uint32_t word) { Set(48, word); }
    // The same head fields with intensity word 0.
    static ScanLineHeaderEx FromHeader(const ScanLineHeader& header);
};

struct ScanLinePointEx {
    static constexpr size_t Size = 40;  // the 36 bytes of a ScanLinePoint, the intensity, 3 bytes padding
    uint32_t word1 = 0;
    uint32_t word2 = 0;
    uint32_t word3 = 0;
    double x = 0, y = 0, z = 0;
    uint8_t intensity = 0;
    bool operator==(const ScanLinePointEx&) const = default;
    static ScanLinePointEx FromPoint(const ScanLinePoint& point);
};

// Head of event 1010. Points are three float32 each (millimetres); the point
// of row i and column j has index i * RowCount() + j, and a z of 10000 or
// more marks a grid cell without a point.
struct ScanPointsHeader : RawRecord<12> {
    static constexpr float EmptyCellZ = 10000.0f;
    uint16_t RowCount() const { return Get<uint16_t>(0); }
    uint16_t ColumnCount() const { return Get<uint16_t>(2); }
    uint32_t PointCount() const { return Get<uint32_t>(4); }
    void SetRowCount(uint16_t count) { Set(0, count); }
    void SetColumnCount(uint16_t count) { Set(2, count); }
    void SetPointCount(uint32_t count) { Set(4, count); }
};

// Head of event 1020; the frame bytes follow it.
struct CameraFrameHeader : RawRecord<264> {
    uint32_t ImageFormat() const { return Get<uint32_t>(0); }
    uint32_t FrameSize() const { return Get<uint32_t>(4); }
    void SetImageFormat(uint32_t format) { Set(0, format); }
    void SetFrameSize(uint32_t size) { Set(4, size); }
};

struct ScanLine {
    ScanLineHeader header;
    ByteSpan pointBytes;  // exactly PointCount() points
    size_t Count() const { return header.PointCount(); }
    ScanLinePoint Point(size_t index) const;
};

struct ScanLineEx {
    ScanLineHeaderEx header;
    ByteSpan pointBytes;
    size_t Count() const { return header.PointCount(); }
    ScanLinePointEx Point(size_t index) const;
};

struct ScanPoints {
    ScanPointsHeader header;
    ByteSpan pointBytes;
    size_t Count() const { return header.PointCount(); }
    // Refused (DecodeError) for an index at or past Count(), which a grid
    // position can reach when rows and columns do not match the count.
    std::array<float, 3> Point(size_t index) const;
};

struct CameraFrame {
    CameraFrameHeader header;
    ByteSpan frame;  // FrameSize() bytes
};

// Refused when the head is incomplete or its count needs more bytes than follow.
ScanLine DecodeScanLine(ByteSpan payload);
ScanLineEx DecodeScanLineEx(ByteSpan payload);
ScanPoints DecodeScanPoints(ByteSpan payload);
CameraFrame DecodeCameraFrame(ByteSpan payload);

// The head with its count set to the points given, then the points.
Bytes EncodeScanLine(ScanLineHeader header, const std::vector<ScanLinePoint>& points);
Bytes EncodeScanLineEx(ScanLineHeaderEx header, const std::vector<ScanLinePointEx>& points);
Bytes EncodeScanPoints(ScanPointsHeader header, const std::vector<std::array<float, 3>>& points);
Bytes EncodeCameraFrame(CameraFrameHeader header, ByteSpan frame);

}  // namespace Rds::Api

#include "devices/rds/ScanRecords.h"

namespace Rds::Api {
namespace {

// The item run after a head: refused when count items of itemSize bytes do
// not fit in what follows (checked by division so a huge count cannot wrap).
ByteSpan ItemRun(ByteSpan payload, size_t headSize, uint64_t count, size_t itemSize) {
    const ByteSpan rest = payload.subspan(headSize);
    if (count > rest.size() / itemSize) throw DecodeError(DecodeFault::CountTooLarge);
    return rest.first(static_cast<size_t>(count) * itemSize);
}

ByteSpan Item(ByteSpan run, size_t index, size_t itemSize) {
    if (index >= run.size() / itemSize) throw DecodeError(DecodeFault::Truncated);
    return run.subspan(index * itemSize, itemSize);
}

ScanLinePoint ReadPoint(ByteSpan bytes) {
    return ScanLinePoint{ReadField<uint32_t>(bytes, 0),  ReadField<uint32_t>(bytes, 4),
                         ReadField<uint32_t>(bytes, 8),  ReadField<double>(bytes, 12),
                         ReadField<double>(bytes, 20), ReadField<double>(bytes, 28)};
}

void WritePoint(std::span<uint8_t> bytes, const ScanLinePoint& point) {
    WriteField(bytes, 0, point.word1);
    WriteField(bytes, 4, point.word2);
    WriteField(bytes, 8, point.word3);
    WriteField(bytes, 12, point.x);
    WriteField(bytes, 20, point.y);
    WriteField(bytes, 28, point.z);
}

uint32_t Count32(size_t count) {
    if (count > UINT32_MAX) throw std::length_error("too many points for one event");
    return static_cast<uint32_t>(count);
}

}  // namespace

ScanLineHeaderEx ScanLineHeaderEx::FromHeader(const ScanLineHeader& header) {
    ScanLineHeaderEx widened;
    for (size_t i = 0; i < ScanLineHeader::Size; ++i) widened.bytes[i] = header.bytes[i];
    return widened;
}

ScanLinePointEx ScanLinePointEx::FromPoint(const ScanLinePoint& point) {
    return ScanLinePointEx{point.word1, point.word2, point.word3, point.x, point.y, point.z, 0};
}

ScanLinePoint ScanLine::Point(size_t index) const { return ReadPoint(Item(pointBytes, index, ScanLinePoint::Size)); }

ScanLinePointEx ScanLineEx::Point(size_t index) const {
    const ByteSpan bytes = Item(pointBytes, index, ScanLinePointEx::Size);
    ScanLinePointEx point = ScanLinePointEx::FromPoint(ReadPoint(bytes));
    point.intensity = ReadField<uint8_t>(bytes, 36);
    return point;
}

std::array<float, 3> ScanPoints::Point(size_t index) const {
    const ByteSpan bytes = Item(pointBytes, index, 12);
    return {ReadField<float>(bytes, 0), ReadField<float>(bytes, 4), ReadField<float>(bytes, 8)};
}

ScanLine DecodeScanLine(ByteSpan payload) {
    ScanLine line{CopyRecord<ScanLineHeader>(payload, true), {}};
    line.pointBytes = ItemRun(payload, ScanLineHeader::Size, line.header.PointCount(), ScanLinePoint::Size);
    return line;
}

ScanLineEx DecodeScanLineEx(ByteSpan payload) {
    ScanLineEx line{CopyRecord<ScanLineHeaderEx>(payload, true), {}};
    line.pointBytes = ItemRun(payload, ScanLineHeaderEx::Size, line.header.PointCount(), ScanLinePointEx::Size);
    return line;
}

ScanPoints DecodeScanPoints(ByteSpan payload) {
    ScanPoints points{CopyRecord<ScanPointsHeader>(payload, true), {}};
    points.pointBytes = ItemRun(payload, ScanPointsHeader::Size, points.header.PointCount(), 12);
    return points;
}

CameraFrame DecodeCameraFrame(ByteSpan payload) {
    CameraFrame frame{CopyRecord<CameraFrameHeader>(payload, true), {}};
    frame.frame = ItemRun(payload, CameraFrameHeader::Size, frame.header.FrameSize(), 1);
    return frame;
}

Bytes EncodeScanLine(ScanLineHeader header, const std::vector<ScanLinePoint>& points) {
    header.SetPointCount(Count32(points.size()));
    Bytes bytes = header.Encode();
    for (const ScanLinePoint& point : points) {
        uint8_t item[ScanLinePoint::Size] = {};
        WritePoint(item, point);
        bytes.insert(bytes.end(), item, item + sizeof item);
    }
    return bytes;
}

Bytes EncodeScanLineEx(ScanLineHeaderEx header, const std::vector<ScanLinePointEx>& points) {
    header.SetPointCount(Count32(points.size()));
    Bytes bytes = header.Encode();
    for (const ScanLinePointEx& point : points) {
        uint8_t item[ScanLinePointEx::Size] = {};
        WritePoint(item, ScanLinePoint{point.word1, point.word2, point.word3, point.x, point.y, point.z});
        item[36] = point.intensity;
        bytes.insert(bytes.end(), item, item + sizeof item);
    }
    return bytes;
}

Bytes EncodeScanPoints(ScanPointsHeader header, const std::vector<std::array<float, 3>>& points) {
    header.SetPointCount(Count32(points.size()));
    Bytes bytes = header.Encode();
    for (const auto& point : points) {
        uint8_t item[12] = {};
        for (size_t i = 0; i < 3; ++i) WriteField(std::span<uint8_t>(item), 4 * i, point[i]);
        bytes.insert(bytes.end(), item, item + sizeof item);
    }
    return bytes;
}

Bytes EncodeCameraFrame(CameraFrameHeader header, ByteSpan frame) {
    header.SetFrameSize(Count32(frame.size()));
    Bytes bytes = header.Encode();
    bytes.insert(bytes.end(), frame.begin(), frame.end());
    return bytes;
}

}  // namespace Rds::Api

#include "devices/kreon/KreonPackets.h"

#include <cstring>
#include <limits>

#include "devices/KreonProbeCalibrations.h"

namespace kreon {
namespace {

// One packet under construction; its length is filled in by End.
class Writer {
public:
    Writer(Bytes& out, uint8_t opcode) : out_(out), start_(out.size()) {
        Int32(0);
        Byte(opcode);
    }
    void Byte(uint8_t v) { out_.push_back(v); }
    void Raw(const void* data, size_t n) {
        const auto* p = static_cast<const uint8_t*>(data);
        if (n) out_.insert(out_.end(), p, p + n);
    }
    void Int16(int16_t v) { Little(static_cast<uint16_t>(v), 2); }
    void Int32(int32_t v) { Little(static_cast<uint32_t>(v), 4); }
    void Int64(int64_t v) { Little(static_cast<uint64_t>(v), 8); }
    void Float(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        Little(bits, 4);
    }
    void Double(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        Little(bits, 8);
    }
    void Text(const char* text) {
        if (text) Raw(text, std::strlen(text));
        Byte(0);
    }
    void Points(const Point* points, int count) {
        for (int i = 0; i < count; ++i) {
            Double(points[i].x);
            Double(points[i].y);
            Double(points[i].z);
        }
    }
    // False (and the packet taken back out) when it grew past what its
    // length field can tell.
    bool End() {
        const size_t length = out_.size() - start_;
        if (length > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
            out_.resize(start_);
            return false;
        }
        for (int i = 0; i < 4; ++i) out_[start_ + i] = static_cast<uint8_t>(length >> (8 * i));
        return true;
    }

private:
    void Little(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    Bytes& out_;
    size_t start_;
};

bool In(uint8_t opcode, std::initializer_list<uint8_t> set) {
    for (uint8_t o : set)
        if (o == opcode) return true;
    return false;
}

// A series of packets goes whole or not at all.
template <typename Build>
bool Series(Bytes& out, Build build) {
    const size_t start = out.size();
    if (build()) return true;
    out.resize(start);
    return false;
}

bool ValidPoints(const Point* points, int count) { return count >= 0 && (points || count == 0); }

bool PointBlocks(Bytes& out, const Point* points, int count) {
    Writer total(out, 70);
    total.Int32(count);
    if (!total.End()) return false;
    for (int done = 0; done < count;) {
        const int n = count - done < kMaxPointsPerBlock ? count - done : kMaxPointsPerBlock;
        Writer block(out, 71);
        block.Int32(n);
        block.Points(points + done, n);
        if (!block.End()) return false;
        done += n;
    }
    return true;
}

}  // namespace

bool IsFixedPayload(uint8_t opcode, int payloadBytes) {
    switch (payloadBytes) {
    case 0:
        return In(opcode, {8, 10, 12, 13, 14, 15, 16, 22, 25, 31, 32, 33, 36, 39, 40, 41, 49, 51, 52, 53, 57, 62, 63,
                           65});
    case 1: return In(opcode, {5, 18, 19, 20, 26, 38, 45, 46, 48, 61});
    case 2: return In(opcode, {11, 42, 21, 67});
    case 3: return opcode == 9;
    case 8: return In(opcode, {40, 47, 60, 50});
    case 24: return In(opcode, {7, 23});
    case 56: return opcode == 6;
    case 128: return opcode == 29;
    case 129: return opcode == 44;
    default: return false;
    }
}

bool AppendFixed(Bytes& out, uint8_t opcode, const void* payload, int payloadBytes) {
    if (!IsFixedPayload(opcode, payloadBytes) || (payloadBytes > 0 && !payload)) return false;
    Writer w(out, opcode);
    w.Raw(payload, static_cast<size_t>(payloadBytes));
    return w.End();
}

bool AppendByte(Bytes& out, uint8_t opcode, uint8_t value) { return AppendFixed(out, opcode, &value, 1); }

bool AppendInt16(Bytes& out, uint8_t opcode, int16_t value) {
    if (!In(opcode, {21, 67})) return false;
    Writer w(out, opcode);
    w.Int16(value);
    return w.End();
}

bool AppendInt64(Bytes& out, uint8_t opcode, int64_t value) {
    if (!In(opcode, {40, 47, 60})) return false;
    Writer w(out, opcode);
    w.Int64(value);
    return w.End();
}

bool AppendDouble(Bytes& out, uint8_t opcode, double value) {
    if (opcode != 50) return false;
    Writer w(out, opcode);
    w.Double(value);
    return w.End();
}

bool AppendThreeDoubles(Bytes& out, uint8_t opcode, double a, double b, double c) {
    if (!In(opcode, {7, 23})) return false;
    Writer w(out, opcode);
    w.Double(a);
    w.Double(b);
    w.Double(c);
    return w.End();
}

bool AppendOptionalByte(Bytes& out, uint8_t opcode, uint8_t value) {
    if (opcode != 66) return false;
    Writer w(out, opcode);
    if (value) w.Byte(value);
    return w.End();
}

bool AppendText(Bytes& out, uint8_t opcode, const char* text) {
    if (opcode != 17) return false;
    Writer w(out, opcode);
    w.Text(text);
    return w.End();
}

bool AppendTexts(Bytes& out, uint8_t flag, int32_t number, const char* text, const char* secondText,
                 const int64_t* value) {
    return Series(out, [&] {
        if (value && !AppendInt64(out, 60, *value)) return false;
        Writer w(out, 4);
        w.Byte(flag);
        w.Int32(number);
        w.Text(text);
        if (secondText) w.Text(secondText);
        return w.End();
    });
}

bool AppendForm30(Bytes& out, const Form30& form) {
    const bool shortBlock = form.block.size() == 128;
    if (!shortBlock && form.block.size() != 208) return false;
    if (form.secondIsByte && (!shortBlock || form.second < 0 || form.second > 0xFF)) return false;
    Writer w(out, 30);
    w.Byte(form.first);
    if (form.secondIsByte)
        w.Byte(static_cast<uint8_t>(form.second));
    else
        w.Int32(form.second);
    w.Float(form.value);
    w.Raw(form.block.data(), form.block.size());
    w.Int32(form.last);
    return w.End();
}

bool AppendRecordList(Bytes& out, uint8_t opcode, uint8_t first, const std::vector<Bytes>& records,
                      const RecordListTail& tail) {
    size_t recordBytes = 0;
    if (opcode == 24)
        recordBytes = 176;
    else if (opcode == 58)
        recordBytes = 208;
    else
        return false;
    if (records.size() > 0xFF) return false;
    for (const Bytes& r : records)
        if (r.size() != recordBytes) return false;
    Writer w(out, opcode);
    w.Byte(first);
    w.Byte(static_cast<uint8_t>(records.size()));
    for (const Bytes& r : records) w.Raw(r.data(), r.size());
    w.Byte(tail.a);
    w.Byte(tail.b);
    w.Int64(tail.c);
    w.Byte(tail.d);
    w.Byte(tail.e);
    w.Int64(tail.f);
    w.Byte(tail.g);
    w.Byte(tail.h);
    return w.End();
}

bool AppendProbeCalibrations(Bytes& out, const KreonProbeCalibrations& table, uint8_t a, int64_t b, uint8_t c) {
    const int count = table.GetCount();
    if (count < 0 || count > KreonProbeCalibrations::kMaxCalibrations) return false;
    Writer w(out, 43);
    w.Byte(static_cast<uint8_t>(count));
    for (int i = 0; i < count; ++i) w.Raw(table.GetRecord(i).data(), KreonProbeCalibrations::kRecordBytes);
    w.Byte(a);
    w.Int64(b);
    w.Byte(c);
    return w.End();
}

bool AppendPointBlocks(Bytes& out, const Point* points, int count) {
    if (!ValidPoints(points, count)) return false;
    return Series(out, [&] { return PointBlocks(out, points, count); });
}

bool AppendPointsThen(Bytes& out, uint8_t opcode, const Point* points, int count, bool flag) {
    const bool withFlag = In(opcode, {72, 74, 75, 77});
    if ((!withFlag && !In(opcode, {73, 76, 80})) || (flag && !withFlag) || !ValidPoints(points, count)) return false;
    return Series(out, [&] {
        if (!PointBlocks(out, points, count)) return false;
        Writer w(out, opcode);
        if (flag) w.Byte(1);
        return w.End();
    });
}

bool AppendPointsThen78(Bytes& out, const Point* points, int count, double a, int64_t b, uint8_t c, uint8_t d) {
    if (!ValidPoints(points, count)) return false;
    return Series(out, [&] {
        if (!PointBlocks(out, points, count)) return false;
        Writer w(out, 78);
        w.Double(a);
        w.Int64(b);
        w.Byte(c);
        w.Byte(d);
        return w.End();
    });
}

bool AppendCounts(Bytes& out, int total) {
    if (total < 0) return false;
    for (int left = total; left > 0;) {
        const int n = left < kMaxCountPerPacket ? left : kMaxCountPerPacket;
        Writer w(out, 79);
        w.Int32(n);
        w.End();
        left -= n;
    }
    return true;
}

bool AppendModel(Bytes& out, const ModelHeader& header, const std::vector<ModelElement>& elements) {
    return Series(out, [&] {
        Writer head(out, 54);
        head.Raw(header.block.data(), header.block.size());
        head.Byte(header.flag);
        head.Int32(header.number);
        head.Int64(header.value);
        if (!head.End()) return false;
        for (const ModelElement& e : elements) {
            if (e.first.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ||
                e.second.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
                return false;
            Writer w(out, 55);
            w.Int32(static_cast<int32_t>(e.first.size()));
            w.Raw(e.block.data(), e.block.size());
            w.Byte(e.flag);
            w.Points(e.first.data(), static_cast<int>(e.first.size()));
            w.Int32(static_cast<int32_t>(e.second.size()));
            w.Points(e.second.data(), static_cast<int>(e.second.size()));
            if (!w.End()) return false;
        }
        Writer end(out, 56);
        return end.End();
    });
}

int32_t ReadInt32(const uint8_t* bytes) {
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                                (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24));
}

}  // namespace kreon

#include "devices/rds/RequestRecords.h"

namespace Rds::Api {
namespace {

ByteSpan Whole(ByteSpan payload, size_t size) { return TakeBytes(payload, 0, size); }

}  // namespace

BeepRequest BeepRequest::Tone(int32_t frequency, int32_t duration, int32_t volume, int32_t extra) {
    return BeepRequest{0, 0, frequency, duration, volume, extra};
}

BeepRequest BeepRequest::Variant(int32_t a, int32_t b) { return BeepRequest{a, 1, 0, 0, 0, b}; }

Bytes EncodeBeepRequest(const BeepRequest& request) {
    Bytes bytes(BeepRequest::Size);
    const std::span<uint8_t> out(bytes);
    WriteField(out, 0, request.mode);
    WriteField(out, 4, request.flag);
    WriteField(out, 8, request.frequency);
    WriteField(out, 12, request.duration);
    WriteField(out, 16, request.volume);
    WriteField(out, 20, request.extra);
    return bytes;
}

BeepRequest DecodeBeepRequest(ByteSpan payload) {
    const ByteSpan in = Whole(payload, BeepRequest::Size);
    return BeepRequest{ReadField<int32_t>(in, 0),  ReadField<uint8_t>(in, 4),  ReadField<int32_t>(in, 8),
                       ReadField<int32_t>(in, 12), ReadField<int32_t>(in, 16), ReadField<int32_t>(in, 20)};
}

Bytes EncodeStartCalibrationRequest(const StartCalibrationRequest& request) {
    Bytes bytes(StartCalibrationRequest::Size);
    for (size_t i = 0; i < request.words.size(); ++i) WriteField(std::span<uint8_t>(bytes), 4 * i, request.words[i]);
    return bytes;
}

StartCalibrationRequest DecodeStartCalibrationRequest(ByteSpan payload) {
    const ByteSpan in = Whole(payload, StartCalibrationRequest::Size);
    StartCalibrationRequest request;
    for (size_t i = 0; i < request.words.size(); ++i) request.words[i] = ReadField<int32_t>(in, 4 * i);
    return request;
}

Bytes EncodeRequest2007Record(const Request2007Record& request) {
    Bytes bytes(Request2007Record::Size);
    const std::span<uint8_t> out(bytes);
    WriteField(out, 0, request.value);
    WriteTextField(out, 4, Request2007Record::TextUnits, CutText(request.text, Request2007Record::MaxTextLength));
    return bytes;
}

Request2007Record DecodeRequest2007Record(ByteSpan payload) {
    const ByteSpan in = Whole(payload, Request2007Record::Size);
    return Request2007Record{ReadField<uint32_t>(in, 0), ReadTextField(in, 4, Request2007Record::TextUnits)};
}

Bytes EncodeRequest2011Record(const Request2011Record& request) {
    Bytes bytes(Request2011Record::Size);
    WriteField(std::span<uint8_t>(bytes), 0, request.value);
    return bytes;
}

Request2011Record DecodeRequest2011Record(ByteSpan payload) {
    return Request2011Record{ReadField<int64_t>(Whole(payload, Request2011Record::Size), 0)};
}

Bytes EncodeRequest2022Record(const Request2022Record& request) {
    Bytes bytes(Request2022Record::Size);
    WriteField(std::span<uint8_t>(bytes), 0, request.value);
    return bytes;
}

Request2022Record DecodeRequest2022Record(ByteSpan payload) {
    return Request2022Record{ReadField<int32_t>(Whole(payload, Request2022Record::Size), 0)};
}

Bytes EncodeRequest2100Record(const Request2100Record& request) {
    return Bytes(request.bytes.begin(), request.bytes.end());
}

Request2100Record DecodeRequest2100Record(ByteSpan payload) {
    const ByteSpan in = Whole(payload, Request2100Record::Size);
    return Request2100Record{{in[0], in[1]}};
}

}  // namespace Rds::Api

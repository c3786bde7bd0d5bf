#pragma once
// Payloads of the arm display: the page shown on it (request 2066), its
// description (reply 2067) and the named text of request 2065, with two
// small helpers for display fields.
//
// Colours travel as byte triples and quads whose wire order differs from
// their memory order (PayloadArchive.h). The page holds its five element
// lists in one order and writes them in another: the two lists of 13-byte
// elements change places on the wire.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "devices/rds/ByteFields.h"
#include "devices/rds/PayloadArchive.h"

namespace Rds::Api::Display {

// In memory: a, triple, b, c, d; on the wire d comes first (8 bytes).
struct Element10 {
    uint8_t a = 0;
    ByteTriple triple;
    uint8_t b = 0;
    uint16_t c = 0;
    uint8_t d = 0;
    bool operator==(const Element10&) const = default;
};

struct TextElement {
    uint8_t byte1 = 0;
    uint8_t byte2 = 0;
    ByteTriple triple1;  // the arm's text lines: (10, position, 0)
    ByteTriple triple2;
    ByteQuad quad;
    std::u16string text;
    bool operator==(const TextElement&) const = default;
};

struct Element13 {
    uint8_t byte1 = 0;
    uint8_t byte2 = 0;
    ByteTriple triple1;
    ByteTriple triple2;
    ByteQuad quad;
    uint8_t byte3 = 0;
    bool operator==(const Element13&) const = default;
};

struct Element12 {
    uint8_t byte1 = 0;
    uint8_t byte2 = 0;
    ByteTriple triple1;
    ByteTriple triple2;
    ByteQuad quad;
    bool operator==(const Element12&) const = default;
};

struct DisplayPage {
    uint8_t leading = 0;
    std::vector<Element10> elements10;
    std::vector<TextElement> texts;
    std::vector<Element13> elements13First;   // written after elements13Second
    std::vector<Element13> elements13Second;
    std::vector<Element12> elements12;
    bool operator==(const DisplayPage&) const = default;
};

struct DisplayInfo {
    uint8_t byte1 = 0;
    std::vector<uint32_t> words;
    uint8_t byte2 = 0;
    uint8_t byte3 = 0;
    uint8_t byte4 = 0;
    std::array<int32_t, 7> ints{};
    bool operator==(const DisplayInfo&) const = default;
};

// Request 2065: a zero byte, the client's name, the text.
struct NameAndText {
    std::u16string clientName;
    std::u16string text;
    bool operator==(const NameAndText&) const = default;
};

Bytes SerializeDisplayPage(const DisplayPage& page);
DisplayPage ParseDisplayPage(ByteSpan payload);
Bytes SerializeDisplayInfo(const DisplayInfo& info);
DisplayInfo ParseDisplayInfo(ByteSpan payload);
Bytes SerializeNameAndText(const NameAndText& record);
NameAndText ParseNameAndText(ByteSpan payload);

// The name of a display-ownership value (0 to 3), or
// "eRDSDisplayOwnership invalid value".
const char* DisplayOwnershipName(int32_t value);

// A number for a display field whose width in pixels is the byte at offset 3
// of the element's bytes: the value with 4, 3, 2, 1 or 0 decimals, the first
// that fits in width / 6 characters (one more when width mod 6 exceeds 2),
// or "XXX" when none fits. Refused (DecodeError) for fewer than 4 bytes.
std::u16string FormatForDisplay(ByteSpan element, double value);

}  // namespace Rds::Api::Display

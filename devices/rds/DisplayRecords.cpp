/*
 * Defines the byte layout of the display records and fits numbers into the width of a display
 * element. Each Fields overload lists a record's fields once, in wire order, and accepts both
 * const and mutable records, so writing and reading share one layout. Reordering the arguments of
 * an archive call changes the wire format.
 */
#include "devices/rds/DisplayRecords.h"

#include <cstdio>

namespace Rds::Api::Display {

template <class Archive, class Self>
    requires std::same_as<std::remove_const_t<Self>, Element10>
void Fields(Archive& archive, Self& r) {
    // The wire order is not alphabetical: d comes first and the triple sits between a and b.
    archive(r.d, r.a, r.triple, r.b, r.c);
}

template <class Archive, class Self>
    requires std::same_as<std::remove_const_t<Self>, TextElement>
void Fields(Archive& archive, Self& r) {
    archive(r.byte1, r.byte2, r.triple1, r.triple2, r.quad, r.text);
}

template <class Archive, class Self>
    requires std::same_as<std::remove_const_t<Self>, Element13>
void Fields(Archive& archive, Self& r) {
    archive(r.byte1, r.byte2, r.triple1, r.triple2, r.quad, r.byte3);
}

template <class Archive, class Self>
    requires std::same_as<std::remove_const_t<Self>, Element12>
void Fields(Archive& archive, Self& r) {
    archive(r.byte1, r.byte2, r.triple1, r.triple2, r.quad);
}

template <class Archive, class Self>
    requires std::same_as<std::remove_const_t<Self>, DisplayPage>
void Fields(Archive& archive, Self& r) {
    // The second list of 13-byte elements goes before the first; keep it so, since the position
    // alone tells the lists apart.
    archive(r.leading, r.elements10, r.texts, r.elements13Second, r.elements13First, r.elements12);
}

template <class Archive, class Self>
    requires std::same_as<std::remove_const_t<Self>, DisplayInfo>
void Fields(Archive& archive, Self& r) {
    archive(r.byte1, r.words, r.byte2, r.byte3, r.byte4, r.ints);
}

// The leading zero byte is not part of the record: written as 0, skipped when read.
template <class Archive, class Self>
    requires std::same_as<std::remove_const_t<Self>, NameAndText>
void Fields(Archive& archive, Self& r) {
    uint8_t leading = 0;
    archive(leading, r.clientName, r.text);
}

Bytes SerializeDisplayPage(const DisplayPage& page) { return SerializeRecord(page); }
DisplayPage ParseDisplayPage(ByteSpan payload) { return ParseRecord<DisplayPage>(payload); }
Bytes SerializeDisplayInfo(const DisplayInfo& info) { return SerializeRecord(info); }
DisplayInfo ParseDisplayInfo(ByteSpan payload) { return ParseRecord<DisplayInfo>(payload); }
Bytes SerializeNameAndText(const NameAndText& record) { return SerializeRecord(record); }
NameAndText ParseNameAndText(ByteSpan payload) { return ParseRecord<NameAndText>(payload); }

// A value outside 0 to 3 gets a text as well, so the result is never null.
const char* DisplayOwnershipName(int32_t value) {
    switch (value) {
    case 0: return "OwnedByNobody";
    case 1: return "OwnedByRDS";
    case 2: return "OwnedByYou";
    case 3: return "OwnedByAnotherApplicationSoftware";
    default: return "eRDSDisplayOwnership invalid value";
    }
}

// Returns the value with as many decimals as fit, from four down to none. With a width of 30 the
// limit is 5 characters: for 123.456 the texts 123.4560, 123.456 and 123.46 are too long, and
// 123.5 is returned.
std::u16string FormatForDisplay(ByteSpan element, double value) {
    // Six pixels per character; a remainder of more than two pixels still
    // takes one (narrow) character more.
    const unsigned width = ReadField<uint8_t>(element, 3);
    // A width of 32 leaves two pixels over and gives 5 characters; 33 leaves three and gives 6.
    const size_t limit = width / 6 + (width % 6 > 2 ? 1 : 0);
    // Most precise first, because the loop returns the first text that fits.
    static const char* const formats[] = {"%.4lf", "%.3lf", "%.2lf", "%.1lf", "%.0lf"};
    for (const char* format : formats) {
        char text[32];
        const int length = std::snprintf(text, sizeof text, format, value);
        // A text longer than the buffer comes back cut; a cut number would
        // show a wrong value, so such a text never fits.
        if (length >= 0 && static_cast<size_t>(length) < sizeof text && static_cast<size_t>(length) <= limit) {
            return std::u16string(text, text + length);
        }
    }
    // Not even the rounded whole number fits, as with 1234567 at width 36, where the limit is 6.
    return u"XXX";
}

}  // namespace Rds::Api::Display

#include "devices/rds/DisplayRecords.h"

#include <gtest/gtest.h>

#include "devices/rds/TestBytes.h"

namespace {

using namespace Rds::Api;
using namespace Rds::Api::Display;
using rds_test::Wire;

TEST(DisplayPage, EmptyPageIsTheLeadingByteAndFiveZeroCounts) {
    EXPECT_EQ(SerializeDisplayPage(DisplayPage{}), Wire().u8(0).zeros(20).bytes);
}

TEST(DisplayPage, TextElementWritesTriplesAndQuadInWireOrder) {
    DisplayPage page;
    TextElement line;
    line.byte1 = 0;
    line.byte2 = 1;
    line.triple1.bytes = {10, 20, 0};
    line.triple2.bytes = {128, 10, 0};
    line.quad.bytes = {255, 255, 255, 0};
    line.text = u"P1";
    page.texts.push_back(line);
    const Bytes expected = Wire()
                               .u8(0)
                               .u32(0)  // 10-byte elements
                               .u32(1)
                               .u8(0).u8(1)
                               .u8(0).u8(10).u8(20)
                               .u8(0).u8(128).u8(10)
                               .u8(0).u8(255).u8(255).u8(255)
                               .wstr(u"P1")
                               .u32(0).u32(0).u32(0)
                               .bytes;
    EXPECT_EQ(SerializeDisplayPage(page), expected);
    EXPECT_EQ(ParseDisplayPage(expected), page);
}

TEST(DisplayPage, TenByteElementLeadsWithItsLastByteAndThe13ByteListsSwapOnTheWire) {
    DisplayPage page;
    page.elements10.push_back(Element10{1, ByteTriple{{2, 3, 4}}, 5, 0x0706, 8});
    Element13 first;
    first.byte1 = 0xA1;
    Element13 second;
    second.byte1 = 0xB2;
    page.elements13First.push_back(first);
    page.elements13Second.push_back(second);
    page.elements12.push_back(Element12{});
    const Bytes expected = Wire()
                               .u8(0)
                               .u32(1).u8(8).u8(1).u8(4).u8(2).u8(3).u8(5).u16(0x0706)
                               .u32(0)
                               .u32(1).u8(0xB2).zeros(12)
                               .u32(1).u8(0xA1).zeros(12)
                               .u32(1).zeros(12)
                               .bytes;
    EXPECT_EQ(SerializeDisplayPage(page), expected);
    EXPECT_EQ(ParseDisplayPage(expected), page);
}

TEST(DisplayInfo, RoundTripAndCountsCheckedAgainstTheBytes) {
    DisplayInfo info;
    info.byte1 = 1;
    info.words = {7, 8};
    info.byte4 = 4;
    info.ints = {1, 2, 3, 4, 5, 6, -7};
    const Bytes bytes = SerializeDisplayInfo(info);
    EXPECT_EQ(bytes.size(), 1u + 4 + 8 + 3 + 28);
    EXPECT_EQ(ParseDisplayInfo(bytes), info);

    Bytes huge = Wire().u8(1).u32(0x40000000).bytes;
    huge.resize(64);
    EXPECT_THROW(ParseDisplayInfo(huge), DecodeError);
    EXPECT_THROW(ParseDisplayInfo(ByteSpan(bytes).first(bytes.size() - 1)), DecodeError);
}

TEST(NameAndText, LeadingZeroByteThenNameAndText) {
    const Bytes bytes = SerializeNameAndText(NameAndText{u"Me", u"Hi"});
    EXPECT_EQ(bytes, Wire().u8(0).wstr(u"Me").wstr(u"Hi").bytes);
    EXPECT_EQ(ParseNameAndText(bytes), (NameAndText{u"Me", u"Hi"}));
}

TEST(DisplayFunctions, OwnershipNames) {
    EXPECT_STREQ(DisplayOwnershipName(0), "OwnedByNobody");
    EXPECT_STREQ(DisplayOwnershipName(1), "OwnedByRDS");
    EXPECT_STREQ(DisplayOwnershipName(2), "OwnedByYou");
    EXPECT_STREQ(DisplayOwnershipName(3), "OwnedByAnotherApplicationSoftware");
    EXPECT_STREQ(DisplayOwnershipName(4), "eRDSDisplayOwnership invalid value");
    EXPECT_STREQ(DisplayOwnershipName(-1), "eRDSDisplayOwnership invalid value");
}

TEST(DisplayFunctions, FormatForDisplayTakesTheFirstFormThatFits) {
    struct Case {
        uint8_t width;
        double value;
        std::u16string text;
    };
    const Case cases[] = {
        {30, 3.14159, u"3.142"},   // 5 characters
        {36, 3.14159, u"3.1416"},  // 6
        {33, 3.14159, u"3.1416"},  // 5, and a remainder of 3 pixels adds one
        {32, 3.14159, u"3.142"},   // a remainder of 2 adds none
        {8, 1234.5, u"XXX"},       // room for 1 character only
        {24, 1234.4, u"1234"},
        {0, 0.0, u"XXX"},
    };
    for (const Case& c : cases) {
        const uint8_t element[4] = {0, 0, 0, c.width};
        EXPECT_EQ(FormatForDisplay(element, c.value), c.text) << int{c.width} << " " << c.value;
    }
    // A value whose text would not fit the formatter's buffer is never
    // returned cut short.
    const uint8_t wide[4] = {0, 0, 0, 255};
    EXPECT_EQ(FormatForDisplay(wide, 1e40), u"XXX");
    EXPECT_THROW(FormatForDisplay(ByteSpan(wide).first(3), 1.0), DecodeError);
}

}  // namespace

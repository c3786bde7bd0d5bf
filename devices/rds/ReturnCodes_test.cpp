#include "devices/rds/ReturnCodes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace Rds::Api;

TEST(ReturnCodes, KnownSetIsZeroToTwentyFiveAndThousandToThousandTwenty) {
    int known = 0;
    for (int32_t code = -100; code <= 3000; ++code) known += IsKnownReturnCode(code) ? 1 : 0;
    EXPECT_EQ(known, 47);
    for (int32_t code : {0, 16, 25, 1000, 1020}) EXPECT_TRUE(IsKnownReturnCode(code)) << code;
    for (int32_t code : {-1, 26, 999, 1021, 9999}) EXPECT_FALSE(IsKnownReturnCode(code)) << code;
}

TEST(ReturnCodes, Texts) {
    struct Case {
        int32_t code;
        const char* text;
    };
    const Case cases[] = {
        {0, "Success"},
        {1, "Unexpected error"},
        {2, "Client must be registered before executing a request"},
        {10, "Something is not correctly initialized"},
        {15, "The device is not available"},
        {16, "Unknown RDS return code"},
        {17, "No answer from hardware"},
        {25, "API Client has already been started"},
        {26, "Unknown RDS return code"},
        {-5, "Unknown RDS return code"},
        {1000, "The action corresponding to the requested command successfully started"},
        {1015, "An exception occured in the RDS Data Collector"},
        {1020, "RDS Data Collector failed to sync the probe after applying the alignment results"},
        {1021, "Unknown RDS return code"},
    };
    for (const Case& c : cases) EXPECT_STREQ(ReturnCodeText(c.code), c.text) << c.code;

    // Every known code but 16 has a text of its own.
    std::set<std::string> texts;
    for (int32_t code = 0; code <= 1020; ++code) {
        if (IsKnownReturnCode(code) && code != 16) texts.insert(ReturnCodeText(code));
    }
    EXPECT_EQ(texts.size(), 46u);
    EXPECT_EQ(texts.count(UnknownReturnCodeText), 0u);
}

TEST(ReturnCodes, ScreeningTurnsUnknownCodesIntoUnexpectedError) {
    EXPECT_EQ(ScreenReturnCode(999), RdsUnexpectedError);
    EXPECT_EQ(ScreenReturnCode(9999), 1);
    EXPECT_EQ(ScreenReturnCode(16), 16);
    EXPECT_EQ(ScreenReturnCode(1007), 1007);
    EXPECT_STREQ(ReturnCodeText(ScreenReturnCode(999)), "Unexpected error");
}

}  // namespace

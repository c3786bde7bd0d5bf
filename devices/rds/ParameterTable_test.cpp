#include "devices/rds/ParameterTable.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Rds::Api;

TEST(ParameterTable, HoldsTheThirtyThreeParameters) {
    ParameterMap map;
    InitParameterTable(map);
    EXPECT_EQ(map.size(), 33u);
    struct Case {
        int32_t id;
        int32_t type;
        int32_t access;
        const char* name;
    };
    const Case cases[] = {
        {1, ParameterWideText, ParameterSettable, "Language"},
        {13, ParameterInt32, ParameterSettable, "Scanning - sound guide enabled"},
        {2000, ParameterList, ParameterReadOnly, "Scanning - Available modes"},
        {2003, ParameterDouble, ParameterReadOnly, "Scanning - Mode parameter"},
        {2009, ParameterFourDoubles, ParameterReadOnly, "Scanning - Current keystone"},
        {2013, ParameterUnformatted, ParameterReadOnly, "Scanning - Max keystone V2"},
        {2015, ParameterWideText, ParameterReadOnly, "RDS version"},
        {2023, ParameterInt32, ParameterSettable, "Headset volume when available on machine"},
        {2026, ParameterWideText, ParameterReadOnly, "Description of Ethernet adapter used to connect to the Arm"},
    };
    for (const Case& c : cases) {
        const RdsParameter& p = GetParameterInfo(map, c.id);
        EXPECT_EQ(p.type, c.type) << c.id;
        EXPECT_EQ(p.access, c.access) << c.id;
        EXPECT_STREQ(p.name, c.name) << c.id;
    }
    for (int32_t absent : {4, 5, 2010, 2011, 2012, 2018, 2022}) {
        EXPECT_THROW(GetParameterInfo(map, absent), std::out_of_range) << absent;
    }
    for (const auto& [id, p] : map) {
        EXPECT_NE(p.name, nullptr) << id;
        EXPECT_TRUE(p.access == ParameterSettable || p.access == ParameterReadOnly) << id;
    }
}

TEST(ParameterTable, SetParameterInfoInsertsOrOverwrites) {
    ParameterMap map;
    EXPECT_EQ(map[77].access, ParameterNoAccess);  // a default entry
    EXPECT_EQ(map[77].name, nullptr);
    SetParameterInfo(map, 78, {"x", ParameterInt32, ParameterSettable});
    SetParameterInfo(map, 78, {"y", ParameterDouble, ParameterReadOnly});
    EXPECT_STREQ(GetParameterInfo(map, 78).name, "y");
    EXPECT_EQ(GetParameterInfo(map, 78).type, ParameterDouble);
}

}  // namespace

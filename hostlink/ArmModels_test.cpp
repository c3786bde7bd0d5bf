// Korvane's type codes through the arm-model table: family, axes and model
// name for every kind of row, the codes that are refused, and the shape of
// the whole table.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "hostlink/ArmModels.h"
#include "hostlink/HostLinkTestSupport.h"

namespace {

// One expected row; the fields stand in the order of ArmModel, so a table row can be copied over
// as it is.
struct ModelCase {
    int code;
    int family;
    int axes;
    const char* name;
};

class ArmModelLookUp : public ::testing::TestWithParam<ModelCase> {};

// Goes through KovaArm rather than FindArmModel, so it also checks that the row found reaches the
// link's own fields.
TEST_P(ArmModelLookUp, GivesFamilyAxesAndName) {
    const ModelCase c = GetParam();
    KovaArm link;
    ASSERT_TRUE(link.LookUpArmModel(c.code));
    EXPECT_EQ(link.ArmFamily, c.family);
    EXPECT_EQ(link.AxisCount, c.axes);
    EXPECT_EQ(link.InstrumentShortName, CString(c.name));
}

// Codes 166 and 162 share a name but have six and seven axes, which shows that the code and not
// the name decides. The lambda names each test after its code, such as Code117, so a code may be
// listed only once here.
INSTANTIATE_TEST_SUITE_P(
    Rows, ArmModelLookUp,
    ::testing::Values(ModelCase{117, 9, 6, "Multi-Gage"}, ModelCase{118, 10, 7, "Absolute 7x20SI"},
                      ModelCase{174, 10, 7, "Absolute 8 7dof-4.5m"}, ModelCase{130, 11, 6, "Absolute 7315"},
                      ModelCase{177, 11, 6, "Absolute 8 6dof2.5m"}, ModelCase{11, 1, 6, "CimCore 1028"},
                      ModelCase{97, 1, 7, "CimCore 5136Sc"}, ModelCase{5, 2, 6, "Faro"},
                      ModelCase{41, 2, 7, "Faro G04-05"}, ModelCase{166, 0, 6, "Faro Quantum 2.5m"},
                      ModelCase{162, 0, 7, "Faro Quantum 2.5m"}, ModelCase{124, 0, 7, "FaroEdge9ft7dof"},
                      ModelCase{38, 3, 3, "Drellan"}, ModelCase{76, 5, 6, "Romer Sigma 2022"},
                      ModelCase{105, 8, 7, "Axxis 7-100 Sc"}, ModelCase{106, 8, 6, "Axxis 6-200"},
                      ModelCase{189, 12, 7, "Kreon/API Ace 7-20"}, ModelCase{200, 13, 6, "Kreon/API Ace 6-45"}),
    [](const auto& info) { return "Code" + std::to_string(info.param.code); });

class ArmModelRefused : public ::testing::TestWithParam<int> {};

// Looks up the valid code 118 first, so there is something to keep. After the refusal only the
// family shows that no model is set; seven axes and "Absolute 7x20SI" are still those of 118, so
// callers must not read them as the refused code's.
TEST_P(ArmModelRefused, LeavesNoFamilyAndKeepsAxesAndName) {
    KovaArm link;
    ASSERT_TRUE(link.LookUpArmModel(118));
    EXPECT_FALSE(link.LookUpArmModel(GetParam()));
    EXPECT_EQ(link.ArmFamily, -1);
    EXPECT_EQ(link.AxisCount, 7);
    EXPECT_EQ(link.InstrumentShortName, CString("Absolute 7x20SI"));
}

// 0 and 1 are family codes but not type codes, 120 falls in a gap after 119, and 182 and 207
// directly follow used codes. These tests keep the default numbered names, since -1 could not be
// part of a test name.
INSTANTIATE_TEST_SUITE_P(Codes, ArmModelRefused, ::testing::Values(86, 0, 1, 120, 182, 207, 999, 65535, -1));

// Guards the table as a whole. insert reports false in second for a code already seen, which
// catches duplicates that FindArmModel would silently hide.
TEST(ArmModelTable, Has104UniqueCodesInTheirFamilies) {
    size_t count = 0;
    const ArmModel* table = ArmModelTable(&count);
    ASSERT_EQ(count, 104u);
    std::set<int> codes;
    std::map<int, int> perFamily;
    for (size_t i = 0; i < count; ++i) {
        EXPECT_TRUE(codes.insert(table[i].typeCode).second) << "code " << table[i].typeCode << " twice";
        ++perFamily[table[i].family];
        EXPECT_TRUE(table[i].axes == 6 || table[i].axes == 7 || (table[i].family == 3 && table[i].axes == 3))
            << table[i].typeCode;
    }
    // The counts add up to 104. Comparing whole maps also fails on a family that is not listed,
    // such as 4, so a mistyped family code is noticed.
    const std::map<int, int> expected{{0, 22}, {1, 28}, {2, 9},  {3, 1},  {5, 1},  {8, 4},
                                      {9, 1},  {10, 12}, {11, 14}, {12, 6}, {13, 6}};
    EXPECT_EQ(perFamily, expected);
}

TEST(RdsArmType, NamesTheSettingsFileOfEachFamily) {
    EXPECT_STREQ(RdsArmTypeForFamily(9).settingsFile, "Kova_Multi-Gage_x64_ArmSettings.bin");
    EXPECT_STREQ(RdsArmTypeForFamily(10).settingsFile, "Kova_Absolute_SI_SE_x64_ArmSettings.bin");
    EXPECT_STREQ(RdsArmTypeForFamily(10).shortName, "Absolute SI/SE");
    EXPECT_STREQ(RdsArmTypeForFamily(11).settingsFile, "Kova_Absolute_x64_ArmSettings.bin");
    // Family 0 has no case of its own and stands for the default branch.
    EXPECT_STREQ(RdsArmTypeForFamily(0).settingsFile, "Kova_RdsArm_x64_ArmSettings.bin");
    EXPECT_STREQ(KovaArm().SettingsKey.c_str(), "Kova_Simulation_ArmSettings");
}

}  // namespace

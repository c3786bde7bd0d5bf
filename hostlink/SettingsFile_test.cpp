// The settings file through the host link: its parts in order, and every
// kind of file that cannot be used as it stands. None may crash or leave a
// half-read store; the user is told once; the file's content is never lost
// to this session's defaults.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "hostlink/HostLinkTestSupport.h"
#include "settings/StoreTestSupport.h"
#include "settings/Units.h"

using namespace tarrowtest;

namespace {

constexpr char kFile[] = "Kova_Multi-Gage_x64_ArmSettings.bin";
using Bytes = std::vector<uint8_t>;

Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Replaces the first occurrence of `from` by `to`; false when absent.
bool ReplaceBytes(Bytes& bytes, const Bytes& from, const Bytes& to) {
    auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    if (at == bytes.end()) return false;
    at = bytes.erase(at, at + static_cast<std::ptrdiff_t>(from.size()));
    bytes.insert(at, to.begin(), to.end());
    return true;
}

Bytes NameRecord(const std::string& name) {
    Bytes b{static_cast<uint8_t>(name.size()), 0};
    b.insert(b.end(), name.begin(), name.end());
    return b;
}

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Link().SettingsKey = kFile;
        Link().ArmFamily = 9;
        // What the driver factory sets before the load: a file that cannot
        // be read must leave exactly this in force.
        Link().Store->Button1Function = 3;
        Link().Store->Button2Function = 1;
        Link().Store->Button3Function = 6;
        WriteSettingsFile(program_.Dir(), kFile, [](KovaArm& other) {
            other.UdpStreamEnabled = false;
            other.Store->PointName = "P42";
            other.Store->Button1Function = 5;
            other.Units->LengthUnit = 2;
            store_testing::FillParts(other.Store->GetGeometryTriggers(), other.Store->GetEasyPad());
        });
        original_ = ReadBytes(Path());
        ASSERT_GT(original_.size(), 100u);
    }

    KovaArm& Link() { return program_.Link(); }
    std::filesystem::path Path() const { return program_.Dir() / kFile; }
    std::filesystem::path Beside(const char* suffix) const { return program_.Dir() / (std::string(kFile) + suffix); }

    // The settings in force are those of before the load, untouched.
    void ExpectNothingTaken() {
        EXPECT_TRUE(Link().UdpStreamEnabled);
        EXPECT_EQ(Link().Store->PointName, CString("P1"));
        EXPECT_EQ(Link().Store->Button1Function, 3);
        EXPECT_EQ(Link().Store->Button2Function, 1);
        EXPECT_EQ(Link().Store->Button3Function, 6);
        EXPECT_EQ(Link().Units->LengthUnit, 0);
        EXPECT_TRUE(Link().GeomTriggers->Engine().Triggers.empty());
    }

    fw::headless::Harness harness_;
    linktest::LogCapture log_;
    ProgramState program_{"settings"};
    Bytes original_;
};

TEST_F(SettingsFileTest, AGoodFileIsReadWholeAndWrittenBackTheSame) {
    EXPECT_EQ(Link().LoadSettingsFile(), SettingsLoadResult::Loaded);
    EXPECT_FALSE(Link().UdpStreamEnabled);
    EXPECT_EQ(Link().Store->PointName, CString("P42"));
    EXPECT_EQ(Link().Store->Button1Function, 5);
    EXPECT_EQ(Link().Units->LengthUnit, 2);
    EXPECT_EQ(Link().GeomTriggers->Engine().Triggers.size(), 1u);
    EXPECT_TRUE(harness_.MessageBoxes().empty());
    ASSERT_TRUE(Link().SaveSettings());
    EXPECT_EQ(ReadBytes(Path()), original_);
}

struct HostileCase {
    const char* name;
    void (*damage)(Bytes& bytes);
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class HostileSettingsFile : public SettingsFileTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileSettingsFile, IsNotUsedIsKeptAsideAndTheUserIsToldOnce) {
    Bytes damaged = original_;
    GetParam().damage(damaged);
    ASSERT_NE(damaged, original_);
    WriteBytes(Path(), damaged);

    EXPECT_EQ(Link().LoadSettingsFile(), SettingsLoadResult::Unreadable);
    ExpectNothingTaken();
    ASSERT_EQ(harness_.MessageBoxes().size(), 1u);
    EXPECT_NE(harness_.MessageBoxes()[0].text.Find("could not be read"), -1);
    EXPECT_NE(harness_.MessageBoxes()[0].text.Find(kFile), -1);
    EXPECT_FALSE(std::filesystem::exists(Path()));
    EXPECT_EQ(ReadBytes(Beside(".unreadable")), damaged);
    EXPECT_GE(program_.StepIndex("settings unreadable"), 0) << program_.AllSteps();

    // The next save writes a new file beside the one kept.
    ASSERT_TRUE(Link().SaveSettings());
    EXPECT_TRUE(std::filesystem::exists(Path()));
    EXPECT_EQ(ReadBytes(Beside(".unreadable")), damaged);

    // A second unreadable file does not replace the first one kept.
    WriteBytes(Path(), damaged);
    EXPECT_EQ(Link().LoadSettingsFile(), SettingsLoadResult::Unreadable);
    EXPECT_EQ(ReadBytes(Beside(".unreadable.2")), damaged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileSettingsFile,
    ::testing::Values(
        HostileCase{"Truncated", [](Bytes& b) { b.resize(b.size() / 2); }},
        HostileCase{"CutInTheUnits", [](Bytes& b) { b.resize(b.size() - 3); }},
        // Byte 0 and 1: the base's version and UDP flag; byte 2: the store's version.
        HostileCase{"StoreVersionAbove39", [](Bytes& b) { b[2] = 40; }},
        HostileCase{"BaseVersionAbove1", [](Bytes& b) { b[0] = 2; }},
        // The first string's length in the 32-bit form, far beyond the file.
        HostileCase{"CountLargerThanTheFile",
                    [](Bytes& b) {
                        const Bytes ip = {0xFF, 0xFE, 0xFF, 9, '1', 0, '2', 0, '7', 0};
                        const Bytes huge = {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
                        ASSERT_TRUE(ReplaceBytes(b, ip, huge));
                    }},
        HostileCase{"ClassOtherThanExpected",
                    [](Bytes& b) { ASSERT_TRUE(ReplaceBytes(b, NameRecord("TriggerPlane"), NameRecord("Units"))); }},
        HostileCase{"UnknownClass",
                    [](Bytes& b) {
                        ASSERT_TRUE(ReplaceBytes(b, NameRecord("TriggerPlane"), NameRecord("TriggerPlanX")));
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFileTest, OutOfRangeValuesFallBackToTheirDefaultsAndTheFileIsCopiedAside) {
    WriteSettingsFile(program_.Dir(), kFile, [](KovaArm& other) {
        other.Store->PointName = "P42";
        other.Store->Button1Function = 42;
        other.Store->MeasureMode = 99;
    });
    // Units clamps its indices when it writes; a stored index out of range
    // comes from a file written elsewhere.
    Bytes bytes = ReadBytes(Path());
    ASSERT_GE(bytes.size(), 16u);
    bytes[bytes.size() - 16] = 9;  // LengthUnit, the first of the four indices
    WriteBytes(Path(), bytes);

    EXPECT_EQ(Link().LoadSettingsFile(), SettingsLoadResult::Loaded);
    const Store defaults;
    EXPECT_EQ(Link().Store->PointName, CString("P42"));
    EXPECT_EQ(Link().Store->Button1Function, defaults.Button1Function);
    EXPECT_EQ(Link().Store->MeasureMode, defaults.MeasureMode);
    EXPECT_EQ(Link().Units->LengthUnit, 0);
    ASSERT_EQ(harness_.MessageBoxes().size(), 1u);
    const CString& text = harness_.MessageBoxes()[0].text;
    EXPECT_NE(text.Find("Button1Function"), -1) << text.str();
    EXPECT_NE(text.Find("MeasureMode"), -1) << text.str();
    EXPECT_NE(text.Find("LengthUnit"), -1) << text.str();
    EXPECT_EQ(ReadBytes(Path()), bytes);
    EXPECT_EQ(ReadBytes(Beside(".out-of-range")), bytes);
}

TEST_F(SettingsFileTest, AMissingFileKeepsTheDefaultsWithoutAMessage) {
    std::filesystem::remove(Path());
    EXPECT_EQ(Link().LoadSettingsFile(), SettingsLoadResult::Missing);
    ExpectNothingTaken();
    EXPECT_TRUE(harness_.MessageBoxes().empty());
}

TEST_F(SettingsFileTest, FaroUsbArmsKeepTheirThirdButtonAtContinuousRecording) {
    Link().ArmFamily = 0;
    EXPECT_EQ(Link().LoadSettingsFile(), SettingsLoadResult::Loaded);
    EXPECT_EQ(Link().Store->Button3Function, 8);
    Link().Store->Button3Function = 2;
    ASSERT_TRUE(Link().SaveSettings());
    EXPECT_EQ(Link().Store->Button3Function, 8);
    // What the file holds is the store's value; reading it as a FARO USB
    // arm sets the third button again.
    KovaArm reader;
    reader.ArmFamily = 0;
    reader.PersistenceFolder = Link().PersistenceFolder;
    reader.SettingsKey = kFile;
    ASSERT_EQ(reader.LoadSettings(), SettingsLoadResult::Loaded);
    EXPECT_EQ(reader.Store->Button3Function, 8);
}

}  // namespace

// The host link's parts that need no peer: the command line, folders,
// waits, the settings file, and sends without a channel.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/archive/CArchive.h"
#include "platform/kova/link/KovaFolders.h"
#include "platform/kova/link/KovaIBWinApp.h"
#include "platform/kova/link/LinkTestSupport.h"
#include "platform/kova/protocol/KovaInstNotifications.h"
#include "platform/ui/headless/Harness.h"

using namespace linktest;

TEST(KovaCommandLine, ReadsThePresetAndTheSwitch) {
    struct Case {
        std::vector<CString> args;
        bool ok;
        // Expected InstrumentGiven: true in the rows with a valid instrument number, while a host
        // alone leaves it false.
        bool given;
        const char* host;
        int id;
        uint16_t port;
        bool noHardware;
    };
    // Switch names are accepted with a dash or a slash and in either case, and a loose word such
    // as file.txt is passed over. A missing value, a word in place of a number, and ports outside
    // 1 to 65535 are refused; 70000 does not fit a uint16_t and must not wrap to 4464.
    const Case cases[] = {
        {{}, true, false, "", 0, 0, false},
        {{"-host", "bench-pc", "-instrument", "7"}, true, true, "bench-pc", 7, 0, false},
        {{"/HOST", "10.0.0.2", "/Instrument", "12", "/NoHardware"}, true, true, "10.0.0.2", 12, 0, true},
        {{"-nohardware", "file.txt", "-port", "52101"}, true, false, "", 0, 52101, true},
        {{"-host", "bench-pc"}, true, false, "bench-pc", 0, 0, false},
        {{"-instrument"}, false, false, "", 0, 0, false},
        {{"-instrument", "seven"}, false, false, "", 0, 0, false},
        {{"-port", "0"}, false, false, "", 0, 0, false},
        {{"-port", "70000"}, false, false, "", 0, 0, false},
    };
    for (const Case& c : cases) {
        KovaCommandLine record;
        CString error;
        const bool ok = ParseKovaCommandLine(c.args, record, error);
        const std::string label = c.args.empty() ? "(none)" : c.args[0].str() + " ...";
        EXPECT_EQ(ok, c.ok) << label;
        if (!c.ok) {
            EXPECT_FALSE(error.IsEmpty()) << label;
            continue;
        }
        EXPECT_EQ(record.InstrumentGiven, c.given) << label;
        EXPECT_EQ(record.HostComputer, CString(c.host)) << label;
        EXPECT_EQ(record.InstrumentId, c.id) << label;
        EXPECT_EQ(record.Port, c.port) << label;
        EXPECT_EQ(record.NoHardware, c.noHardware) << label;
    }
}

TEST(KovaCommandLine, TheBaseTakesTheGivenHostAndInstrument) {
    fw::headless::Harness h;
    RecordingInstrument link;
    // Set before parsing, so the first command line, which names no host, can show that an absent
    // switch leaves the earlier value alone.
    link.HostComputerName = "typed";
    EXPECT_TRUE(link.ParseCommandLine({"-instrument", "4", "-port", "52200"}));
    EXPECT_EQ(link.InstrumentId, 4);
    EXPECT_EQ(link.HostPort, 52200);
    EXPECT_EQ(link.HostComputerName, CString("typed"));  // not named on the command line
    EXPECT_TRUE(link.ParseCommandLine({"-host", "bench"}));
    EXPECT_EQ(link.HostComputerName, CString("bench"));
}

TEST(KovaFolders, MakesFindsAndNamesFolders) {
    const std::filesystem::path root = TempDir("folders");
    const CString nested = CString((root / "a" / "b").string().c_str());
    EXPECT_TRUE(EnsureDirectoryExists(nested));
    EXPECT_TRUE(std::filesystem::is_directory(root / "a" / "b"));
    // The unnamed stream closes at the end of this statement and leaves a regular file on the
    // path. An existing path that is no folder counts as a failure, as does an empty one.
    std::ofstream((root / "file").string()) << "x";
    EXPECT_FALSE(EnsureDirectoryExists(CString((root / "file").string().c_str())));
    EXPECT_FALSE(EnsureDirectoryExists(""));

    std::filesystem::create_directories(root / "kova" / "Data Files");
    // Points the folder search at the temporary tree; a found folder comes back with a closing
    // slash. The variable is process-wide, so it is unset again before other tests run.
    setenv("KORVANE_DIR", (root / "kova").string().c_str(), 1);
    CString path;
    EXPECT_TRUE(FindKovaDir("Data Files", path));
    EXPECT_EQ(path, CString(((root / "kova" / "Data Files").string() + "/").c_str()));
    EXPECT_FALSE(FindKovaDir("Nothing", path));
    EXPECT_FALSE(FindKovaExe(path));
    unsetenv("KORVANE_DIR");

    // The test does not create the folder p, so the default list may name a place that does not
    // exist yet. With the variable set, it is the sole entry.
    setenv("KOVA_PERSISTENCE_DIR", (root / "p").string().c_str(), 1);
    ASSERT_EQ(DefaultPersistenceFolders().size(), 1u);
    EXPECT_EQ(DefaultPersistenceFolders()[0], CString(((root / "p").string() + "/").c_str()));
    unsetenv("KOVA_PERSISTENCE_DIR");

    // Both kinds of separator count, and the last one stays in the result; a bare file name has no
    // folder and gives an empty string.
    EXPECT_EQ(FolderOfPath("C:\\Program Files\\Kova\\arm.exe"), CString("C:\\Program Files\\Kova\\"));
    EXPECT_EQ(FolderOfPath("/opt/kova/arm"), CString("/opt/kova/"));
    EXPECT_EQ(FolderOfPath("arm"), CString(""));
    std::filesystem::remove_all(root);
}

TEST(KovaWait, DelayRoundsUpToWholeMillisecondsOfTheFrameworkClock) {
    fw::headless::Harness h;
    h.System().SetHomeThread(std::this_thread::get_id());
    struct Case {
        double seconds;
        uint64_t ms;
    };
    // Time is read from the harness clock, which makes exact comparison possible. 0.0005 s is half
    // a millisecond and becomes 1, while zero, negative and NaN inputs add nothing.
    for (const Case c : {Case{0.05, 50}, Case{0.0005, 1}, Case{1.0, 1000}, Case{0.1, 100}, Case{0.0, 0},
                         Case{-3.0, 0}, Case{std::nan(""), 0}}) {
        const uint64_t before = h.System().Now();
        EXPECT_TRUE(Delay(c.seconds, 1));
        EXPECT_EQ(h.System().Now() - before, c.ms) << c.seconds;
        const uint64_t before2 = h.System().Now();
        // With 0 as the second argument nothing is pumped, yet the clock has to move by the same
        // amount.
        Delay(c.seconds, 0);
        EXPECT_EQ(h.System().Now() - before2, c.ms) << c.seconds << " without pumping";
    }
    EXPECT_TRUE(ProcessWaitingMessages());
}

namespace {

// A program part of the settings file: the base's part first, then its own.
class SettingsProgram : public RecordingInstrument {
public:
    // Defaults that stay in place when there is no file to read; the missing-file test looks for
    // this 5.
    int Number = 5;
    CString Name = "default";
    void Serialize(CArchive& ar) override {
        // Reading has to follow the order of writing, since the values sit in the archive one
        // after another: the base's, then Number, then Name.
        KovaInstBase::Serialize(ar);
        if (ar.IsStoring()) ar << Number << Name;
        else ar >> Number >> Name;
    }
};

}  // namespace

TEST(KovaSettings, SaveThenLoadRoundTripsTheBaseAndTheProgramPart) {
    fw::headless::Harness h;
    const std::filesystem::path dir = TempDir("settings");
    SettingsProgram saved;
    // The test does not create this folder, so saving has to make it.
    saved.PersistenceFolder = CString((dir / "Persistence").string().c_str());
    saved.SettingsKey = "Kova_Simulation_ArmSettings";
    saved.Number = 42;
    saved.Name = "stored \xC3\xA9";
    saved.UdpStreamEnabled = false;
    ASSERT_TRUE(saved.SaveSettings()) << saved.LastSettingsError().str();
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "Persistence" / "Kova_Simulation_ArmSettings"));
    size_t files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir / "Persistence")) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u) << "no temporary file may stay behind";

    SettingsProgram loaded;
    loaded.PersistenceFolder = saved.PersistenceFolder;
    loaded.SettingsKey = saved.SettingsKey;
    EXPECT_EQ(loaded.LoadSettings(true), SettingsLoadResult::Loaded);
    EXPECT_EQ(loaded.Number, 42);
    EXPECT_EQ(loaded.Name, saved.Name);
    EXPECT_FALSE(loaded.UdpStreamEnabled);
    std::filesystem::remove_all(dir);
}

TEST(KovaSettings, AMissingFileKeepsTheDefaultsAndADamagedOneCountsAsMissingWithoutACrash) {
    fw::headless::Harness h;
    LogCapture log;
    const std::filesystem::path dir = TempDir("damaged");
    SettingsProgram program;
    program.PersistenceFolder = CString(dir.string().c_str());
    program.SettingsKey = "Kova_Test.bin";
    EXPECT_EQ(program.LoadSettings(true), SettingsLoadResult::Missing);
    EXPECT_EQ(program.Number, 5);

    program.Number = 9;
    ASSERT_TRUE(program.SaveSettings());
    std::ifstream in((dir / "Kova_Test.bin").string(), std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<char> good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    auto write = [&](const std::vector<char>& bytes) {
        std::ofstream out((dir / "Kova_Test.bin").string(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    // Every truncation of the file, and a version byte from the future.
    for (size_t n = 0; n < good.size(); ++n) {
        // The cuts run from 0 bytes to one short of the full size, so files that end in the middle
        // of a value are covered. A new reader each round starts from the defaults.
        write(std::vector<char>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)));
        SettingsProgram reader;
        reader.PersistenceFolder = program.PersistenceFolder;
        reader.SettingsKey = program.SettingsKey;
        EXPECT_EQ(reader.LoadSettings(true), SettingsLoadResult::Unreadable) << n << " bytes";
        EXPECT_FALSE(reader.LastSettingsError().IsEmpty());
    }
    std::vector<char> future = good;
    // The first byte alone is changed, so the refusal comes from the version and not from missing
    // data.
    future[0] = 2;
    write(future);
    EXPECT_EQ(program.LoadSettings(true), SettingsLoadResult::Unreadable);
    EXPECT_TRUE(LogCapture::Contains("counts as missing"));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "Kova_Test.bin")) << "the bad file is left for a later look";
    std::filesystem::remove_all(dir);
}

// On a fresh object that never logged on, the sends return 0, which stands for nothing sent.
TEST(KovaInstBaseOffline, NothingIsSentWithoutAChannel) {
    fw::headless::Harness h;
    RecordingInstrument link;
    EXPECT_FALSE(link.KovaConnected);
    EXPECT_EQ(link.OnMeasurementDone(2), 0);
    EXPECT_EQ(link.SignalInterfaceReady(), 0);
    EXPECT_EQ(link.Channel.SendPacket(KovaInstInterfaceReady()), 0);
    // The cast picks the overload that takes a pointer; a null packet gives 0 as well.
    EXPECT_EQ(link.Channel.SendPacket(static_cast<const KovaPacket*>(nullptr)), 0);
    KovaInstMeasurementDone done;
    std::vector<KovaInstMeasurementDone*> several{&done, &done};
    EXPECT_EQ(link.Channel.SendPackets(several), 0);
    EXPECT_EQ(link.Blast3dUDPData(Vector(1, 2, 3), 1.0, -1.0), 0);
    int64_t id = 0;
    uint16_t kind = 0;
    EXPECT_FALSE(link.SelectInstrumentInKova(id, kind));
    EXPECT_EQ(link.GetInstrumentScaleFactor(), 1.0);
    // The starting host unit is the inch, 0.0254 m. The product of the two factors is compared
    // with a tolerance because a reciprocal may be off in its last bits.
    EXPECT_EQ(link.HostToMetres, 0.0254);
    EXPECT_DOUBLE_EQ(link.MetresToHost * link.HostToMetres, 1.0);
}

namespace {
// Hands out the link the test sets; the pointer is not owned and is null until then.
class TestApp : public KovaIBWinApp {
public:
    RecordingInstrument* link = nullptr;
    KovaInstBase* GetInstBase() override { return link; }
};
}  // namespace

TEST(KovaIBWinApp, TheLibraryReachesTheHostLinkThroughTheApplication) {
    fw::headless::Harness h;
    RecordingInstrument link;
    TestApp app;
    app.link = &link;
    // The call names no application object, so it has to find the constructed app by itself to
    // reach the link.
    EXPECT_EQ(KovaIBWinApp::CurrentInstBase(), &link);
}

// The TrackArm link with FaroCombo.dll played by a fake library in the
// "Devices" folder of a Korvane installation made for the test, and the
// TrackArm dialog on the headless backend with the stand-in Korvane in a
// thread of the test (tracker pick and instrument jump).
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/TarrowApp.h"
#include "app/ToolDialogs.h"
#include "arm/ArmBase.h"
#include "devices/faro/DTrackArm.h"
#include "devices/faro/DynamicLibrary.h"
#include "devices/faro/LibraryEvent.h"
#include "devices/faro/TrackArmBlocks.h"
#include "devices/faro/TrackArmInterface.h"
#include "hostlink/HostedTestSupport.h"
#include "hostlink/KovaArm.h"
#include "platform/kova/link/KovaFolders.h"
#include "platform/kova/link/LinkTestSupport.h"
#include "platform/net/Net.h"
#include "platform/ui/WindowSystem.h"
#include "platform/ui/headless/Harness.h"
#include "res/TrackArmDialog.h"
#include "settings/Store.h"

namespace {

namespace fs = std::filesystem;
using namespace faro;
using fw::headless::Harness;
using linktest::JsonValue;

// --- the fake FaroCombo.dll ---------------------------------------------------------

using Update = std::function<void(TrackArmUpdateBlock&)>;

// Stands behind FakeComboEntry: it records what the link sends, answers as the test has set it up,
// and plays the library's writing thread. Tests change its settings between calls and read the
// records afterwards.
struct FakeCombo {
    // Each command code in the order of the calls, failed ones included; tests clear it to look at
    // one step alone.
    std::vector<int32_t> codes;
    std::map<int32_t, FaroBlock> blocks{};  // the last block of each command, as sent
    // Codes answered with 0. They are still recorded, so a test can see that the step was tried.
    std::set<int32_t> failing;
    int32_t deviceMode = 0;
    std::array<double, 12> transform{};  // rotation row by row, translation
    bool lowerSentinel = true;
    // The link's own block, not a copy. It outlives the link only when the link has kept it for
    // the library.
    TrackArmUpdateBlock* registered = nullptr;
    bool giveEvent = true;
    void* event = nullptr;
    // Written one after the other into the registered block, each once the
    // program has taken the one before, when sampling starts.
    std::vector<Update> updates;
    std::thread producer;
    std::atomic<bool> stop{false};

    // A std::thread that is destroyed while joinable ends the program, so the producer is joined
    // first.
    ~FakeCombo() { Join(); }
    // Setting stop first ends the producer's wait at its next look, about a millisecond later,
    // instead of after the five seconds. Updates not yet written are dropped.
    void Join() {
        stop = true;
        if (producer.joinable()) producer.join();
    }
    // Runs inside the command that starts sampling. An earlier producer is waited for without
    // stopping it, because assigning to a joinable std::thread would end the program.
    void Produce() {
        if (producer.joinable()) producer.join();
        stop = false;
        producer = std::thread([this] {
            // The list is read from the producer's thread, so a test joins before it changes the
            // updates for a further run.
            for (const Update& write : updates) {
                write(*registered);
                // Signalled after the write, so the program that wakes up finds the whole update
                // in the block.
                SignalFakeEvent(event);
                const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
                // RunSampling resets the event after taking its copy, and that reset lets the next
                // update be written. The deadline ends the wait when the run is already over and
                // nobody resets the event any more.
                while (FakeEventSignalled(event) && !stop && std::chrono::steady_clock::now() < end)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                if (stop) return;
            }
        });
    }
};
// The library's entry is a plain function with no room for a context pointer, so the fake is
// reached through this one. SetUp sets it before a library can be opened.
FakeCombo* g_combo = nullptr;

int FakeComboEntry(void* data) {
    FakeCombo& c = *g_combo;
    int32_t code;
    // Both kinds of block begin with the code, so it can be read before it is known which kind was
    // passed.
    std::memcpy(&code, data, 4);
    c.codes.push_back(code);
    // The update block has its own type and must not reach the cast to FaroBlock below. It is
    // therefore missing from blocks, and registered gives access to it instead.
    if (code == kTrackArmPositionUpdate) {
        c.registered = static_cast<TrackArmUpdateBlock*>(data);
        if (c.giveEvent) {
            c.event = CreateFakeEvent();
            // The event goes in as a 64-bit value, which the link reads back as a handle. This
            // happens even when the registration is set to fail.
            c.registered->Put<uint64_t>(TrackArmUpdateBlock::kEventAt, reinterpret_cast<uintptr_t>(c.event));
        }
        return c.failing.count(code) ? 0 : 1;
    }
    auto& block = *static_cast<FaroBlock*>(data);
    // Copied before the answer is written, so tests see what the link sent and not what the fake
    // put in.
    c.blocks.insert_or_assign(code, block);
    // A failing command leaves the block untouched, as the caller filled it.
    if (c.failing.count(code)) return 0;
    switch (code) {
    case kTrackArmGetDeviceMode: block.Put<int32_t>(trackarm::kDeviceModeAt, c.deviceMode); break;
    case kTrackArmGetTrackerTransform:
        // Twelve doubles in a row from 8: the nine of the rotation end at 80, so element 9 lands
        // exactly on the translation field.
        for (size_t i = 0; i < 12; ++i) block.Put<double>(trackarm::kRotationAt + 8 * i, c.transform[i]);
        break;
    case kTrackArmSelfTest:
        // Far below the pass limit of 12344.678; with lowerSentinel off the value stays as sent
        // and the self test fails.
        if (c.lowerSentinel) block.Put<double>(trackarm::kSelfTestSentinelAt, 0.5);
        break;
    case kTrackArmStartMeasurement:
    // Mode 0 starts sampling with the first of these commands and the other modes with the second,
    // so either one sets the updates going.
    case kTrackArmRequestSampleUpdates: c.Produce(); break;
    default: break;
    }
    return 1;
}

// A rotation without a unit diagonal element, and a translation in inches.
std::array<double, 12> TrackerFrame() {
    // Turned about all three axes: a turn about a single axis would leave a 1.0 on the diagonal,
    // which GetTrackerTransform takes for nothing found.
    const Transform t = Transform::FromAngles(Vector(10, 20, 30), Vector(40, -5, 12));
    std::array<double, 12> v{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) v[3 * r + c] = t.GetElement(r, c);
    v[9] = 40, v[10] = -5, v[11] = 12;
    return v;
}

// Reads two bytes a character up to the first zero or maxChars. A field without an end therefore
// comes back full length rather than reading on into the next one.
CString WideAt(const FaroBlock& b, size_t offset, size_t maxChars) {
    std::u16string text;
    for (size_t i = 0; i < maxChars; ++i) {
        const char16_t c = b.Get<char16_t>(offset + 2 * i);
        if (!c) break;
        text.push_back(c);
    }
    return CString(fw::Utf16ToUtf8(text).c_str());
}

// --- the arm ------------------------------------------------------------------------

class TrackArmArm : public ArmBase {
public:
    // A disconnectAnswer of 0 plays an arm that will not let go; the attempt is counted all the
    // same.
    int disconnectAnswer = 1;
    bool connectAnswer = true;
    int disconnects = 0;
    // The joint count passed with each attempt to connect, refused ones included.
    std::vector<int> connects;
    int Disconnect() override { return ++disconnects, disconnectAnswer; }
    bool Connect(int jointCount) override { return connects.push_back(jointCount), connectAnswer; }
};

// --- the stand-in Korvane, answering the tracker pick and the jump ---------------------

constexpr const char* kTrackerScript =
    "after KovaInstSelectInstrument packet KovaHostInstrumentSelected accepted=true instrumentId=7 kind=42\n"
    "after KovaInstJumpInstrument packet KovaHostJumpResult accepted=true\n";

// --- fixture ------------------------------------------------------------------------

class TrackArm : public ::testing::Test {
protected:
    // Gives every test an installation folder of its own, named after the test, with an empty
    // Devices folder. A test that wants the library adds it with AddCombo.
    void SetUp() override {
        h_.System().SetHomeThread(std::this_thread::get_id());
        ASSERT_TRUE(fw::net::Startup().ok());
        dir_ = linktest::TempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "Korvane" / "Devices");
        // Has to be set before the folders are looked up, so that KovaInstallFolder leads into the
        // test's directory.
        setenv("KORVANE_DIR", (dir_ / "Korvane").string().c_str(), 1);
        // Deleted and created anew so that no host link state, such as a held tracker, comes over
        // from the test before.
        theApp.DeleteOwnedObjects();
        theApp.CreateOwnedObjects();
        theApp.StopRequest = 0;
        theApp.HostLink->PersistenceFolder = dir_.string() + "/";
        // Owned by the fixture; the application only gets the pointer, and TearDown takes it back
        // after the delete.
        arm_ = new TrackArmArm;
        theApp.ArmDriver = arm_;
        g_combo = &combo_;
        ToolDialogs::Reset();
    }
    void TearDown() override {
        h_.Shutdown();
        // The producer signals and watches the fake event, so it must have ended before the events
        // are destroyed below.
        combo_.Join();
        ToolDialogs::Reset();
        RemoveFakeLibraries();
        DestroyFakeEvents();
        if (theApp.HostLink) theApp.HostLink->DisconnectFromKova();
        delete arm_;
        theApp.ArmDriver = nullptr;
        theApp.DeleteOwnedObjects();
        theApp.CreateOwnedObjects();
        host_.reset();
        fw::net::Shutdown();
        unsetenv("KORVANE_DIR");
        g_combo = nullptr;
        std::error_code ec;
        // The overload with an error code does not throw, so a leftover that cannot be removed
        // does not break the tear-down.
        fs::remove_all(dir_, ec);
    }

    // The same path OpenTrackArm puts together; the fake is found only if both agree.
    static CString LibraryPath() { return KovaInstallFolder() + "Devices" + KovaPathSeparator() + kFaroComboLibrary; }
    void AddCombo() { AddFakeLibrary(LibraryPath().str(), {{"CmmSpecific", reinterpret_cast<void*>(&FakeComboEntry)}}); }
    // Boxes add up over a whole test. A caller notes the count before a step and passes it as from
    // to get that step's texts alone.
    std::vector<CString> Boxes(size_t from = 0) const {
        std::vector<CString> texts;
        for (size_t i = from; i < h_.MessageBoxes().size(); ++i) texts.push_back(h_.MessageBoxes()[i].text);
        return texts;
    }
    // Counts only the tone RunSampling gives, 1000 Hz for 50 ms, so message beeps and other tones
    // do not disturb the tests.
    int Beeps1000() const {
        int n = 0;
        for (const auto& b : h_.Beeps()) n += (!b.messageBeep && b.frequency == 1000 && b.duration == 50) ? 1 : 0;
        return n;
    }

    void ConnectHost() {
        ASSERT_NO_FATAL_FAILURE(hostedtest::LogOn(host_, dir_, *theApp.HostLink, {}, kTrackerScript));
    }
    // The packet reaches the host over the connection on another thread, so it is polled for up to
    // five seconds. Fewer than n may come back, and the caller has to check the size.
    std::vector<JsonValue> Jumps(size_t n) const {
        std::vector<JsonValue> found;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while ((found = host_->Find("in", "Packet", "KovaInstJumpInstrument")).size() < n &&
               std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return found;
    }

    // The TrackArm dialog as the main dialog's entry point opens it.
    Harness::Task OpenDialog() {
        InstallTrackArmDialog();
        Harness::Task task = h_.Start([] { return ToolDialogs::TrackArm(); });
        d_ = h_.ActiveDialog();
        EXPECT_NE(d_, nullptr);
        return task;
    }
    // Valid only while the dialog is open, since the object is looked up from its window handle.
    DTrackArm& Dialog() { return *static_cast<DTrackArm*>(fw::ObjectFromHandle(d_)); }

    FakeCombo combo_;
    TrackArmArm* arm_ = nullptr;
    std::unique_ptr<kova::host::InProcessHost> host_;
    fs::path dir_;
    Harness h_;
    HWND d_ = nullptr;
};

// --- opening and closing the library ------------------------------------------------

TEST_F(TrackArm, OpensTheLibraryInItsOrderAndRegistersTheUpdateBlock) {
    AddCombo();
    combo_.deviceMode = 3;
    TrackArmInterface link(arm_);
    ASSERT_TRUE(link.OpenTrackArm());
    EXPECT_TRUE(Boxes().empty());
    // Folder, initialise, inches, configure, open, inches again, device information, mode value
    // and device mode, with the update block last. The order is part of what is tested, and so is
    // the repeated 23.
    EXPECT_EQ(combo_.codes, (std::vector<int32_t>{100, 53, 23, 18, 1, 23, 66, 50, 2001, 5}));
    const CString folder = KovaInstallFolder();
    EXPECT_EQ(WideAt(combo_.blocks.at(100), trackarm::kInstallFolderAt, 260), folder);
    for (int32_t code : {53, 1}) {
        EXPECT_EQ(WideAt(combo_.blocks.at(code), trackarm::kFolderTextAt, 128), folder) << code;
        EXPECT_EQ(combo_.blocks.at(code).Get<int64_t>(8), 0) << code;
        EXPECT_EQ(combo_.blocks.at(code).Get<int64_t>(trackarm::kFolderTrailerAt), 0) << code;
    }
    EXPECT_EQ(combo_.blocks.at(50).Get<int32_t>(4), 2);
    EXPECT_EQ(link.DeviceMode(), 3);
    EXPECT_EQ(link.Opened(), 1);
    // The very block the link holds was registered, not a copy; otherwise sampling would look at
    // memory the library does not write to.
    ASSERT_EQ(combo_.registered, &link.UpdateBlock());
    EXPECT_EQ(link.UpdateBlock().Get<int32_t>(0), kTrackArmPositionUpdate);
    EXPECT_EQ(link.UpdateBlock().Marker(), 0xC1C2C3C4u);
    EXPECT_EQ(FakeLibrariesLoaded(), 1);

    combo_.codes.clear();
    EXPECT_TRUE(link.CloseTrackArm());
    EXPECT_EQ(combo_.codes, std::vector<int32_t>{2});
    EXPECT_EQ(FakeLibrariesLoaded(), 0);
    EXPECT_FALSE(link.IsLoaded());
    // The second close answers true without sending anything, so the code count stays at 1.
    EXPECT_TRUE(link.CloseTrackArm());  // nothing loaded: nothing to close
    EXPECT_EQ(combo_.codes.size(), 1u);
}

TEST_F(TrackArm, EachFailingStepOfTheOpening) {
    AddCombo();
    struct Case {
        int32_t failing;
        std::vector<CString> boxes;
        bool opened;
        int librariesAfter;
    };
    // Only 53 and 1 end the opening and leave no library behind. Code 23 is sent twice and so
    // gives two boxes, and a failing 50 is passed over without one.
    const Case cases[] = {
        {100, {"BAD SET INSTALL DIRECTORY IN OPEN"}, true, 1},
        {53, {"BAD INIT"}, false, 0},
        {23, {"BAD INCHES IN LoadDevice", "BAD INCHES IN LoadDevice (2)"}, true, 1},
        {18, {"BAD Configure"}, true, 1},
        {1, {"BAD OPEN"}, false, 0},
        {66, {"BAD Device INFO"}, true, 1},
        {50, {}, true, 1},
        {5, {"BAD POSITION UPDATE"}, true, 1},
    };
    for (const Case& c : cases) {
        combo_.codes.clear();
        combo_.failing = {c.failing};
        const size_t before = h_.MessageBoxes().size();
        {
            TrackArmInterface link(arm_);
            EXPECT_EQ(link.OpenTrackArm(), c.opened) << c.failing;
            EXPECT_EQ(Boxes(before), c.boxes) << c.failing;
            // None of these boxes carries an icon; a wrong flag would show here although the text
            // is right.
            for (size_t i = before; i < h_.MessageBoxes().size(); ++i)
                EXPECT_EQ(h_.MessageBoxes()[i].type, static_cast<UINT>(MB_OK)) << c.failing;
            EXPECT_EQ(FakeLibrariesLoaded(), c.librariesAfter) << c.failing;
            if (c.failing == 53) {
                // A failed initialise is not followed by a close command, while a failed open is.
                EXPECT_EQ(combo_.codes.back(), 53);
            }
            if (c.failing == 1) {
                EXPECT_EQ(combo_.codes.back(), kTrackArmClose);
            }
            // Lifted before the link goes out of scope, so that its destructor's close is accepted
            // and the library can be freed.
            combo_.failing.clear();
        }
        // Dropped without a close: closed on the way out.
        EXPECT_EQ(FakeLibrariesLoaded(), 0) << c.failing;
    }
}

// Three stages further along each time: no folder, no library file, and a library without the
// entry. Each adds one box, which is why the later checks start at index 1 and 2.
TEST_F(TrackArm, WithoutTheInstallationOrTheLibraryNothingOpens) {
    {
        fs::remove_all(dir_ / "Korvane" / "Devices");
        TrackArmInterface link(arm_);
        EXPECT_FALSE(link.OpenTrackArm());
        EXPECT_EQ(Boxes(), std::vector<CString>{"Devices directory not found. Invalid installation for TrackArm."});
        fs::create_directories(dir_ / "Korvane" / "Devices");
    }
    {
        TrackArmInterface link(arm_);
        EXPECT_FALSE(link.OpenTrackArm());
        ASSERT_EQ(h_.MessageBoxes().size(), 2u);
        EXPECT_EQ(h_.MessageBoxes()[1].text, "The specified module could not be found.");
        EXPECT_EQ(h_.MessageBoxes()[1].type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    }
    {
        // The library loads but has no CmmSpecific, so it has to be freed again before the opening
        // gives up.
        AddFakeLibrary(LibraryPath().str(), {{"Other", reinterpret_cast<void*>(&FakeComboEntry)}});
        TrackArmInterface link(arm_);
        EXPECT_FALSE(link.OpenTrackArm());
        EXPECT_EQ(Boxes(2), std::vector<CString>{"Could not find CmmSpecific Procedure"});
        EXPECT_EQ(FakeLibrariesLoaded(), 0);
    }
    EXPECT_TRUE(combo_.codes.empty());
}

TEST_F(TrackArm, ACloseTheLibraryRefusesKeepsItAndItsBlock) {
    AddCombo();
    {
        TrackArmInterface link(arm_);
        ASSERT_TRUE(link.OpenTrackArm());
        combo_.failing = {kTrackArmClose};
        // A refused close still answers true; that the library is held shows only in IsLoaded.
        EXPECT_TRUE(link.CloseTrackArm());
        EXPECT_EQ(Boxes(), std::vector<CString>{"Failed to close the TrackArm Driver"});
        EXPECT_EQ(h_.MessageBoxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
        EXPECT_TRUE(link.IsLoaded());
    }
    // Still refusing on the way out: the library stays loaded, and the block
    // it was given stays where it is.
    EXPECT_EQ(FakeLibrariesLoaded(), 1);
    // The link is gone by now. The write and the read reach living memory only because the
    // destructor handed the block over to be kept.
    combo_.registered->Put<int8_t>(TrackArmUpdateBlock::kFlagsAt, 1);
    EXPECT_EQ(combo_.registered->Marker(), 0xC1C2C3C4u);

    // A library that cannot be freed: the close reports it.
    combo_.failing.clear();
    TrackArmInterface again(arm_);
    ASSERT_TRUE(again.OpenTrackArm());
    // With the fake libraries taken away the close command still succeeds, but freeing the handle
    // fails. That is the one case in which CloseTrackArm answers false.
    RemoveFakeLibraries();
    EXPECT_FALSE(again.CloseTrackArm());
    EXPECT_FALSE(again.IsLoaded());
}

// --- tracker transform and self test ---------------------------------------------------

TEST_F(TrackArm, TheTrackerTransformIsTakenOnlyWhenItIsAFoundOne) {
    AddCombo();
    TrackArmInterface link(arm_);
    ASSERT_TRUE(link.OpenTrackArm());
    const std::array<double, 12> good = TrackerFrame();
    struct Case {
        const char* name;
        std::function<void(std::array<double, 12>&)> change;
        int32_t failing;
        bool accepted;
        std::vector<int32_t> codes;
    };
    // Each change spoils one value of a good frame: elements 0 and 8 lie on the diagonal, 10 is
    // the y of the translation and 4 the middle of the rotation. The codes show that a failed
    // locate never asks for the transform.
    const Case cases[] = {
        {"found", [](auto&) {}, 0, true, {9, 2002}},
        {"unit x", [](auto& v) { v[0] = 1.0; }, 0, false, {9, 2002}},
        {"unit z", [](auto& v) { v[8] = 1.0; }, 0, false, {9, 2002}},
        {"not a number", [](auto& v) { v[10] = std::nan(""); }, 0, false, {9, 2002}},
        {"infinite rotation", [](auto& v) { v[4] = INFINITY; }, 0, false, {9, 2002}},
        {"locate fails", [](auto&) {}, 9, false, {9}},
        {"transform fails", [](auto&) {}, 2002, false, {9, 2002}},
    };
    for (const Case& c : cases) {
        combo_.transform = good;
        c.change(combo_.transform);
        combo_.failing = c.failing ? std::set<int32_t>{c.failing} : std::set<int32_t>{};
        combo_.codes.clear();
        Transform out;
        EXPECT_EQ(link.LocateArm(out), c.accepted) << c.name;
        EXPECT_EQ(combo_.codes, c.codes) << c.name;
        if (c.accepted) {
            // Compared exactly, because the values are only copied from the block and not computed
            // with.
            for (int r = 0; r < 3; ++r)
                for (int col = 0; col < 3; ++col) EXPECT_EQ(out.GetElement(r, col), good[3 * r + col]) << r << col;
            EXPECT_EQ(out.GetTranslation().x, 40);
            EXPECT_EQ(out.GetTranslation().y, -5);
            EXPECT_EQ(out.GetTranslation().z, 12);
        }
    }
    combo_.failing.clear();
}

TEST_F(TrackArm, SelfTest) {
    AddCombo();
    struct Case {
        int32_t deviceMode;
        bool lowers;
        bool passes;
        bool asked;
    };
    // Mode 2 passes unasked even though the fake would not lower the value. In mode 0 the result
    // follows the sentinel alone.
    for (const Case& c : {Case{2, false, true, false}, Case{0, false, false, true}, Case{0, true, true, true}}) {
        combo_.deviceMode = c.deviceMode;
        combo_.lowerSentinel = c.lowers;
        TrackArmInterface link(arm_);
        ASSERT_TRUE(link.OpenTrackArm());
        combo_.codes.clear();
        combo_.blocks.clear();
        EXPECT_EQ(link.SelfTest(), c.passes) << c.deviceMode << c.lowers;
        EXPECT_EQ(combo_.codes, c.asked ? std::vector<int32_t>{1003} : std::vector<int32_t>{});
        if (c.asked) {
            EXPECT_EQ(combo_.blocks.at(1003).Get<double>(48), 0.0);
            EXPECT_EQ(combo_.blocks.at(1003).Get<double>(56), 12345.678);
        }
    }
}

// --- position updates ---------------------------------------------------------------

TEST_F(TrackArm, PositionUpdatesAreJudgedFieldByField) {
    // No library is added: ValidatePositionUpdate looks only at the block it is given, so an
    // unopened link will do.
    TrackArmInterface link(arm_);
    // Sets the count and the table together, so a case names just its types; {3, 5} is an update
    // of two points.
    auto types = [](TrackArmUpdateBlock& b, std::vector<int32_t> t) {
        b.Put<int32_t>(TrackArmUpdateBlock::kPointCountAt, static_cast<int32_t>(t.size()));
        for (size_t i = 0; i < t.size(); ++i) b.Put<int32_t>(TrackArmUpdateBlock::kPointTypesAt + 4 * i, t[i]);
    };
    auto flags = [](int8_t f) { return [f](TrackArmUpdateBlock& b) { b.Put<int8_t>(4, f); }; };
    auto buttons = [](int32_t bits, uint8_t front, uint8_t back) {
        return [=](TrackArmUpdateBlock& b) {
            b.Put<int32_t>(8, bits);
            b.Put<uint8_t>(12, front);
            b.Put<uint8_t>(13, back);
        };
    };
    auto count = [](int32_t n) { return [n](TrackArmUpdateBlock& b) { b.Put<int32_t>(92, n); }; };
    struct Case {
        const char* name;
        std::function<void(TrackArmUpdateBlock&)> set;
        bool valid;
        std::vector<CString> boxes;
    };
    // One field is changed per case in a block that is otherwise as constructed. The unknown types
    // 7 and 9 pass and give a single box, with the 7 padded to eight places by %8X. Flag 128 is
    // stored as -128 and told that way because the field is signed.
    const Case cases[] = {
        {"nothing set", [](auto&) {}, true, {}},
        {"flag 1", flags(1), true, {}},
        {"flags 3", flags(3), true, {}},
        {"time-out", flags(2), true, {"Time out flag set in position update; device malfunction"}},
        {"flag 16", flags(16), false, {}},
        {"data error", flags(4), true, {" Error in Data"}},
        {"flag 8", flags(8), false, {"Invalid cUpdateFlag 8"}},
        {"flag 128", flags(-128), false, {"Invalid cUpdateFlag -128"}},
        {"button bit 2", buttons(4, 1, 1), false, {}},
        {"front", buttons(2, 1, 0), true, {}},
        {"front not pushed", buttons(2, 0, 0), false, {"Mismatch in front button pushed flags"}},
        {"back not pushed", buttons(1, 0, 0), false, {"Mismatch in back button pushed flags"}},
        {"both", buttons(3, 1, 1), true, {}},
        {"tracker 3 points", [&](auto& b) { types(b, {1, 1, 1}); }, false,
         {"Laser Tracker Device has an invalid number of points 3"}},
        {"tracker 4 points", [&](auto& b) { types(b, {1, 1, 1, 1}); }, true, {}},
        {"tracker 2 points", [&](auto& b) { types(b, {3, 5}); }, true, {}},
        {"usb 2 points", [&](auto& b) { types(b, {0, 0}); }, false, {"USB Device has an invalid number of points 2"}},
        {"usb 1 point", [&](auto& b) { types(b, {0}); }, true, {}},
        {"front and back", [&](auto& b) { types(b, {2}); }, false, {"Invalid reading type( cannot be both front and back"}},
        {"comp point", [&](auto& b) { types(b, {4}); }, false, {"Invalid reading type( COMP POINT)"}},
        {"unknown types", [&](auto& b) { types(b, {7, 9, 5, 5}); }, true, {"Invalid point type        7"}},
        {"negative count", count(-1), false, {"Invalid number of points -1"}},
        {"count 2049", count(2049), false, {"Invalid number of points 2049"}},
        // More points than the type table describes.
        {"count 1025", count(1025), false, {"Invalid number of points 1025"}},
        {"count 1024", [&](auto& b) { types(b, std::vector<int32_t>(1024, 5)); }, true, {}},
    };
    for (const Case& c : cases) {
        TrackArmUpdateBlock update;
        c.set(update);
        const size_t before = h_.MessageBoxes().size();
        EXPECT_EQ(link.ValidatePositionUpdate(update), c.valid) << c.name;
        EXPECT_EQ(Boxes(before), c.boxes) << c.name;
    }

    // The back flag alone gives 2; with both flags set the front one is looked at first and gives
    // 1.
    TrackArmUpdateBlock pushed;
    EXPECT_EQ(GetPushedButton(pushed), 0);
    pushed.Put<uint8_t>(13, 1);
    EXPECT_EQ(GetPushedButton(pushed), 2);
    pushed.Put<uint8_t>(12, 1);
    EXPECT_EQ(GetPushedButton(pushed), 1);
}

// Writes only these fields, so flags and points keep what the block holds. Angle b lies before
// angle a. A buttonBits of 4 or 8 is outside the two known buttons and makes a rejected update
// that shows no box.
Update Reading(const Vector& inches, double a, double b, int32_t buttonBits = 0) {
    return [=](TrackArmUpdateBlock& block) {
        block.Put<double>(16, inches.x);
        block.Put<double>(24, inches.y);
        block.Put<double>(32, inches.z);
        block.Put<double>(40, b);
        block.Put<double>(48, a);
        block.Put<int32_t>(8, buttonBits);
    };
}

TEST_F(TrackArm, SamplingTakesTheFirstGoodUpdateInMetres) {
    AddCombo();
    for (int32_t mode : {0, 2}) {
        // The producer of the previous round may still be reading the updates that are replaced
        // below.
        combo_.Join();
        combo_.deviceMode = mode;
        // The first is refused for its button bits and the second is good, so one rejection is
        // counted and the position must come from the second.
        combo_.updates = {Reading(Vector(1, 1, 1), 0, 0, 4), Reading(Vector(10, 20, 30), 0.3, 1.1)};
        TrackArmInterface link(arm_);
        ASSERT_TRUE(link.OpenTrackArm());
        combo_.codes.clear();
        arm_->Position = Vector(9, 9, 9);
        EXPECT_TRUE(link.RunSampling()) << mode;
        combo_.Join();
        // 10 inches divided by the inches per metre give 0.254 m.
        EXPECT_NEAR(arm_->Position.x, 0.254, 1e-12);
        EXPECT_NEAR(arm_->Position.y, 0.508, 1e-12);
        EXPECT_NEAR(arm_->Position.z, 0.762, 1e-12);
        EXPECT_NEAR(arm_->ProbeDirection.x, std::sin(1.1) * std::sin(0.3), 1e-12);
        EXPECT_NEAR(arm_->ProbeDirection.y, -std::cos(1.1) * std::sin(0.3), 1e-12);
        EXPECT_NEAR(arm_->ProbeDirection.z, std::cos(0.3), 1e-12);
        EXPECT_EQ(link.RejectedUpdates(), 1);
        if (mode == 0) {
            // Mode 0 is started and stopped by 54 and 55. The other mode asks for a sample with 40
            // and for updates with 27, whose two arguments are both 1, and sends no stop.
            EXPECT_EQ(combo_.codes, (std::vector<int32_t>{2001, 54, 55, 28}));
        } else {
            EXPECT_EQ(combo_.codes, (std::vector<int32_t>{2001, 40, 27, 28}));
            EXPECT_EQ(combo_.blocks.at(27).Get<int32_t>(4), 1);
            EXPECT_EQ(combo_.blocks.at(27).Get<int32_t>(8), 1);
        }
        EXPECT_EQ(link.UpdateBlock().UpdateFlags(), 0);
    }
}

TEST_F(TrackArm, SamplingGivesUpAfterElevenRejectedUpdates) {
    AddCombo();
    // A reading that is no number counts as rejected, like a refused update.
    combo_.updates = std::vector<Update>(5, Reading(Vector(1, 2, 3), 0, 0, 8));
    // Fifteen bad updates are on offer, but the run ends at the eleventh: five for their button
    // bits and six for the reading. The rest are dropped by Join.
    for (int i = 0; i < 10; ++i) combo_.updates.push_back(Reading(Vector(std::nan(""), 2, 3), 0, 0));
    TrackArmInterface link(arm_);
    ASSERT_TRUE(link.OpenTrackArm());
    arm_->Position = Vector(9, 9, 9);
    EXPECT_TRUE(link.RunSampling());
    combo_.Join();
    EXPECT_EQ(link.RejectedUpdates(), 11);
    // The position set before the run is unchanged, so no rejected reading reached the arm.
    EXPECT_EQ(arm_->Position.x, 9.0);
    EXPECT_EQ(combo_.codes.back(), 28);

    // Each run counts its own rejections.
    combo_.updates = {Reading(Vector(1, 2, 3), 0, 0, 8), Reading(Vector(1, 2, 3), 0, 0)};
    EXPECT_TRUE(link.RunSampling());
    combo_.Join();
    EXPECT_EQ(link.RejectedUpdates(), 1);
    EXPECT_NEAR(arm_->Position.z, 3 * 0.0254, 1e-12);
}

TEST_F(TrackArm, SamplingWithoutUpdatesOrWithoutAnEvent) {
    AddCombo();
    {
        TrackArmInterface link(arm_);
        ASSERT_TRUE(link.OpenTrackArm());
        arm_->Position = Vector(9, 9, 9);
        const auto start = std::chrono::steady_clock::now();
        // With no updates the event is never signalled and the single wait runs its full time. A
        // time-out is an ordinary end: true, and no beep.
        EXPECT_TRUE(link.RunSampling());
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(TrackArmInterface::kUpdateWaitMs));
        EXPECT_EQ(arm_->Position.x, 9.0);
        EXPECT_EQ(Beeps1000(), 0);
    }
    // Without an event the handle in the block stays zero and the wait fails at once, which gives
    // the beep. The measurement is still stopped and the sampling ended.
    combo_.giveEvent = false;
    TrackArmInterface link(arm_);
    ASSERT_TRUE(link.OpenTrackArm());
    combo_.codes.clear();
    EXPECT_TRUE(link.RunSampling());
    EXPECT_EQ(Beeps1000(), 1);
    EXPECT_EQ(combo_.codes, (std::vector<int32_t>{2001, 54, 55, 28}));
}

TEST_F(TrackArm, SamplingThatCannotStart) {
    AddCombo();
    struct Case {
        int32_t mode, failing;
        std::vector<CString> boxes;
        int beeps;
    };
    // One case for each command that can stop a run from starting: 54 in mode 0, 40 and 27 in the
    // other. The last is told by a beep instead of a box.
    const Case cases[] = {{0, 54, {"Could not start measurement command"}, 0},
                          {2, 40, {"BAD GetSampleUpdate"}, 0},
                          {2, 27, {}, 1}};
    for (const Case& c : cases) {
        combo_.deviceMode = c.mode;
        TrackArmInterface link(arm_);
        ASSERT_TRUE(link.OpenTrackArm());
        // Set after the opening, so that only the sampling meets the failing command.
        combo_.failing = {c.failing};
        combo_.codes.clear();
        const size_t before = h_.MessageBoxes().size();
        const int beeps = Beeps1000();
        EXPECT_FALSE(link.RunSampling()) << c.failing;
        EXPECT_EQ(Boxes(before), c.boxes) << c.failing;
        EXPECT_EQ(Beeps1000() - beeps, c.beeps) << c.failing;
        EXPECT_EQ(combo_.codes.back(), c.failing);  // nothing after the failed step
        combo_.failing.clear();
    }
}

// --- the dialog -----------------------------------------------------------------------

using namespace res;

TEST_F(TrackArm, TheDialogCouplesLocatesAndUncouples) {
    ConnectHost();
    AddCombo();
    combo_.transform = TrackerFrame();
    arm_->Connected = 1;
    arm_->JointCount = 7;
    // The sensor frame is in metres: 0.0254 and 0.0508 become 1 and 2 inches in the frame expected
    // below.
    arm_->SensorTransform = Transform::FromAngles(Vector(0, 0, 90), Vector(0.0254, 0, 0.0508));
    auto task = OpenDialog();
    EXPECT_EQ(h_.TemplateId(d_), kTrackArmDialog);
    EXPECT_EQ(h_.Text(d_), "TrackArm Control");
    EXPECT_EQ(h_.Icon(d_), 128);
    EXPECT_FALSE(h_.Enabled({d_, kTrackArmConnect}));
    EXPECT_FALSE(h_.Enabled({d_, kTrackArmLocate}));
    EXPECT_FALSE(h_.Enabled({d_, kTrackArmMachineControl}));
    EXPECT_EQ(h_.Check({d_, kTrackArmMoveExisting}), BST_CHECKED);

    h_.Click({d_, kTrackArmSelectTracker});
    EXPECT_EQ(theApp.HostLink->TrackerInstrumentId, 7);
    EXPECT_TRUE(h_.Enabled({d_, kTrackArmConnect}));

    h_.Click({d_, kTrackArmConnect});
    // The arm is let go before the TrackArm takes its place, so it no longer counts as connected.
    EXPECT_EQ(arm_->disconnects, 1);
    EXPECT_EQ(arm_->Connected, 0);
    EXPECT_EQ(arm_->TrackArmActive, 1);
    EXPECT_EQ(FakeLibrariesLoaded(), 1);
    EXPECT_FALSE(h_.Enabled({d_, kTrackArmConnect}));
    EXPECT_TRUE(h_.Enabled({d_, kTrackArmLocate}));
    EXPECT_TRUE(h_.Enabled({d_, kTrackArmMachineControl}));
    EXPECT_TRUE(Boxes().empty());

    theApp.HostLink->Store->ProjectionPlaneDefined = true;
    h_.Click({d_, kTrackArmMakeNew});
    h_.Click({d_, kTrackArmLocate});
    const std::vector<JsonValue> jumps = Jumps(1);
    ASSERT_EQ(jumps.size(), 1u);
    const JsonValue& fields = *jumps[0].Find("fields");
    EXPECT_EQ(fields.Find("instrumentId")->AsInt64(), 7);
    EXPECT_EQ(fields.Find("flag")->Text(), "true");
    // Turned half round about z, after the sensor frame in inches.
    Transform located;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) located.SetElement(r, c, combo_.transform[3 * r + c]);
    located.SetTranslation(40, -5, 12);
    const Transform sensorInches = Transform::FromAngles(Vector(0, 0, 90), Vector(1, 0, 2));
    // The sensor frame is applied first, then the located one, and the half turn last, which
    // changes the sign of x and y and keeps z.
    const Transform expected = Transform::FromAngles(Vector(0, 0, 180)) * (located * sensorInches);
    const auto& rotation = fields.Find("frame")->Find("rotation")->Items();
    const auto& translation = fields.Find("frame")->Find("translation")->Items();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(rotation.at(3 * r + c).AsDouble(), expected.GetElement(r, c), 1e-9);
    EXPECT_NEAR(translation.at(0).AsDouble(), expected.GetTranslation().x, 1e-9);
    EXPECT_NEAR(translation.at(1).AsDouble(), expected.GetTranslation().y, 1e-9);
    EXPECT_NEAR(translation.at(2).AsDouble(), expected.GetTranslation().z, 1e-9);
    EXPECT_FALSE(h_.Enabled({d_, kTrackArmSelectTracker}));
    EXPECT_FALSE(theApp.HostLink->Store->ProjectionPlaneDefined);  // the planes no longer fit the moved arm

    combo_.codes.clear();
    h_.Click({d_, kTrackArmMachineControl});
    // Machine control sends just the configure command.
    EXPECT_EQ(combo_.codes, std::vector<int32_t>{18});

    combo_.codes.clear();
    h_.Close(d_);
    EXPECT_EQ(task.Result(), IDCANCEL);
    EXPECT_EQ(combo_.codes, std::vector<int32_t>{2});
    EXPECT_EQ(FakeLibrariesLoaded(), 0);
    EXPECT_EQ(arm_->TrackArmActive, 0);
    // Closing gives the arm back: it is connected again with the seven joints it had before.
    EXPECT_EQ(arm_->connects, std::vector<int>{7});
    EXPECT_EQ(arm_->Connected, 1);
}

TEST_F(TrackArm, AHeldTrackerLetsTheDialogConnectAtOnce) {
    AddCombo();
    theApp.HostLink->TrackerInstrumentId = 7;
    combo_.transform = TrackerFrame();
    // Element 4 is the middle of the diagonal, so GetTrackerTransform refuses the frame.
    combo_.transform[4] = 1.0;  // nothing found
    auto task = OpenDialog();
    EXPECT_TRUE(h_.Enabled({d_, kTrackArmConnect}));
    EXPECT_EQ(h_.Check({d_, kTrackArmMakeNew}), BST_CHECKED);
    // Locating needs the coupling first.
    combo_.codes.clear();
    // The handlers are called directly because their buttons are disabled; they have to check the
    // coupling themselves and send nothing.
    h_.Run([&] {
        Dialog().OnLocateArm();
        Dialog().OnActiveMachineControl();
    });
    EXPECT_TRUE(combo_.codes.empty());

    h_.Click({d_, kTrackArmConnect});
    ASSERT_EQ(arm_->TrackArmActive, 1);
    combo_.codes.clear();
    h_.Click({d_, kTrackArmLocate});
    // Both commands were sent, but the refused transform ends the locating there.
    EXPECT_EQ(combo_.codes, (std::vector<int32_t>{9, 2002}));
    EXPECT_TRUE(h_.Enabled({d_, kTrackArmSelectTracker}));  // nothing went to Korvane

    // Cancel (Escape, where no key filter takes it first) goes the close's way.
    h_.Key(VK_ESCAPE);
    EXPECT_EQ(task.Result(), IDCANCEL);
    EXPECT_EQ(arm_->TrackArmActive, 0);
    EXPECT_EQ(FakeLibrariesLoaded(), 0);
}

TEST_F(TrackArm, CouplingFailuresLeaveConnectEnabled) {
    theApp.HostLink->TrackerInstrumentId = 7;
    auto task = OpenDialog();
    // The arm will not let go: the TrackArm is not opened.
    arm_->disconnectAnswer = 0;
    h_.Click({d_, kTrackArmConnect});
    EXPECT_EQ(arm_->TrackArmActive, 0);
    EXPECT_TRUE(h_.Enabled({d_, kTrackArmConnect}));
    EXPECT_FALSE(h_.Enabled({d_, kTrackArmLocate}));
    EXPECT_TRUE(combo_.codes.empty());
    // No library in the Devices folder.
    arm_->disconnectAnswer = 1;
    // Now the arm lets go, but AddCombo was not called and the load fails. The arm stays
    // disconnected and the button stays enabled for another try.
    h_.Click({d_, kTrackArmConnect});
    EXPECT_EQ(arm_->TrackArmActive, 0);
    EXPECT_EQ(arm_->Connected, 0);
    EXPECT_TRUE(h_.Enabled({d_, kTrackArmConnect}));
    EXPECT_EQ(Boxes(), std::vector<CString>{"The specified module could not be found."});
    // Not coupled: the close has nothing to undo.
    h_.Close(d_);
    EXPECT_EQ(task.Result(), IDCANCEL);
    EXPECT_TRUE(arm_->connects.empty());
}

TEST_F(TrackArm, ClosingWhileTheCloseFailsKeepsTheDialogOpen) {
    AddCombo();
    theApp.HostLink->TrackerInstrumentId = 7;
    auto task = OpenDialog();
    h_.Click({d_, kTrackArmConnect});
    ASSERT_EQ(arm_->TrackArmActive, 1);

    // The library cannot be freed.
    RemoveFakeLibraries();
    h_.Close(d_);
    EXPECT_FALSE(task.Finished());
    EXPECT_EQ(arm_->TrackArmActive, 1);
    EXPECT_TRUE(h_.Enabled({d_, kTrackArmConnect}));
    EXPECT_FALSE(h_.Enabled({d_, kTrackArmLocate}));
    EXPECT_TRUE(arm_->connects.empty());

    // The arm will not connect again.
    arm_->connectAnswer = false;
    // The link forgot its library during the first try, so closing it succeeds now. This time the
    // arm's refusal is what holds the dialog open, after TrackArmActive has been cleared.
    h_.Close(d_);
    EXPECT_FALSE(task.Finished());
    EXPECT_EQ(arm_->TrackArmActive, 0);
    EXPECT_EQ(arm_->connects.size(), 1u);
    EXPECT_TRUE(h_.Enabled({d_, kTrackArmConnect}));

    // Uncoupled now: the next close ends the dialog.
    h_.Close(d_);
    EXPECT_EQ(task.Result(), IDCANCEL);
}

}  // namespace

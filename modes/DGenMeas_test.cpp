// The mode-dialog base on the headless backend against the stand-in Korvane:
// the button-function table, the accept guard, the masks, the poll tick
// with its simulation and correction counting, the software buttons on a
// simulated and a real arm, opening, closing and placement.
#include <gtest/gtest.h>

#include <cmath>

#include "modes/DGenMeas.h"
#include "platform/base/CException.h"
#include "modes/ModeTestSupport.h"
#include "platform/kova/ui/PersistentWnd.h"
#include "res/GenMeasDialog.h"

namespace {

using modetest::ModeTest;
using modetest::Received;
using Change = DGenMeas::PointChange;
using fw::headless::Harness;

// A press kind is added to a button mask to form an arm event. With the short kind at 256, a short
// press of button 1 is 1 + 256 = 257, and the mask can still be read from the low bits.
constexpr int kShort = kShortPress;
constexpr int kLong = kLongPress;

// Built on first use and shared by the modes that pass it to their constructor. The four button
// ids must match those given to BindSoftwareButtons, and the buttons start hidden, so a test that
// sees one visible knows ShowSoftwareButtons revealed it.
const fw::DialogTemplate& ProbeTemplate() {
    using fw::ControlKind;
    static const fw::DialogTemplate dialog{
        901,
        "Probe Mode",
        120,
        60,
        fw::kDialogSystemMenu,
        {
            {ControlKind::PushButton, IDOK, "Done", 4, 4, 40, 14},
            {ControlKind::PushButton, res::kModeB1Short, "B1 Short", 4, 20, 40, 14, fw::kHidden},
            {ControlKind::PushButton, res::kModeB1Long, "B1 Long", 48, 20, 40, 14, fw::kHidden},
            {ControlKind::PushButton, res::kModeB2Short, "B2 Short", 4, 36, 40, 14, fw::kHidden},
            {ControlKind::PushButton, res::kModeB2Long, "B2 Long", 48, 36, 40, 14, fw::kHidden},
        }};
    return dialog;
}

// Behaviour switches for one ProbeMode, copied into the base's fields when the dialog initialises.
// The designated initialisers used below must name members in this declaration order, so a new
// member has to keep the existing sequence intact.
struct Flags {
    int continuous = 0;
    int sendEach = 0;
    int idleRefresh = 0;
    int continuousProcessing = 0;
    int deleteRefreshOnly = 0;
    int noSimulation = 0;
    int skipRecordLive = 0;
    int countsBatches = 0;
    // An accept that is still being processed keeps the guard up.
    bool acceptClearsGuard = true;
};

// A mode that records what the base asks of it.
class ProbeMode : public DGenMeas {
public:
    // The member initialisers of this class run before the constructor body, so placement already
    // holds Restore when it is passed on. Assigning placement afterwards does not reach the base;
    // UsePlacement does that.
    ProbeMode() : DGenMeas(ProbeTemplate(), nullptr) {
        BindSoftwareButtons(res::kModeB1Short, res::kModeB1Long, res::kModeB2Short, res::kModeB2Long);
        SetPlacementKey("Kova_Arms_ProbeMode", placement);
    }
    Flags flags;
    Placement placement = Placement::Restore;
    std::vector<std::pair<int, Change>> changes;
    std::vector<bool> shows;
    std::vector<int> simulated;
    int stops = 0;
    int accepts = 0;

    // Must be called before the dialog is run, because the placement is applied when the window is
    // shown. It keeps the same key, so modes with different placements still share one saved
    // rectangle.
    void UsePlacement(Placement p) { SetPlacementKey("Kova_Arms_ProbeMode", p); }

    // The flags go into the base's fields before the base version is called, which is the order
    // the base asks of its modes. They are read at this point, so a change to flags after the
    // dialog has opened has no effect, apart from acceptClearsGuard, which AcceptFeature reads
    // directly.
    BOOL InitModeDisplay() override {
        ContinuousCapable = flags.continuous;
        SendEachPoint = flags.sendEach;
        IdleRefresh = flags.idleRefresh;
        ContinuousProcessing = flags.continuousProcessing;
        DeleteRefreshOnly = flags.deleteRefreshOnly;
        NoSimulation = flags.noSimulation;
        SkipRecordLiveUpdate = flags.skipRecordLive;
        CountsSentBatches = flags.countsBatches;
        ShowSoftwareButtons(SoftwareButtonsWanted());
        return DGenMeas::InitModeDisplay();
    }
    int OnPointsChanged(int n) override {
        // The reason is captured during the call, since the base reports Idle outside its
        // dispatch. Storing it beside the number separates cases that the number alone could not
        // tell apart when the increment is 0.
        changes.emplace_back(n, CurrentPointChange());
        return 1;
    }
    void StopContinuous() override { ++stops; }
    void AcceptFeature() override {
        ++accepts;
        // Skipping the base version leaves AcceptGuard up and also leaves out the new point group,
        // so a test that turns acceptClearsGuard off sees the accept counted but no further group
        // opened.
        if (flags.acceptClearsGuard) DGenMeas::AcceptFeature();
    }
    // Notes the group index and moves nothing, which lets a test count poll ticks by the length of
    // the list.
    int SimulatePoint(int group) override {
        simulated.push_back(group);
        return 1;
    }
    void ShowRecording(bool on) override { shows.push_back(on); }
};

// Fixture for the dialog tests: it fixes the settings that the expected numbers depend on, and
// runs one mode at a time as a harness task whose result can be read once the modal loop has
// ended.
class GenMeasTest : public ModeTest {
protected:
    void SetUp() override {
        ModeTest::SetUp();
        // An increment of 2 makes a record report +2 and a delete -2, values that cannot be
        // mistaken for a count of points. With the name at P5, one withdrawal steps it back to P3.
        S().PointNameIncrement = 2;
        S().PointName = "P5";
        // The interval is in seconds, so the poll timer ticks every 10 ms of virtual time. Tests
        // that keep this value rely on Advance(10) being one tick and Advance(100) being ten.
        S().MeasureQueryInterval = 0.01;
    }

    // A mode dialog opened and through its start (the base waits 0.25 s).
    ProbeMode& Open(Flags flags = {}) {
        ProbeMode& mode = Make<ProbeMode>();
        // Has to precede DoModal, because InitModeDisplay copies the flags while the dialog is
        // being created.
        mode.flags = flags;
        task_ = harness_->Start([&mode] {
            // Registered inside the task just before the modal loop starts. Tests that call
            // DoModal themselves leave this out, so they cannot check CurrentModeDialog.
            theApp.CurrentModeDialog = &mode;
            return mode.DoModal();
        });
        // The opening's 0.25 s pause has passed on the virtual clock.
        return mode;
    }
    // Gives -1 when there is no current group, so a missing group does not pass for an empty one,
    // which gives 0.
    int PointsInGroup() {
        ArmPointArray* group = Arm().GetCurrentPointArray();
        return group ? group->GetSize() : -1;
    }
    // The dialog's result once its modal run ended, else 0.
    int Result() const { return task_.Finished() ? task_.Result() : 0; }

    Harness::Task task_;
};

// ============================================================================
// The button-function table
// ============================================================================

struct Row {
    // One press on a freshly opened mode: the state set up beforehand, then what must be observed
    // afterwards. The expected members have defaults meaning that nothing happened, so a row
    // states just what differs, and whatever it leaves out is still checked.
    const char* name;
    int code;
    int kind;
    Flags flags;
    // These three are put in place after the dialog has opened. The first adds real points to the
    // arm's current group, while the other two overwrite the mode's counter and recording state.
    int pointsBefore = 0;
    uint64_t sentBefore = 0;
    int recordingBefore = 0;
    // Expected:
    std::vector<int> patterns{};
    int tones = 0;
    int points = 0;
    uint64_t sent = 0;
    int recording = 0;
    std::vector<std::pair<int, Change>> changes{};
    std::vector<bool> shows{};
    int stops = 0;
    int accepts = 0;
    // Dialog result expected after the press; 0 means that the mode must still be open.
    int result = 0;
    // Packet classes in the order received. The comparison is exact, so an extra, missing or
    // reordered packet fails the row.
    std::vector<std::string> packets{};
    // The default says that the name is unchanged. ProbeMode does not step the name itself, so a
    // recorded point leaves P5 in place, while a withdrawal by the base gives P3.
    const char* pointName = "P5";
};

// With no flag set, recorded points are kept in the arm's current group, so results show up in
// points and not in sent.
const Flags kLocal{};
const Flags kSendEach{.sendEach = 1};
const Flags kStream{.continuous = 1, .sendEach = 1};
// Differs from kStream in the long press of function 4: here SentCount decides whether a batch may
// be withdrawn. With 2 sent, one press leaves 1; with 0 sent, no removal packet goes out. A
// kStream mode sends the removal even at 0.
const Flags kCountedStream{.continuous = 1, .sendEach = 1, .countsBatches = 1};
const char* const kUpdate = "KovaIPUpdate";
const char* const kRemove = "KovaInstRemoveLastMeasurement";
const char* const kNavigation = "KovaIPInspectionNavigation";

// To read a row, take the first delete: two local points and a short press of function 2 give
// pattern 101, one point left, a change of -2 marked Deleted and one live update. Tones, sent,
// stops, accepts and result are not named, so they must be 0, and the name must stay P5.
const Row kRows[] = {
    {.name = "record keeps the point locally with the tone", .code = 1, .kind = kShort, .flags = kLocal,
     .patterns = {100}, .tones = 1, .points = 1, .changes = {{2, Change::Recorded}}, .packets = {kUpdate}},
    {.name = "record in a send-each mode counts instead", .code = 1, .kind = kShort, .flags = kSendEach,
     .patterns = {100}, .sent = 1, .changes = {{2, Change::Recorded}}, .packets = {kUpdate}},
    {.name = "record in a stream starts it", .code = 1, .kind = kShort, .flags = kStream, .patterns = {100},
     .recording = 1, .changes = {{2, Change::Recorded}}, .shows = {true}, .packets = {kUpdate}},
    {.name = "record long accepts", .code = 1, .kind = kLong, .flags = kLocal, .accepts = 1},
    {.name = "record with no press kind does nothing", .code = 1, .kind = 0, .flags = kLocal},
    {.name = "delete takes the last local point", .code = 2, .kind = kShort, .flags = kLocal, .pointsBefore = 2,
     .patterns = {101}, .points = 1, .changes = {{-2, Change::Deleted}}, .packets = {kUpdate}},
    {.name = "delete on an empty group", .code = 3, .kind = kShort, .flags = kLocal, .patterns = {102},
     .packets = {kUpdate}},
    {.name = "delete withdraws the last point sent", .code = 2, .kind = kShort, .flags = kSendEach,
     .sentBefore = 1, .packets = {kRemove}, .pointName = "P3"},
    {.name = "delete with nothing sent", .code = 3, .kind = kShort, .flags = kSendEach},
    {.name = "delete in a refresh-only mode only tells it", .code = 2, .kind = kShort,
     .flags = {.sendEach = 1, .deleteRefreshOnly = 1}, .sentBefore = 1, .sent = 1,
     .changes = {{-2, Change::Deleted}}},
    {.name = "delete in a stream only pauses it", .code = 3, .kind = kShort, .flags = kStream,
     .recordingBefore = 1, .shows = {false}, .stops = 1},
    {.name = "delete long cancels", .code = 2, .kind = kLong, .flags = kStream, .recordingBefore = 1,
     .shows = {false}, .stops = 1, .result = IDCANCEL, .packets = {kUpdate}},
    {.name = "record-delete records without the tone", .code = 4, .kind = kShort, .flags = kLocal,
     .patterns = {100}, .points = 1, .changes = {{2, Change::Recorded}}, .packets = {kUpdate}},
    {.name = "record-delete starts a stream", .code = 4, .kind = kShort, .flags = kStream, .patterns = {100},
     .recording = 1, .changes = {{2, Change::Recorded}}, .shows = {true}, .packets = {kUpdate}},
    {.name = "record-delete stops a running stream", .code = 4, .kind = kShort, .flags = kStream,
     .recordingBefore = 1, .patterns = {100}, .shows = {false}, .stops = 1, .packets = {kUpdate}},
    {.name = "record-delete long deletes locally", .code = 4, .kind = kLong, .flags = kLocal, .pointsBefore = 1,
     .patterns = {101}, .changes = {{-2, Change::Deleted}}, .packets = {kUpdate}},
    {.name = "record-delete long withdraws a stream's last batch", .code = 4, .kind = kLong, .flags = kStream,
     .packets = {kRemove}, .pointName = "P3"},
    {.name = "record-delete long withdraws a counted stream's batch", .code = 4, .kind = kLong,
     .flags = kCountedStream, .sentBefore = 2, .sent = 1, .packets = {kRemove}, .pointName = "P3"},
    {.name = "record-delete long in a counted stream that sent nothing", .code = 4, .kind = kLong,
     .flags = kCountedStream},
    {.name = "delete in a counted stream only pauses it", .code = 2, .kind = kShort, .flags = kCountedStream,
     .sentBefore = 1, .recordingBefore = 1, .sent = 1, .shows = {false}, .stops = 1},
    {.name = "record-delete long in a send-each mode deletes as usual", .code = 4, .kind = kLong,
     .flags = kSendEach, .sentBefore = 2, .sent = 1, .packets = {kRemove}, .pointName = "P3"},
    {.name = "accept-cancel stops a stream and accepts", .code = 5, .kind = kShort, .flags = kStream,
     .recordingBefore = 1, .shows = {false}, .stops = 1, .accepts = 1},
    {.name = "accept-cancel long cancels", .code = 5, .kind = kLong, .flags = kLocal, .result = IDCANCEL,
     .packets = {kUpdate}},
    {.name = "next", .code = 6, .kind = kShort, .flags = kLocal, .packets = {kNavigation}},
    {.name = "previous", .code = 6, .kind = kLong, .flags = kLocal, .packets = {kNavigation}},
    {.name = "next feature", .code = 7, .kind = kShort, .flags = kLocal, .packets = {kNavigation}},
    {.name = "function 8 starts a stream at once", .code = 8, .kind = kShort, .flags = kStream, .recording = 1,
     .changes = {{2, Change::Recorded}}, .shows = {true}},
    {.name = "function 8 records a single point", .code = 8, .kind = kShort, .flags = kSendEach,
     .patterns = {100}, .tones = 1, .sent = 1, .changes = {{2, Change::Recorded}}, .packets = {kUpdate, kUpdate}},
    {.name = "function 8 can skip its first live update", .code = 8, .kind = kShort,
     .flags = {.sendEach = 1, .skipRecordLive = 1}, .patterns = {100}, .tones = 1, .sent = 1,
     .changes = {{2, Change::Recorded}}, .packets = {kUpdate}},
    {.name = "function 8 long stops a stream", .code = 8, .kind = kLong, .flags = kStream, .recordingBefore = 1,
     .shows = {false}, .stops = 1},
    {.name = "the idle call takes a running stream's next sample", .code = 0, .kind = 0, .flags = kStream,
     .recordingBefore = 1, .recording = 1, .changes = {{2, Change::Recorded}}},
    {.name = "the idle call refreshes a mode that asks for it", .code = 0, .kind = kShort,
     .flags = {.idleRefresh = 1}, .changes = {{0, Change::Idle}}, .packets = {kUpdate}},
    {.name = "the idle call of a continuously processing mode", .code = 0, .kind = 0,
     .flags = {.sendEach = 1, .continuousProcessing = 1}, .changes = {{0, Change::Idle}}, .packets = {kUpdate}},
    {.name = "an unknown function only sends the live update", .code = 9, .kind = kShort, .flags = kStream,
     .recordingBefore = 1, .recording = 1, .packets = {kUpdate}},
    {.name = "a negative function too", .code = -1, .kind = kLong, .flags = kLocal, .packets = {kUpdate}},
};

TEST_F(GenMeasTest, EveryButtonFunctionActsAsItsTableSays) {
    Connect();
    // No poll tick within a row (a tone takes its 100 ms on the clock).
    S().MeasureQueryInterval = 60.0;
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        S().PointName = "P5";
        // The arm outlives the individual modes, so patterns from the previous row would otherwise
        // be compared with this one.
        Arm().patterns.clear();
        ProbeMode& mode = Open(row.flags);
        // Opening creates the group that receives the points and resets Recording to 0, so presets
        // made any earlier would be lost or have nowhere to go.
        harness_->Run([&] {
            for (int i = 0; i < row.pointsBefore; ++i) Arm().AddCurrentPoint();
            mode.SentCount = row.sentBefore;
            mode.Recording = row.recordingBefore;
        });
        // Takes away the packets sent while opening and presetting, so that the next Checkpoint
        // returns those of the tested press alone.
        Checkpoint();
        // The tone count runs on across rows, so the row is judged by the difference.
        const int tonesBefore = Tones(900);
        harness_->Run([&] { mode.RunButtonFunction(row.code, row.kind); });
        const std::vector<Received> packets = Checkpoint();

        EXPECT_EQ(Arm().patterns, row.patterns);
        EXPECT_EQ(Tones(900) - tonesBefore, row.tones);
        EXPECT_EQ(mode.SentCount, row.sent);
        EXPECT_EQ(mode.Recording, row.recording);
        EXPECT_EQ(mode.changes, row.changes);
        EXPECT_EQ(mode.shows, row.shows);
        EXPECT_EQ(mode.stops, row.stops);
        EXPECT_EQ(mode.accepts, row.accepts);
        EXPECT_EQ(Result(), row.result);
        EXPECT_EQ(Classes(packets), row.packets);
        EXPECT_EQ(S().PointName, CString(row.pointName));
        // Opening made group 0 and the accept adds group 1 as the current one, hence a count of 2
        // and an index of 1. The point count is compared only in the other branch, where the group
        // opened with the mode is still current.
        if (row.accepts) {
            // The base's accept opens the next group.
            EXPECT_EQ(Arm().GetPointArrayCount(), 2);
            EXPECT_EQ(Arm().CurrentPointArray, 1);
        } else {
            EXPECT_EQ(PointsInGroup(), row.points);
        }
        // Both kinds of press send the same packet class, so the direction field is what tells
        // them apart: 2 for the short press, which is next, and 1 for the long one, which is
        // previous.
        if (row.code == 6) {
            ASSERT_EQ(packets.size(), 1u);
            EXPECT_EQ(packets[0].fields.Find("direction")->AsInt64(), row.kind == kShort ? 2 : 1);
        }
        if (row.result == IDCANCEL) {
            // Speech piles up over the rows, so the last entry is the one that belongs to this
            // cancel. The emptiness check must be fatal, as back() on an empty list is undefined.
            ASSERT_FALSE(Spoken().empty());
            EXPECT_EQ(Spoken().back(), CString("Measurement cancelled."));
        }
        // Rows that cancelled have already ended their modal run. The others are closed here,
        // which also proves that the press left the dialog able to finish with IDOK.
        if (!row.result) {
            harness_->Run([&] { mode.EndMode(); });
            EXPECT_EQ(Result(), IDOK);
        }
        // Without this the next row's mode would open its group behind the old ones, and the
        // expected count of 2 and index of 1 after an accept would no longer hold.
        Arm().DeletePointArrays();
    }
}

// Runs functions 2 and 3 through the same situations and reduces each outcome to one string, so
// the two are compared with each other and not with fixed expectations.
TEST_F(GenMeasTest, DeleteLastAndDeleteLastCancelActAlike) {
    Connect();
    S().MeasureQueryInterval = 60.0;
    struct Case {
        Flags flags;
        int kind;
        int points;
        uint64_t sent;
        int recording;
    };
    // The values after the flags are press kind, local points, sent count and recording state.
    // Together they cover a delete with and without points, a withdrawal, a paused stream and a
    // long press that cancels.
    const Case cases[] = {
        {kLocal, kShort, 2, 0, 0}, {kLocal, kShort, 0, 0, 0}, {kSendEach, kShort, 0, 1, 0},
        {kStream, kShort, 0, 0, 1}, {kLocal, kLong, 1, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> seen[2];
        for (int code : {2, 3}) {
            SCOPED_TRACE(code);
            S().PointName = "P5";
            Arm().patterns.clear();
            ProbeMode& mode = Open(c.flags);
            harness_->Run([&] {
                for (int i = 0; i < c.points; ++i) Arm().AddCurrentPoint();
                mode.SentCount = c.sent;
                mode.Recording = c.recording;
            });
            Checkpoint();
            harness_->Run([&] { mode.RunButtonFunction(code, c.kind); });
            // Code 2 fills seen[0] and code 3 fills seen[1]. For the first case the string is
            // "KovaIPUpdate,101,1,0,0,0,1,0,P5": packet, pattern, points left, sent, recording,
            // stops, number of changes, result and name.
            std::string& s = seen[code - 2].emplace_back();
            for (const std::string& p : Classes(Checkpoint())) s += p + ",";
            for (int p : Arm().patterns) s += std::to_string(p) + ",";
            s += std::to_string(PointsInGroup()) + "," + std::to_string(mode.SentCount) + "," +
                 std::to_string(mode.Recording) + "," + std::to_string(mode.stops) + "," +
                 std::to_string(mode.changes.size()) + "," + std::to_string(Result()) + "," + S().PointName.str();
            // The long-press case has already closed itself through the cancel, so ending it again
            // is skipped.
            if (!Result()) harness_->Run([&] { mode.EndMode(); });
            Arm().DeletePointArrays();
        }
        EXPECT_EQ(seen[0], seen[1]);
    }
}

// ============================================================================
// Accept guard, masks, the dispatch
// ============================================================================

TEST_F(GenMeasTest, ASecondAcceptWhileTheFirstIsProcessedIsIgnored) {
    Connect();
    // With the flag off, the first accept leaves AcceptGuard at 1, as a mode does whose accept is
    // still under way when the next press arrives.
    ProbeMode& mode = Open({.acceptClearsGuard = false});
    harness_->Run([&] {
        // The first call raises the guard. The second and the short press of function 5 reach the
        // same accept by two routes, and both must stop at the guard, leaving the count at 1.
        mode.RunButtonFunction(1, kLong);
        mode.RunButtonFunction(1, kLong);
        mode.RunButtonFunction(5, kShort);
    });
    EXPECT_EQ(mode.accepts, 1);
    EXPECT_EQ(mode.AcceptGuard, 1);
    harness_->Run([&] {
        // Clearing the guard by hand lets one more accept through. That accept raises it again, so
        // the final check for 0 really tests the closing and not this assignment.
        mode.AcceptGuard = 0;  // the mode has finished its accept
        mode.RunButtonFunction(5, kShort);
    });
    EXPECT_EQ(mode.accepts, 2);
    harness_->Run([&] { mode.EndMode(); });
    EXPECT_EQ(mode.AcceptGuard, 0);  // closing clears it
}

TEST_F(GenMeasTest, MasksSelectTheButtonsFunctionAndAnyOtherMaskOnlySendsALiveUpdate) {
    Connect();
    S().MeasureQueryInterval = 60.0;
    // Three different functions on the three buttons make it visible which setting a mask was
    // resolved to: navigation from 1 and 2, a record from 4.
    S().Button1Function = 6;
    S().Button2Function = 7;
    S().Button3Function = 1;
    ProbeMode& mode = Open(kSendEach);
    Checkpoint();
    // Mask 3 is buttons 1 and 2 together, 5 is buttons 1 and 3, and 0x80 matches no button. None
    // of them equals 1, 2 or 4, so no button function may run, even for the pressed buttons
    // contained in the mask.
    for (int event : {3 + kShort, 5 + kLong, 0x80 + kShort}) {
        harness_->Run([&] { mode.DispatchArmButtons(event); });
        EXPECT_EQ(Classes(Checkpoint()), std::vector<std::string>{kUpdate}) << event;
    }
    EXPECT_TRUE(mode.changes.empty());
    EXPECT_TRUE(Arm().patterns.empty());
    EXPECT_EQ(mode.SentCount, 0u);

    harness_->Run([&] { mode.DispatchArmButtons(1 + kLong); });  // function 6 long: previous
    auto packets = Checkpoint();
    ASSERT_EQ(Classes(packets), std::vector<std::string>{kNavigation});
    EXPECT_EQ(packets[0].fields.Find("direction")->AsInt64(), 1);
    // The packets of this record are not collected here. They arrive with the next Checkpoint,
    // which is why the navigation packet is picked out by class there instead of comparing the
    // whole list.
    harness_->Run([&] { mode.DispatchArmButtons(4 + kShort); });  // function 1: record
    EXPECT_EQ(mode.SentCount, 1u);
    harness_->Run([&] { mode.DispatchArmButtons(2 + kShort); });  // function 7 short: next
    packets = Checkpoint();
    ASSERT_EQ(OfClass(packets, kNavigation).size(), 1u);
    EXPECT_EQ(OfClass(packets, kNavigation)[0].fields.Find("direction")->AsInt64(), 2);
    // Mask 0 is the idle call, whatever the press kind.
    harness_->Run([&] { mode.DispatchArmButtons(kLong); });
    EXPECT_EQ(Classes(Checkpoint()), std::vector<std::string>{kUpdate});
    EXPECT_EQ(mode.accepts, 0);
}

TEST_F(GenMeasTest, TheExitStepMarksTheSoftwarePressHandledAndADrellanArmDropsTheEvent) {
    Connect();
    // Marks the arm as a real one. The first half then sets drellan, for which the handled event
    // is dropped; the second half repeats the press without it, and the event remains 257.
    Arm().Connected = 1;
    Arm().drellan = true;
    ProbeMode& mode = Open(kSendEach);
    harness_->Run([&] {
        // Event and pending flag are set as a software press would leave them, then the function
        // is run directly, so what is tested is the end of RunButtonFunction and not the dispatch
        // before it.
        Arm().ButtonEvent = 1 + kShort;
        Arm().SoftwarePressPending = 1;
        mode.RunButtonFunction(1, kShort);
    });
    EXPECT_EQ(Arm().ButtonEvent, 0);
    EXPECT_EQ(Arm().SoftwarePressPending, 0);
    Arm().drellan = false;
    harness_->Run([&] {
        Arm().ButtonEvent = 1 + kShort;
        mode.RunButtonFunction(1, kShort);
    });
    // A real arm's event stays until the driver's next reading replaces it.
    EXPECT_EQ(Arm().ButtonEvent, 1 + kShort);
}

// ============================================================================
// The poll tick
// ============================================================================

TEST_F(GenMeasTest, EachTickPollsSimulatesTheProbeAndCountsTowardsTheCorrectionSample) {
    // The period defaults to 5 seconds, so 5 / 0.05 = 100 ticks lie between correction samples.
    S().MeasureQueryInterval = 0.05;  // 100 ticks per 5 s
    ProbeMode& mode = Open();
    EXPECT_EQ(mode.CorrectionTicks, 100);
    harness_->Run([&] { Arm().CurrentPointArray = 0; });
    // 350 ms at 50 ms a tick is seven ticks. Each must pass the current group index, 0, to
    // SimulatePoint and raise TickCount by one.
    harness_->Advance(50 * 7);
    EXPECT_EQ(mode.simulated, std::vector<int>(7, 0));
    EXPECT_EQ(mode.TickCount, 7u);
    // Starting from 99 spares the long wait: the next tick brings the count to 100, which equals
    // CorrectionTicks, and the counter returns to 0.
    harness_->Run([&] { mode.TickCount = 99; });
    harness_->Advance(50);
    EXPECT_EQ(mode.TickCount, 0u);  // the correction step ran and the count starts again
    harness_->Run([&] { mode.EndMode(); });
    EXPECT_EQ(Result(), IDOK);
}

TEST_F(GenMeasTest, ModesWithoutSimulationOrWithContinuousProcessingCountNoTicks) {
    // Both variants keep TickCount at 0, but they differ over the probe. NoSimulation leaves it
    // alone, while ContinuousProcessing goes on calling SimulatePoint, so the list is empty for
    // the first and filled for the second.
    for (const Flags& flags : {Flags{.noSimulation = 1}, Flags{.sendEach = 1, .continuousProcessing = 1}}) {
        ProbeMode& mode = Open(flags);
        harness_->Advance(100);
        EXPECT_EQ(mode.TickCount, 0u);
        EXPECT_EQ(mode.simulated.empty(), flags.noSimulation == 1);
        harness_->Run([&] { mode.EndMode(); });
    }
}

TEST_F(GenMeasTest, TheStopRequestCancelsTheModeAtTheNextTick) {
    ProbeMode& mode = Open();
    // Must be set after the dialog has opened, because opening resets StopRequest to 0. The poll
    // tick 10 ms later notices it and cancels the mode.
    harness_->Run([&] { theApp.StopRequest = 1; });
    harness_->Advance(10);
    EXPECT_EQ(Result(), IDCANCEL);
    EXPECT_EQ(theApp.CurrentModeDialog, nullptr);
    EXPECT_EQ(Arm().MeasurementActive, 0);
    EXPECT_TRUE(mode.changes.empty());
}

// ============================================================================
// Software buttons: simulated and real arms
// ============================================================================

TEST_F(GenMeasTest, OnASimulatedArmASoftwarePressIsDispatchedByTheNextTickAndConsumed) {
    ProbeMode& mode = Open(kSendEach);
    const HWND window = mode.m_hWnd;
    EXPECT_TRUE(harness_->Visible({window, res::kModeB1Short}));
    // On a simulated arm the click merely stores the event, here 257, and SentCount stays 0 until
    // the poll tick handles it.
    ASSERT_TRUE(harness_->Click({window, res::kModeB1Short}));
    EXPECT_EQ(Arm().ButtonEvent, 1 + kShort);
    EXPECT_EQ(mode.SentCount, 0u);
    harness_->Advance(10);
    EXPECT_EQ(mode.SentCount, 1u);
    EXPECT_EQ(Arm().ButtonEvent, 0);
    // Ten more ticks pass. If the event had not been cleared after its dispatch, these ticks would
    // find it again and raise SentCount further.
    harness_->Advance(100);
    EXPECT_EQ(mode.SentCount, 1u);  // once only
    ASSERT_TRUE(harness_->Click({window, res::kModeB1Long}));
    harness_->Advance(10);
    EXPECT_EQ(mode.accepts, 1);
    harness_->Run([&] { mode.EndMode(); });
}

TEST_F(GenMeasTest, OnARealArmASoftwarePressWaitsForThePollUnlessTheSettingsAskForSoftwareButtons) {
    Arm().Connected = 1;
    S().SoftwareArmButtons = false;
    ProbeMode& mode = Open(kSendEach);
    EXPECT_FALSE(harness_->Visible({mode.m_hWnd, res::kModeB1Short}));  // only for a simulated arm
    // The handler is called directly because the button is hidden in this setup.
    // SoftwarePressPending marks the event as not coming from the driver until the poll has
    // handled it.
    harness_->Run([&] { mode.OnB1Short(); });
    EXPECT_EQ(Arm().SoftwarePressPending, 1);
    EXPECT_EQ(mode.SentCount, 0u);
    harness_->Advance(10);
    EXPECT_EQ(mode.SentCount, 1u);
    // The driver's reading takes over again once the press was handled.
    EXPECT_EQ(Arm().SoftwarePressPending, 0);
    harness_->Advance(50);
    EXPECT_EQ(mode.SentCount, 1u);
    EXPECT_EQ(Arm().ButtonEvent, 0);
    harness_->Run([&] { mode.EndMode(); });

    // With this setting a connected arm shows the buttons and handles the press inside the
    // handler, so SentCount is 1 before any time has passed. The tick that follows must not count
    // the same press a second time.
    S().SoftwareArmButtons = true;
    ProbeMode& second = Open(kSendEach);
    EXPECT_TRUE(harness_->Visible({second.m_hWnd, res::kModeB1Short}));
    harness_->Run([&] { second.OnB1Short(); });
    EXPECT_EQ(second.SentCount, 1u);  // at once
    harness_->Advance(10);
    EXPECT_EQ(second.SentCount, 1u);
    harness_->Run([&] { second.EndMode(); });
}

TEST_F(GenMeasTest, ARealArmsOwnPressReachesTheModeAtThePoll) {
    Arm().Connected = 1;
    ProbeMode& mode = Open(kSendEach);
    // The reading is held for one 10 ms tick and then released, followed by three ticks without a
    // press. The press comes from the arm itself, so no software-press state is involved.
    harness_->Run([&] { Arm().reading = 1 + kShort; });
    harness_->Advance(10);
    harness_->Run([&] { Arm().reading = 0; });
    harness_->Advance(30);
    EXPECT_EQ(mode.SentCount, 1u);
    harness_->Run([&] { mode.EndMode(); });
}

// ============================================================================
// Opening and closing
// ============================================================================

TEST_F(GenMeasTest, OpeningClearsTheFlagsAddsAGroupAndTakesTheMouseModeBackOnClose) {
    Arm().mouse = 1;
    theApp.StopRequest = 1;
    S().MeasureQueryInterval = 0.02;
    // Built without Open so that its fields can be given stale values before it runs. Recording,
    // FitValid and LastPointIndex must be reset by opening, while SentCount, TickCount and
    // ShowNames must survive it.
    ProbeMode& mode = Make<ProbeMode>();
    mode.Recording = 1;
    mode.FitValid = 1;
    mode.LastPointIndex = 7;
    mode.SentCount = 3;
    mode.TickCount = 4;
    mode.ShowNames = 0;
    task_ = harness_->Start([&mode] { return mode.DoModal(); });
    EXPECT_EQ(theApp.StopRequest, 0);
    EXPECT_EQ(Arm().mouseSets, std::vector<bool>{false});
    EXPECT_EQ(mode.Recording, 0);
    EXPECT_EQ(mode.FitValid, 0);
    EXPECT_EQ(mode.LastPointIndex, 0);
    EXPECT_EQ(mode.SentCount, 3u);
    EXPECT_EQ(mode.ShowNames, 0);
    EXPECT_EQ(Arm().GetPointArrayCount(), 1);
    EXPECT_EQ(Arm().CurrentPointArray, 0);
    EXPECT_EQ(Arm().MeasurementActive, 1);
    EXPECT_EQ(harness_->Icon(mode.m_hWnd), 128);
    // One tick at 20 ms. TickCount goes from the preset 4 to 5, which shows both that the timer
    // runs at the interval from the settings and that opening did not reset the counter.
    harness_->Advance(20);
    EXPECT_EQ(mode.TickCount, 5u);  // the timer runs at the poll interval
    harness_->Run([&] { mode.EndMode(); });
    EXPECT_EQ(Result(), IDOK);
    // Mouse mode was on at the start, so it is switched off on opening and back on at closing: one
    // call each, in that order.
    EXPECT_EQ(Arm().mouseSets, (std::vector<bool>{false, true}));
    EXPECT_EQ(Arm().MeasurementActive, 0);
    EXPECT_TRUE(Spoken().empty());  // only a cancel is spoken
}

TEST_F(GenMeasTest, AProbeThatIsNotReadyLeavesTheDialogOpenWithoutATimer) {
    Arm().ready = false;
    // The answer has to be registered before opening, since the message box appears during the
    // opening itself.
    harness_->AnswerMessageBox(IDOK, "You must select a valid probe.");
    ProbeMode& mode = Open();
    ASSERT_EQ(harness_->MessageBoxes().size(), 1u);
    EXPECT_EQ(harness_->MessageBoxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
    // Long enough for twenty ticks at the fixture's 10 ms. The simulated list stays empty, so no
    // poll timer was started.
    harness_->Advance(200);
    EXPECT_TRUE(mode.simulated.empty());
    EXPECT_EQ(Arm().MeasurementActive, 0);
    EXPECT_EQ(Result(), 0);
    ASSERT_TRUE(harness_->Close(mode.m_hWnd));
    EXPECT_EQ(Result(), IDCANCEL);
    EXPECT_EQ(theApp.CurrentModeDialog, nullptr);
}

TEST_F(GenMeasTest, TheWindowPlaceIsKeptAndTheHostDrivenVariantsMinimise) {
    ProbeMode& first = Open();
    // The rectangle is stored when the window is destroyed, so the profile entry is looked up only
    // after the mode has ended.
    harness_->Run([&] { first.MoveWindow(120, 140, 200, 100); });
    harness_->Run([&] { first.EndMode(); });
    ASSERT_TRUE(harness_->ProfileString("windows", "Kova_Arms_ProbeMode").has_value());

    ProbeMode& again = Open();
    EXPECT_EQ(harness_->Rect(again.m_hWnd).left, 120);
    EXPECT_FALSE(harness_->System().IsIconic(again.m_hWnd));
    harness_->Run([&] { again.EndMode(); });

    struct Case {
        DGenMeas::Placement placement;
        bool active;
        int connected;
        bool iconic;
    };
    // The first variant needs both conditions, so it stays open when no arm is connected. The
    // second looks at the interface alone and ignores the arm, and Restore minimises in neither
    // case, even with both conditions met.
    const Case cases[] = {
        {DGenMeas::Placement::MinimiseWhenHostDrivenAndArm, true, 1, true},
        {DGenMeas::Placement::MinimiseWhenHostDrivenAndArm, true, 0, false},
        {DGenMeas::Placement::MinimiseWhenHostDriven, true, 0, true},
        {DGenMeas::Placement::MinimiseWhenHostDriven, false, 1, false},
        {DGenMeas::Placement::Restore, true, 1, false},
    };
    for (const Case& c : cases) {
        InterfaceActive = c.active;
        Arm().Connected = c.connected;
        ProbeMode& mode = Make<ProbeMode>();
        // Set between construction and DoModal, since the placement takes effect when the window
        // is first shown; Open would leave no room for it.
        mode.UsePlacement(c.placement);
        task_ = harness_->Start([&mode] { return mode.DoModal(); });
        EXPECT_EQ(harness_->System().IsIconic(mode.m_hWnd), c.iconic);
        harness_->Run([&] { mode.EndMode(); });
    }
}

TEST_F(GenMeasTest, CancellingSpeaksAndClearsTheRunningMode) {
    ProbeMode& mode = Open();
    EXPECT_EQ(theApp.CurrentModeDialog, &mode);
    harness_->Run([&] { EXPECT_TRUE(CancelModeDialog(theApp.CurrentModeDialog)); });
    EXPECT_EQ(Result(), IDCANCEL);
    EXPECT_EQ(Spoken(), std::vector<CString>{"Measurement cancelled."});
    EXPECT_EQ(theApp.CurrentModeDialog, nullptr);
    EXPECT_EQ(Arm().MeasurementActive, 0);
}

// Closing the running mode must survive a framework exception raised by
// the dialog's cancel: the caller learns it failed and goes on.
TEST_F(GenMeasTest, CancellingSwallowsAFrameworkExceptionRaisedWhileClosing) {
    // Derives from CDialog directly, so the exception comes straight from OnCancel without the
    // base mode's clean-up taking part. The dialog is never run, as CancelModeDialog needs just
    // the object here.
    struct ThrowingMode : CDialog {
        ThrowingMode() : CDialog(ProbeTemplate(), nullptr) {}
        void OnCancel() override {
            ++cancels;
            throw CMemoryException();
        }
        int cancels = 0;
    };
    ThrowingMode mode;
    // Starts as true so that the false checked below can only come from the call's return value.
    bool closed = true;
    EXPECT_NO_THROW(closed = CancelModeDialog(&mode));
    EXPECT_FALSE(closed);
    EXPECT_EQ(mode.cancels, 1);
    // A null dialog also gives false, so a caller can pass CurrentModeDialog without testing
    // whether a mode is running.
    EXPECT_FALSE(CancelModeDialog(nullptr));
}

TEST(GaussianJitter, AddsAboutAThousandthOfAnInchPerAxis) {
    const Vector p(1.0, -2.0, 0.5);
    double sum[3] = {}, squares[3] = {};
    // With 4000 samples the estimated spread varies by about 1.1 percent and the mean by about 1.6
    // percent of sigma. The 10 percent tolerances are at least six times that, so random failures
    // are very unlikely.
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        Vector out;
        DGenMeas::GaussianJitter(p, out);
        const double d[3] = {out.x - p.x, out.y - p.y, out.z - p.z};
        for (int k = 0; k < 3; ++k) {
            sum[k] += d[k];
            squares[k] += d[k] * d[k];
        }
    }
    for (int k = 0; k < 3; ++k) {
        // The root mean square is taken about zero, not about the sample mean, so a constant
        // offset would widen it too. The expected value is 0.001 × 0.0254 = 0.0000254 m, one
        // thousandth of an inch.
        const double sigma = std::sqrt(squares[k] / n);
        EXPECT_NEAR(sigma, 0.001 * 0.0254, 0.1 * 0.001 * 0.0254) << k;
        EXPECT_NEAR(sum[k] / n, 0.0, 0.1 * 0.001 * 0.0254) << k;
    }
}

}  // namespace

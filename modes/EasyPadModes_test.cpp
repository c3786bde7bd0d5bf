// The EasyPad in the program, on the headless backend against the stand-in
// Korvane: its printed layout, what its notifications and clicks do, and the
// location dialog that calibrates it.
#include <gtest/gtest.h>

#include <memory>

#include "modes/DEasyPadLocPts.h"
#include "modes/ModeTestSupport.h"
#include "platform/kova/ui/CAppLauncher.h"
#include "res/EasyPadDialogs.h"
#include "res/MainDialog.h"
#include "res/PointModeDialogs.h"
#include "res/StandaloneModeDialogs.h"
#include "tools/EasyPadActions.h"

namespace {

using modetest::JsonValue;
using modetest::kInch;
using modetest::ModeTest;
using modetest::Received;

// The centre of a button of the printed layout (pad coordinates, inches).
Vector ButtonCentre(int button) {
    // Averaging opposite edges gives the same centre whichever way round the corners are printed;
    // z = 0 is the pad's surface.
    const auto& b = EasyPadArmInterface::kButtons[button];
    return Vector((b.left + b.right) / 2, (b.top + b.bottom) / 2, 0);
}

// ============================================================================
// The layout
// ============================================================================

TEST(EasyPadLayout, ThePrintedSheetWithItsMarginZoneAndClickHeightFromTheDefaultProbe) {
    EXPECT_EQ(EasyPadArmInterface::kDefaultProbeDiameter, Store().ProbeDiameter)
        << "the pad is built before the settings are read";
    EasyPadArmInterface pad;
    EXPECT_EQ(pad.Pad.Buttons.size(), 29u);
    EXPECT_NEAR(pad.Pad.Area.Corner1.x, -3.75, 1e-12);
    EXPECT_NEAR(pad.Pad.Area.Corner1.y, 11.59, 1e-12);
    EXPECT_NEAR(pad.Pad.Area.Corner2.x, 9.913, 1e-12);
    EXPECT_NEAR(pad.Pad.Area.Corner2.y, -3.5, 1e-12);
    EXPECT_EQ(pad.Pad.Area.UpperHeight, 4.0);
    EXPECT_EQ(pad.Pad.Area.LowerHeight, 2.5);
    // The 6 mm default probe in inches, halved, plus 0.2: 0.2362 * 0.5 + 0.2 is about 0.318
    // inches. The radius is included because positions are given for the ball's centre.
    const double click = 0.006 / kInch * 0.5 + 0.2;
    EXPECT_NEAR(pad.ClickHeight(), click, 1e-12);
    for (const auto& button : pad.Pad.Buttons) EXPECT_NEAR(button->ClickHeight, click, 1e-12);
    // Button 12's corners are printed the other way round: it holds nothing.
    auto* batch = dynamic_cast<PadButtonRectangular*>(pad.Pad.Buttons[12].get());
    ASSERT_NE(batch, nullptr);
    EXPECT_FALSE(batch->Region.Contains(Vector(-1.5, -1.5, 0)));
    auto* hole = dynamic_cast<PadButtonRectangular*>(pad.Pad.Buttons[4].get());
    EXPECT_TRUE(hole->Region.Contains(ButtonCentre(4)));
}

// What the pad asks of the program, in order.
class RecordingActions : public EasyPadActions {
public:
    // Each call adds one string, so comparing the whole vector also catches a call that is
    // missing, repeated or out of order.
    std::vector<std::string> calls;
    void PressPadButton() override { calls.push_back("press"); }
    void ReleasePadButton() override { calls.push_back("release"); }
    void SelectMode(int mode) override { calls.push_back("select " + std::to_string(mode)); }
    void MeasureInMode(int mode) override { calls.push_back("measure " + std::to_string(mode)); }
    void SendNavigation(int value) override { calls.push_back("navigate " + std::to_string(value)); }
    void Accept() override { calls.push_back("accept"); }
    void Cancel() override { calls.push_back("cancel"); }
    void RemoveLastMeasurement() override { calls.push_back("remove"); }
    void SendView(int kind, const CString& name) override {
        calls.push_back("view " + std::to_string(kind) + (name.IsEmpty() ? "" : " " + name.str()));
    }
    void BringMainWindowToFront() override { calls.push_back("front"); }
};

TEST(EasyPadLayout, EveryButtonClickHasItsAction) {
    fw::headless::Harness harness;
    EasyPadArmInterface pad;
    RecordingActions actions;
    pad.SetActions(&actions);
    for (int i = 0; i < EasyPadArmInterface::kButtonCount; ++i) pad.OnButtonClicked(i);
    // One past the last button: it adds no entry to calls but still beeps.
    pad.OnButtonClicked(29);
    std::vector<std::string> expected;
    // Buttons 0 to 16 measure in the mode of the same number; the twelve entries after them belong
    // to buttons 17 to 28 in order.
    for (int i = 0; i <= 16; ++i) expected.push_back("measure " + std::to_string(i));
    for (const char* s : {"navigate 1", "navigate 2", "accept", "cancel", "remove", "view 2 Top", "view 2 Front",
                          "view 2 Obverse", "view 2 Oblique", "view 1", "view 4", "front"})
        expected.push_back(s);
    EXPECT_EQ(actions.calls, expected);
    // MessageBeep 0 before every click, also one without an action.
    int clicks = 0;
    // Beeps of other kinds are left out, so the count is of MessageBeep calls with type 0: 29
    // buttons and the extra index make 30.
    for (const auto& b : harness.Beeps()) clicks += (b.messageBeep && b.type == MB_OK) ? 1 : 0;
    EXPECT_EQ(clicks, 30);
}

TEST(EasyPadLayout, TouchAndLiftOverAButtonClicksItAndTheZoneLightsThePadButton) {
    fw::headless::Harness harness;
    EasyPadArmInterface pad;
    RecordingActions actions;
    pad.SetActions(&actions);
    pad.Enable();
    // About half of 6 mm in inches. The positions below are ball centres, so adding the radius
    // makes the first number of z the height of the ball's lowest point.
    const double radius = 0.118;
    // Into the zone away from the buttons: the pad button's pressed look.
    pad.ProcessProbePosition(Vector(8.5, 10.5, 3.0 + radius), radius);
    // The tip is at height 3.0, under the area's upper height of 4.0, and no button lies here, so
    // the zone is entered without a select.
    ASSERT_EQ(actions.calls, std::vector<std::string>{"press"});
    EXPECT_TRUE(harness.Beeps().back().messageBeep);
    EXPECT_EQ(harness.Beeps().back().type, static_cast<UINT>(MB_ICONASTERISK));
    // Hovering over the previous-feature button selects mode 17; over the
    // hole button, mode 4.
    const Vector previous = ButtonCentre(17);
    // Height 1.0 is above the click height of about 0.32, so the probe hovers over the button
    // without touching it.
    pad.ProcessProbePosition(Vector(previous.x, previous.y, 1.0 + radius), radius);
    const Vector hole = ButtonCentre(4);
    pad.ProcessProbePosition(Vector(hole.x, hole.y, 1.0 + radius), radius);
    // Down on the hole button, then up: a click.
    pad.ProcessProbePosition(Vector(hole.x, hole.y, 0.0 + radius), radius);
    pad.ProcessProbePosition(Vector(hole.x, hole.y, 1.0 + radius), radius);
    // Off the pad: the released look.
    pad.ProcessProbePosition(Vector(50, 50, 0), radius);
    // Moving between buttons neither releases nor presses the zone again, and lowering onto button
    // 4 does not select it a second time.
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"press", "select 17", "select 4", "measure 4", "release"}));
}

// ============================================================================
// The program's actions
// ============================================================================

class EasyPadTest : public ModeTest {
protected:
    void SetUp() override {
        ModeTest::SetUp();
        Connect();
        S().GroupName = "G";
        S().PointName = "P1";
        S().PointNameIncrement = 1;
        // Goes with the Advance(10) in Reading and DeleteLast, so that one advance brings the next
        // poll.
        S().MeasureQueryInterval = 0.01;
        main_ = &StartMainDialog();
        // Drops what the start-up sent, so a test's own Checkpoint returns messages from its own
        // steps.
        Checkpoint();
    }
    void TearDown() override {
        // The opener outlives a test and may hold a lambda that refers to the test's local
        // variables, so it is cleared here, which also happens after a failed ASSERT.
        CAppLauncher::OverrideOpener(nullptr);
        ModeTest::TearDown();
    }
    EasyPadArmInterface& Pad() { return *ProgramEasyPad(); }
    std::vector<int64_t> Navigations(const std::vector<Received>& sent) {
        std::vector<int64_t> out;
        for (const Received& p : OfClass(sent, "KovaIPInspectionNavigation"))
            out.push_back(p.fields.Find("direction")->AsInt64());
        return out;
    }
    // One reading of the location dialog at p (metres): a short press of
    // "Record / Accept" on the simulated arm, taken at the next poll.
    void Reading(const Vector& p) {
        // The position is set before the press because the poll that sees the press records the
        // position of that moment.
        Arm().Position = p;
        Arm().ButtonEvent = kButton1 + kShortPress;
        harness_->Advance(10);
    }
    void DeleteLast() {
        Arm().ButtonEvent = kButton2 + kShortPress;  // "Delete Last / Cancel"
        harness_->Advance(10);
    }
    HWND Location() const { return harness_->FindDialog(res::kEasyPadLocationDialog); }

    CTarrowDlg* main_ = nullptr;
};

TEST_F(EasyPadTest, TheApplicationsPadActsThroughTheProgram) {
    ASSERT_NE(ProgramEasyPad(), nullptr);
    EXPECT_EQ(Pad().Actions(), &TheProgramEasyPadActions());
    harness_->Run([&] { Pad().OnZoneEntered(); });
    EXPECT_TRUE(harness_->Pressed({main_->m_hWnd, res::kPadCal}));
    harness_->Run([&] { Pad().OnZoneLeft(); });
    EXPECT_FALSE(harness_->Pressed({main_->m_hWnd, res::kPadCal}));

    harness_->Run([&] { Pad().OnButtonEntered(17); });
    EXPECT_EQ(main_->MeasureMode, 17);
    // Modes end at 17, so entering button 18 must leave the mode chosen before it.
    harness_->Run([&] { Pad().OnButtonEntered(18); });
    EXPECT_EQ(main_->MeasureMode, 17) << "buttons past the modes select nothing";
}

TEST_F(EasyPadTest, KorvaneCommandsOfThePadButtons) {
    harness_->Run([&] {
        for (int button : {17, 18, 19, 20, 21, 22, 25, 26, 27}) Pad().OnButtonClicked(button);
    });
    // One Checkpoint is kept for all the checks, since a second call would return just what came
    // later. Buttons 17 and 18 navigate with 1 and 2; accept (19) and cancel (20) give the zeros.
    const auto sent = Checkpoint();
    // Accept and cancel outside a measurement navigate with 0.
    EXPECT_EQ(Navigations(sent), (std::vector<int64_t>{1, 2, 0, 0}));
    EXPECT_EQ(OfClass(sent, "KovaInstRemoveLastMeasurement").size(), 1u);
    std::vector<std::string> views;
    // Traced by button: 22 gives 2:Top and 1:, 25 gives 2:Oblique and 1:, 26 gives 1: alone, 27
    // gives 4: and 1:, seven packets in all.
    for (const Received& p : OfClass(sent, "KovaPPViewControl")) {
        views.push_back(std::to_string(p.fields.Find("command")->AsInt64()) + ":" +
                        p.fields.Find("viewName")->AsString());
    }
    // A named view and command 4 are each followed by a refresh.
    EXPECT_EQ(views, (std::vector<std::string>{"2:Top", "1:", "2:Oblique", "1:", "1:", "4:", "1:"}));
}

TEST_F(EasyPadTest, DuringAMeasurementWithoutAModeDialogAcceptAndCancelDoNothing) {
    // The flag alone is set, without a dialog, so accept and cancel have nothing to act on, and
    // the navigation with 0 must not be sent either.
    Arm().MeasurementActive = 1;
    harness_->Run([&] {
        Pad().OnButtonClicked(EasyPadArmInterface::kAccept);
        Pad().OnButtonClicked(EasyPadArmInterface::kCancel);
    });
    EXPECT_TRUE(Navigations(Checkpoint()).empty());
    Arm().MeasurementActive = 0;
}

TEST_F(EasyPadTest, AModeButtonCancelsTheRunningModeAndRunsItsOwn) {
    Arm().Connected = 1;
    // The sphere mode runs; the pad's cone button replaces it.
    Launch([this] { return Arm().RunSphereMode(); });
    ASSERT_NE(harness_->FindDialog(res::kSphereDialog), nullptr);
    // The click is handled while the sphere mode's message loop is still running, so the cone
    // dialog's loop nests on top of it.
    harness_->Run([&] { Pad().OnButtonClicked(16); });
    const HWND cone = harness_->FindDialog(res::kConeDialog);
    ASSERT_NE(cone, nullptr);
    EXPECT_EQ(harness_->ActiveDialog(), cone);
    EXPECT_EQ(main_->MeasureMode, 16);
    // Raised and let go again.
    EXPECT_FALSE(harness_->Topmost(main_->m_hWnd));
    // The pad's cancel reaches the running cone mode, and the sphere mode's
    // launcher has ended under it.
    harness_->Run([&] { Pad().OnButtonClicked(EasyPadArmInterface::kCancel); });
    EXPECT_NE(harness_->ActiveDialog(), cone);
    // The sphere mode's loop ended under the cone's and wakes at the next
    // message, here the main dialog's poll.
    harness_->Advance(CTarrowDlg::kArmPollMs);
    EXPECT_TRUE(finished_);
    // finished_ and result_ belong to the launched RunSphereMode, not to the cone mode; 0 says
    // that it was cancelled.
    EXPECT_EQ(result_, 0);
}

TEST_F(EasyPadTest, ThePadsAcceptDuringAModeAcceptsItsFeatureWithoutNavigating) {
    Launch([this] { return Arm().RunPointMode(); });
    ASSERT_NE(harness_->FindDialog(res::kPointsDialog), nullptr);
    Reading(Vector(0.1, 0.2, 0.3));
    // Clears the messages of the start and the reading, so the last check sees just what the
    // accept sent.
    Checkpoint();
    harness_->Run([&] { Pad().OnButtonClicked(EasyPadArmInterface::kAccept); });
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 1);
    // Outside a measurement the same button sends a navigation with 0, so an empty list shows that
    // the mode took the accept.
    EXPECT_TRUE(Navigations(Checkpoint()).empty());
}

// ============================================================================
// The location dialog
// ============================================================================

// Three ball centres over a pad lying flat: A on the +y side, B the origin,
// C on the +x axis (metres).
const Vector kA(0.10, 0.30, 0.05);
// A and C lie 0.2 m from B along +y and +x, so the three are not on one line and fix a plane with
// a right angle at B.
const Vector kB(0.10, 0.10, 0.05);
const Vector kC(0.30, 0.10, 0.05);

TEST_F(EasyPadTest, ThreeReadingsCalibrateThePadInInchesAndEnableIt) {
    for (int id : {res::kLocationPointABitmap, res::kLocationPointBBitmap, res::kLocationPointCBitmap}) {
        // Told apart by their widths.
        const int width = id - 280;
        // Two rows of zero bytes at 8 bits a pixel; RowBytes gives the stored length of a row, so
        // the buffer fits each width.
        const std::vector<uint8_t> bits(static_cast<size_t>(CBitmap::RowBytes(width, 8)) * 2, 0);
        CBitmap picture;
        ASSERT_TRUE(picture.CreateBitmap(width, 2, 1, 8, bits.data(), bits.size()));
        harness_->System().AddBitmapResource(id, picture);
    }
    Pad().Enable();
    Launch([this] { return Arm().RunEasyPadLocationMode(); });
    const HWND dialog = Location();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Pad().IsEnabled()) << "disabled while it is located";
    EXPECT_EQ(theApp.CurrentModeDialog, nullptr);
    EXPECT_EQ(harness_->Text({dialog, res::kPadPrompt}), CString("Measure Location Point A"));
    ASSERT_NE(harness_->State({dialog, res::kPadPicture}).bitmap, nullptr);
    // The width is copied now because the next reading swaps the picture.
    const int pictureA = harness_->State({dialog, res::kPadPicture}).bitmap->Width();
    Reading(kA);
    EXPECT_EQ(harness_->Text({dialog, res::kPadPrompt}), CString("Measure Location Point B"));
    EXPECT_NE(harness_->State({dialog, res::kPadPicture}).bitmap->Width(), pictureA);
    Reading(kB);
    EXPECT_EQ(harness_->Text({dialog, res::kPadPrompt}), CString("Measure Location Point C"));
    Reading(kC);
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 1);
    EXPECT_TRUE(Pad().IsEnabled());
    ASSERT_EQ(Pad().Pad.CalPoints.size(), 3u);
    EXPECT_TRUE(Pad().IsCalibrated());
    // The pad's origin is B in inches, one probe radius below the centre.
    const Vector origin = Pad().Pad.PadTransform.TransformPoint(kB / kInch - Vector(0, 0, 0.003 / kInch));
    // B in inches is (3.937, 3.937, 1.969); less the radius of 0.118 in z it is (3.937, 3.937,
    // 1.850), and the transform must take that point to zero.
    EXPECT_NEAR(origin.Length(), 0.0, 1e-9);
    EXPECT_EQ(Arm().GetPointArrayCount(), 0);
    EXPECT_TRUE(OfClass(Checkpoint(), "KovaInstMeasurementInitiated").empty());
}

TEST_F(EasyPadTest, ADeleteStepsThePromptBackAndAFailedCalibrationStartsAgainAtA) {
    Launch([this] { return Arm().RunEasyPadLocationMode(); });
    const HWND dialog = Location();
    Reading(kA);
    Reading(kB);
    DeleteLast();
    EXPECT_EQ(harness_->Text({dialog, res::kPadPrompt}), CString("Measure Location Point B"));
    EXPECT_EQ(Arm().GetPointArray(0)->GetSize(), 1);

    // B again, then a C on the line through A and B: no plane.
    Reading(kB);
    // The answer is queued before the reading that brings up the box, since the box opens while
    // the reading is being handled.
    harness_->AnswerMessageBox(IDOK, "Pad Cal failed. Try again.");
    Reading(Vector(0.10, 0.50, 0.05));
    // No unused answer is left, which shows that the box with this text did appear.
    EXPECT_EQ(harness_->UnusedAnswers(), 0u);
    EXPECT_FALSE(finished_);
    EXPECT_EQ(harness_->Text({dialog, res::kPadPrompt}), CString("Measure Location Point A"));
    // The group is emptied, not removed, so it can still be asked for its size.
    EXPECT_EQ(Arm().GetPointArray(0)->GetSize(), 0);
    EXPECT_TRUE(Pad().Pad.CalPoints.empty());
    EXPECT_FALSE(Pad().IsCalibrated());

    // The next three readings calibrate.
    Reading(kA);
    Reading(kB);
    Reading(kC);
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 1);
    EXPECT_TRUE(Pad().IsEnabled());
}

TEST_F(EasyPadTest, WithAPointNameIncrementOfZeroTheThirdReadingStillCalibrates) {
    // With a step of 0 the readings share one name, so progress has to be told from the readings
    // and not from a change of name.
    S().PointNameIncrement = 0;
    Launch([this] { return Arm().RunEasyPadLocationMode(); });
    Reading(kA);
    Reading(kB);
    Reading(kC);
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 1);
}

TEST_F(EasyPadTest, DisablePadEndsWithoutACalibrationAndLeavesThePadDisabled) {
    // The button must leave the pad disabled even though it was enabled before the dialog opened.
    Pad().Enable();
    Launch([this] { return Arm().RunEasyPadLocationMode(); });
    Reading(kA);
    ASSERT_TRUE(harness_->Click({Location(), res::kPadDisable}));
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 0);
    EXPECT_FALSE(Pad().IsEnabled());
    EXPECT_EQ(Arm().GetPointArrayCount(), 0);
}

TEST_F(EasyPadTest, PrintPadOpensThePadBesideTheProgramOrSaysWhyItCannot) {
    Link().ProgramFolder = "C:\\Kova\\";
    std::vector<std::pair<std::string, int>> opened;
    bool openable = true;
    // Takes the place of the real opener: it notes path and show value, and reads openable by
    // reference, so changing that variable later makes the same opener fail.
    CAppLauncher::OverrideOpener([&](const CString& path, const CString&, const CString&, int show) {
        opened.emplace_back(path.str(), show);
        return openable;
    });
    Launch([this] { return Arm().RunEasyPadLocationMode(); });
    const HWND dialog = Location();
    ASSERT_TRUE(harness_->Click({dialog, res::kPadPrint}));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, "C:\\Kova\\PrintableKovaPad.pdf");
    EXPECT_EQ(opened[0].second, 5);
    EXPECT_TRUE(harness_->MessageBoxes().empty());

    openable = false;
    harness_->AnswerMessageBox(IDOK, "Could not open the pad pdf.  Please make sure you have Acrobat Reader installed.");
    ASSERT_TRUE(harness_->Click({dialog, res::kPadPrint}));
    EXPECT_EQ(harness_->UnusedAnswers(), 0u);
    // The type also holds the button flags; the mask leaves the icon to compare.
    EXPECT_EQ(harness_->MessageBoxes().back().type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_FALSE(finished_) << "the dialog stays open";
    // Closes the dialog so that the launched call ends before the test's locals go out of scope.
    ASSERT_TRUE(harness_->Click({dialog, res::kPadDisable}));
}

}  // namespace

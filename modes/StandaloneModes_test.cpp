// The line, sphere and cone modes and their launchers, the pipe-probe
// dialog and the cylinder window, on the headless backend against the
// stand-in Korvane: fits of known shapes, what Korvane receives on accept,
// the texts shown in the units they promise, deletes, cancels and refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "modes/DConeMeas.h"
#include "modes/DCylinder.h"
#include "modes/DLineMeas.h"
#include "modes/DPipeProbeMeas.h"
#include "modes/DSphereMeas.h"
#include "modes/ModeTestSupport.h"
#include "res/StandaloneModeDialogs.h"

namespace {

using modetest::ExpectNear;
using modetest::JsonValue;
using modetest::kInch;
using modetest::kInitiated;
using modetest::kMeasurement;
using modetest::kPi;
using modetest::ModeTest;
using modetest::Received;
using modetest::Strings;
using modetest::Vec;

// Every number in a text, in order.
std::vector<double> Numbers(const CString& text) {
    // A number begins at a digit, or at a minus sign or point directly followed by a digit. Digits
    // in labels count too: "P2 =    5.000    5.000    0.000" gives 2, 5, 5, 0.
    std::vector<double> out;
    const char* s = text.c_str();
    while (*s) {
        char* end = nullptr;
        const bool starts = (*s >= '0' && *s <= '9') || ((*s == '-' || *s == '.') && s[1] >= '0' && s[1] <= '9');
        if (starts) {
            // strtod sets end behind what it read. Since s stands at the start of a number, at
            // least one character is consumed and the loop moves on.
            out.push_back(std::strtod(s, &end));
            s = end;
        } else {
            ++s;
        }
    }
    return out;
}

// The last three numbers of a text ("P2 = x y z", "Center: x, y, z mm").
Vector TextVector(const CString& text) {
    // Takes the numbers from the end so that the digit of a label such as P2 does not shift the
    // coordinates.
    const std::vector<double> n = Numbers(text);
    const size_t k = n.size();
    // With fewer than three numbers k - 3 would wrap round, since k is unsigned. The huge vector
    // makes the caller's comparison fail with a message instead of reading outside the list.
    return k >= 3 ? Vector(n[k - 3], n[k - 2], n[k - 1]) : Vector(1e300, 1e300, 1e300);
}

// An arm that counts its pipe-probe switches.
class PipeArm : public modetest::TestArm {
public:
    // Plain counters that the pipe-probe test sets back to zero for each row. Both switches report
    // success, so the dialog sees a probe that starts and stops normally.
    int starts = 0;
    int stops = 0;
    bool StartPipeProbe() override {
        ++starts;
        return true;
    }
    bool StopPipeProbe() override {
        ++stops;
        return true;
    }
};

// The tests hold a mode by its window handle and drive it through the common DGenMeas button
// handlers, so the same helpers serve line, sphere and cone. Texts and button states are read from
// the window, not from the dialog object.
class StandaloneModesTest : public ModeTest {
protected:
    // The set-up proper takes the host's arguments, so that a derived fixture can start the same
    // environment with another instrument scale.
    void SetUp() override { SetUpWith({}); }

    // The order matters. The base set-up creates an arm, which is swapped for the counting one,
    // and the application's driver pointer must be moved as well because it would otherwise point
    // at the deleted arm. Only then is the connection made and measuring started.
    void SetUpWith(std::vector<std::string> hostArgs) {
        ModeTest::SetUp();
        delete arm_;
        pipeArm_ = new PipeArm;
        arm_ = pipeArm_;
        theApp.ArmDriver = arm_;
        arm_->Position = Vector(0.1, 0.2, 0.3);
        Connect(std::move(hostArgs));
        S().UserName = "U";
        // A 6 mm ball. The point builders below use its 3 mm radius as a literal, so they have to
        // be changed together with this value.
        S().ProbeDiameter = 0.006;
        StartMeasuring("G1");
    }

    // The tests use 0 for inches, 1 for metres and 2 for millimetres. This only writes the
    // setting; it does not itself redraw a dialog that is already open.
    void UseUnit(int unit) { Link().Units->LengthUnit = unit; }

    // Gives null for a window that is not a measuring dialog. Record and Press assert on it before
    // they use the pointer.
    DGenMeas* Dialog(HWND mode) const { return dynamic_cast<DGenMeas*>(CWnd::FromHandle(mode)); }

    // A reading at p, recorded with button 1's short press.
    void Record(HWND mode, const Vector& p) {
        // The position and the probe transform are moved together ahead of the press, so the
        // recorded reading cannot mix the new place with the old one.
        DGenMeas* dialog = Dialog(mode);
        ASSERT_NE(dialog, nullptr);
        harness_->Run([this, dialog, p] {
            Arm().Position = p;
            Arm().ProbeTransform.SetTranslation(p);
            dialog->OnB1Short();
        });
    }
    // Calls the handler directly instead of clicking a control. It therefore also reaches the mode
    // when the matching button is disabled, which the refusal tests depend on.
    void Press(HWND mode, void (DGenMeas::*button)()) {
        DGenMeas* dialog = Dialog(mode);
        ASSERT_NE(dialog, nullptr);
        harness_->Run([dialog, button] { (dialog->*button)(); });
        // The simulated arm's press waits for the next poll.
        if (!Arm().Connected) harness_->Advance(10);
    }
    // The button layout shared by the modes: button 1 short records and long accepts, button 2
    // short deletes the last point and long cancels.
    void Accept(HWND mode) { Press(mode, &DGenMeas::OnB1Long); }
    void DeleteLast(HWND mode) { Press(mode, &DGenMeas::OnB2Short); }
    // The ASSERT leaves this helper only. A test that goes on to launch another mode will still
    // run its remaining lines after a failure here.
    void CancelMode(HWND mode) {
        Press(mode, &DGenMeas::OnB2Long);
        ASSERT_TRUE(finished_);
    }
    CString Text(HWND mode, int id) const { return harness_->Text({mode, id}); }
    bool AcceptEnabled(HWND mode) const { return harness_->Enabled({mode, IDOK}); }

    // What Korvane received since the last checkpoint, less the name
    // notices and live updates.
    std::vector<Received> Sent() {
        // Each call starts a new period, so a bare Sent() before an action throws away earlier
        // traffic. Two calls in a row never return the same packet, and a result needed twice has
        // to be kept.
        std::vector<Received> out;
        for (Received& p : Checkpoint())
            if (p.cls != "KovaInstCGTargetNameChanged" && p.cls != "KovaIPUpdate") out.push_back(std::move(p));
        return out;
    }

    // The same object as arm_, held under its own type to reach the counters.
    PipeArm* pipeArm_ = nullptr;
};

// ============================================================================
// Launchers
// ============================================================================

struct LauncherRow {
    // The name serves twice: it selects the measure mode before the launch and is what the
    // announcement to Korvane must carry.
    const char* mode;
    int (ArmBase::*launcher)();
    int templateId;
};

// The order is used: the test of the name edits picks the first two rows by index.
const LauncherRow kLaunchers[] = {
    {"Line", &ArmBase::RunLineMode, res::kLineDialog},
    {"Sphere", &ArmBase::RunSphereMode, res::kSphereDialog},
    {"Cone", &ArmBase::RunConeMode, res::kConeDialog},
};

// Each mode is run and cancelled in turn on one application. What a run leaves behind, such as the
// current dialog pointer or its point arrays, would show up in the next row, so both are checked
// after the cancel.
TEST_F(StandaloneModesTest, EachLauncherAnnouncesItsModeRunsItsDialogAndACancelledRunFails) {
    for (const LauncherRow& row : kLaunchers) {
        SCOPED_TRACE(row.mode);
        harness_->Run([&] { Arm().SetMeasureModeByName(row.mode); });
        // Selecting the mode may send something of its own. It is dropped here so that exactly one
        // announcement can be demanded of the launcher.
        Sent();
        Launch([this, row] { return (Arm().*row.launcher)(); });
        const HWND mode = harness_->FindDialog(row.templateId);
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(theApp.CurrentModeDialog, CWnd::FromHandle(mode));
        const auto initiated = OfClass(Sent(), kInitiated);
        ASSERT_EQ(initiated.size(), 1u);
        EXPECT_EQ(initiated[0].fields.Find("modeName")->AsString(), row.mode);
        // No point has been recorded yet, so there is nothing to accept.
        EXPECT_FALSE(AcceptEnabled(mode));
        // The simulated arm's software buttons are shown.
        const int b1Short = row.templateId == res::kLineDialog ? int(res::kLineB1Short) : int(res::kFitB1Short);
        EXPECT_TRUE(harness_->Visible({mode, b1Short}));
        CancelMode(mode);
        EXPECT_EQ(result_, 0);
        EXPECT_EQ(Spoken().back(), CString("Measurement cancelled."));
        EXPECT_EQ(Arm().GetPointArrayCount(), 0);
        EXPECT_EQ(theApp.CurrentModeDialog, nullptr);
    }
}

// With a scanner mounted the launcher has to return 0 at once: no dialog opens, no announcement
// goes out, and the main dialog is left in scanner mode.
TEST_F(StandaloneModesTest, AMountedScannerRefusesEachModeBeforeKorvaneHearsOfIt) {
    for (const LauncherRow& row : kLaunchers) {
        SCOPED_TRACE(row.mode);
        // Set again for every row, so that no row depends on what the launcher before it did with
        // the flag.
        Arm().ScannerProbe = 1;
        Sent();
        Launch([this, row] { return (Arm().*row.launcher)(); });
        ASSERT_TRUE(finished_);
        EXPECT_EQ(result_, 0);
        EXPECT_EQ(mainDialog_->MeasureMode, kMeasureModeScanner);
        EXPECT_TRUE(OfClass(Sent(), kInitiated).empty());
        EXPECT_EQ(harness_->FindDialog(row.templateId), nullptr);
    }
}

// Line type 0 passes from one launcher into another. The check for exactly one packet guards
// against both of them announcing the mode.
TEST_F(StandaloneModesTest, LineTypeZeroAnnouncesTheLineOnceAndHandsOverToTheEdgeLine) {
    S().LineType = 0;
    harness_->Run([&] { Arm().SetMeasureMode(kMeasureModeLine); });
    Sent();
    Launch([this] { return Arm().RunLineMode(); });
    // The edge-line mode may run a dialog of its own; it is closed here.
    if (!finished_) {
        const HWND other = harness_->ActiveDialog();
        ASSERT_NE(other, nullptr);
        EXPECT_NE(harness_->TemplateId(other), res::kLineDialog);
        ASSERT_TRUE(harness_->Close(other));
    }
    ASSERT_TRUE(finished_);
    EXPECT_EQ(harness_->FindDialog(res::kLineDialog), nullptr);
    const auto initiated = OfClass(Sent(), kInitiated);
    ASSERT_EQ(initiated.size(), 1u);
    EXPECT_EQ(initiated[0].fields.Find("modeName")->AsString(), "Line");
}

// ============================================================================
// Line
// ============================================================================

TEST_F(StandaloneModesTest, TwoLinePointsAreTheLineShownInInchesWhateverUnitAndSentEvenWithGeometriesOff) {
    // Two points need no fit and are taken as the ends of the line. The unit is millimetres and
    // geometries are switched off on purpose: the line dialog shows inches regardless, and the
    // line, being the result of this mode, is sent regardless.
    UseRealArm();
    UseUnit(2);  // mm
    S().SendGeometries = 0;
    Launch([this] { return Arm().RunLineMode(); });
    const HWND mode = harness_->FindDialog(res::kLineDialog);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(Text(mode, res::kLineSamples), CString("Samples"));
    EXPECT_NE(std::find(Spoken().begin(), Spoken().end(), CString("Measure Two Line Points")), Spoken().end());

    Record(mode, Vector(1, 2, 0) * kInch);
    EXPECT_EQ(Text(mode, res::kLineP1), CString("P1 =    1.000    2.000    0.000"));
    EXPECT_EQ(Text(mode, res::kLineSamples), CString("1 Samples"));
    EXPECT_FALSE(AcceptEnabled(mode));
    Record(mode, Vector(5, 5, 0) * kInch);
    EXPECT_EQ(Text(mode, res::kLineP2), CString("P2 =    5.000    5.000    0.000"));
    // The difference of the ends, 5 - 1 = 4 and 5 - 2 = 3, gives the length 5. The small d belongs
    // to the two-point case; a fitted line is labelled "Delta", and the comparisons are exact.
    EXPECT_EQ(Text(mode, res::kLineDelta), CString("delta =    4.000    3.000    0.000"));
    EXPECT_EQ(Text(mode, res::kLineLength), CString("Length =    5.000"));
    // Two points lie on their own line, so the errors are shown as a plain 0.0, not with the six
    // decimals of a fitted line.
    EXPECT_EQ(Text(mode, res::kLineMaxError), CString("Max Err 0.0"));
    EXPECT_EQ(Text(mode, res::kLineRmsError), CString("RMS Err 0.0"));
    EXPECT_TRUE(AcceptEnabled(mode));
    Sent();

    ASSERT_TRUE(harness_->Click({mode, IDOK}));  // "Accept Line"
    EXPECT_FALSE(finished_);  // the dialog stays for the next line
    const auto packets = Sent();
    const auto lines = OfClass(packets, "KovaIPGeomLine");
    ASSERT_EQ(lines.size(), 1u);
    ExpectNear(Vec(lines[0].fields.Find("point1")), Vector(1, 2, 0), 1e-9, "first end, inches");
    ExpectNear(Vec(lines[0].fields.Find("point2")), Vector(5, 5, 0), 1e-9, "second end, inches");
    EXPECT_EQ(lines[0].fields.Find("name")->AsString(), "G1_P1");
    // No geometry name is set in this test, so the line is named after the group and point in
    // force before the accept.
    const CString note = "Line created by " + Link().InstrumentShortName;
    EXPECT_EQ(Strings(lines[0].fields.Find("notes")), std::vector<std::string>{note.str()});
    EXPECT_TRUE(OfClass(packets, kMeasurement).empty());
    EXPECT_EQ(Spoken().back(), CString("Line accepted"));
    ASSERT_EQ(S().MeasurementNotes.GetSize(), 1);
    EXPECT_EQ(S().MeasurementNotes[0], note);
    // The accept prepares the next line: the group advances from G1 to G2, the point name goes
    // back to P1, and the points and texts are cleared while the dialog stays open.
    EXPECT_EQ(S().GroupName, CString("G2"));
    EXPECT_EQ(S().PointName, CString("P1"));
    EXPECT_EQ(Arm().GetPointArray(0)->GetSize(), 0);
    EXPECT_EQ(Text(mode, res::kLineSamples), CString("Samples"));
    EXPECT_EQ(Text(mode, res::kFitGroupName), CString("G2"));
    EXPECT_FALSE(AcceptEnabled(mode));

    // With too few points an accept press sends nothing.
    Record(mode, Vector(1, 1, 1) * kInch);
    // Goes through the handler, since the button itself is disabled with one point.
    Accept(mode);
    EXPECT_TRUE(OfClass(Sent(), "KovaIPGeomLine").empty());
    CancelMode(mode);
    // The window's place is expected in the profile once the dialog has closed.
    EXPECT_TRUE(harness_->ProfileString("windows", DLineMeas::kPlaceKey).has_value());
}

// Korvane's instrument scale factor is 2: the points are kept doubled, the
// fitted features go at that scale, the raw points at the arm's.
class ScaledModesTest : public StandaloneModesTest {
protected:
    // Only the host's scale differs; the rest of the fixture is shared. The tests record at the
    // arm's scale and state their expectations at whichever scale the item is sent.
    void SetUp() override { SetUpWith({"--scale", "2"}); }
};

TEST_F(ScaledModesTest, ThreeOrMoreLinePointsAreFittedWithErrorsInInchesAndRawPointsAtTheArmsScale) {
    // The expected numbers are worked out for a factor of 2, so the test stops here if the host
    // did not take the argument.
    ASSERT_DOUBLE_EQ(Link().GetInstrumentScaleFactor(), 2.0);
    UseRealArm();
    UseUnit(1);  // m
    S().SendIntermediatePoints = 1;
    S().GeometryName = "Edge7";
    Launch([this] { return Arm().RunLineMode(); });
    const HWND mode = harness_->FindDialog(res::kLineDialog);
    ASSERT_NE(mode, nullptr);
    // Four points 0.005 in either side of the x axis, 0 to 2 in along it:
    // at the scale, the line runs from 0 to 4 in with every point 0.01 in
    // from it.
    const double d = 0.005 * kInch;
    // The points alternate between the two ends and sit evenly on both sides of the axis, so the
    // best line is the axis itself and its ends are found by extent, not by the order of
    // recording.
    const Vector raw[] = {Vector(0, d, 0), Vector(2 * kInch, d, 0), Vector(0, -d, 0), Vector(2 * kInch, -d, 0)};
    for (const Vector& p : raw) Record(mode, p);
    EXPECT_EQ(Text(mode, res::kLineP1), CString("P1 =    0.000    0.000    0.000"));
    EXPECT_EQ(Text(mode, res::kLineP2), CString("P2 =    4.000    0.000    0.000"));
    EXPECT_EQ(Text(mode, res::kLineDelta), CString("Delta =    4.000    0.000    0.000"));
    EXPECT_EQ(Text(mode, res::kLineLength), CString("Length =    4.000"));
    EXPECT_EQ(Text(mode, res::kLineMaxError), CString("Max Err 0.010000"));
    // Each of the four points is 0.01 in off, so the mean square is 0.0001 and its root equals the
    // maximum error. The unit is metres, yet the errors are in inches like the other texts.
    EXPECT_EQ(Text(mode, res::kLineRmsError), CString("RMS Err 0.010000"));
    Sent();

    Accept(mode);
    const auto packets = Sent();
    const auto lines = OfClass(packets, "KovaIPGeomLine");
    ASSERT_EQ(lines.size(), 1u);
    // A geometry name takes the place of the group and point name on the feature and advances
    // after use, here from Edge7 to Edge8. The raw points below are still grouped under G1_P1.
    EXPECT_EQ(lines[0].fields.Find("name")->AsString(), "Edge7");
    ExpectNear(Vec(lines[0].fields.Find("point2")), Vector(4, 0, 0), 1e-9, "the line at the scale");
    EXPECT_EQ(S().GeometryName, CString("Edge8"));
    const auto raws = OfClass(packets, kMeasurement);
    ASSERT_EQ(raws.size(), 1u);
    EXPECT_EQ(raws[0].fields.Find("groupName")->AsString(), "G1_P1-Meas");
    EXPECT_EQ(raws[0].fields.Find("targetName")->AsString(), "P1");
    const auto& items = raws[0].fields.Find("dataItems")->Items();
    ASSERT_EQ(items.size(), 4u);
    // The raw points are compared undoubled: 2 in was measured and 2 in is sent, while the line's
    // far end above is at 4 in.
    for (size_t i = 0; i < 4; ++i) ExpectNear(Vec(items[i].Find("position")), raw[i] / kInch, 1e-9, "raw point");
    // The point name advanced past the raw points, then the group began anew.
    EXPECT_EQ(S().GroupName, CString("G2"));
    EXPECT_EQ(S().PointName, CString("P1"));

    // Without the new group only the raw points' advance stays.
    S().IncrementGroupAfterMeasurement = 0;
    // A step of 3 makes the advance visible. The two raw points move the name one step only, from
    // P1 to P4, and with the group held nothing resets it.
    S().PointNameIncrement = 3;
    Record(mode, raw[0]);
    Record(mode, raw[1]);
    Sent();
    Accept(mode);
    const auto second = OfClass(Sent(), kMeasurement);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].fields.Find("groupName")->AsString(), "G2_P1-Meas");
    EXPECT_EQ(S().GroupName, CString("G2"));
    EXPECT_EQ(S().PointName, CString("P4"));
    CancelMode(mode);
}

// Six ball centres around c at the sphere's radius plus the probe's.
std::vector<Vector> SpherePoints(const Vector& c, double radius) {
    // The probe touches from outside, so the ball centre is one probe radius further out than the
    // surface: for a 25.4 mm sphere, 28.4 mm from c.
    const double r = radius + 0.003;
    // The order is part of the data. The first three points and the fourth do not lie in one
    // plane, so a sphere is fixed as soon as four are recorded.
    return {c + Vector(r, 0, 0), c + Vector(0, r, 0), c + Vector(0, 0, r),
            c + Vector(-r, 0, 0), c + Vector(0, -r, 0), c + Vector(0, 0, -r)};
}

TEST_F(StandaloneModesTest, EnterInTheNameEditsStoresTheNamesAndAcceptsNothing) {
    UseRealArm();
    const LauncherRow rows[] = {kLaunchers[0], kLaunchers[1]};  // the cone dialog has no name edits
    for (const LauncherRow& row : rows) {
        SCOPED_TRACE(row.mode);
        Launch([this, row] { return (Arm().*row.launcher)(); });
        const HWND mode = harness_->FindDialog(row.templateId);
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(Text(mode, res::kFitGroupName), S().GroupName);
        // Four of the sphere's points are enough for both modes, so Accept is enabled in each and
        // a stray accept by Enter would have something to send.
        const std::vector<Vector> points = SpherePoints(Vector(0, 0, 0), kInch);
        for (int i = 0; i < 4; ++i) Record(mode, points[i]);
        ASSERT_TRUE(AcceptEnabled(mode));
        Sent();
        ASSERT_TRUE(harness_->SetText({mode, res::kFitGroupName}, "Wing"));
        ASSERT_TRUE(harness_->SetText({mode, res::kFitPointName}, "Q7"));
        // Only the point name has the focus, yet Enter must store both edits.
        ASSERT_TRUE(harness_->Focus({mode, res::kFitPointName}));
        ASSERT_TRUE(harness_->Key(VK_RETURN));
        EXPECT_EQ(S().GroupName, CString("Wing"));
        EXPECT_EQ(S().PointName, CString("Q7"));
        EXPECT_EQ(mainDialog_->TargetName, CString("Q7"));
        EXPECT_FALSE(finished_);
        EXPECT_TRUE(OfClass(Sent(), kMeasurement).empty());
        // The points survive the Enter, which shows that the measurement goes on where it was.
        EXPECT_EQ(Arm().GetPointArray(0)->GetSize(), 4);
        CancelMode(mode);
        // Put back so that both rows start from the same names.
        S().GroupName = "G1";
        S().PointName = "P1";
    }
}

TEST_F(StandaloneModesTest, PointsThatFixNoLineLeaveNoLineOnShowAndAcceptSendsNothing) {
    UseRealArm();
    Launch([this] { return Arm().RunLineMode(); });
    const HWND mode = harness_->FindDialog(res::kLineDialog);
    ASSERT_NE(mode, nullptr);
    // Two distinct points first, so that a line is on show and could be left standing when the
    // later readings fix none.
    Record(mode, Vector(1, 1, 1) * kInch);
    Record(mode, Vector(3, 1, 1) * kInch);
    ASSERT_TRUE(AcceptEnabled(mode));
    // A delete and a reading taken twice at the first place: three points
    // in two places fit; a fourth point never makes them one place, so the
    // failing case is three readings at one place.
    DeleteLast(mode);
    // After the delete one point remains at this place. These two readings make three at the same
    // spot, which is enough by count but gives the line no direction.
    Record(mode, Vector(1, 1, 1) * kInch);
    Record(mode, Vector(1, 1, 1) * kInch);
    EXPECT_FALSE(AcceptEnabled(mode));
    EXPECT_EQ(Text(mode, res::kLineP2), CString());
    Sent();
    // The click is expected to fail on the disabled button. The next line calls the handler
    // directly, so the mode's own check has to refuse as well.
    ASSERT_FALSE(harness_->Click({mode, IDOK}));  // disabled
    Accept(mode);
    EXPECT_TRUE(OfClass(Sent(), "KovaIPGeomLine").empty());
    EXPECT_EQ(Arm().GetPointArray(0)->GetSize(), 3);
    CancelMode(mode);
}

TEST_F(StandaloneModesTest, TheSimulatedLineProbeRecordsOnTheNextPollAndDeleteTakesThePointBack) {
    // The simulated readings are random, so a fixed seed makes the run repeatable. The checks
    // below still hold only their range, not particular values.
    std::srand(7);
    Launch([this] { return Arm().RunLineMode(); });
    const HWND mode = harness_->FindDialog(res::kLineDialog);
    ASSERT_NE(mode, nullptr);
    for (int i = 0; i < 2; ++i) {
        // On the simulated arm a click is only noted and the point comes with the next poll, so
        // time is advanced before the group is examined.
        ASSERT_TRUE(harness_->Click({mode, res::kLineB1Short}));
        harness_->Advance(10);
    }
    // Kept across the presses but not used after the cancel, since a cancelled run leaves no point
    // arrays.
    const ArmPointArray* group = Arm().GetPointArray(0);
    ASSERT_EQ(group->GetSize(), 2);
    for (int i = 0; i < 2; ++i) {
        const Vector p = group->GetAt(i).GetPosition();
        EXPECT_TRUE(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1);
        EXPECT_DOUBLE_EQ(p.z, -0.3);
    }
    // The text has three decimals, so the tolerance is one unit in the last place shown.
    ExpectNear(TextVector(Text(mode, res::kLineP2)), group->GetAt(1).GetPosition() / kInch, 0.001, "shown in inches");
    EXPECT_TRUE(AcceptEnabled(mode));
    ASSERT_TRUE(harness_->Click({mode, res::kLineB2Short}));  // "Delete Last / Cancel" short
    harness_->Advance(10);
    EXPECT_EQ(group->GetSize(), 1);
    // One point is left, below the two that a line needs, so the button goes off and the second
    // end is cleared with it.
    EXPECT_FALSE(AcceptEnabled(mode));
    EXPECT_EQ(Text(mode, res::kLineP2), CString());
    ASSERT_TRUE(harness_->Click({mode, res::kLineB2Long}));
    harness_->Advance(10);
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 0);
}

// ============================================================================
// Sphere
// ============================================================================

TEST_F(StandaloneModesTest, TheFourthSpherePointFitsTheSphereLessTheProbeAndAcceptSendsSphereCentreAndRawPoints) {
    UseRealArm();
    UseUnit(2);  // mm
    S().SendIntermediatePoints = 1;
    const Vector c(0.1, 0.2, -0.3);
    Launch([this] { return Arm().RunSphereMode(); });
    const HWND mode = harness_->FindDialog(res::kSphereDialog);
    ASSERT_NE(mode, nullptr);
    const std::vector<Vector> points = SpherePoints(c, kInch);
    // Three points lie on infinitely many spheres. Until the fourth comes the fields keep their
    // bare captions, and only the sample count moves.
    for (int i = 0; i < 3; ++i) Record(mode, points[i]);
    EXPECT_FALSE(AcceptEnabled(mode));
    EXPECT_EQ(Text(mode, res::kSphereCentre), CString("Center"));
    EXPECT_EQ(Text(mode, res::kSphereCoverage), CString("Pct Coverage"));
    EXPECT_EQ(Text(mode, res::kSphereSamples), CString("3 Samples"));
    Record(mode, points[3]);  // the fourth point fits at once
    EXPECT_TRUE(AcceptEnabled(mode));
    EXPECT_NE(Text(mode, res::kSphereCentre), CString("Center"));
    for (int i = 4; i < 6; ++i) Record(mode, points[i]);
    const CString centre = Text(mode, res::kSphereCentre);
    EXPECT_EQ(centre.Left(8), CString("Center: "));
    EXPECT_NE(centre.Find(" mm"), -1);
    ExpectNear(TextVector(centre), c / 0.001, 1e-4, "centre in mm");
    const CString radius = Text(mode, res::kSphereRadius);
    EXPECT_EQ(radius.Left(8), CString("Radius: "));
    // The ball centres lie 28.4 mm from c. Less the 3 mm ball radius that is one inch, shown as
    // 25.4 mm.
    EXPECT_NEAR(Numbers(radius).at(0), 25.4, 1e-4);
    EXPECT_LT(Numbers(Text(mode, res::kSphereRmsError)).at(0), 1e-4);
    // The prompt is used to explain a fit that failed, so it has to be empty after a good one.
    EXPECT_EQ(Text(mode, res::kFitPrompt), CString());
    Sent();

    Accept(mode);
    const auto packets = Sent();
    const auto spheres = OfClass(packets, "KovaIPGeomSphere");
    ASSERT_EQ(spheres.size(), 1u);
    // Shown in millimetres above, sent in inches here: the display unit must not reach the packet.
    ExpectNear(Vec(spheres[0].fields.Find("centre")), c / kInch, 1e-5, "sphere centre, inches");
    EXPECT_NEAR(spheres[0].fields.Find("radius")->AsDouble(), 1.0, 1e-5);
    EXPECT_EQ(spheres[0].fields.Find("name")->AsString(), "G1_P1");
    const std::vector<std::string> notes = Strings(spheres[0].fields.Find("notes"));
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0], "User: U");
    // The dialog's target name advanced with each point.
    EXPECT_EQ(notes[1], "Sphere fit G1_P7  6 samples");
    EXPECT_EQ(notes[2].substr(0, 9), "Radius = ");
    EXPECT_NE(notes[2].find(" mm"), std::string::npos);
    const auto measurements = OfClass(packets, kMeasurement);
    // The centre comes first and the raw points second, the second only because intermediate
    // points were switched on for this test.
    ASSERT_EQ(measurements.size(), 2u);
    // The centre as a point, then the raw points under the feature's group.
    EXPECT_EQ(measurements[0].fields.Find("groupName")->AsString(), "G1");
    EXPECT_EQ(measurements[0].fields.Find("targetName")->AsString(), "P1");
    ExpectNear(Vec(measurements[0].fields.Find("dataItems")->Items().at(0).Find("position")), c / kInch, 1e-5,
               "centre point");
    EXPECT_EQ(measurements[1].fields.Find("groupName")->AsString(), "G1_P1-Meas");
    EXPECT_EQ(measurements[1].fields.Find("dataItems")->Items().size(), 6u);
    EXPECT_EQ(S().MeasurementNotes.GetSize(), 4);
    EXPECT_EQ(S().GroupName, CString("G2"));
    EXPECT_EQ(S().PointName, CString("P1"));
    // The result texts fall back to their captions after the accept, so that the old sphere is not
    // taken for the next one.
    EXPECT_EQ(Text(mode, res::kSphereCentre), CString("Center"));
    EXPECT_FALSE(AcceptEnabled(mode));
    CancelMode(mode);
}

// The fitted sphere and its centre point describe the same place in two scales. For x, 0.1 m is
// sent as 0.2 m in inches with the sphere and as 0.1 m in inches with the point.
TEST_F(ScaledModesTest, TheSphereGoesAtTheInstrumentScaleAndItsCentrePointAtTheArms) {
    UseRealArm();
    const Vector c(0.1, -0.05, 0.2);
    Launch([this] { return Arm().RunSphereMode(); });
    const HWND mode = harness_->FindDialog(res::kSphereDialog);
    ASSERT_NE(mode, nullptr);
    for (const Vector& p : SpherePoints(c, kInch)) Record(mode, p);
    ASSERT_TRUE(AcceptEnabled(mode));
    Sent();
    Accept(mode);
    const auto packets = Sent();
    const auto spheres = OfClass(packets, "KovaIPGeomSphere");
    ASSERT_EQ(spheres.size(), 1u);
    ExpectNear(Vec(spheres[0].fields.Find("centre")), c * 2.0 / kInch, 1e-5, "sphere centre at the scale");
    const auto points = OfClass(packets, kMeasurement);
    // Intermediate points are not switched on in this test, so the centre is the only measurement
    // packet.
    ASSERT_EQ(points.size(), 1u);
    ExpectNear(Vec(points[0].fields.Find("dataItems")->Items().at(0).Find("position")), c / kInch, 1e-5,
               "centre point at the arm's scale");
    CancelMode(mode);
}

// The lock holds the radius at 2 in while the points come from a 1 in sphere. A radius taken from
// the fit would therefore be noticed, and the points' symmetry about c keeps the expected centre
// the same for either radius.
TEST_F(StandaloneModesTest, ALockedSphereRadiusIsShownAndSentWhileTheCentreIsFittedAndTheGeometryNameNamesIt) {
    UseRealArm();
    UseUnit(0);  // in.
    S().LockSphereRadius = 1;
    S().SphereRadius = 2 * kInch;
    S().GeometryName = "Ball3";
    const Vector c(-0.2, 0.05, 0.4);
    Launch([this] { return Arm().RunSphereMode(); });
    const HWND mode = harness_->FindDialog(res::kSphereDialog);
    ASSERT_NE(mode, nullptr);
    for (const Vector& p : SpherePoints(c, kInch)) Record(mode, p);
    EXPECT_EQ(Text(mode, res::kSphereRadius), CString("Radius[locked]: 2.000000 in."));
    ExpectNear(TextVector(Text(mode, res::kSphereCentre)), c / kInch, 1e-5, "free centre");
    Sent();
    Accept(mode);
    const auto spheres = OfClass(Sent(), "KovaIPGeomSphere");
    ASSERT_EQ(spheres.size(), 1u);
    // Compared exactly because the locked value passes through without fitting; only the change of
    // unit touches it.
    EXPECT_DOUBLE_EQ(spheres[0].fields.Find("radius")->AsDouble(), 2.0);
    EXPECT_EQ(spheres[0].fields.Find("name")->AsString(), "Ball3");
    // The geometry name replaces the name of the feature only. The note still gives the group and
    // the dialog's target name.
    EXPECT_EQ(Strings(spheres[0].fields.Find("notes")).at(1), "Sphere fit G1_P7  6 samples");
    EXPECT_EQ(S().GeometryName, CString("Ball4"));
    CancelMode(mode);
}

// Two different refusals are covered: too few points, and enough points that fix no sphere.
// Neither may send anything or lose the points, so that the user can go on measuring.
TEST_F(StandaloneModesTest, TooFewOrCoplanarSpherePointsOfferNothingToSend) {
    UseRealArm();
    S().SendGeometries = 0;
    Launch([this] { return Arm().RunSphereMode(); });
    const HWND mode = harness_->FindDialog(res::kSphereDialog);
    ASSERT_NE(mode, nullptr);
    const Vector square[] = {Vector(0, 0, 0), Vector(0.05, 0, 0), Vector(0.05, 0.05, 0)};
    for (const Vector& p : square) Record(mode, p);
    Sent();
    Accept(mode);
    EXPECT_EQ(Spoken().back(), CString("Not enough data to fit."));
    // A fourth point in the same plane fixes no sphere.
    Record(mode, Vector(0, 0.05, 0));
    // The four corners of a square lie on one circle, and infinitely many spheres pass through a
    // circle. The count is met but the fit has to fail.
    EXPECT_FALSE(AcceptEnabled(mode));
    EXPECT_NE(Text(mode, res::kFitPrompt), CString());
    EXPECT_EQ(Text(mode, res::kSphereRadius), CString("Radius"));
    Accept(mode);
    EXPECT_EQ(Spoken().back(), CString("Not enough data to fit."));
    // Covers both refused accepts, as nothing was taken from the host since before the first of
    // them.
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Arm().GetPointArray(0)->GetSize(), 4);
    // Off the plane it fits, and without SendGeometries only the centre goes.
    Record(mode, Vector(0.025, 0.025, 0.03));
    // One point 30 mm above the middle of the square settles it: a single sphere passes through
    // the circle and that point.
    EXPECT_TRUE(AcceptEnabled(mode));
    Accept(mode);
    // Compares the whole list, so a sphere packet sent in spite of the switch would fail here as
    // well as a missing centre.
    EXPECT_EQ(Classes(Sent()), std::vector<std::string>{kMeasurement});
    CancelMode(mode);
}

// ============================================================================
// Cone
// ============================================================================

// Ball centres on a cone with its vertex at v, its axis along +z and a half
// angle of 30 degrees: heights 1 to 2 in above the vertex, the balls the
// probe radius outside the surface.
std::vector<Vector> ConePoints(const Vector& v, int count) {
    const double half = 30.0 * kPi / 180.0;
    const double r = 0.003;
    std::vector<Vector> out;
    for (int i = 0; i < count; ++i) {
        // The heights repeat every four points: 1, 1.333, 1.667 and 2 in above the vertex.
        const double h = (1.0 + (i % 4) / 3.0) * kInch;
        // Even steps round the axis plus an offset of 0, 0.3 or 0.6 rad, so that the heights and
        // directions do not fall into one regular pattern.
        const double a = 2 * kPi * i / count + 0.3 * (i % 3);
        const Vector radial(std::cos(a), std::sin(a), 0);
        const Vector surface = v + Vector(0, 0, h) + radial * (h * std::tan(half));
        // The outward unit normal. The cone's side runs along radial x sin + z x cos, and its
        // product with this vector is cos x sin - sin x cos = 0. Moving the ball by r along it
        // leaves the ball touching the surface.
        const Vector normal = radial * std::cos(half) - Vector(0, 0, 1) * std::sin(half);
        out.push_back(surface + normal * r);
    }
    return out;
}

TEST_F(StandaloneModesTest, TheTwelfthConePointFitsTheConeWithItsVertexInTheUnitShownAndAcceptSendsConeVertexAndAxisPoint) {
    UseRealArm();
    UseUnit(2);  // mm
    const Vector v(0.1, 0.05, -0.2);
    Launch([this] { return Arm().RunConeMode(); });
    const HWND mode = harness_->FindDialog(res::kConeDialog);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(Text(mode, res::kConeSamples), CString("Samples: (12 required)"));
    EXPECT_EQ(Text(mode, res::kConeVertex), CString("Apex"));
    const std::vector<Vector> points = ConePoints(v, 12);
    // One short of the twelve a cone fit needs. The field then reads "Vertex" instead of the
    // opening "Apex", but still without numbers.
    for (int i = 0; i < 11; ++i) Record(mode, points[i]);
    EXPECT_EQ(Text(mode, res::kConeSamples), CString("11 Samples"));
    EXPECT_EQ(Text(mode, res::kConeVertex), CString("Vertex"));
    EXPECT_FALSE(AcceptEnabled(mode));
    Record(mode, points[11]);
    EXPECT_TRUE(AcceptEnabled(mode));
    EXPECT_EQ(Text(mode, res::kFitPrompt), CString());
    const CString vertexMm = Text(mode, res::kConeVertex);
    EXPECT_EQ(vertexMm.Left(8), CString("Vertex: "));
    EXPECT_NE(vertexMm.Find(" mm"), -1);
    ExpectNear(TextVector(vertexMm), v / 0.001, 1e-3, "vertex in mm");
    ExpectNear(TextVector(Text(mode, res::kConeAxis)), Vector(0, 0, 1), 1e-6, "axis");
    // The angle shown is the full opening, twice the half angle of 30 degrees used to build the
    // points.
    EXPECT_NEAR(Numbers(Text(mode, res::kConeAngle)).at(0), 60.0, 1e-4);
    EXPECT_NE(Text(mode, res::kConeAngle).Find("deg."), -1);
    EXPECT_LT(Numbers(Text(mode, res::kConeRmsError)).at(0), 1e-4);

    // The same cone refitted in inches.
    UseUnit(0);
    // The unit was changed behind the dialog's back, so its texts are renewed by a new fit: the
    // delete goes down to eleven points and the same reading brings back the twelfth.
    DeleteLast(mode);
    Record(mode, points[11]);
    ExpectNear(TextVector(Text(mode, res::kConeVertex)), v / kInch, 1e-5, "vertex in inches");
    Sent();

    Accept(mode);
    const auto packets = Sent();
    const auto cones = OfClass(packets, "KovaIPGeomCone");
    ASSERT_EQ(cones.size(), 1u);
    const JsonValue* frame = cones[0].fields.Find("frame");
    ExpectNear(Vec(frame->Find("translation")), v / kInch, 1e-5, "cone vertex, inches");
    // The nine values are a 3 x 3 matrix row by row; entries 2, 5 and 8 form the third column,
    // which is the cone's axis.
    const auto& rotation = frame->Find("rotation")->Items();
    ExpectNear(Vector(rotation.at(2).AsDouble(), rotation.at(5).AsDouble(), rotation.at(8).AsDouble()), Vector(0, 0, 1),
               1e-6, "cone axis");
    EXPECT_NEAR(cones[0].fields.Find("angle")->AsDouble(), 60.0, 1e-4);
    // From the vertex to the foot of the farthest ball, in inches.
    EXPECT_GT(cones[0].fields.Find("length")->AsDouble(), 1.9);
    // The highest balls touch 2 in above the vertex, but their centres are lower by 3 mm x sin 30
    // = 1.5 mm, about 0.06 in. That puts the length near 1.94 in.
    EXPECT_LT(cones[0].fields.Find("length")->AsDouble(), 2.1);
    EXPECT_EQ(cones[0].fields.Find("name")->AsString(), "G1_P1");
    const std::vector<std::string> notes = Strings(cones[0].fields.Find("notes"));
    ASSERT_GE(notes.size(), 5u);
    EXPECT_EQ(notes[0], "User: U");
    // Thirteen readings were recorded and one was deleted, yet the name stands at P13, twelve past
    // P1. The delete takes the target name back too.
    EXPECT_EQ(notes[1], "Cone fit G1_P13  12 samples");
    EXPECT_EQ(notes[2].substr(0, 17), "Included Angle = ");
    EXPECT_EQ(notes[3].substr(0, 8), "Vertex: ");
    EXPECT_EQ(notes[4].substr(0, 6), "Axis: ");
    const auto named = OfClass(packets, kMeasurement);
    // Fixed target names in the feature's group, in contrast to the sphere's centre, which goes
    // under the point name.
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named[0].fields.Find("targetName")->AsString(), "Vertex");
    EXPECT_EQ(named[1].fields.Find("targetName")->AsString(), "Pt. On Axis");
    EXPECT_EQ(named[0].fields.Find("groupName")->AsString(), "G1");
    ExpectNear(Vec(named[0].fields.Find("dataItems")->Items().at(0).Find("position")), v / kInch, 1e-5, "vertex point");
    const Vector onAxis = Vec(named[1].fields.Find("dataItems")->Items().at(0).Find("position"));
    EXPECT_NEAR(onAxis.x, v.x / kInch, 1e-5);
    EXPECT_NEAR(onAxis.y, v.y / kInch, 1e-5);
    // How far along the axis the second point lies is left open. It must only be on the axis and
    // on the side where the cone opens.
    EXPECT_GT(onAxis.z, v.z / kInch);
    EXPECT_EQ(S().GroupName, CString("G2"));
    // The fit's own copy of the points has to be emptied with the point array, or the next cone
    // would start with these twelve in it.
    EXPECT_EQ(S().ConeFitSettings.DataSet.GetSize(), 0);
    EXPECT_EQ(Text(mode, res::kConeSamples), CString("Samples: (12 required)"));
    EXPECT_FALSE(AcceptEnabled(mode));
    CancelMode(mode);
}

// In this mode the geometry name moves on with each successful fit and not only with the accept,
// so the name sent depends on how many fits came before it.
TEST_F(StandaloneModesTest, TheGeometryNameAdvancesWithEveryConeFitAndTheConeGoesInInchesWhateverUnitIsShown) {
    UseRealArm();
    UseUnit(2);  // mm
    S().GeometryName = "Cone1";
    S().SendGeometries = 1;
    const Vector v(0.05, -0.1, 0.02);
    Launch([this] { return Arm().RunConeMode(); });
    const HWND mode = harness_->FindDialog(res::kConeDialog);
    ASSERT_NE(mode, nullptr);
    const std::vector<Vector> points = ConePoints(v, 14);
    for (int i = 0; i < 11; ++i) Record(mode, points[i]);
    EXPECT_EQ(S().GeometryName, CString("Cone1"));  // no fit yet
    for (int i = 11; i < 14; ++i) Record(mode, points[i]);
    // The 12th, 13th and 14th points each caused a fit: Cone1 became Cone2, Cone3 and Cone4. The
    // accept sends Cone4 and then advances once more.
    EXPECT_EQ(S().GeometryName, CString("Cone4"));  // three fits
    Sent();
    Accept(mode);
    const auto cones = OfClass(Sent(), "KovaIPGeomCone");
    ASSERT_EQ(cones.size(), 1u);
    EXPECT_EQ(cones[0].fields.Find("name")->AsString(), "Cone4");
    ExpectNear(Vec(cones[0].fields.Find("frame")->Find("translation")), v / kInch, 1e-5, "cone vertex, inches");
    // The length distinguishes the units clearly: about 1.94 in inches, but about 49 if the
    // millimetres on show had been sent.
    EXPECT_GT(cones[0].fields.Find("length")->AsDouble(), 1.9);
    EXPECT_LT(cones[0].fields.Find("length")->AsDouble(), 2.1);
    // The accept's own refresh with no points fits nothing.
    EXPECT_EQ(S().GeometryName, CString("Cone5"));
    CancelMode(mode);
}

// On the simulated arm an extra seed point joins the data of the first fit, the one at exactly
// twelve points. Later fits use the recorded points alone.
TEST_F(StandaloneModesTest, TheSimulatedConeSeedsOnlyItsFirstFitAndAFailedFitSendsNothing) {
    std::srand(3);
    Launch([this] { return Arm().RunConeMode(); });
    const HWND mode = harness_->FindDialog(res::kConeDialog);
    ASSERT_NE(mode, nullptr);
    ASSERT_TRUE(harness_->Click({mode, res::kFitB1Long}));  // accept with no points
    harness_->Advance(10);
    EXPECT_EQ(Spoken().back(), CString("Not enough data to fit."));
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(harness_->Click({mode, res::kFitB1Short}));
        harness_->Advance(10);
    }
    ASSERT_EQ(Arm().GetPointArray(0)->GetSize(), 12);
    // Twelve recorded points and the seed make 13 in the fit's data, while the point array holds
    // 12.
    EXPECT_EQ(S().ConeFitSettings.DataSet.GetSize(), 13);  // the seed as well
    ASSERT_TRUE(harness_->Click({mode, res::kFitB1Short}));
    harness_->Advance(10);
    // Again 13, but now thirteen recorded points. Had the seed been added again, or kept from the
    // first fit, there would be 14.
    EXPECT_EQ(S().ConeFitSettings.DataSet.GetSize(), 13);  // thirteen points, no seed
    // The simulated points lie on a half circle in one plane: without the
    // seed no cone fits them, and the prompt says why.
    EXPECT_NE(Text(mode, res::kFitPrompt), CString());
    EXPECT_EQ(Text(mode, res::kConeVertex), CString("Vertex"));
    auto* cone = dynamic_cast<DConeMeas*>(CWnd::FromHandle(mode));
    ASSERT_NE(cone, nullptr);
    // The first fit had succeeded or failed with the seed; what counts here is the latest one, and
    // its failure must be what FitDone reports.
    EXPECT_FALSE(cone->FitDone());
    Sent();
    // There are enough points, so the spoken "Not enough data to fit." would not apply. A failed
    // fit is refused without speech, and the prompt already gives the reason.
    const size_t spoken = Spoken().size();
    ASSERT_TRUE(harness_->Click({mode, res::kFitB1Long}));
    harness_->Advance(10);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Spoken().size(), spoken);
    // The refused accept leaves the thirteen points in place.
    EXPECT_EQ(Arm().GetPointArray(0)->GetSize(), 13);
    ASSERT_TRUE(harness_->Click({mode, res::kFitB2Long}));
    harness_->Advance(10);
    ASSERT_TRUE(finished_);
}

// ============================================================================
// Pipe probe and cylinder windows
// ============================================================================

TEST_F(StandaloneModesTest, ThePipeProbeRunsWhileTheDialogIsOpenOnARealArmOnly) {
    struct Row {
        bool connected;
        bool closeBox;
        int result;
        int starts;
    };
    // The two rows also split the ways out: the real arm's dialog is closed by its button and
    // returns IDOK, the simulated one's by the close box and returns IDCANCEL.
    const Row rows[] = {{true, false, IDOK, 1}, {false, true, IDCANCEL, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.connected ? "real arm" : "simulated arm");
        // The arm is shared by the rows, so the counts start again for each.
        pipeArm_->starts = pipeArm_->stops = 0;
        Arm().Connected = row.connected ? 1 : 0;
        UseUnit(2);
        // The answer is queued before the launch because the message box appears while the dialog
        // is opening. The check for unused answers below then proves that the box did come up.
        if (!row.connected) harness_->AnswerMessageBox(IDOK, "No Simulation for Pipe Probe.");
        DPipeProbeMeas& dialog = Make<DPipeProbeMeas>();
        Launch([&dialog] { return dialog.DoModal(); });
        const HWND window = harness_->FindDialog(res::kPipeProbeDialog);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(harness_->UnusedAnswers(), 0u);
        EXPECT_EQ(pipeArm_->starts, row.starts);
        // The width is the 6 mm probe diameter in the chosen unit. Without a real arm the field
        // keeps its caption.
        EXPECT_EQ(Text(window, res::kFitTip), row.connected ? CString("Probe Width: 6.000000 mm") : CString("Tip"));
        EXPECT_EQ(harness_->Icon(window), 128);
        if (!row.connected) {
            // No control took the focus: Enter reaches the hidden default
            // button, which does nothing. (With the focus on Done, Enter
            // presses Done.)
            ASSERT_TRUE(harness_->Key(VK_RETURN));
            EXPECT_FALSE(finished_);
            EXPECT_EQ(pipeArm_->stops, 0);
        }
        ASSERT_TRUE(row.closeBox ? harness_->Close(window) : harness_->Click({window, IDOK}));
        ASSERT_TRUE(finished_);
        EXPECT_EQ(result_, row.result);
        // One stop is expected in both rows: closing the dialog calls it even when the probe was
        // never started, as on the simulated arm.
        EXPECT_EQ(pipeArm_->stops, 1);
    }
    EXPECT_TRUE(harness_->ProfileString("windows", DPipeProbeMeas::kPlaceKey).has_value());
}

TEST_F(StandaloneModesTest, TheCylinderWindowOpensWithItsTwoCirclesAndKeepsItsPlace) {
    // This window is opened directly with DoModal, not through a launcher, so no announcement or
    // point array is involved in the checks.
    DCylinder& dialog = Make<DCylinder>();
    Launch([&dialog] { return dialog.DoModal(); });
    const HWND window = harness_->FindDialog(res::kCylinderDialog);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(harness_->Text(window), CString("Cylinder Measurement"));
    EXPECT_EQ(Text(window, res::kCylinderCircleA), CString("Circle A"));
    EXPECT_EQ(Text(window, res::kCylinderCircleB), CString("Circle B"));
    // The dialog's Static member must be attached to the control of that id in the open window, so
    // the handles are compared.
    EXPECT_EQ(dialog.Static.GetSafeHwnd(), harness_->Resolve({window, res::kCylinderStatic}));
    ASSERT_TRUE(harness_->Click({window, IDCANCEL}));
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, IDCANCEL);
    EXPECT_TRUE(harness_->ProfileString("windows", DCylinder::kPlaceKey).has_value());
}

}  // namespace

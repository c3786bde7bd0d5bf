// The offset (edge) line mode through its launchers on the headless backend
// against the stand-in Korvane: the face's plane is measured with the
// software arm buttons, the probe is then put where a ball dragged over the
// face's edge x = 0.1 would be, poll ticks find the edge points, and the
// tests read the line Korvane received, the texts shown and what was spoken.
#include <gtest/gtest.h>

#include <cmath>

#include "modes/DOffsetLine.h"
#include "modes/FitModeTestSupport.h"
#include "res/OffsetLineDialog.h"

namespace {

using namespace fittest;

constexpr double kRadius = 0.003;     // the fixture's 6 mm ball
constexpr double kSurface = 0.097;    // the face under kPlanePoints
constexpr double kEdgeX = 0.1;        // the face ends here
const char* const kLinePacket = "KovaIPGeomLine";
const char* const kRemove = "KovaInstRemoveLastMeasurement";
const char* const kInitiated = "KovaInstMeasurementInitiated";

// The ball centre over the edge at y, lowered by drop: it rests on the
// edge, its centre beyond it by the horizontal distance the drop implies.
Vector OverTheEdge(double y, double drop) {
    return Vector(kEdgeX + std::sqrt(2 * drop * kRadius - drop * drop), y, kSurface + kRadius - drop);
}

class OffsetLineTest : public PlaneFitModesTest {
protected:
    DOffsetLine* Start() {
        Launch([this] { return Arm().RunOffsetLineMode(); });
        return Dialog<DOffsetLine>(res::kOffsetLineDialog);
    }
    // Positions below are at the instrument scale, as the mode sees them.
    void Put(const Vector& scaled) {
        const Vector live = scaled / Link().GetInstrumentScaleFactor();
        Arm().Position = live;
        Arm().ProbeTransform.SetTranslation(live);
    }
    void Press(DOffsetLine* mode, const Vector& scaled) {
        Put(scaled);
        Software(mode, kButton1 + kShortPress);
    }
    // The face's plane measured and accepted: the edge stage begins.
    void MeasureFace(DOffsetLine* mode) {
        for (const Vector& p : kPlanePoints) Press(mode, p);
        Accept(mode);
        ASSERT_EQ(Arm().CurrentPointArray, 1);
    }
    // A recording started on the face and the probe dragged to where it has
    // dropped; the next poll tick looks.
    void Drag(DOffsetLine* mode, const Vector& dropped) {
        Press(mode, Vector(0.05, 0.05, kSurface + kRadius));
        Put(dropped);
        harness_->Advance(30);
    }
    CString Shown(int id) const { return Text(res::kOffsetLineDialog, id); }
    static CString Inches(const char* label, const Vector& metres) {
        const Vector v = metres / kInch;
        return CString::Formatted("%s = %8.3f %8.3f %8.3f", label, v.x, v.y, v.z);
    }
};

using ScaledOffsetLineTest = AtScaleTwo<OffsetLineTest>;

TEST_F(ScaledOffsetLineTest, TwoEdgeDropsGiveTheFacesEdgeLineWithItsEndsAsRawPointsUnderOneName) {
    ASSERT_EQ(Link().GetInstrumentScaleFactor(), 2.0);
    UseRealArm();
    S().SendIntermediatePoints = 1;
    S().SendGeometries = 0;
    S().LineType = 0;
    // The line launcher hands over for line type 0; Korvane hears once.
    Launch([this] { return Arm().RunLineMode(); });
    auto* mode = Dialog<DOffsetLine>(res::kOffsetLineDialog);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(OfClass(Checkpoint(), kInitiated).size(), 1u);
    EXPECT_EQ(harness_->Text({harness_->FindDialog(res::kOffsetLineDialog)}), CString("Offset Line Measurement"));
    EXPECT_TRUE(Spoke("Measure at least three Points on Plane."));
    EXPECT_EQ(Shown(res::kOffsetLineTip), CString("Tip Dia: 6.000000 mm"));
    EXPECT_EQ(Shown(res::kOffsetLineRecording), CString("OFF"));
    EXPECT_EQ(mode->Indicator().GetBkColor(), NewColorStatic::kRed);
    EXPECT_FALSE(Enabled(res::kOffsetLineDialog, IDOK));

    MeasureFace(mode);
    EXPECT_EQ(Arm().GetPointArrayCount(), 1) << "the edge stage keeps no points";
    EXPECT_TRUE(S().OffsetLinePlaneDefined);
    EXPECT_EQ(S().OffsetLinePlane.PointCount, 4);
    EXPECT_EQ(Shown(IDOK), CString("Accept Line"));
    EXPECT_FALSE(Enabled(res::kOffsetLineDialog, IDOK));
    EXPECT_TRUE(Spoke("Hit measure button, and drag over edge for line points."));

    // Resting on the face, the ball has not dropped.
    Press(mode, Vector(0.05, 0.05, kSurface + kRadius));
    harness_->Advance(30);
    EXPECT_EQ(Shown(res::kOffsetLineRecording), CString("ON"));
    EXPECT_EQ(mode->Indicator().GetBkColor(), NewColorStatic::kGreen);
    EXPECT_FALSE(mode->P1Found);
    const int beeps = Tones(800);

    const Vector first = OverTheEdge(0.02, kRadius / 2);
    Put(first);
    harness_->Advance(30);
    ASSERT_TRUE(mode->P1Found);
    EXPECT_EQ(Tones(800), beeps + 1);
    EXPECT_EQ(Shown(res::kOffsetLineRecording), CString("OFF"));
    EXPECT_EQ(Shown(res::kOffsetLineP1), Inches("P1", first));
    EXPECT_FALSE(Enabled(res::kOffsetLineDialog, IDOK));

    const Vector second = OverTheEdge(0.08, kRadius);
    Drag(mode, second);
    ASSERT_TRUE(mode->P2Found);
    EXPECT_EQ(Shown(res::kOffsetLineP2), Inches("P2", second));
    EXPECT_EQ(Shown(res::kOffsetLineDelta), Inches("Delta", second - first));
    EXPECT_TRUE(Enabled(res::kOffsetLineDialog, IDOK));
    Checkpoint();

    Accept(mode);
    const auto packets = Checkpoint();
    // Each ball centre dropped onto the face and moved by its own offset
    // across the line through both, towards the face.
    const Vector e0(first.x, first.y, kSurface);
    const Vector e1(second.x, second.y, kSurface);
    const Vector along = (e1 - e0).Unit();
    const Vector across(-along.y, along.x, 0.0);
    const Vector start = e0 + across * (kRadius * std::sqrt(3.0) / 2);
    const Vector end = e1 + across * kRadius;
    ASSERT_NEAR(end.x, kEdgeX, 1e-6) << "near the edge";
    const auto lines = OfClass(packets, kLinePacket);
    ASSERT_EQ(lines.size(), 1u);
    ExpectNear(Vec(lines[0].fields.Find("point1")), start / kInch, 1e-6, "start on the edge, inches");
    ExpectNear(Vec(lines[0].fields.Find("point2")), end / kInch, 1e-6, "end on the edge, inches");
    EXPECT_EQ(Field(lines[0], "name"), "G_P1");
    const auto notes = Strings(lines[0].fields.Find("notes"));
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0], "Edge Line created by " + Link().InstrumentShortName.str());
    EXPECT_EQ(notes[1].rfind("Plane Created ", 0), 0u);
    EXPECT_EQ(notes[2], "4 Samples for Plane   ");
    EXPECT_EQ(notes[3], "Plane: Max Error: 0.000000 mm   RMS Error: 0.000000 mm mm");
    // The raw ends at the arm's scale, both under the one point name.
    const auto points = OfClass(packets, kMeasurement);
    ASSERT_EQ(points.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Field(points[i], "groupName"), "G_P1-Meas");
        EXPECT_EQ(Field(points[i], "targetName"), "P1");
    }
    ExpectNear(ItemPosition(points[0], 0), start / 2.0 / kInch, 1e-6, "raw start");
    ExpectNear(ItemPosition(points[1], 0), end / 2.0 / kInch, 1e-6, "raw end");
    EXPECT_EQ(S().GroupName, CString("G"));
    EXPECT_EQ(S().PointName, CString("P2"));
    EXPECT_TRUE(Spoke("Line accepted"));
    // Ready for the next edge.
    EXPECT_EQ(Arm().CurrentPointArray, 1);
    EXPECT_FALSE(mode->P1Found || mode->P2Found);
    EXPECT_EQ(Shown(res::kOffsetLineP1), CString("P1"));
    EXPECT_EQ(Shown(res::kOffsetLineP2), CString("P2"));
    EXPECT_EQ(Shown(res::kOffsetLineDelta), CString("Delta"));
    EXPECT_FALSE(Enabled(res::kOffsetLineDialog, IDOK));

    CancelMode(mode);
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 0);
    EXPECT_EQ(Arm().GetPointArrayCount(), 0);
}

TEST_F(OffsetLineTest, TheDropTestTheOffsetsAndTheDirectionAcrossTheEdge) {
    UseRealArm();
    auto* mode = Start();
    ASSERT_NE(mode, nullptr);
    MeasureFace(mode);
    const Vector down(0, 0, -1);
    const double least = 0.0125 * kInch;
    for (int unit : {0, 2}) {  // inches, mm: the least drop is the same
        Link().Units->LengthUnit = unit;
        const struct {
            double height;
            bool drops;
        } rows[] = {{kRadius, false}, {kRadius - least + 1e-7, false}, {kRadius - least - 1e-7, true},
                    {0.0, true},      {kRadius + 0.001, false}};
        for (const auto& row : rows) {
            bool drops = false;
            harness_->Run([&] { drops = mode->CheckEdgeDrop(Vector(0.2, 0.05, kSurface + row.height), down); });
            EXPECT_EQ(drops, row.drops) << unit << " " << row.height;
            if (drops) {
                EXPECT_NEAR(mode->Drop1, kRadius - row.height, 1e-12);
            }
        }
    }

    const struct {
        double drop;
        bool ok;
        double offset;
    } offsets[] = {{kRadius, true, kRadius},
                   {kRadius / 2, true, kRadius * std::sqrt(3.0) / 2},
                   {0.0, true, 0.0},
                   {-0.0001, false, 0.0},
                   {2 * kRadius + 0.0001, false, 0.0}};
    for (const auto& row : offsets) {
        double offset = -1;
        EXPECT_EQ(mode->EdgeOffsetFromDrop(row.drop, offset), row.ok) << row.drop;
        if (row.ok) {
            EXPECT_NEAR(offset, row.offset, 1e-12) << row.drop;
        }
    }

    // The plane's origin (0.05, 0.05) is on the face, towards -x.
    const Vector e0(kEdgeX, 0.02, kSurface);
    const Vector e1(kEdgeX, 0.08, kSurface);
    Vector forward;
    Vector backward;
    ASSERT_TRUE(mode->GetOffsetDirection(e0, e1, forward));
    ASSERT_TRUE(mode->GetOffsetDirection(e1, e0, backward));
    ExpectNear(forward, Vector(-1, 0, 0), 1e-12, "towards the face");
    ExpectNear(backward, Vector(-1, 0, 0), 1e-12, "either order");
    // No edge, or the origin on it: no side to move to.
    Vector none;
    EXPECT_FALSE(mode->GetOffsetDirection(e0, e0, none));
    EXPECT_FALSE(mode->GetOffsetDirection(Vector(0.05, 0, kSurface), Vector(0.05, 0.1, kSurface), none));
    CancelMode(mode);
}

// A plane picked in Korvane may face into the material; its frame says so.
TEST_F(OffsetLineTest, AStoredPlaneFacingIntoTheFaceIsReusedAndTheRestingBallDoesNotCountAsADrop) {
    UseRealArm();
    PlaneObj stored;
    stored.Frame.SetAxes(Vector(1, 0, 0), Vector(0, -1, 0), Vector(0, 0, -1));
    stored.Frame.SetTranslation(Vector(0.05, 0.05, kSurface));
    stored.CreationText = "PLN1 from Kova 10:00:00 01/02/2023";
    S().OffsetLinePlane = stored;
    S().OffsetLinePlaneDefined = true;
    auto* mode = Start();
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(Spoke("Measure at least three Points on Plane, or accept Plane."));
    EXPECT_EQ(Shown(res::kOffsetLineGroupBox), CString("Plane PLN1 from Kova 10:00:00 01/02/2023"));
    EXPECT_TRUE(Enabled(res::kOffsetLineDialog, IDOK));
    Accept(mode);
    ASSERT_EQ(Arm().CurrentPointArray, 1);
    EXPECT_EQ(Shown(IDOK), CString("Accept Line"));

    Press(mode, Vector(0.05, 0.05, kSurface + kRadius));
    harness_->Advance(30);
    EXPECT_FALSE(mode->P1Found);
    Put(OverTheEdge(0.02, 0.001));
    harness_->Advance(30);
    ASSERT_TRUE(mode->P1Found);
    EXPECT_NEAR(mode->Drop1, 0.001, 1e-12);
    CancelMode(mode);
}

TEST_F(OffsetLineTest, DeletesDropEdgePointsWithoutTouchingKorvaneAndFailedAcceptsSendNothing) {
    UseRealArm();
    S().GeometryName = "E1";
    auto* mode = Start();
    ASSERT_NE(mode, nullptr);
    Press(mode, kPlanePoints[0]);
    Press(mode, kPlanePoints[1]);
    Accept(mode);
    EXPECT_EQ(SpokenCount("Not enough data."), 1);
    EXPECT_EQ(Arm().CurrentPointArray, 0);
    Press(mode, kPlanePoints[2]);
    Press(mode, kPlanePoints[3]);
    Accept(mode);
    ASSERT_EQ(Arm().CurrentPointArray, 1);

    Drag(mode, OverTheEdge(0.02, kRadius));
    ASSERT_TRUE(mode->P1Found);
    Checkpoint();
    Accept(mode);
    EXPECT_TRUE(Spoke("Need two points for the line."));
    DeleteLast(mode);
    EXPECT_FALSE(mode->P1Found);
    EXPECT_TRUE(Shown(res::kOffsetLineP1).IsEmpty());
    // Record / Delete Last, held: nothing of this mode's is in Korvane.
    Drag(mode, OverTheEdge(0.02, kRadius));
    Drag(mode, OverTheEdge(0.08, kRadius));
    ASSERT_TRUE(mode->P2Found);
    S().Button1Function = 4;
    Software(mode, kButton1 + kLongPress);
    EXPECT_FALSE(mode->P2Found);
    EXPECT_TRUE(mode->P1Found);
    EXPECT_EQ(S().PointName, CString("P1"));
    EXPECT_TRUE(OfClass(Checkpoint(), kRemove).empty());
    S().Button1Function = 1;

    // Ball centres more than a radius below the face: no real offset.
    Drag(mode, Vector(0.2, 0.08, kSurface - 0.004));
    ASSERT_TRUE(mode->P2Found);
    Accept(mode);
    EXPECT_EQ(Shown(res::kOffsetLinePrompt), CString("Could not calculate offsets, re-scan."));
    EXPECT_FALSE(mode->P1Found || mode->P2Found);
    EXPECT_EQ(Shown(res::kOffsetLineP1), CString("P1"));
    EXPECT_FALSE(Enabled(res::kOffsetLineDialog, IDOK));
    EXPECT_TRUE(OfClass(Checkpoint(), kLinePacket).empty());
    EXPECT_EQ(S().GeometryName, CString("E1")) << "a re-scan keeps the name";

    Drag(mode, OverTheEdge(0.02, kRadius));
    Drag(mode, OverTheEdge(0.08, kRadius));
    Accept(mode);
    const auto lines = OfClass(Checkpoint(), kLinePacket);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Field(lines[0], "name"), "E1");
    EXPECT_EQ(S().GeometryName, CString("E2"));
    CancelMode(mode);
}

TEST_F(OffsetLineTest, WithoutAConnectedArmTheDialogKeepsItsTemplateTextsAndSimulatesNothing) {
    Arm().Position = Vector(0.1, 0.2, 0.3);
    auto* mode = Start();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(Shown(res::kOffsetLineTip), CString("Tip"));
    EXPECT_TRUE(Shown(res::kOffsetLineRecording).IsEmpty());
    EXPECT_FALSE(Spoke("Measure at least three Points on Plane."));
    harness_->Advance(200);
    ExpectNear(Arm().Position, Vector(0.1, 0.2, 0.3), 0.0, "the probe stays");
    Software(mode, kButton2 + kLongPress);
    harness_->Advance(30);
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 0);
}

}  // namespace

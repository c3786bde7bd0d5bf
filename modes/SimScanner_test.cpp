// The simulated scanner on the headless backend against the stand-in
// Korvane: lines fed into the clouds that the main dialog sends, their
// shape and rate, the guards on the line parameters, thinning, the new
// band after 100 sends, stripes with their line frames, and every way the
// stream ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "hostlink/KovaArm.h"
#include "platform/ui/System.h"
#include "modes/DSimScannerMeas.h"
#include "modes/PathModeTestSupport.h"
#include "res/ScannerSimDialog.h"

namespace {

using namespace pathtest;

const char* const kCloud = "KovaIPCloud";
const char* const kStripes = "KovaIPScanStripeCloud";

std::vector<Vector> CloudPoints(const std::vector<Received>& packets) {
    std::vector<Vector> out;
    for (const Received& p : packets) {
        if (p.cls != kCloud) continue;
        for (const JsonValue& block : p.fields.Find("blocks")->Items())
            for (const JsonValue& q : block.Find("points")->Items())
                out.emplace_back(q.Find("x")->AsDouble(), q.Find("y")->AsDouble(), q.Find("z")->AsDouble());
    }
    return out;
}

// The line loop runs inside the Start handler and waits with the messages
// pumped, through virtual time: it never hands control back to the test on
// its own. The test acts as the user from inside it, through a poller the
// loop's message pump runs.
class SimScannerTest : public PathModeTest {
protected:
    void SetUp() override {
        PathModeTest::SetUp();
        S().SendScanStripeClouds = false;
        S().ThinningFactor = 1;
        S().Voxelize = false;
        S().CloudSendInterval = 0.1;
        S().AutoIncrementCloudName = true;
    }
    void TearDown() override {
        for (int id : pollers_) harness_->Run([id] { fw::RemovePoller(id); });
        PathModeTest::TearDown();
    }
    DSimScannerMeas* Open() {
        // The simulated arm's scanner start runs the dialog.
        Launch([this] { return Arm().StartScanner(); });
        const HWND dialog = Mode(res::kScannerSimDialog);
        EXPECT_NE(dialog, nullptr);
        return dynamic_cast<DSimScannerMeas*>(CWnd::FromHandle(dialog));
    }
    void Set(DSimScannerMeas* d, int points, int vary, int rate) {
        ASSERT_TRUE(harness_->SetText({d->m_hWnd, res::kScannerSimPointsPerLine}, CString::Formatted("%d", points)));
        ASSERT_TRUE(harness_->SetText({d->m_hWnd, res::kScannerSimVaryBy}, CString::Formatted("%d", vary)));
        ASSERT_TRUE(harness_->SetText({d->m_hWnd, res::kScannerSimLinesPerSecond}, CString::Formatted("%d", rate)));
    }
    // Once `when` holds, `act` runs, once, as the program.
    void When(std::function<bool()> when, std::function<void()> act) {
        auto fired = std::make_shared<bool>(false);
        int id = 0;
        harness_->Run([&] {
            id = fw::AddPoller([fired, when, act] {
                if (*fired || !when()) return;
                *fired = true;
                act();
            });
        });
        pollers_.push_back(id);
    }
    // The user clicks a button of the dialog.
    static void Click(DSimScannerMeas* d, int id) {
        PostMessage(d->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
    // Start, and the loop runs until `stopWhen` holds and Stop is clicked.
    void StartUntil(DSimScannerMeas* d, std::function<bool()> stopWhen) {
        When(stopWhen, [d] { Click(d, res::kScannerSimStop); });
        ASSERT_TRUE(harness_->Click({d->m_hWnd, res::kScannerSimStart}));
        EXPECT_EQ(d->Running, 0);
    }

    std::vector<int> pollers_;
};

TEST_F(SimScannerTest, LinesOfPointsReachKorvaneInInchesAtTheChosenRateUntilStop) {
    DSimScannerMeas* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(theApp.CurrentModeDialog, d);
    EXPECT_EQ(Arm().MeasurementActive, 1);
    EXPECT_TRUE(harness_->Topmost(d->m_hWnd));
    EXPECT_EQ(harness_->Text({d->m_hWnd, res::kScannerSimPointsPerLine}), CString("512"));
    Set(d, 10, 0, 10);
    Sent();
    const DWORD start = harness_->Tick();
    StartUntil(d, [d] { return d->LinesMade >= 10; });
    // Half a second before the first line, then ten lines a second.
    EXPECT_EQ(d->LinesMade, 10);
    EXPECT_NEAR(static_cast<double>(harness_->Tick() - start), 1500.0, 20.0);
    EXPECT_EQ(S().GroupName, CString("G1"));  // the stream's end advanced the names once

    const std::vector<Vector> points = CloudPoints(Sent());
    ASSERT_GE(points.size(), 80u);
    ASSERT_LE(points.size(), 100u);
    // Each line lies at x = X0 (+ up to 1 cm), X0 moving 0.1 m per line;
    // z within 1 cm under 0.5 m. All in inches.
    std::vector<double> xs;
    for (const Vector& p : points) {
        EXPECT_GE(p.z, (0.5 - 0.01) / kInch - 1e-9);
        EXPECT_LE(p.z, 0.5 / kInch + 1e-9);
        xs.push_back(p.x * kInch);
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 1; i < xs.size(); ++i) {
        const double step = xs[i] - xs[i - 1];
        EXPECT_TRUE(step <= 0.01 + 1e-9 || (step >= 0.09 - 1e-9 && step <= 0.11 + 1e-9)) << step;
    }

    ASSERT_TRUE(harness_->Click({d->m_hWnd, IDOK}));
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 1);
    EXPECT_EQ(theApp.CurrentModeDialog, nullptr);
    EXPECT_EQ(Arm().MeasurementActive, 0);
}

TEST_F(SimScannerTest, RatesBelowOneAndVariationsBeyondTheLineAreHeldInRangeAndStartRunsOneStream) {
    DSimScannerMeas* d = Open();
    Set(d, 10, 50, 0);
    // A second Start while the stream runs starts no second one (its end
    // would advance the names twice).
    When([d] { return d->LinesMade >= 1; }, [d] { Click(d, res::kScannerSimStart); });
    const DWORD start = harness_->Tick();
    StartUntil(d, [this, start] { return harness_->Tick() - start >= 3600; });
    EXPECT_EQ(harness_->Text({d->m_hWnd, res::kScannerSimLinesPerSecond}), CString("1"));
    EXPECT_EQ(d->LinesMade, 3);  // one line a second after the first half second
    EXPECT_EQ(S().GroupName, CString("G1"));
    EXPECT_LE(CloudPoints(Sent()).size(), 30u);
    ASSERT_TRUE(harness_->Click({d->m_hWnd, IDOK}));
    ASSERT_TRUE(finished_);
}

TEST_F(SimScannerTest, ALineRateThatIsNoNumberStartsNoStream) {
    DSimScannerMeas* d = Open();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(harness_->SetText({d->m_hWnd, res::kScannerSimLinesPerSecond}, "fast"));
    harness_->AnswerMessageBox(IDOK, "integer");
    ASSERT_TRUE(harness_->Click({d->m_hWnd, res::kScannerSimStart}));
    EXPECT_EQ(harness_->UnusedAnswers(), 0u);
    EXPECT_EQ(d->Running, 0);
    EXPECT_EQ(d->LinesMade, 0);
    EXPECT_EQ(S().GroupName, CString("G"));
    ASSERT_TRUE(harness_->SetText({d->m_hWnd, res::kScannerSimLinesPerSecond}, "10"));
    ASSERT_TRUE(harness_->Click({d->m_hWnd, IDOK}));
    ASSERT_TRUE(finished_);
}

// Every ThinningFactor-th position of a line becomes a point; a factor
// below 1 keeps them all, one beyond the line leaves the lines empty.
TEST_F(SimScannerTest, ThinningKeepsEveryNthPositionOfALine) {
    const struct {
        int factor;
        size_t perLine;
    } cases[] = {{1, 10}, {0, 10}, {-3, 10}, {5, 2}, {4, 2}, {20, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        S().ThinningFactor = c.factor;
        DSimScannerMeas* d = Open();
        ASSERT_NE(d, nullptr);
        Set(d, 10, 0, 20);
        Sent();
        StartUntil(d, [d] { return d->LinesMade >= 10; });
        // What the stopped stream had not sent yet is still in the cloud.
        const size_t points = CloudPoints(Sent()).size() + Arm().Cloud->GetPointCount();
        EXPECT_EQ(points, 10 * c.perLine);
        ASSERT_TRUE(harness_->Click({d->m_hWnd, IDOK}));
        ASSERT_TRUE(finished_);
        harness_->Run([this] { Arm().ClearClouds(); });
    }
}

// Voxel thinning waits for enough points; what a stopped stream leaves
// behind is dropped, so the next stream starts with an empty cloud.
TEST_F(SimScannerTest, WithVoxelsTheStreamsLeftoverPointsAreDroppedAtItsEnd) {
    S().Voxelize = true;
    S().VoxelizeAbovePoints = 1000000;
    DSimScannerMeas* d = Open();
    Set(d, 10, 0, 20);
    Sent();
    StartUntil(d, [d] { return d->LinesMade >= 5; });
    EXPECT_TRUE(CloudPoints(Sent()).empty());
    EXPECT_EQ(Arm().Cloud->GetPointCount(), 0u);
    ASSERT_TRUE(harness_->Click({d->m_hWnd, IDOK}));
}

TEST_F(SimScannerTest, AfterAHundredSendsTheLinesStartOverAtFiveMetresInANewBand) {
    DSimScannerMeas* d = Open();
    Set(d, 10, 0, 10);
    const double y0 = DSimScannerMeas::Y0;
    ArmBase* arm = &Arm();
    When([d] { return d->LinesMade >= 3; }, [arm] { arm->PointCounter = 101; });
    Sent();
    StartUntil(d, [d] { return d->LinesMade >= 6; });
    EXPECT_EQ(DSimScannerMeas::Y0, y0 + 3.0);
    EXPECT_LT(Arm().PointCounter, 10);
    const std::vector<Vector> points = CloudPoints(Sent());
    ASSERT_FALSE(points.empty());
    // The last lines: just past 5 m in x, in the new band.
    const Vector last = points.back();
    EXPECT_GE(last.x * kInch, 5.1 - 1e-9);
    EXPECT_LE(last.x * kInch, 5.31 + 1e-9);
    EXPECT_GE(last.y * kInch, y0 + 3.0 - 1e-9);
    ASSERT_TRUE(harness_->Click({d->m_hWnd, IDOK}));
}

TEST_F(SimScannerTest, StripesCarryTheirLineFrameAtTheLinesMiddle) {
    S().SendScanStripeClouds = true;
    DSimScannerMeas* d = Open();
    Set(d, 10, 0, 10);
    Sent();
    StartUntil(d, [d] { return d->LinesMade >= 8; });
    int checked = 0;
    for (const Received& p : OfClass(Sent(), kStripes)) {
        for (const JsonValue& stripe : p.fields.Find("stripes")->Items()) {
            const auto& pts = stripe.Find("points")->Items();
            if (pts.size() != 10) continue;
            const JsonValue* frame = stripe.Find("frame");
            const auto& r = frame->Find("rotation")->Items();
            // Rotation (180, 0, 0): the line frame looks straight down.
            EXPECT_NEAR(r.at(0).AsDouble(), 1, 1e-12);
            EXPECT_NEAR(r.at(4).AsDouble(), -1, 1e-12);
            EXPECT_NEAR(r.at(8).AsDouble(), -1, 1e-12);
            const Vector middle(pts.at(5).Find("x")->AsDouble(), pts.at(5).Find("y")->AsDouble(),
                                pts.at(5).Find("z")->AsDouble());
            ExpectNear(Vec(frame->Find("translation")), middle, 1e-9, "the frame at the middle point");
            ++checked;
        }
    }
    EXPECT_GT(checked, 3);
    ASSERT_TRUE(harness_->Click({d->m_hWnd, IDOK}));
}

TEST_F(SimScannerTest, ACancelFromOutsideTheCloseBoxOrDoneEndsTheStreamAndTheDialog) {
    DSimScannerMeas* d = Open();
    Set(d, 10, 0, 10);
    When([d] { return d->LinesMade >= 3; }, [] { CancelModeDialog(theApp.CurrentModeDialog); });
    ASSERT_TRUE(harness_->Click({d->m_hWnd, res::kScannerSimStart}));
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 1);
    EXPECT_EQ(Mode(res::kScannerSimDialog), nullptr);

    d = Open();
    When([d] { return d->LinesMade >= 2; }, [d] { PostMessage(d->m_hWnd, WM_CLOSE, 0, 0); });
    ASSERT_TRUE(harness_->Click({d->m_hWnd, res::kScannerSimStart}));
    ASSERT_TRUE(finished_);
    EXPECT_EQ(Spoken().back(), CString("Measurement cancelled."));

    d = Open();
    When([d] { return d->LinesMade >= 2; }, [d] { Click(d, IDOK); });
    ASSERT_TRUE(harness_->Click({d->m_hWnd, res::kScannerSimStart}));
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 1);
    EXPECT_EQ(theApp.CurrentModeDialog, nullptr);
}

}  // namespace

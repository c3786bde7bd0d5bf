// The frame mode on the headless backend against the stand-in Korvane:
// frames sent under the frame-name field, which advances or stays, an
// edited name, a frame Korvane asks for, the simulated probe's frame.
#include <gtest/gtest.h>

#include "modes/DFrameMeas.h"
#include "modes/PathModeTestSupport.h"
#include "res/FrameModeDialog.h"

namespace {

using namespace pathtest;

const char* const kFrame = "KovaIPGeomFrame";

Vector Column(const Received& frame, int column) {
    const auto& r = frame.fields.Find("frame")->Find("rotation")->Items();
    return Vector(r.at(column).AsDouble(), r.at(3 + column).AsDouble(), r.at(6 + column).AsDouble());
}
Vector Translation(const Received& frame) { return Vec(frame.fields.Find("frame")->Find("translation")); }

class FrameTest : public PathModeTest {
protected:
    void Run() { Launch([this] { return Arm().RunFrameMode(); }); }
    // The batches of packets Korvane received in one message each (a
    // frame measurement goes as its reading and its frame together).
    std::vector<std::vector<Received>> Batches() {
        Checkpoint();
        std::vector<std::vector<Received>> out;
        for (const JsonValue& l : host_->Record()) {
            if (l.Find("dir")->AsString() != "in" || l.Find("kind")->AsString() != "Packets") continue;
            std::vector<Received> batch;
            for (const JsonValue& p : l.Find("packets")->Items())
                batch.push_back({p.Find("class")->AsString(), *p.Find("fields")});
            out.push_back(std::move(batch));
        }
        return out;
    }
};

TEST_F(FrameTest, EachRecordSendsAFrameUnderTheNameFieldWhichAdvancesAndMayBeEdited) {
    UseRealArm();
    PutProbe(Vector(1, 2, 3) * kInch);
    Run();
    const HWND mode = Mode(res::kFrameDialog);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(Arm().FrameDialogOpen, 1);
    EXPECT_EQ(OfClass(Sent(), kInitiated).size(), 1u);
    EXPECT_EQ(harness_->Text({mode, res::kFrameName}), CString("P1"));

    Press(res::kFrameDialog, kB1Short);
    Press(res::kFrameDialog, kB1Short);
    auto frames = OfClass(Sent(), kFrame);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(Str(frames[0], "name"), "P1");
    EXPECT_EQ(Str(frames[1], "name"), "P2");
    EXPECT_EQ(frames[0].fields.Find("kind")->AsInt64(), 0);
    ExpectNear(Translation(frames[0]), Vector(1, 2, 3), 1e-9, "the probe in inches");
    EXPECT_EQ(harness_->Text({mode, res::kFrameName}), CString("P3"));
    EXPECT_EQ(harness_->Text({mode, res::kFrameCount}), CString("2 Frames Recorded"));
    // Position in inches (the default unit), then the probe's angles.
    EXPECT_EQ(harness_->Text({mode, res::kFrameCurrent}).Left(20), CString(" 1.000  2.000  3.000"));
    EXPECT_EQ(harness_->Text({mode, res::kFrameLast}), harness_->Text({mode, res::kFrameCurrent}));

    // A name typed into the field is the next frame's.
    ASSERT_TRUE(harness_->SetText({mode, res::kFrameName}, "Datum7"));
    Press(res::kFrameDialog, kB1Short);
    frames = OfClass(Sent(), kFrame);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(Str(frames[0], "name"), "Datum7");
    EXPECT_EQ(harness_->Text({mode, res::kFrameName}), CString("Datum8"));

    Press(res::kFrameDialog, kB1Long);  // accept: the mode ends
    ASSERT_TRUE(finished_);
    EXPECT_EQ(result_, 1);
    EXPECT_EQ(Arm().FrameDialogOpen, 0);
    EXPECT_EQ(theApp.CurrentModeDialog, nullptr);
}

TEST_F(FrameTest, WithoutAutoIncrementEveryFrameKeepsTheName) {
    UseRealArm();
    S().AutoIncrementFrameName = false;
    Run();
    for (int i = 0; i < 3; ++i) Press(res::kFrameDialog, kB1Short);
    const auto frames = OfClass(Sent(), kFrame);
    ASSERT_EQ(frames.size(), 3u);
    for (const Received& f : frames) EXPECT_EQ(Str(f, "name"), "P1");

    // "Delete Last" takes back the frames of this run, and no more.
    S().PointName = "P9";
    for (int i = 0; i < 4; ++i) {
        harness_->Run([this] {
            Arm().ButtonEvent = 2 + 256;  // "Delete Last / Cancel" short, as a software press
            Arm().SoftwarePressPending = 1;
        });
        harness_->Advance(10);
    }
    EXPECT_EQ(OfClass(Sent(), kRemove).size(), 3u);
    EXPECT_EQ(S().PointName, CString("P6"));
    ASSERT_TRUE(harness_->Click({Mode(res::kFrameDialog), IDOK}));
    EXPECT_EQ(result_, 1);
}

TEST_F(FrameTest, AFrameKorvaneAsksForIsSentOnceOnTheNextIdlePoll) {
    UseRealArm();
    PutProbe(Vector(4, 5, 6) * kInch);
    Run();
    const size_t before = Batches().size();
    harness_->Run([this] { Arm().FrameRequested = 1; });
    harness_->Advance(50);  // several polls
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), before + 1);
    EXPECT_EQ(Classes(batches.back()), (std::vector<std::string>{"KovaIPMeasDataCMM", kFrame}));
    const auto frames = OfClass(batches.back(), kFrame);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].fields.Find("kind")->AsInt64(), 1);
    ExpectNear(Translation(frames[0]), Vector(4, 5, 6), 1e-9, "the live probe");
    EXPECT_EQ(Arm().FrameRequested, 0);
    ASSERT_TRUE(harness_->Click({Mode(res::kFrameDialog), IDOK}));
}

TEST_F(FrameTest, TheSimulatedProbePointsStraightDownBelowTheArm) {
    Run();
    const HWND mode = Mode(res::kFrameDialog);
    for (int id : {res::kFrameB1Short, res::kFrameB1Long, res::kFrameB2Short, res::kFrameB2Long})
        EXPECT_TRUE(harness_->Visible({mode, id}));
    harness_->Advance(20);
    const Vector z = Arm().ProbeTransform.GetZAxis();
    ExpectNear(z, Vector(0, 0, -1), 1e-15, "the probe's axis");
    EXPECT_EQ(Arm().Position.z, -0.3);
    EXPECT_TRUE(Arm().Position.x >= 0 && Arm().Position.x <= 1 && Arm().Position.y >= 0 && Arm().Position.y <= 1);
    ExpectNear(Arm().ProbeTransform.GetTranslation(), Arm().Position, 0, "the frame at the probe");

    // The B2 buttons do nothing here; B1 short records at the next poll.
    ASSERT_TRUE(harness_->Click({mode, res::kFrameB2Short}));
    ASSERT_TRUE(harness_->Click({mode, res::kFrameB2Long}));
    ASSERT_TRUE(harness_->Click({mode, res::kFrameB1Short}));
    harness_->Advance(10);
    const auto frames = OfClass(Sent(), kFrame);
    ASSERT_EQ(frames.size(), 1u);
    ExpectNear(Column(frames[0], 2), Vector(0, 0, -1), 1e-12, "its z axis sent");
    EXPECT_NEAR(Translation(frames[0]).z, -0.3 / kInch, 1e-9);
    EXPECT_FALSE(finished_);
    ASSERT_TRUE(harness_->Click({mode, IDOK}));
    EXPECT_EQ(result_, 1);
}

}  // namespace

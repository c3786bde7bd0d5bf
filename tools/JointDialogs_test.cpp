// The joint-set tools' dialogs on the headless backend: frame and joint
// drives through a library whose driver the test plays, the set manager,
// and the joint jog of the simulated arm with its live updates to the
// stand-in Korvane.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "modes/ModeTestSupport.h"
#include "res/JointDialogs.h"
#include "tools/ArmJointDriver.h"
#include "tools/ArticulatedArmWrapper.h"
#include "tools/DFrameDrive.h"
#include "tools/DJointDrive.h"
#include "tools/DJtJog.h"
#include "tools/DManageJtSets.h"

namespace {

using modetest::ModeTest;

// The arm behind a library: what it reads, and every drive it was asked for.
class FakeDriver : public JointArmDriver {
public:
    // While false, each call fails and the two getters leave their output untouched, but drives
    // are still recorded, so a test can count the attempts.
    bool works = true;
    // The default lies far below the joint values the tests use, so no set is refused until a test
    // names one.
    double refuseFirstJoint = -1e9;  // a set with this J1 does not drive
    Transform frame;
    GenVec joints{7};
    // Both lists keep the order of the calls and are never cleared, so a test's later counts build
    // on its earlier ones.
    std::vector<Transform> frames;
    std::vector<GenVec> driven;

    bool GetFrame(Transform& out) override {
        if (works) out = frame;
        return works;
    }
    bool DriveToFrame(const Transform& f) override {
        frames.push_back(f);
        return works;
    }
    bool GetJoints(GenVec& out) override {
        if (works) out = joints;
        return works;
    }
    bool DriveToJoints(const GenVec& j) override {
        driven.push_back(j);
        // The set was recorded above, so a refused one still appears in driven.
        return works && j[0] != refuseFirstJoint;
    }
};

// Gives each test a joint-set library that talks to the fake driver. A test opens a dialog, works
// it through the harness while it runs modally, and closes it with IDOK before the dialog object
// goes out of scope.
class JointDialogsTest : public ModeTest {
protected:
    void SetUp() override {
        ModeTest::SetUp();
        // The library is given the address only; driver_ is declared before library_ and so is
        // destroyed after it.
        library_.SetArmDriver(&driver_);
    }
    void AddSet(const char* name, double j1) {
        auto set = std::make_unique<NamedJointSet>();
        set->Name = name;
        // Only the first joint is set; its value is how the tests recognise a set among the
        // recorded drives.
        set->SetJoint(0, j1);
        library_.JointSets.push_back(std::move(set));
    }
    template <class D> HWND Open(D& dialog) {
        // DoModal does not return until the dialog closes, so it runs as a task while the test
        // goes on. The task refers to the caller's dialog, which must outlive it.
        task_ = harness_->Start([&dialog] { return dialog.DoModal(); });
        return harness_->ActiveDialog();
    }
    void Plus(HWND d, int spin) { ASSERT_TRUE(harness_->Click({d, spin})); }
    // The two halves of a spin are separate targets; the lower one has the spin's id plus the
    // offset.
    void Minus(HWND d, int spin) { ASSERT_TRUE(harness_->Click({d, spin + res::kSpinDownOffset})); }

    FakeDriver driver_;
    ArticulatedArmWrapper library_;
    fw::headless::Harness::Task task_;
};

TEST_F(JointDialogsTest, FrameDriveReadsTheFrameStepsItAndDrivesThere) {
    // The first vector holds the angles and the second the translation, so the fields start at X
    // 1, Y 2, Z 3 and RY 20.
    driver_.frame = Transform::FromAngles(Vector(10, 20, 30), Vector(1, 2, 3));
    DFrameDrive dialog(library_);
    const HWND d = Open(dialog);
    ASSERT_EQ(harness_->TemplateId(d), res::kFrameDriveDialog);
    EXPECT_EQ(harness_->Icon(d), 128);
    EXPECT_DOUBLE_EQ(dialog.X, 1.0);
    EXPECT_DOUBLE_EQ(dialog.Z, 3.0);
    EXPECT_NEAR(dialog.RY, 20.0, 1e-9);
    Plus(d, res::kFrameXSpin);    // + the linear increment, 5
    Minus(d, res::kFrameRZSpin);  // - the angular increment, 3
    ASSERT_TRUE(harness_->SetText({d, res::kFrameLinearIncrement}, "0.5"));
    Minus(d, res::kFrameYSpin);
    // X is 1 + 5, stepped before the increment was changed; Y is 2 - 0.5 with the new one; RZ is
    // 30 - 3, as the angular increment is separate.
    EXPECT_DOUBLE_EQ(dialog.X, 6.0);
    EXPECT_DOUBLE_EQ(dialog.Y, 1.5);
    EXPECT_NEAR(dialog.RZ, 27.0, 1e-9);
    ASSERT_TRUE(harness_->Click({d, res::kDriveWrite}));
    ASSERT_EQ(driver_.frames.size(), 1u);
    EXPECT_NEAR(driver_.frames[0].GetTranslation().x, 6.0, 1e-12);
    // The frame that reached the driver is checked as well as the fields, which shows that the
    // angles survive the way into a transform and back.
    EXPECT_NEAR(driver_.frames[0].GetRotation().z, 27.0, 1e-9);
    EXPECT_TRUE(harness_->MessageBoxes().empty());

    driver_.works = false;
    // The answer is tied to the expected message, so the check for unused answers below proves
    // that this box appeared.
    harness_->AnswerMessageBox(IDOK, "Could not drive to frame position.");
    ASSERT_TRUE(harness_->Click({d, res::kDriveWrite}));
    EXPECT_EQ(harness_->UnusedAnswers(), 0u);
    // A read that fails leaves the values.
    ASSERT_TRUE(harness_->Click({d, res::kDriveRead}));
    EXPECT_DOUBLE_EQ(dialog.X, 6.0);
    ASSERT_TRUE(harness_->Click({d, IDOK}));
    EXPECT_EQ(task_.Result(), IDOK);
}

TEST_F(JointDialogsTest, JointDriveReadsStepsDrivesAndKeepsTheValuesWhenTheArmCannotDrive) {
    // The joints start at 10, 20 and so on up to 70, all different, so a field wired to the wrong
    // joint would show. The steps then make joint 3 35 and joint 7 65.
    for (int j = 0; j < 7; ++j) driver_.joints[j] = 10.0 * (j + 1);
    DJointDrive dialog(library_);
    const HWND d = Open(dialog);
    EXPECT_DOUBLE_EQ(dialog.Joints[6], 70.0);
    Plus(d, res::kJoint3Spin);  // + 5
    Minus(d, res::kJoint7Spin);
    ASSERT_TRUE(harness_->Click({d, res::kDriveWrite}));
    ASSERT_EQ(driver_.driven.size(), 1u);
    ASSERT_EQ(driver_.driven[0].GetSize(), 7);
    EXPECT_DOUBLE_EQ(driver_.driven[0][2], 35.0);
    EXPECT_DOUBLE_EQ(driver_.driven[0][6], 65.0);
    // The text has six decimals for each joint and ends in a newline.
    EXPECT_EQ(dialog.FormatJointFields(),
              CString("10.000000, 20.000000, 35.000000, 40.000000, 50.000000, 60.000000, 65.000000\n"));

    driver_.works = false;
    harness_->AnswerMessageBox(IDOK, "Could not drive to joint set.");
    ASSERT_TRUE(harness_->Click({d, res::kDriveWrite}));
    EXPECT_EQ(harness_->UnusedAnswers(), 0u);
    // The refused drive leaves the stepped value in the field.
    EXPECT_DOUBLE_EQ(dialog.Joints[2], 35.0);

    // "Joint Sets" opens the manager on the same library.
    AddSet("Home", 0);
    ASSERT_TRUE(harness_->Click({d, res::kDriveJointSets}));
    // The manager is now on top, so the active dialog is no longer d; it is closed first, then the
    // drive dialog.
    const HWND manager = harness_->ActiveDialog();
    ASSERT_EQ(harness_->TemplateId(manager), res::kManageJointSetsDialog);
    EXPECT_EQ(harness_->Items({manager, res::kJointSetList}), std::vector<CString>{"Home"});
    ASSERT_TRUE(harness_->Click({manager, IDOK}));
    ASSERT_TRUE(harness_->Click({d, IDOK}));
}

TEST_F(JointDialogsTest, TheSetManagerDrivesToEverySetInTurnAndDeletesOneOrAll) {
    // The first joints 1 to 4 stand for A to D in the recorded drives.
    AddSet("A", 1);
    AddSet("B", 2);
    AddSet("C", 3);
    AddSet("D", 4);
    driver_.refuseFirstJoint = 1;  // the first set fails; the others still follow
    DManageJtSets dialog(library_);
    const HWND d = Open(dialog);
    const fw::headless::Target list{d, res::kJointSetList};
    EXPECT_EQ(harness_->Items(list), (std::vector<CString>{"A", "B", "C", "D"}));
    ASSERT_TRUE(harness_->Click({d, res::kMoveToAll}));
    // All four were tried although A was refused, and the last one recorded is D.
    ASSERT_EQ(driver_.driven.size(), 4u);
    EXPECT_DOUBLE_EQ(driver_.driven[3][0], 4.0);

    ASSERT_TRUE(harness_->Click({d, res::kMoveToSelected}));  // nothing selected
    ASSERT_TRUE(harness_->Click({d, res::kJointSetDelete}));
    // With nothing selected neither button acts: the number of drives and the number of sets both
    // stay at four.
    EXPECT_EQ(driver_.driven.size(), 4u);
    EXPECT_EQ(library_.JointSets.size(), 4u);

    // Every selected set in list order, past the one that fails.
    ASSERT_TRUE(harness_->SelectItems(list, {0, 2, 3}));
    ASSERT_TRUE(harness_->Click({d, res::kMoveToSelected}));
    // Four drives from before and three new ones. Indices 4 to 6 hold A, C and D; A is refused
    // again, as refuseFirstJoint is still 1.
    ASSERT_EQ(driver_.driven.size(), 7u);
    EXPECT_DOUBLE_EQ(driver_.driven[4][0], 1.0);
    EXPECT_DOUBLE_EQ(driver_.driven[5][0], 3.0);
    EXPECT_DOUBLE_EQ(driver_.driven[6][0], 4.0);

    // Delete takes the item with the focus, and only while it is selected.
    ASSERT_TRUE(harness_->SelectItems(list, {}));
    ASSERT_TRUE(harness_->Click({d, res::kJointSetDelete}));
    EXPECT_EQ(library_.JointSets.size(), 4u);
    // Index 1 is B. It is driven to as the eighth drive and then deleted, which leaves A, C and D.
    ASSERT_TRUE(harness_->Select(list, 1));
    ASSERT_TRUE(harness_->Click({d, res::kMoveToSelected}));
    ASSERT_EQ(driver_.driven.size(), 8u);
    EXPECT_DOUBLE_EQ(driver_.driven[7][0], 2.0);
    ASSERT_TRUE(harness_->Click({d, res::kJointSetDelete}));
    EXPECT_EQ(harness_->Items(list), (std::vector<CString>{"A", "C", "D"}));
    ASSERT_TRUE(harness_->Click({d, res::kJointSetClearAll}));
    EXPECT_TRUE(harness_->Items(list).empty());
    // Clearing empties the library itself, not just the list on the screen.
    EXPECT_TRUE(library_.JointSets.empty());
    ASSERT_TRUE(harness_->Click({d, IDOK}));
}

// An arm that can be driven: it reports where it was sent.
class DrivableArm : public ArmBase {
public:
    bool GetFrame(Transform& out) override {
        out = frame;
        return true;
    }
    bool DriveToFrame(const Transform& f) override {
        frame = f;
        return true;
    }
    bool GetJoints(GenVec& out) override {
        out = joints;
        return true;
    }
    bool DriveToJoints(const GenVec& j) override {
        // Drives write the fields that the getters read, so a test can check a drive by reading
        // the position back.
        joints = j;
        return true;
    }
    Transform frame;
    GenVec joints{7};
};

// Covers both ways to an arm: through a driver set on the library, and through the application's
// arm when the library has none.
TEST_F(JointDialogsTest, TheArmsOwnDriverAnswersThroughTheLibrary) {
    ArmJointDriver arm(&Arm());
    library_.SetArmDriver(&arm);
    Transform frame;
    GenVec joints(7);
    // The simulated arm cannot be driven.
    EXPECT_FALSE(library_.GetFrame(frame));
    EXPECT_FALSE(library_.DriveToJoints(joints));

    // A library without a driver of its own reaches the application's arm.
    DrivableArm drivable;
    // The application's arm is looked up when a call is made, not when the library is built: once
    // the pointer is cleared below, the same library fails.
    theApp.ArmDriver = &drivable;
    ArticulatedArmWrapper plain;
    AddSet("Home", 42);
    // The set is moved, so plain now owns it.
    plain.JointSets.push_back(std::move(library_.JointSets.back()));
    EXPECT_EQ(plain.GetArmDriver(), &ProgramArmJointDriver());
    // The set was stored as "Home"; the lookup by name ignores case.
    EXPECT_TRUE(plain.MoveToJointSet("home"));
    EXPECT_DOUBLE_EQ(drivable.joints[0], 42.0);
    EXPECT_TRUE(plain.DriveToFrame(Transform::FromAngles(Vector(0, 0, 0), Vector(1, 2, 3))));
    ASSERT_TRUE(plain.GetFrame(frame));
    EXPECT_DOUBLE_EQ(frame.GetTranslation().y, 2.0);

    theApp.ArmDriver = nullptr;
    // Built without an arm of its own, so it too depends on the application's, which is null at
    // this point.
    ArmJointDriver none;
    EXPECT_FALSE(none.GetJoints(joints));
    EXPECT_FALSE(plain.GetJoints(joints));
    // theApp outlives this test but drivable does not, so the pointer must not be left on it or on
    // null.
    theApp.ArmDriver = &Arm();
}

// Adds a connection, over which the live updates can be counted, and known joint values to the
// fixture.
class JointJogTest : public JointDialogsTest {
protected:
    void SetUp() override {
        JointDialogsTest::SetUp();
        Connect();
        // Goes by the arm's own number of joints; joint 1 gets 1, joint 2 gets 2 and so on.
        for (int j = 0; j < Arm().Joints.GetSize(); ++j) Arm().Joints[j] = j + 1.0;
    }
};

TEST_F(JointJogTest, OnASixJointArmJointSevenStaysClosedAndEachStepSendsALiveUpdate) {
    // Stored before the dialog opens, since the place is read when it is shown. The first two
    // numbers are the left and the top edge.
    harness_->SetProfileString("windows", "Kova_Arms_DJtJog", "300,200,400,300");
    DJtJog dialog(Arm());
    const HWND d = Open(dialog);
    // Shown where it was last closed.
    EXPECT_EQ(harness_->Rect(d).left, 300);
    EXPECT_EQ(harness_->Rect(d).top, 200);
    ASSERT_EQ(harness_->TemplateId(d), res::kJointJogDialog);
    EXPECT_DOUBLE_EQ(dialog.Increment, 3.0);
    EXPECT_DOUBLE_EQ(dialog.Joints[5], 6.0);
    EXPECT_TRUE(harness_->Enabled({d, res::kJoint6}));
    // The dialog has seven fields but the arm six joints, so the last field and its spin are
    // disabled.
    EXPECT_FALSE(harness_->Enabled({d, res::kJoint7}));
    EXPECT_FALSE(harness_->Enabled({d, res::kJoint7Spin}));
    // Sets aside what was sent so far, so that the next checkpoint holds only what the step
    // causes.
    Checkpoint();
    Plus(d, res::kJoint2Spin);
    // Joint 2 starts at 2 and the increment is 3. The step reaches the arm at once, without Apply.
    EXPECT_DOUBLE_EQ(dialog.Joints[1], 5.0);
    EXPECT_DOUBLE_EQ(Arm().Joints[1], 5.0);
    EXPECT_EQ(OfClass(Checkpoint(), "KovaIPUpdate").size(), 1u);

    ASSERT_TRUE(harness_->SetText({d, res::kJoint4}, "40"));
    ASSERT_TRUE(harness_->Click({d, res::kJogApply}));
    EXPECT_DOUBLE_EQ(Arm().Joints[3], 40.0);
    // Applying seven fields must not make the arm's vector grow.
    EXPECT_EQ(Arm().Joints.GetSize(), 6);
    EXPECT_EQ(OfClass(Checkpoint(), "KovaIPUpdate").size(), 1u);
    // Emptied so that the place read after closing can only come from the dialog's own saving.
    harness_->SetProfileString("windows", "Kova_Arms_DJtJog", "");
    ASSERT_TRUE(harness_->Click({d, IDOK}));
    // Its place is kept for the next time.
    const std::optional<CString> place = harness_->ProfileString("windows", "Kova_Arms_DJtJog");
    ASSERT_TRUE(place.has_value());
    // Only the left and top edges are compared, not the size.
    EXPECT_EQ(place->Left(8), CString("300,200,"));
}

TEST_F(JointJogTest, OnADrellanArmOnlyTheFirstThreeJointsAreOpenAndTheOthersAreKept) {
    // Set before the dialog is built and opened, so that it finds the arm in this state.
    Arm().drellan = true;
    DJtJog dialog(Arm());
    const HWND d = Open(dialog);
    EXPECT_TRUE(harness_->Enabled({d, res::kJoint3}));
    EXPECT_FALSE(harness_->Enabled({d, res::kJoint4}));
    // The lower half of the spin is checked too, as it is a target of its own.
    EXPECT_FALSE(harness_->Enabled({d, res::kJoint4Spin + res::kSpinDownOffset}));
    ASSERT_TRUE(harness_->SetText({d, res::kJoint1}, "11"));
    ASSERT_TRUE(harness_->Click({d, res::kJogApply}));
    EXPECT_DOUBLE_EQ(Arm().Joints[0], 11.0);
    // Joints 4 to 6 were never shown: the arm keeps its own values.
    EXPECT_DOUBLE_EQ(Arm().Joints[3], 4.0);
    // Still the values from SetUp, so Apply wrote only the open joints.
    EXPECT_DOUBLE_EQ(Arm().Joints[5], 6.0);
    ASSERT_TRUE(harness_->Click({d, IDOK}));
}

}  // namespace

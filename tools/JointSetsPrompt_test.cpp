// Saving a joint set: the name prompt, the refusal of a name in use, and a
// cancelled or blank prompt, driven through the headless harness.

#include "platform/kova/ui/AskUser.h"
#include "platform/ui/headless/Harness.h"
#include "tools/ArticulatedArmWrapper.h"

#include <gtest/gtest.h>

namespace {

using fw::headless::Harness;

GenVec Pose(double first) {
    GenVec v(7);
    for (int i = 0; i < 7; ++i) v[i] = first + i;
    return v;
}

// Runs SaveJointSetAs, types answer into the prompt and presses button.
int Save(Harness& h, ArticulatedArmWrapper& library, const GenVec& pose, const CString& answer, int button) {
    // The prompt blocks its caller, so the save runs as a harness task while this function plays
    // the user. The lambda borrows library and pose by reference, and Result is collected before
    // either goes away.
    auto task = h.Start([&] { return library.SaveJointSetAs(pose) ? 1 : 0; });
    const HWND prompt = h.ActiveDialog();
    EXPECT_NE(prompt, nullptr);
    // -1 keeps a prompt that never opened apart from 0, a save that was refused or cancelled.
    if (!prompt) return -1;
    EXPECT_EQ(h.TemplateId(prompt), kAskUserTemplateId);
    EXPECT_EQ(h.Text(prompt), "Enter a name for the new Joint Set");
    EXPECT_TRUE(h.SetText({prompt, kAskUserAnswerId}, answer));
    EXPECT_TRUE(h.Click({prompt, button}));
    EXPECT_TRUE(task.Finished());
    return task.Result();
}

TEST(SaveJointSetAs, AppendsUnderTheNameGivenAndRefusesANameInUse) {
    ArticulatedArmWrapper library;
    Harness h;
    // The blanks around the name are trimmed before it is stored. Pose(10) holds 10 to 16, so
    // joint index 6 reads 16.
    EXPECT_EQ(Save(h, library, Pose(10), "  Home ", IDOK), 1);
    ASSERT_EQ(library.JointSets.size(), 1u);
    EXPECT_EQ(library.JointSets[0]->Name, "Home");
    EXPECT_EQ(library.JointSets[0]->GetJoint(6), 16.0);

    // The answer is queued before the save starts, because the message box opens while Save is
    // still inside its Click call.
    h.AnswerMessageBox(IDOK, "Already a set with this name, pick a different name.");
    // Names compare without regard to case, so HOME collides with Home. The stored set must keep
    // its first angle of 10 and not take the 20 of the refused pose.
    EXPECT_EQ(Save(h, library, Pose(20), "HOME", IDOK), 0);
    ASSERT_EQ(h.MessageBoxes().size(), 1u);
    EXPECT_EQ(h.MessageBoxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
    ASSERT_EQ(library.JointSets.size(), 1u);
    EXPECT_EQ(library.JointSets[0]->GetJoint(0), 10.0);

    // Park is a free name, so only the Cancel button can stop this save. The blank name after it
    // is confirmed with OK and still adds nothing. Neither shows a message box, so the count stays
    // at the one from the refusal.
    EXPECT_EQ(Save(h, library, Pose(30), "Park", IDCANCEL), 0);
    EXPECT_EQ(Save(h, library, Pose(30), "   ", IDOK), 0);
    EXPECT_EQ(library.JointSets.size(), 1u);
    EXPECT_EQ(h.MessageBoxes().size(), 1u);

    // A six-joint arm's vector leaves the seventh joint at 0.
    GenVec six(6);
    six[5] = 5.5;
    EXPECT_EQ(Save(h, library, six, "Six", IDOK), 1);
    ASSERT_EQ(library.JointSets.size(), 2u);
    EXPECT_EQ(library.JointSets[1]->GetJoint(5), 5.5);
    EXPECT_EQ(library.JointSets[1]->GetJoint(6), 0.0);
}

TEST(AskUser, OffersTheAnswerGivenAndKeepsItWhenCancelled) {
    Harness h;
    // The string is both the text offered at first and the place for the result, so a cancelled
    // prompt must leave it at first although the edit box already held second.
    CString answer("first");
    auto task = h.Start([&] { return AskUser("Name?", answer) ? 1 : 0; });
    EXPECT_EQ(h.Text({h.ActiveDialog(), kAskUserAnswerId}), "first");
    ASSERT_TRUE(h.SetText({h.ActiveDialog(), kAskUserAnswerId}, "second"));
    ASSERT_TRUE(h.Click({h.ActiveDialog(), IDCANCEL}));
    EXPECT_EQ(task.Result(), 0);
    EXPECT_EQ(answer, "first");
}

}  // namespace

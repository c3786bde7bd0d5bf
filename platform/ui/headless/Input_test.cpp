// User input through the headless backend: the application's key filter,
// the dialog keys (Escape, Enter, Tab), typing, clicks on the kinds of
// button, list selections, and data exchange with its validation.

#include <gtest/gtest.h>

#include "platform/ui/CWinApp.h"
#include "platform/ui/Controls.h"
#include "platform/ui/headless/TestSupport.h"

namespace fw::headless {
namespace {

using namespace testing;

// Logs the key of each WM_KEYDOWN that reaches the application's filter and can stop Escape there.
// TRUE from PreTranslateMessage marks the message as handled, so the dialog does not get it; other
// messages go on to the base filter.
class FilterApp : public CWinApp {
public:
    explicit FilterApp(bool swallowEscape) : CWinApp("Filter"), swallowEscape_(swallowEscape) {}
    std::vector<UINT> keysDown;
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN) {
            keysDown.push_back(static_cast<UINT>(msg->wParam));
            // The key is logged before this check, so keysDown holds Escape in both rounds of the
            // test, swallowed or not.
            if (swallowEscape_ && msg->wParam == VK_ESCAPE) return TRUE;
        }
        return CWinApp::PreTranslateMessage(msg);
    }

private:
    bool swallowEscape_;
};

// The inner dialog is opened from a command handler of the outer one, so its modal loop runs
// nested in the outer loop. The filter has to see keys there too, not just in the outermost loop.
TEST(HeadlessInput, ApplicationKeyFilterSeesKeysOfModalLoops) {
    for (bool swallow : {true, false}) {
        FilterApp app(swallow);
        TestDialog outer;
        TestDialog inner(FormTemplate(), &outer);
        // Stays 0 until inner.DoModal() returns, so a 0 later on shows that the inner loop is
        // still running.
        int innerResult = 0;
        outer.Map(kApply, [&] { innerResult = inner.DoModal(); });
        Harness h;
        auto task = h.Start([&] { return outer.DoModal(); });
        h.Click({outer.m_hWnd, kApply});
        ASSERT_EQ(h.ActiveDialog(), inner.m_hWnd);

        EXPECT_TRUE(h.Key(VK_ESCAPE));
        EXPECT_EQ(app.keysDown, (std::vector<UINT>{VK_ESCAPE}));
        if (swallow) {
            EXPECT_EQ(h.ActiveDialog(), inner.m_hWnd) << "Escape swallowed: the dialog stays";
            EXPECT_EQ(innerResult, 0);
            // The outer dialog's kApply handler is still waiting inside inner.DoModal(). The inner
            // dialog has to end here before the click on the outer OK can finish the task.
            h.Click({inner.m_hWnd, IDCANCEL});
        } else {
            EXPECT_EQ(innerResult, IDCANCEL);
        }
        EXPECT_EQ(h.ActiveDialog(), outer.m_hWnd);
        h.Click({outer.m_hWnd, IDOK});
        EXPECT_EQ(task.Result(), IDOK);
    }
}

// Runs one fresh dialog per case and compares the buttons clicked by Enter, the beeps, and whether
// the dialog ended. A focused push button takes Enter for itself, while an edit or a picture
// button leaves it to the default button.
TEST(HeadlessInput, EnterPressesTheDefaultButton) {
    struct Case {
        const char* what;
        // Runs once the dialog is open, because it needs the window handle and live controls.
        std::function<void(Harness&, TestDialog&)> setUp;
        int command;  // the button Enter pressed; 0 for none
        size_t beeps;
    };
    const Case cases[] = {
        {"focus in an edit", [](Harness& h, TestDialog& d) { h.Focus({d.m_hWnd, kName}); }, IDOK, 0},
        {"focus on a push button", [](Harness& h, TestDialog& d) { h.Focus({d.m_hWnd, kApply}); }, kApply, 0},
        {"focus on a picture button", [](Harness& h, TestDialog& d) { h.Focus({d.m_hWnd, kPicture}); }, IDOK, 0},
        {"default moved to a hidden button",
         [](Harness& h, TestDialog& d) {
             // A hidden default button can still be pressed with Enter, although a mouse click on
             // it is refused.
             h.Run([&] { d.SetDefID(kHiddenButton); });
             h.Focus({d.m_hWnd, kName});
         },
         kHiddenButton, 0},
        {"default button disabled",
         [](Harness& h, TestDialog& d) {
             // A disabled default button gives a beep and no command; Enter does not fall back to
             // OK.
             h.Run([&] { d.SetDefID(kDisabledButton); });
             h.Focus({d.m_hWnd, kName});
         },
         0, 1},
    };
    for (const Case& c : cases) {
        TestDialog dialog;
        Harness h;
        auto task = h.Start([&] { return dialog.DoModal(); });
        c.setUp(h, dialog);
        // Drops the notifications collected while the dialog opened and the focus moved, so that
        // what follows comes from Enter alone.
        dialog.commands.clear();
        EXPECT_TRUE(h.Key(VK_RETURN));
        std::vector<int> pressed;
        // Keeps the clicks and leaves out other notifications, such as an edit losing the focus.
        for (const auto& command : dialog.commands)
            if (command.second == BN_CLICKED) pressed.push_back(command.first);
        EXPECT_EQ(pressed, c.command ? std::vector<int>{c.command} : std::vector<int>{}) << c.what;
        EXPECT_EQ(h.Beeps().size(), c.beeps) << c.what;
        // OK is the one button in the table that ends the dialog. In the other cases it is still
        // open when the round ends; the harness and task, declared after the dialog, are destroyed
        // before it.
        EXPECT_EQ(task.Finished(), c.command == IDOK) << c.what;
    }
}

TEST(HeadlessInput, MultiLineEditKeepsEnterAndTabWalksTheTabStops) {
    TestDialog dialog;
    Harness h;
    auto task = h.Start([&] { return dialog.DoModal(); });
    const HWND d = dialog.m_hWnd;
    // In a multi-line edit the newline is stored as "\r\n" and does not press OK, so the task is
    // still running afterwards.
    EXPECT_TRUE(h.Type({d, kNotes}, "a\nb"));
    EXPECT_EQ(h.Text({d, kNotes}), "a\r\nb");
    EXPECT_FALSE(task.Finished());

    // From the first tab stop forwards: the radio group is entered at the
    // control marked as its tab stop; statics, progress bars, the hidden and
    // the disabled button are skipped.
    h.Focus({d, kName});
    // The form has 12 tab stops, so 13 Tabs from kName go once round: the 12th comes back to kName
    // and the 13th reaches kNumber again. That kPicture follows kNotes also shows that Tab leaves
    // the multi-line edit instead of being typed into it.
    std::vector<int> order;
    for (int i = 0; i < 13; ++i) {
        h.Key(VK_TAB);
        order.push_back(h.State(h.FocusedWindow()).id);
    }
    EXPECT_EQ(order, (std::vector<int>{kNumber, kOption, kRadioA, kOther, kList, kCombo, kNotes, kPicture, kApply,
                                       IDOK, IDCANCEL, kName, kNumber}));
    // Focus is on kNumber after the 13 steps, so one step back lands on kName.
    h.Key(VK_TAB, kShift);
    EXPECT_TRUE(h.HasFocus({d, kName}));
    // The edits report the focus going and coming.
    EXPECT_GE(dialog.Count(kName, EN_KILLFOCUS), 1);
    // kNumber got the focus on the 1st and on the 13th Tab, hence at least two. Lower bounds are
    // used because opening the dialog may move the focus as well.
    EXPECT_GE(dialog.Count(kNumber, EN_SETFOCUS), 2);
    EXPECT_GE(dialog.Count(kCombo, CBN_SETFOCUS), 1);
    EXPECT_GE(dialog.Count(kCombo, CBN_KILLFOCUS), 1);
    h.Click({d, IDCANCEL});
}

// Follows an edit's text and its EN_CHANGE count through typing, Backspace, replacement by the
// harness and a change made by the program.
TEST(HeadlessInput, TypingEditsTheFocusedEdit) {
    TestDialog dialog;
    Harness h;
    auto task = h.Start([&] { return dialog.DoModal(); });
    const HWND d = dialog.m_hWnd;
    dialog.commands.clear();

    EXPECT_TRUE(h.Type({d, kName}, "Ab1 x"));
    EXPECT_EQ(h.Text({d, kName}), "Ab1 x");
    // One change is reported per character: "Ab1 x" has five, counting the space.
    EXPECT_EQ(dialog.Count(kName, EN_CHANGE), 5);
    h.Key(VK_BACK);
    EXPECT_EQ(h.Text({d, kName}), "Ab1 ");
    EXPECT_TRUE(h.SetText({d, kName}, "P7"));  // replaces the whole text
    EXPECT_EQ(h.Text({d, kName}), "P7");
    EXPECT_TRUE(h.SetText({d, kName}, ""));
    EXPECT_EQ(h.Text({d, kName}), "");
    // Tabbing into an edit selects its text.
    h.SetText({d, kNumber}, "12");
    // kName comes just before kNumber in the tab order, so one Tab enters kNumber and selects its
    // "12". The typed "9" then replaces the selection; without it the text would keep the old
    // digits.
    h.Focus({d, kName});
    h.Key(VK_TAB);
    h.Type("9");
    EXPECT_EQ(h.Text({d, kNumber}), "9");
    // The program setting an edit's text reports a change as well.
    const int before = dialog.Count(kNumber, EN_CHANGE);
    h.Run([&] { dialog.SetDlgItemText(kNumber, "3"); });
    EXPECT_EQ(dialog.Count(kNumber, EN_CHANGE), before + 1);
    // A static takes no focus.
    EXPECT_FALSE(h.Focus({d, kStatus}));
    h.Click({d, IDCANCEL});
    EXPECT_EQ(task.Result(), IDCANCEL);
}

// Covers how clicks act on the different button kinds. DDX_Control ties the CButton to the picture
// button, so the test can change its state as a program would.
TEST(HeadlessInput, ClicksOnButtonsCheckBoxesRadioButtonsAndPictureButtons) {
    TestDialog dialog;
    CButton picture;
    dialog.exchange = [&](CDataExchange* dx) { DDX_Control(dx, kPicture, picture); };
    Harness h;
    auto task = h.Start([&] { return dialog.DoModal(); });
    const HWND d = dialog.m_hWnd;

    h.Click({d, kOption});
    EXPECT_EQ(h.Check({d, kOption}), BST_CHECKED);
    h.Click({d, kOption});
    EXPECT_EQ(h.Check({d, kOption}), BST_UNCHECKED);
    EXPECT_EQ(dialog.Count(kOption, BN_CLICKED), 2);

    // Checked first, so that the clicks in the A-B-C group that follow would show up if they
    // cleared a radio button outside their group.
    h.Click({d, kOther});
    h.Click({d, kRadioA});
    // Checking C clears A, because both lie in the group that starts at kRadioA.
    h.Click({d, kRadioC});
    EXPECT_EQ(h.Check({d, kRadioA}), BST_UNCHECKED);
    EXPECT_EQ(h.Check({d, kRadioC}), BST_CHECKED);
    EXPECT_EQ(h.Check({d, kOther}), BST_CHECKED);  // a group of its own
    EXPECT_TRUE(h.HasFocus({d, kRadioC}));

    // A refused click returns false and sends no command to the dialog.
    EXPECT_FALSE(h.Click({d, kDisabledButton}));
    EXPECT_FALSE(h.Click({d, kHiddenButton}));
    // Counts cannot be negative, so a sum of 0 means that neither button reported a click.
    EXPECT_EQ(dialog.Count(kDisabledButton, BN_CLICKED) + dialog.Count(kHiddenButton, BN_CLICKED), 0);

    h.Run([&] { picture.SetState(true); });
    EXPECT_TRUE(h.Pressed({d, kPicture}));
    // 134 is the icon number that FormTemplate gives this button.
    EXPECT_EQ(h.Icon({d, kPicture}), 134);
    h.RightClick({d, kPicture});
    h.Click({d, kPicture});
    EXPECT_EQ(dialog.Count(kPicture, BN_RCLICKED), 1);
    EXPECT_EQ(dialog.Count(kPicture, BN_CLICKED), 1);
    EXPECT_TRUE(h.Pressed({d, kPicture}));  // the program draws it, not the click
    h.Run([&] { dialog.GetDlgItem(kPicture)->EnableWindow(FALSE); });
    // Disabling stops right clicks as well: the call is refused and the count stays at 1.
    EXPECT_FALSE(h.RightClick({d, kPicture}));
    EXPECT_EQ(dialog.Count(kPicture, BN_RCLICKED), 1);

    // Space on the focused button clicks it.
    h.Focus({d, kApply});
    h.Key(VK_SPACE);
    EXPECT_EQ(dialog.Count(kApply, BN_CLICKED), 1);
    h.Click({d, IDOK});
    EXPECT_EQ(task.Result(), IDOK);
}

// Fills both lists from code, then selects as a user would. User selections notify the dialog; the
// program's own SetCurSel does not.
TEST(HeadlessInput, ListAndComboSelectionsNotifyTheDialog) {
    TestDialog dialog;
    CListBox list;
    CComboBox combo;
    dialog.exchange = [&](CDataExchange* dx) {
        DDX_Control(dx, kList, list);
        DDX_Control(dx, kCombo, combo);
    };
    // TestDialog calls this after the base OnInitDialog, so list and combo are already attached to
    // their controls when strings are added.
    dialog.onInit = [&](TestDialog&) {
        for (const char* s : {"pear", "Apple", "fig"}) list.AddString(s);
        combo.AddString("mm");
        combo.AddString("inch");
        // The combo box is not sorted, so "inch" keeps index 1, where it was added, and gets the
        // value 254.
        combo.SetItemData(1, 254);
        combo.SetCurSel(0);
    };
    Harness h;
    auto task = h.Start([&] { return dialog.DoModal(); });
    const HWND d = dialog.m_hWnd;
    EXPECT_EQ(h.Items({d, kList}), (std::vector<CString>{"Apple", "fig", "pear"}));  // sorted
    EXPECT_EQ(h.Text({d, kCombo}), "mm");
    EXPECT_EQ(dialog.Count(kCombo, CBN_SELCHANGE), 0);  // the program's own choice is silent

    h.Select({d, kList}, 2);
    EXPECT_EQ(h.Selection({d, kList}), 2);
    EXPECT_EQ(dialog.Count(kList, LBN_SELCHANGE), 1);
    // A double click also moves the selection, here from item 2 to item 0.
    h.DoubleClick({d, kList}, 0);
    EXPECT_EQ(dialog.Count(kList, LBN_DBLCLK), 1);
    EXPECT_EQ(list.GetCurSel(), 0);

    h.Select({d, kCombo}, 1);
    EXPECT_EQ(dialog.Count(kCombo, CBN_SELCHANGE), 1);
    EXPECT_EQ(h.Text({d, kCombo}), "inch");
    EXPECT_EQ(h.ItemData({d, kCombo}, 1), 254u);
    EXPECT_TRUE(h.HasFocus({d, kCombo}));
    // Asking for something the control kind does not support throws HarnessError, whereas input
    // refused by a disabled or hidden control returns false.
    EXPECT_THROW(h.DoubleClick({d, kCombo}, 0), HarnessError);
    h.Click({d, IDCANCEL});
    EXPECT_EQ(task.Result(), IDCANCEL);
}

// Two lists of equal size, one with multiple selection and one without. kNotes names a list box
// here, while in FormTemplate it is an edit. There is no Cancel button, so the tests using it
// close with OK.
const DialogTemplate& ListsTemplate() {
    // Lists 30 dialog units (48 pixels) high: three lines in view.
    static const DialogTemplate lists{
        kFormTemplate,
        "Lists",
        200,
        120,
        kDialogSystemMenu,
        {
            {ControlKind::ListBox, kList, "", 10, 10, 60, 30, kMultiSelect},
            {ControlKind::ListBox, kNotes, "", 80, 10, 60, 30},
            {ControlKind::DefPushButton, IDOK, "OK", 110, 100, 40, 14},
        }};
    return lists;
}

// With 10 lines and 3 in view, the highest top index is 10 - 3 = 7. A valid index beyond that is
// lowered to 7; an index of no item gives LB_ERR and leaves the position alone.
TEST(HeadlessInput, ListTopIndexIsHeldToTheScrollRangeAndTheExtentIsKept) {
    TestDialog dialog(ListsTemplate());
    CListBox list;
    dialog.exchange = [&](CDataExchange* dx) { DDX_Control(dx, kNotes, list); };
    dialog.onInit = [&](TestDialog&) {
        for (int i = 0; i < 10; ++i) list.AddString("line");
    };
    Harness h;
    auto task = h.Start([&] { return dialog.DoModal(); });
    EXPECT_EQ(list.GetTopIndex(), 0);
    // The 0 returned here means success.
    EXPECT_EQ(list.SetTopIndex(4), 0);
    EXPECT_EQ(h.TopIndex({dialog.m_hWnd, kNotes}), 4);
    list.SetTopIndex(9);  // the last page stays full
    EXPECT_EQ(list.GetTopIndex(), 7);
    EXPECT_EQ(list.SetTopIndex(10), LB_ERR);
    EXPECT_EQ(list.SetTopIndex(-1), LB_ERR);
    EXPECT_EQ(list.GetTopIndex(), 7);
    // Nine lines remain, so the limit drops to 9 - 3 = 6 and the list scrolls back by one.
    list.DeleteString(9);
    EXPECT_EQ(list.GetTopIndex(), 6);
    list.ResetContent();
    EXPECT_EQ(list.GetTopIndex(), 0);
    list.SetHorizontalExtent(500);
    EXPECT_EQ(list.GetHorizontalExtent(), 500);
    EXPECT_EQ(h.HorizontalExtent({dialog.m_hWnd, kNotes}), 500);
    h.Click({dialog.m_hWnd, IDOK});
    EXPECT_EQ(task.Result(), IDOK);
}

// Works one multiple-selection list through user and program changes, then checks that the
// single-selection list refuses the same calls.
TEST(HeadlessInput, MultipleSelectionListKeepsEverySelectedItem) {
    TestDialog dialog(ListsTemplate());
    CListBox multi, single;
    dialog.exchange = [&](CDataExchange* dx) {
        DDX_Control(dx, kList, multi);
        DDX_Control(dx, kNotes, single);
    };
    dialog.onInit = [&](TestDialog&) {
        for (const char* s : {"a", "b", "c", "d"}) {
            multi.AddString(s);
            single.AddString(s);
        }
    };
    Harness h;
    auto task = h.Start([&] { return dialog.DoModal(); });
    const HWND d = dialog.m_hWnd;
    EXPECT_EQ(multi.GetSelCount(), 0);
    EXPECT_TRUE(h.SelectItems({d, kList}, {0, 2, 3}));
    // Three items chosen in one go make one notification, not three.
    EXPECT_EQ(dialog.Count(kList, LBN_SELCHANGE), 1);
    EXPECT_EQ(multi.GetSelCount(), 3);
    int first[2] = {-1, -1};
    EXPECT_EQ(multi.GetSelItems(2, first), 2);  // no more than asked for
    EXPECT_EQ(first[0], 0);
    EXPECT_EQ(first[1], 2);
    EXPECT_EQ(multi.GetCurSel(), 3);  // the item with the focus
    EXPECT_GT(multi.GetSel(2), 0);
    EXPECT_EQ(multi.GetSel(1), 0);
    // The items have indexes 0 to 3, so 4 is an error rather than "not selected".
    EXPECT_EQ(multi.GetSel(4), LB_ERR);

    // From {0, 2, 3}, adding 1 and removing 0 leaves {1, 2, 3}.
    EXPECT_EQ(multi.SetSel(1), 0);
    EXPECT_EQ(multi.SetSel(0, false), 0);
    EXPECT_EQ(multi.GetSelItems(), (std::vector<int>{1, 2, 3}));
    // Removing "c" at index 2 takes it out of the selection and moves "d" from 3 to 2, so {1, 2,
    // 3} becomes {1, 2}.
    multi.DeleteString(2);  // the selection moves with the items
    EXPECT_EQ(h.SelectedItems({d, kList}), (std::vector<int>{1, 2}));
    // Index -1 applies the change to the whole list.
    EXPECT_EQ(multi.SetSel(-1, false), 0);
    EXPECT_EQ(multi.GetSelCount(), 0);
    // Three items are left after the deletion, so index 3 no longer exists. SetCurSel below fails
    // for another reason: it is meant for single-selection lists.
    EXPECT_EQ(multi.SetSel(3), LB_ERR);
    EXPECT_EQ(multi.SetCurSel(0), LB_ERR);
    h.Select({d, kList}, 1);  // a plain click selects that item alone
    EXPECT_EQ(multi.GetSelItems(), (std::vector<int>{1}));

    // A single-selection list has no multiple selection to report or change.
    single.SetCurSel(2);
    EXPECT_EQ(single.GetSelCount(), LB_ERR);
    EXPECT_EQ(single.GetSelItems(4, first), LB_ERR);
    EXPECT_EQ(single.SetSel(1), LB_ERR);
    EXPECT_GT(single.GetSel(2), 0);
    EXPECT_EQ(single.GetCurSel(), 2);
    EXPECT_THROW(h.SelectItems({d, kNotes}, {0, 1}), HarnessError);
    // This list does allow several items, but index 3 is out of range since "c" was deleted.
    EXPECT_THROW(h.SelectItems({d, kList}, {0, 3}), HarnessError);
    h.Click({d, IDOK});
    EXPECT_EQ(task.Result(), IDOK);
}

// Checks that a slide moves the slider, keeps it in its range, gives it the focus and sends
// WM_HSCROLL to the dialog.
TEST(HeadlessInput, DraggedSliderTellsItsDialogWhereItStopped) {
    const DialogTemplate withSlider{
        kFormTemplate, "Slider", 120, 60, kDialogSystemMenu,
        {{ControlKind::Slider, 1100, "", 6, 6, 100, 14, kTabStop},
         {ControlKind::Slider, 1101, "", 6, 24, 100, 14, kDisabled},
         {ControlKind::DefPushButton, IDOK, "OK", 60, 42, 40, 14}}};
    TestDialog dialog(withSlider);
    std::vector<std::pair<UINT, int>> scrolls;
    dialog.onInit = [&](TestDialog& self) {
        CSliderCtrl slider;
        // The wrapper borrows the control just to set the range; Detach lets go of the handle
        // before the local object ends.
        slider.Attach(self.GetDlgItemHandle(1100));
        slider.SetRange(10, 20);
        slider.Detach();
    };
    dialog.MapWindowMessage(WM_HSCROLL, [&](WPARAM wParam, LPARAM lParam) {
        EXPECT_EQ(reinterpret_cast<HWND>(lParam), dialog.GetDlgItemHandle(1100));
        // The low word carries the scroll code and the high word the position; lParam is the
        // slider's window.
        scrolls.emplace_back(LOWORD(wParam), static_cast<int>(HIWORD(wParam)));
        return LRESULT{0};
    });
    Harness h;
    auto task = h.Start([&] { return dialog.DoModal(); });
    const HWND d = dialog.m_hWnd;
    EXPECT_EQ(h.SliderRange({d, 1100}), (std::pair<int, int>{10, 20}));
    // Setting the range to 10..20 lifts the starting position to 10; the other slider, whose range
    // is not set, stands at 0.
    EXPECT_EQ(h.SliderPos({d, 1100}), 10);
    EXPECT_TRUE(h.Slide({d, 1100}, 15));
    EXPECT_EQ(h.SliderPos({d, 1100}), 15);
    EXPECT_TRUE(h.HasFocus({d, 1100}));
    EXPECT_TRUE(h.Slide({d, 1100}, 99));
    EXPECT_EQ(h.SliderPos({d, 1100}), 20);
    EXPECT_FALSE(h.Slide({d, 1101}, 5));  // disabled
    EXPECT_EQ(h.SliderPos({d, 1101}), 0);
    EXPECT_THROW(h.Slide({d, IDOK}, 1), HarnessError);
    // The request for 99 was cut to 20, and 20 is what the dialog is told. The refused slide on
    // the disabled slider left no entry.
    EXPECT_EQ(scrolls, (std::vector<std::pair<UINT, int>>{{kSliderMoved, 15}, {kSliderMoved, 20}}));
    h.Click({d, IDOK});
    EXPECT_EQ(task.Result(), IDOK);
}

// Enters bad text, expects OK to be refused with a message and the focus on the field, then
// corrects the text and expects OK to work.
TEST(HeadlessInput, DataExchangeRejectsTextThatIsNoNumber) {
    struct Case {
        bool integer;
        const char* bad;
        const char* good;
        const char* message;
    };
    const Case cases[] = {{true, "12x", "12", "Please enter an integer."},
                          {false, "1.5.2", "2.5", "Please enter a number."}};
    for (const Case& c : cases) {
        TestDialog dialog;
        int integer = 0;
        double number = 0;
        dialog.exchange = [&](CDataExchange* dx) {
            // Both fields are exchanged in both cases. The one not under test keeps the 0 loaded
            // from its variable at the start, so just the bad field can fail.
            DDX_Text(dx, kName, integer);
            DDX_Text(dx, kNumber, number);
        };
        Harness h;
        auto task = h.Start([&] { return dialog.DoModal(); });
        const HWND d = dialog.m_hWnd;
        const int field = c.integer ? kName : kNumber;
        h.SetText({d, field}, c.bad);
        // Moves the focus off the field, so that finding it there afterwards proves the failed
        // exchange put it back.
        h.Focus({d, IDOK});
        h.Click({d, IDOK});
        EXPECT_FALSE(task.Finished()) << c.message;
        ASSERT_EQ(h.MessageBoxes().size(), 1u);
        EXPECT_EQ(h.MessageBoxes()[0].text, c.message);
        EXPECT_EQ(h.MessageBoxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
        EXPECT_TRUE(h.HasFocus({d, field}));  // the field to mend has the focus

        // Starts as TRUE, so the FALSE checked below must come from UpdateData. The text is still
        // bad, which is why a second message box appears.
        BOOL saved = TRUE;
        h.Run([&] { saved = dialog.UpdateData(TRUE); });
        EXPECT_FALSE(saved);
        EXPECT_EQ(h.MessageBoxes().size(), 2u);

        h.SetText({d, field}, c.good);
        h.Click({d, IDOK});
        ASSERT_TRUE(task.Finished());
        EXPECT_EQ(task.Result(), IDOK);
        if (c.integer) EXPECT_EQ(integer, 12);
        else EXPECT_DOUBLE_EQ(number, 2.5);
    }
}

// The radio variable holds the position within the group, counted from 0: 1 shows B checked on
// opening, and after the click on C, OK stores 2. kOther belongs to another group and does not
// count.
TEST(HeadlessInput, DataExchangeOfRadioGroupsAndCheckBoxes) {
    TestDialog dialog;
    int radio = 1;
    int option = BST_CHECKED;
    dialog.exchange = [&](CDataExchange* dx) {
        DDX_Radio(dx, kRadioA, radio);
        DDX_Check(dx, kOption, option);
    };
    Harness h;
    auto task = h.Start([&] { return dialog.DoModal(); });
    const HWND d = dialog.m_hWnd;
    EXPECT_EQ(h.Check({d, kRadioA}), BST_UNCHECKED);
    EXPECT_EQ(h.Check({d, kRadioB}), BST_CHECKED);
    EXPECT_EQ(h.Check({d, kRadioC}), BST_UNCHECKED);
    EXPECT_EQ(h.Check({d, kOption}), BST_CHECKED);
    h.Click({d, kRadioC});
    h.Click({d, kOption});
    h.Click({d, IDOK});
    EXPECT_EQ(task.Result(), IDOK);
    EXPECT_EQ(radio, 2);
    EXPECT_EQ(option, BST_UNCHECKED);
}

}  // namespace
}  // namespace fw::headless

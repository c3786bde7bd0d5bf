// The text viewer, the calibration chooser and menu, and the help viewer as
// the user meets them, on the headless harness and under Wine.
#include "tools/SettingsDialogsTestSupport.h"  // first: <windows.h> before the framework

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "res/ViewerDialogs.h"
#include "tools/DCALCHECK.h"
#include "tools/DSelectCalibration.h"
#include "tools/DTextViewer.h"
#include "tools/HTMLHelpDlg.h"
#include "tools/SettingsDialogsInstall.h"
#include "app/ToolDialogs.h"

namespace {

using namespace dialogtest;
namespace fs = std::filesystem;

// Gives the tests a program folder of their own on disk, so the viewers read files that the test
// wrote through Write. SetUp points the program's folder at it before the dialogs are installed,
// and TearDown ends the program part before the folder goes away.
class ViewerTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The running test's name is part of the folder name, so two tests of this fixture do not
        // share files.
        dir_ = fs::temp_directory_path() /
               ("kova_viewers_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that broke off before TearDown can leave its folder behind; clearing it keeps old
        // files out of tests that count on a page being missing.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The path of dir_ ends without a separator, so one is added here to let a relative name
        // be appended directly.
        Link().ProgramFolder = CString(dir_.string()) + CString(std::string(1, fs::path::preferred_separator));
        InstallSettingsDialogs();
    }
    void TearDown() override {
        ProgramTest::TearDown();
        ToolDialogs::Reset();
        std::error_code ec;
        // The overload with an error code does not throw when a file cannot be removed, so a
        // leftover folder does not fail the test.
        fs::remove_all(dir_, ec);
    }
    // Missing parent folders are made, so a nested relative path works. Binary mode keeps "\n" as
    // one byte on Windows too, and the temporary stream is closed at the end of its statement, so
    // the file is complete when the path is returned.
    fs::path Write(const fs::path& relative, const std::string& content) {
        const fs::path path = dir_ / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    fs::path dir_;
};

TEST_F(ViewerTest, TheTextViewerShowsEveryLineInOrderUnderItsTitle) {
    // No line feed ends this content, so the fourth expected item covers an unterminated line:
    // "last" is shown as "las ", its final character giving way to the blank. The empty third line
    // becomes a single blank.
    const fs::path file = Write("Romer_UserNotes.txt", "first line\nsecond\n\nlast");
    DTextViewer viewer;
    viewer.FilePath = CString(file.string());
    viewer.Title = "Notes";
    viewer.Hint = "print it";
    // Emptying the stored place first means that the check after closing sees only what this
    // dialog wrote.
    D().SetProfile("windows", DTextViewer::kPlaceKey, "");
    D().Start([&] { return viewer.DoModal(); });
    HWND d = D().WaitDialog("Notes");
    ASSERT_TRUE(d);
    // The reader's lines: each with its line feed made a blank.
    const std::vector<CString> expected = {"first line ", "second ", " ", "las "};
    EXPECT_EQ(D().Items(d, res::textviewer::kList), expected);
    EXPECT_EQ(D().HorizontalExtent(d, res::textviewer::kList), 500);
    EXPECT_EQ(D().Text(d, res::textviewer::kHint), "print it");
    D().Move(d, 60, 50);
    D().Click(d, IDOK);
    EXPECT_EQ(D().Finish(), IDOK);
    // The stored place starts with left and top, so the move to 60, 50 must give "60,50," as its
    // first six characters.
    EXPECT_EQ(D().Profile("windows", DTextViewer::kPlaceKey)->Left(6), "60,50,");
}

TEST_F(ViewerTest, TheTextViewerOnAMissingFileSaysSoAndStaysOpenEmpty) {
    DTextViewer viewer;
    viewer.FilePath = CString((dir_ / "missing.txt").string());
    // The message comes up while the dialog is opening, so its answer has to be arranged before
    // the start. No title is set here, which is why the dialog is then awaited under "Usage".
    D().StartAnswering([&] { return viewer.DoModal(); }, {"Could not open text file!", IDOK});
    HWND d = D().WaitDialog("Usage");
    ASSERT_TRUE(d);
    EXPECT_TRUE(D().Items(d, res::textviewer::kList).empty());
    D().Click(d, IDOK);
    EXPECT_EQ(D().Finish(), IDOK);
}

TEST_F(ViewerTest, TheCalibrationChooserPreselectsAndInsistsOnAChoice) {
    DSelectCalibration chooser;
    chooser.SetNames({"Scanner A", "Scanner B", "Scanner C"});
    chooser.ChosenIndex = 2;
    D().Start([&] { return chooser.DoModal(); });
    HWND d = D().WaitDialog("Select Scanner Cal. File");
    ASSERT_TRUE(d);
    EXPECT_EQ(D().Items(d, res::selectcal::kList).size(), 3u);
    // The selection is looked at only after the harness clock has moved on; the items can be
    // counted before that.
    D().Advance(250);
    EXPECT_EQ(D().Selection(d, res::selectcal::kList), 2);
    D().Click(d, IDOK);
    ASSERT_EQ(D().Finish(), IDOK);
    EXPECT_EQ(chooser.ChosenIndex, 2);

    // With index 0 the list must still show no selection (-1) after the same wait. OK then brings
    // up the message and leaves the dialog open, and only after item 1 is selected does OK close
    // it and hand back index 1.
    DSelectCalibration unselected;
    unselected.SetNames({"Scanner A", "Scanner B"});
    unselected.ChosenIndex = 0;  // the first is never preselected
    D().Start([&] { return unselected.DoModal(); });
    d = D().WaitDialog("Select Scanner Cal. File");
    ASSERT_TRUE(d);
    D().Advance(250);
    EXPECT_EQ(D().Selection(d, res::selectcal::kList), -1);
    D().ClickAnswering(d, IDOK, {"You must select a calibration.", IDOK});
    EXPECT_TRUE(D().Open(d));
    D().Select(d, res::selectcal::kList, 1);
    D().Click(d, IDOK);
    ASSERT_EQ(D().Finish(), IDOK);
    EXPECT_EQ(unselected.ChosenIndex, 1);
}

TEST_F(ViewerTest, OnlyDoneClosesTheCalibrationMenu) {
    D().Start([] { return ToolDialogs::CalibrationCheck(); });
    HWND d = D().WaitDialog("Calibration");
    ASSERT_TRUE(d);
    D().Click(d, res::calcheck::kPointCheck);
    D().Click(d, res::calcheck::kTubeProbeCal);
    // Checked after both clicks, so a button that closed the menu would fail here.
    EXPECT_TRUE(D().Open(d));
    D().Click(d, IDOK);
    EXPECT_EQ(D().Finish(), IDOK);
}

TEST_F(ViewerTest, AHelpPageIsShownAsTextFromTheHelpFolderUnderItsTitle) {
    // The page lies below ButtonHelp in the program folder, while the call names it from below
    // ButtonHelp and with backslashes. The viewer has to add the folder and cope with the
    // separators.
    Write("ButtonHelp/Arms/StartUp/index.htm",
          "<html><head><title>Start</title><style>p{color:red}</style></head>"
          "<body><h1>Connecting</h1><p>Start Korvane &amp; the arm.</p><ul><li>One</li><li>Two</li></ul>"
          "<script>alert('x')</script></body></html>");
    D().Start([] { return ToolDialogs::Help("Connection/Startup Info", "Arms\\StartUp\\index.htm"); });
    HWND d = D().WaitDialog("Connection/Startup Info");
    ASSERT_TRUE(d);
    D().Advance(60);
    // Title, style and script leave no text, "&amp;" becomes "&", blocks are parted by an empty
    // line, and list items follow each other on single lines with "- " in front.
    EXPECT_EQ(D().Text(d, res::help::kPage), "Connecting\r\n\r\nStart Korvane & the arm.\r\n\r\n- One\r\n- Two");
    D().Screenshot(d, "help");
    // Nothing lies ahead of the first page, so Next starts disabled. Going back enables it, and
    // Next must then bring the same page text back.
    EXPECT_FALSE(D().Enabled(d, res::help::kNext));
    D().Click(d, res::help::kBack);
    EXPECT_TRUE(D().Enabled(d, res::help::kNext));
    D().Click(d, res::help::kNext);
    EXPECT_EQ(D().Text(d, res::help::kPage).Left(10), "Connecting");
    D().CloseBox(d);
    EXPECT_EQ(D().Finish(), IDCANCEL);
}

TEST_F(ViewerTest, AMissingHelpPageSaysWhichPageIsMissing) {
    D().Start([] { return ToolDialogs::Help("Jx Commands", "Arms\\Arm Jx Commands.htm"); });
    HWND d = D().WaitDialog("Jx Commands");
    ASSERT_TRUE(d);
    D().Advance(60);
    const CString text = D().Text(d, res::help::kPage);
    EXPECT_EQ(text.Left(33), "The help page could not be found:");
    // Find gives a negative index when the text is absent, so 0 or more means that the message
    // names the page together with its ButtonHelp folder.
    EXPECT_GE(text.Find("ButtonHelp\\Arms\\Arm Jx Commands.htm"), 0) << text.str();
    D().CloseBox(d);
    EXPECT_EQ(D().Finish(), IDCANCEL);
}

TEST_F(ViewerTest, WithoutAPageOrTitleTheViewerOpensEmptyUnderItsOwnCaption) {
    D().Start([] { return ShowHelpPage("", ""); });
    HWND d = D().WaitDialog("Help Pages");
    ASSERT_TRUE(d);
    D().Advance(60);
    // An empty page name leaves the view empty instead of giving the message for a page that is
    // not found.
    EXPECT_EQ(D().Text(d, res::help::kPage), "");
    D().CloseBox(d);
    EXPECT_EQ(D().Finish(), IDCANCEL);
}

TEST_F(ViewerTest, TheHelpViewerComesBackWhereAndAsLargeAsItWasLeft) {
    // With the stored place emptied, the second opening can only take its place from what the
    // first one stores on closing.
    D().SetProfile("windows", HTMLHelpDlg::kPlaceKey, "");
    D().Start([] { return ShowHelpPage("", ""); });
    HWND d = D().WaitDialog("Help Pages");
    ASSERT_TRUE(d);
    D().Move(d, 40, 30);
    D().Resize(d, 500, 420);
    // The rectangle is read back after the move and resize, so the later comparison uses what the
    // window really took, not the numbers asked for.
    const RECT left = D().Rect(d);
#ifdef _WIN32
    // The page view follows the size, 10 pixels from the right and 15 from
    // the bottom of the client area.
    RECT client{};
    GetClientRect(d, &client);
    POINT corner{client.right, client.bottom};
    // The client rectangle starts at 0, 0, so its corner must be turned into screen coordinates
    // before it is compared with the control's rectangle.
    ClientToScreen(d, &corner);
    const RECT view = D().ControlRect(d, res::help::kPage);
    EXPECT_EQ(view.right, corner.x - HTMLHelpDlg::kRightMargin);
    EXPECT_EQ(view.bottom, corner.y - HTMLHelpDlg::kBottomMargin);
#endif
    D().CloseBox(d);
    EXPECT_EQ(D().Finish(), IDCANCEL);
    // Leaving by the close box, which returns IDCANCEL, must store the place as well.
    ASSERT_TRUE(D().Profile("windows", HTMLHelpDlg::kPlaceKey));

    D().Start([] { return ShowHelpPage("", ""); });
    d = D().WaitDialog("Help Pages");
    ASSERT_TRUE(d);
    const RECT back = D().Rect(d);
    EXPECT_EQ(back.left, left.left);
    EXPECT_EQ(back.top, left.top);
    // Width and height are compared apart from the position, so a failure tells a lost size from a
    // lost place.
    EXPECT_EQ(back.right - back.left, left.right - left.left);
    EXPECT_EQ(back.bottom - back.top, left.bottom - left.top);
    D().CloseBox(d);
    EXPECT_EQ(D().Finish(), IDCANCEL);
}

}  // namespace

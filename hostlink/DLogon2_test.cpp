// The log-on dialog against the stand-in Korvane: the filtered and the full
// instrument list, picks that are no instrument, OK, Cancel and the close
// box, the place it reopens at, and the connection loop around it.
#include <gtest/gtest.h>

#include <optional>

#include "hostlink/DLogon2.h"
#include "app/ToolDialogs.h"
#include "hostlink/HostLinkTestSupport.h"
#include "platform/ui/System.h"
#include "res/LogonDialog.h"

using namespace tarrowtest;
using fw::headless::Harness;

namespace {

// Each entry reads id:name:type. Only Bench passes the dialog's filter: 118 opens the range 118 to
// 120, while 117 lies between two ranges and 5 lies below the lowest code, 6.
const std::vector<std::string> kInstruments = {"--instrument", "1:Arm 1:117", "--instrument", "2:Bench:118",
                                               "--instrument", "3:Old Faro:5"};

class LogOnDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fw::net::Startup().ok());
        host_.emplace("logon", kInstruments);
        ASSERT_NE(host_->Port(), 0);
        dialog_.HostComputerName = "127.0.0.1";
        dialog_.HostPort = host_->Port();
    }
    // Taken down in reverse: the harness that drives the dialogs first, then the host process,
    // then the network layer.
    void TearDown() override {
        harness_.Shutdown();
        host_.reset();
        fw::net::Shutdown();
    }

    // DoModal blocks until the dialog closes, so it runs as a harness task and the test goes on
    // beside it; task_ yields the result afterwards. Tests that call this twice reopen the same
    // dialog_ object, so its members carry over from the first run.
    HWND StartDialog() {
        task_ = harness_.Start([this] { return dialog_.DoModal(); });
        return dialog_.m_hWnd;
    }
    std::vector<CString> Rows(HWND dialog) { return harness_.Items({dialog, res::kLogonTree}); }

    // Members are built in this order and destroyed in reverse, so the application's objects exist
    // before the dialog is constructed and outlive it.
    ProgramState program_{"logon"};
    DLogon2 dialog_;
    std::optional<StandIn> host_;
    Harness harness_;
    Harness::Task task_;
};

TEST_F(LogOnDialogTest, ListsTheSupportedTypesAndEveryInstrumentWithShowAll) {
    const HWND d = StartDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(harness_.Text(d), CString("Kova CMM Log On"));
    EXPECT_EQ(harness_.Check({d, res::kLogonConnectArm}), 1);
    EXPECT_EQ(harness_.Check({d, res::kLogonShowAll}), 0);
    std::vector<CString> rows = Rows(d);
    // One row for the host and one for Bench; the other two instruments are filtered out.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], CString("KORVANE-STANDIN (127.0.0.1)"));
    EXPECT_EQ(rows[1], CString("    Bench  [id 2, type 118]"));

    ASSERT_TRUE(harness_.Click({d, res::kLogonShowAll}));
    rows = Rows(d);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1], CString("    Arm 1  [id 1, type 117]"));
    EXPECT_EQ(rows[3], CString("    Old Faro  [id 3, type 5]"));
    // The second click clears the box again, which takes the filtered branch and brings the list
    // back from four rows to two.
    ASSERT_TRUE(harness_.Click({d, res::kLogonShowAll}));
    EXPECT_EQ(Rows(d).size(), 2u);
}

TEST_F(LogOnDialogTest, APickThatIsNoInstrumentKeepsTheDialogOpenWithAMessage) {
    const HWND d = StartDialog();
    ASSERT_TRUE(harness_.Click({d, IDOK}));  // nothing selected
    ASSERT_TRUE(harness_.Select({d, res::kLogonTree}, 0));
    ASSERT_TRUE(harness_.Click({d, IDOK}));  // the host's row
    // A double click is mapped to OnOK, so the host's row is refused the same way as with the
    // button, which makes the third message.
    ASSERT_TRUE(harness_.DoubleClick({d, res::kLogonTree}, 0));
    ASSERT_EQ(harness_.MessageBoxes().size(), 3u);
    for (const auto& box : harness_.MessageBoxes()) EXPECT_EQ(box.text, CString(DLogon2::kInvalidPick));
    EXPECT_FALSE(task_.Finished());

    // Row 1 of the filtered list is Bench, since row 0 is the host. The earlier refusals must not
    // have spoiled the dialog for a valid pick.
    ASSERT_TRUE(harness_.DoubleClick({d, res::kLogonTree}, 1));
    ASSERT_TRUE(task_.Finished());
    EXPECT_EQ(task_.Result(), IDOK);
    EXPECT_EQ(dialog_.InstrumentId, 2);
    EXPECT_EQ(dialog_.InstrumentName, CString("Bench"));
    EXPECT_EQ(dialog_.HostComputerName, CString("127.0.0.1"));
}

TEST_F(LogOnDialogTest, CancelAndTheCloseBoxSetTheStopRequest) {
    HWND d = StartDialog();
    ASSERT_TRUE(harness_.Click({d, IDCANCEL}));
    EXPECT_EQ(task_.Result(), IDCANCEL);
    EXPECT_EQ(theApp.StopRequest, 1);

    // Lowered by hand, because the dialog only ever sets it; otherwise the close-box half would
    // pass on the value the Cancel button left behind.
    theApp.StopRequest = 0;
    d = StartDialog();
    ASSERT_TRUE(harness_.Close(d));
    EXPECT_EQ(task_.Result(), IDCANCEL);
    EXPECT_EQ(theApp.StopRequest, 1);
}

TEST_F(LogOnDialogTest, TheHelpButtonShowsTheStartUpPageAndKeepsTheDialogOpen) {
    std::vector<std::pair<CString, CString>> shown;
    // The recorder holds the local list by reference, so it must not stay installed past this
    // test.
    ToolDialogs::Help = [&](const CString& title, const CString& page) {
        shown.emplace_back(title, page);
        return IDOK;
    };
    const HWND d = StartDialog();
    ASSERT_TRUE(harness_.Click({d, res::kLogonHelp}));
    ToolDialogs::Reset();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, CString("Connection/Startup Info"));
    EXPECT_EQ(shown[0].second, CString("Arms\\StartUp\\index.htm"));
    EXPECT_FALSE(task_.Finished());
}

TEST_F(LogOnDialogTest, ReopensWhereItWasLastClosed) {
    HWND d = StartDialog();
    const RECT first = harness_.Rect(d);
    const LONG width = first.right - first.left, height = first.bottom - first.top;
    // Moved 40 right and 30 down at the same size, so a dialog that reopened at its default place
    // would fail the checks. Closing with Cancel is enough, since the place is saved on destroy
    // and not on OK.
    harness_.Run([&] { dialog_.MoveWindow(first.left + 40, first.top + 30, width, height); });
    ASSERT_TRUE(harness_.Click({d, IDCANCEL}));
    ASSERT_TRUE(task_.Finished());

    d = StartDialog();
    const RECT again = harness_.Rect(d);
    EXPECT_EQ(again.left, first.left + 40);
    EXPECT_EQ(again.top, first.top + 30);
    ASSERT_TRUE(harness_.Click({d, IDCANCEL}));
}

TEST_F(LogOnDialogTest, TheHostLinkTakesThePickBackAndCancelEndsTheProgram) {
    KovaArm& link = program_.Link();
    link.HostComputerName = "127.0.0.1";
    link.HostPort = host_->Port();
    auto task = harness_.Start([&] { return link.ShowLogOnDialog(); });
    const HWND d = harness_.ActiveDialog();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(harness_.SetText({d, res::kLogonUser}, "ann"));
    // The connect box starts checked, so this click clears it and the link must come back with
    // UseHardware 0. The configure box starts clear, so the next click sets it.
    ASSERT_TRUE(harness_.Click({d, res::kLogonConnectArm}));
    ASSERT_TRUE(harness_.Click({d, res::kLogonConfigure}));
    ASSERT_TRUE(harness_.Select({d, res::kLogonTree}, 1));
    ASSERT_TRUE(harness_.Click({d, IDOK}));
    ASSERT_EQ(task.Result(), 1);
    EXPECT_EQ(link.HostComputerName, CString("127.0.0.1"));
    EXPECT_EQ(link.InstrumentId, 2);
    EXPECT_EQ(link.InstrumentName, CString("Bench"));
    EXPECT_EQ(link.Store->UserName, CString("ann"));
    EXPECT_EQ(link.UserName, CString("ann"));
    EXPECT_EQ(link.Store->UseHardware, 0);
    EXPECT_TRUE(link.ConfigureInstrumentRequest);

    bool quit = false;
    task = harness_.Start([&] {
        const int result = link.ShowLogOnDialog();
        // Cancel is expected to post a quit, which shows as a false return here. It is read inside
        // the task, right after the dialog returns, so that the pump sees the messages of the
        // thread that ran it.
        quit = !fw::ProcessPendingMessages();
        return result;
    });
    ASSERT_TRUE(harness_.Click({harness_.ActiveDialog(), IDCANCEL}));
    EXPECT_EQ(task.Result(), 0);
    EXPECT_TRUE(quit);
}

TEST_F(LogOnDialogTest, AFailedConnectShowsTheMessageAndTheDialogAgainWhoseCancelEndsTheLoop) {
    KovaArm& link = program_.Link();
    link.HostComputerName = "127.0.0.1";
    link.HostPort = host_->Port();
    auto task = harness_.Start([&] { return link.ConnectLoop(); });
    HWND d = harness_.ActiveDialog();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(harness_.Select({d, res::kLogonTree}, 1));
    host_.reset();  // Korvane goes away before the user presses OK
    ASSERT_TRUE(harness_.Click({d, IDOK}));

    // The connection loop is still running: the failed connect has led back to a new dialog and
    // not to a result.
    ASSERT_FALSE(task.Finished());
    ASSERT_EQ(harness_.MessageBoxes().size(), 1u);
    EXPECT_EQ(harness_.MessageBoxes()[0].text, CString("Could not connect to Korvane."));
    EXPECT_EQ(harness_.MessageBoxes()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_OK));
    d = harness_.ActiveDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(harness_.TemplateId(d), res::kLogonDialog);
    EXPECT_NE(Rows(d)[0].Find("No Korvane answered"), -1) << Rows(d)[0].str();
    ASSERT_TRUE(harness_.Click({d, IDCANCEL}));
    EXPECT_EQ(task.Result(), 0);
    EXPECT_GE(program_.StepIndex("log-on cancelled"), 0) << program_.AllSteps();
}

}  // namespace

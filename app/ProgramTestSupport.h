#pragma once
// The program on the headless backend for one test, shared by the main
// dialog's and the mode dialogs' fixtures: the application's owned objects
// made anew (and left as a starting program has them), a folder of its own
// for the settings, an arm driver of the test's kind as the program's, the
// stand-in Korvane in a thread of the test, the main dialog run modally as
// InitInstance runs it, and the dialogs a test makes kept until the harness
// has ended their modal runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "app/TarrowApp.h"
#include "app/TarrowDlg.h"
#include "app/ToolDialogs.h"
#include "hostlink/HostedTestSupport.h"
#include "hostlink/KovaArm.h"
#include "platform/kova/link/LinkTestSupport.h"
#include "platform/net/Net.h"
#include "platform/ui/headless/Harness.h"
#include "settings/Store.h"

namespace hostedtest {

template <class TestArm> class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_ = std::make_unique<fw::headless::Harness>();
        harness_->System().SetHomeThread(std::this_thread::get_id());
        ASSERT_TRUE(fw::net::Startup().ok());
        dir_ = linktest::TempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        theApp.DeleteOwnedObjects();
        theApp.CreateOwnedObjects();
        theApp.StopRequest = 0;
        theApp.m_pMainWnd = nullptr;
        InterfaceActive = false;
        ConfigureAndMeasureBusy = false;
        ToolDialogs::Reset();
        Link().PersistenceFolder = dir_.string() + "/";
        arm_ = new TestArm;
        theApp.ArmDriver = arm_;
    }
    void TearDown() override {
        harness_->Shutdown();
        dialogs_.clear();
        mainDialog_.reset();
        if (theApp.ArmDriver == arm_) delete arm_;
        theApp.ArmDriver = nullptr;
        theApp.m_pMainWnd = nullptr;
        theApp.CurrentModeDialog = nullptr;
        InterfaceActive = false;
        ConfigureAndMeasureBusy = false;
        ToolDialogs::Reset();
        if (theApp.HostLink) theApp.HostLink->DisconnectFromKova();
        theApp.DeleteOwnedObjects();
        theApp.CreateOwnedObjects();
        host_.reset();
        fw::net::Shutdown();
        harness_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // A dialog that lives until the harness has ended its modal run.
    template <class D, class... A> D& Make(A&&... args) {
        auto dialog = std::make_unique<D>(std::forward<A>(args)...);
        D& ref = *dialog;
        dialogs_.push_back(std::move(dialog));
        return ref;
    }

    // The main dialog started on its modal run (its start-up timer still
    // to come).
    CTarrowDlg& RunMainDialog() {
        mainDialog_ = std::make_unique<CTarrowDlg>();
        mainTask_ = harness_->Start([this] {
            theApp.m_pMainWnd = mainDialog_.get();
            const int result = mainDialog_->DoModal();
            theApp.m_pMainWnd = nullptr;
            return result;
        });
        return *mainDialog_;
    }

    std::vector<CString> Spoken() const {
        std::vector<CString> out;
        for (const auto& r : Link().Speech.Requests()) out.push_back(r.text);
        return out;
    }

    static KovaArm& Link() { return *theApp.HostLink; }
    static Store& S() { return *theApp.HostLink->Store; }
    TestArm& Arm() { return *arm_; }

    std::unique_ptr<fw::headless::Harness> harness_;
    linktest::LogCapture log_;
    std::filesystem::path dir_;
    std::unique_ptr<InProcessHost> host_;
    TestArm* arm_ = nullptr;
    std::vector<std::unique_ptr<CDialog>> dialogs_;
    std::unique_ptr<CTarrowDlg> mainDialog_;
    fw::headless::Harness::Task mainTask_;
};

}  // namespace hostedtest

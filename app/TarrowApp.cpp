#include "app/TarrowApp.h"

#include "app/TarrowDlg.h"
#include "arm/ArmBase.h"
#include "devices/RdsArm.h"
#include "devices/UserRegistry.h"
#include "devices/faro/DTrackArm.h"
#include "hostlink/KovaArm.h"
#include "hostlink/StepLog.h"
#include "platform/kova/protocol/KovaIPMessages.h"
#include "platform/net/Net.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/System.h"
#include "res/Strings.h"
#include "settings/Store.h"
#include "tools/SettingsDialogsInstall.h"
#include "tools/EasyPadArmInterface.h"
#include "tools/ArmJointDriver.h"

CTarrowApp theApp;
bool InterfaceActive = false;

CTarrowDlg* MainDialog() { return dynamic_cast<CTarrowDlg*>(theApp.m_pMainWnd); }

CTarrowApp::CTarrowApp() : KovaIBWinApp("Tarrow") { CreateOwnedObjects(); }

CTarrowApp::~CTarrowApp() { DeleteOwnedObjects(); }

void CTarrowApp::CreateOwnedObjects() {
    if (!HostLink) HostLink = new KovaArm;
    if (!EasyPad) EasyPad = new EasyPadArmInterface;
    // A joint-set library reaches the application's arm unless it was given
    // a driver of its own.
    ArticulatedArmWrapper::SetDefaultArmDriver(&ProgramArmJointDriver());
    // The pad's part of the settings file is stored with the host link's store.
    HostLink->Store->AttachEasyPad(EasyPad);
    CurrentModeDialog = nullptr;
    ControlKeyDown = false;
}

void CTarrowApp::DeleteOwnedObjects() {
    // Only a program whose main dialog never ran still has its driver here;
    // it goes first, as it may still speak to the host link.
    delete ArmDriver;
    ArmDriver = nullptr;
    if (HostLink) HostLink->Store->AttachEasyPad(nullptr);
    delete HostLink;
    HostLink = nullptr;
    delete EasyPad;
    EasyPad = nullptr;
}

KovaInstBase* CTarrowApp::GetInstBase() { return HostLink; }

void CTarrowApp::CreateRdsArm() {
    delete ArmDriver;
    ArmDriver = nullptr;
    // The driver gives the host link its family's short name and settings file.
    ArmDriver = new RdsArm;
}

int CTarrowApp::ReadDirectorySetting(const CString& valueName, CString& text) {
    const std::u16string name16 = fw::Utf8ToUtf16(valueName.str());
    const std::wstring name(name16.begin(), name16.end());
    std::string value;
    if (!ReadUserRegistryString(L"Software\\Ostvane\\Korvane\\Directories", name, value, 260)) return 0;
    text = CString(value);
    return 1;
}

BOOL CTarrowApp::InitInstance() {
    // Nothing in this program registers COM class objects or hosts ActiveX
    // controls, so OLE, the control containers and the class-object
    // registration of the start-up have no work here.
    if (!fw::net::Startup().ok()) {
        AfxMessageBox(ResourceString(kIdsSocketsFailed), MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    InstallSettingsDialogs();
    InstallTrackArmDialog();
    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    SetRegistryKey(kRegistryRoot);
    StopRequest = 0;
    VersionText = kVersion;
    LogStep("start version=" + VersionText);

    HostLink->ParseCommandLine();
    HostLink->ProgramVersion = VersionText;
    HostLink->FindFolders();
    if (HostLink->CommandLine.InstrumentGiven) HostLink->Store->UseHardware = HostLink->CommandLine.NoHardware ? 0 : 1;

    if (HostLink->ConnectLoop()) {
        HostLink->SaveSettings();
        {
            CTarrowDlg dialog;
            m_pMainWnd = &dialog;
            dialog.DoModal();
            m_pMainWnd = nullptr;
        }
        HostLink->SaveSettings();
        DeleteOwnedObjects();
        LogStep("end");
    } else {
        DeleteOwnedObjects();
        LogStep("end without main dialog");
    }
    fw::net::Shutdown();
    return FALSE;
}

// No class objects were registered, so there is nothing to revoke.
int CTarrowApp::ExitInstance() { return KovaIBWinApp::ExitInstance(); }

namespace {

int ButtonOfDigitKey(WPARAM key) {
    switch (key) {
    case '1':
    case VK_NUMPAD1: return kButton1;
    case '2':
    case VK_NUMPAD2: return kButton2;
    case '3':
    case VK_NUMPAD3: return kButton3;
    default: return 0;
    }
}

int DrellanEvent(WPARAM key) {
    switch (key) {
    case 'R': return kButton1 + kShortPress;
    case 'A': return kButton1 + kLongPress;
    case 'D': return kButton2 + kShortPress;
    case 'C': return kButton2 + kLongPress;
    default: return 0;
    }
}

void SendInspectionNavigation(int direction) {
    if (!theApp.HostLink) return;
    KovaIPInspectionNavigation navigation;
    navigation.Direction = direction;
    theApp.HostLink->Channel.SendPacket(navigation);
}

}  // namespace

BOOL CTarrowApp::PreTranslateMessage(MSG* msg) {
    if (m_pMainWnd) {
        if (msg->message == WM_KEYDOWN) {
            // Every modal loop passes through here, so no dialog of the
            // program closes on Escape while the main dialog exists.
            if (msg->wParam == VK_ESCAPE) return TRUE;
            if (msg->wParam == VK_CONTROL) ControlKeyDown = true;
        } else if (msg->message == WM_KEYUP) {
            // Released while a name field has the focus, Ctrl must still
            // count as up, or the next digit outside would be a long press.
            if (msg->wParam == VK_CONTROL) ControlKeyDown = false;
            CTarrowDlg* main = MainDialog();
            ArmBase* arm = ArmDriver;  // gone once the shut-down has deleted it
            if (arm && !(main && main->NameFieldHasFocus())) {
                if (arm->IsDrellanArm()) {
                    if (const int event = DrellanEvent(msg->wParam)) arm->ButtonEvent = event;
                } else if (msg->wParam == VK_LEFT && ControlKeyDown) {
                    SendInspectionNavigation(1);
                } else if (msg->wParam == VK_RIGHT && ControlKeyDown) {
                    SendInspectionNavigation(2);
                } else if (const int button = ButtonOfDigitKey(msg->wParam)) {
                    arm->SoftwarePressPending = 1;
                    arm->ButtonEvent = button + (ControlKeyDown ? kLongPress : kShortPress);
                }
            }
        }
    }
    return KovaIBWinApp::PreTranslateMessage(msg);
}

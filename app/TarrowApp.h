#pragma once
// The application object: one static instance, theApp, built before the
// framework starts. It owns the host link, the one arm driver (until the
// main dialog's shut-down deletes it) and the EasyPad, and carries the
// program-wide flags. InitInstance logs on, runs the main dialog modally and
// tears everything down again; it never runs a message loop of its own. Its
// key filter turns keys into emulated arm-button events and keeps Escape
// from closing any dialog while the main dialog exists.

#include "platform/base/CString.h"
#include "platform/kova/link/KovaIBWinApp.h"

class ArmBase;
class ArticulatedArmWrapper;
class CDialog;
class CTarrowDlg;
class EasyPadArmInterface;
class KovaArm;

class CTarrowApp : public KovaIBWinApp {
public:
    static constexpr const char* kVersion = "2022.11.17";
    static constexpr const char* kRegistryRoot = "Ostvane";

    CTarrowApp();
    ~CTarrowApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    KovaInstBase* GetInstBase() override;

    // A new arm driver for the RDS families (the old one, if any, goes).
    void CreateRdsArm();
    // A string value of Korvane's folders in the current user's registry
    // ("Software\Ostvane\Korvane\Directories"), at most 259 characters; 1
    // with the text, 0 when the key or value cannot be read.
    int ReadDirectorySetting(const CString& valueName, CString& text);
    // Builds the host link and the EasyPad (the constructor's part), and
    // deletes them again; a driver still alive because the main dialog never
    // ran goes with them.
    void CreateOwnedObjects();
    void DeleteOwnedObjects();

    ArmBase* ArmDriver = nullptr;
    KovaArm* HostLink = nullptr;
    // The mode dialog that runs modally, null when none.
    CDialog* CurrentModeDialog = nullptr;
    EasyPadArmInterface* EasyPad = nullptr;
    // The joint-set library of the drive tools (not owned). Nothing in the
    // program fills it, so the options dialog keeps its drive buttons hidden.
    ArticulatedArmWrapper* JointSetLibrary = nullptr;
    // While set, the main-dialog timers, the arm poll and the button
    // dispatchers do nothing.
    int StopRequest = 0;
    CString VersionText;
    bool ControlKeyDown = false;
};

extern CTarrowApp theApp;

// Korvane has switched the interface on (the main dialog is hidden and the
// host-driven button functions are in force).
extern bool InterfaceActive;

// The main dialog while it runs, else null.
CTarrowDlg* MainDialog();

#pragma once
// The application object: one per program, built before the framework starts.
// RunApplication calls InitInstance, runs the main message loop when it
// returns TRUE, and ends with ExitInstance.

#include <exception>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CWnd;

// The command line as the framework's standard parsing sees it: each argument
// is offered to ParseParam, flags (starting with '/' or '-') without their
// leading character.
class CCommandLineInfo {
public:
    virtual ~CCommandLineInfo() = default;
    virtual void ParseParam(const char* param, BOOL flag, BOOL last);
    CString m_strFileName;
    std::vector<CString> m_flags;
};

class CWinApp {
public:
    explicit CWinApp(const char* appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The main message loop, entered when InitInstance returns TRUE; returns
    // the exit code that came with WM_QUIT.
    virtual int Run();
    // The message filter: every message loop of the framework, modal ones
    // included, offers each message here before dispatching it. The base
    // walks from the message's window up to its top-level window, offering
    // it to each framework window's PreTranslateMessage.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // An exception escaped a message handler.
    virtual void ProcessWndProcException(std::exception_ptr error, UINT message);

    void ParseCommandLine(CCommandLineInfo& info);
    void SetRegistryKey(const CString& company);

    CString GetProfileString(const CString& section, const CString& entry, const CString& defaultValue = CString());
    BOOL WriteProfileString(const CString& section, const CString& entry, const CString& value);
    int GetProfileInt(const CString& section, const CString& entry, int defaultValue);
    BOOL WriteProfileInt(const CString& section, const CString& entry, int value);
    BOOL GetProfileBinary(const CString& section, const CString& entry, std::vector<uint8_t>& data);
    BOOL WriteProfileBinary(const CString& section, const CString& entry, const std::vector<uint8_t>& data);

    CWnd* m_pMainWnd = nullptr;
    CString m_pszAppName;
    CString m_pszRegistryKey;
    int m_exitCode = 0;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

namespace fw {
// Runs the application object of the program; returns the process exit code.
int RunApplication(CWinApp& app);
}

#include "platform/ui/CWinApp.h"

#include <cstdlib>

#include "platform/ui/CWnd.h"
#include "platform/ui/System.h"
#include "platform/ui/WindowSystem.h"

namespace {
CWinApp* g_app = nullptr;
}

void CCommandLineInfo::ParseParam(const char* param, BOOL flag, BOOL) {
    if (flag) m_flags.emplace_back(param);
    else if (m_strFileName.IsEmpty()) m_strFileName = param;
}

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName ? appName : "") { g_app = this; }

CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return m_exitCode; }

int CWinApp::Run() {
    while (fw::PumpMessage(true)) {
    }
    return ExitInstance();
}

BOOL CWinApp::PreTranslateMessage(MSG* msg) { return fw::WalkPreTranslateTree(msg) ? TRUE : FALSE; }

void CWinApp::ProcessWndProcException(std::exception_ptr error, UINT message) {
    fw::System().ReportUnhandledException(error, message);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
    std::vector<CString> arguments = fw::System().CommandLineArguments();
    for (size_t i = 0; i < arguments.size(); ++i) {
        const CString& argument = arguments[i];
        const BOOL last = i + 1 == arguments.size();
        const char first = argument.GetAt(0);
        if (first == '/' || first == '-') info.ParseParam(argument.GetString() + 1, TRUE, last);
        else info.ParseParam(argument.GetString(), FALSE, last);
    }
}

void CWinApp::SetRegistryKey(const CString& company) {
    m_pszRegistryKey = company;
    fw::System().SetProfileRoot(company, m_pszAppName);
}

CString CWinApp::GetProfileString(const CString& section, const CString& entry, const CString& defaultValue) {
    CString value;
    return fw::System().GetProfileString(section, entry, &value) ? value : defaultValue;
}

BOOL CWinApp::WriteProfileString(const CString& section, const CString& entry, const CString& value) {
    return fw::System().WriteProfileString(section, entry, value) ? TRUE : FALSE;
}

int CWinApp::GetProfileInt(const CString& section, const CString& entry, int defaultValue) {
    CString value;
    if (!fw::System().GetProfileString(section, entry, &value)) return defaultValue;
    char* end = nullptr;
    long parsed = std::strtol(value.GetString(), &end, 10);
    if (end == value.GetString()) return defaultValue;
    return static_cast<int>(parsed);
}

BOOL CWinApp::WriteProfileInt(const CString& section, const CString& entry, int value) {
    return WriteProfileString(section, entry, CString::Formatted("%d", value));
}

BOOL CWinApp::GetProfileBinary(const CString& section, const CString& entry, std::vector<uint8_t>& data) {
    return fw::System().GetProfileBinary(section, entry, &data) ? TRUE : FALSE;
}

BOOL CWinApp::WriteProfileBinary(const CString& section, const CString& entry, const std::vector<uint8_t>& data) {
    return fw::System().WriteProfileBinary(section, entry, data) ? TRUE : FALSE;
}

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

namespace fw {

int RunApplication(CWinApp& app) {
    if (!app.InitInstance()) return app.ExitInstance();
    return app.Run();
}

}  // namespace fw

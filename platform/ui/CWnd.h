#pragma once
// CWnd: a framework object attached to a window of the platform. It carries
// the handlers for the messages the window receives (virtual handlers for the
// standard messages, and a map of handlers registered per command, control
// notification and message number) and the operations on the window.

#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/ui/WindowSystem.h"

class CDataExchange;

class CWnd {
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }

    // Binds this object to an existing window (a control of a dialog) or lets
    // it go again; the window itself is not created or destroyed.
    bool Attach(HWND hwnd);
    HWND Detach();
    // Binds to the control `id` of `parent`.
    bool SubclassDlgItem(int id, CWnd* parent);

    // The framework object attached to a window, or null.
    static CWnd* FromHandle(HWND hwnd);

    // A message window with a title, for traffic between programs.
    bool CreateMessageWindow(const CString& title);
    // A control made at run time on the dialog `parent`, placed and styled
    // as the template gives it (see WindowSystem::CreateControl). The window
    // goes with the object.
    bool CreateControl(const fw::ControlTemplate& control, CWnd* parent);
    virtual bool DestroyWindow();

    // --- messages ---------------------------------------------------------
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default processing of the message being handled now.
    LRESULT Default();
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);

    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // --- standard message handlers; each base runs the default processing ----
    virtual void OnTimer(UINT_PTR id);
    virtual void OnClose();
    virtual void OnDestroy();
    virtual void OnNcDestroy();
    virtual void OnShowWindow(BOOL show, UINT status);
    virtual void OnPaint();
    virtual void OnSysCommand(UINT id, LPARAM lParam);
    virtual BOOL OnCopyData(HWND sender, const COPYDATASTRUCT* data);
    // Text of the tool tip of a child control; false for none.
    virtual bool OnToolTipText(int controlId, CString* text);
    // A control's notification, offered first to the object attached to the
    // control itself (a button class reacting to its own clicks); true when
    // it was handled there and the parent should not see it.
    virtual bool OnReflectedCommand(UINT code);

    // --- operations on the window -------------------------------------------
    void SetWindowText(const CString& text);
    void GetWindowText(CString& text) const;
    CString GetWindowText() const;
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL IsIconic() const;
    BOOL IsWindow() const;
    CWnd* GetParent() const;
    CWnd* SetFocus();
    static CWnd* GetFocus();
    int GetDlgCtrlID() const;

    // Z order and placement; `after` is one of the wnd* placeholders below
    // or a window. SWP_ flags as kNoMove, kNoSize... of WindowSystem.h.
    BOOL SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags);
    static const CWnd wndTop;
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;
    bool IsTopmost() const;
    void GetWindowRect(RECT* rect) const;
    void MoveWindow(int x, int y, int cx, int cy);
    void MoveWindow(const RECT& rect);
    void SetIcon(int iconId);
    // Appends a separator and an item with command `id` to the system menu
    // (chosen, it arrives as OnSysCommand with `id`); false without one.
    bool AppendSystemMenuItem(UINT id, const CString& text);
    // Paints the minimised window: the icon background erased and the icon
    // centred in the client area. False when nothing was painted.
    bool PaintIconCentred(int iconId);

    UINT_PTR SetTimer(UINT_PTR id, UINT milliseconds);
    BOOL KillTimer(UINT_PTR id);

    int MessageBox(const CString& text, const CString& caption = CString(), UINT type = MB_OK);

    // --- children ---------------------------------------------------------
    CWnd* GetDlgItem(int id) const;
    HWND GetDlgItemHandle(int id) const;
    void SetDlgItemText(int id, const CString& text);
    int GetDlgItemText(int id, CString& text) const;
    CString GetDlgItemText(int id) const;
    void SetDlgItemInt(int id, int value);
    void CheckDlgButton(int id, UINT state);
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int firstId, int lastId, int checkId);
    int GetCheckedRadioButton(int firstId, int lastId) const;

    // Data exchange between members and controls: save = controls to members.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* dx);

    void EnableToolTips(BOOL enable = TRUE) { m_toolTipsEnabled = enable != FALSE; }
    bool ToolTipsEnabled() const { return m_toolTipsEnabled; }

protected:
    // The message map. Handlers registered here run before the virtual
    // handlers; a registered message handler's result is the message's result.
    using CommandHandler = std::function<void()>;
    using MessageHandler = std::function<LRESULT(WPARAM, LPARAM)>;
    // A BN_CLICKED (or menu/accelerator) command of control `id`.
    void MapCommand(int id, CommandHandler handler);
    // A notification `code` of control `id`, sent in WM_COMMAND.
    void MapNotification(int id, UINT code, CommandHandler handler);
    void MapMessage(UINT message, MessageHandler handler);

    // Runs a mapped command handler; true when one was found.
    bool RunMappedCommand(int id, UINT code);

private:
    friend void fw::AttachHandle(CWnd*, HWND);
    friend void fw::DetachHandle(CWnd*);
    friend LRESULT fw::DeliverMessage(CWnd*, UINT, WPARAM, LPARAM);

    LRESULT DispatchStandard(UINT message, WPARAM wParam, LPARAM lParam);

    std::map<std::pair<int, UINT>, CommandHandler> m_commands;
    std::map<UINT, MessageHandler> m_messages;
    mutable std::map<int, std::unique_ptr<CWnd>> m_childWrappers;
    bool m_toolTipsEnabled = false;

protected:
    bool m_ownsHandle = false;  // created through the framework (not attached)
};

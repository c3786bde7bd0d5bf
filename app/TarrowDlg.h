#pragma once
// The main dialog: the program's only main window, a small always-on-top
// dialog that InitInstance runs modally for the whole working life of the
// program. This part carries its controls, the start-up that finishes half
// a second after it opens (caption, the driver report to Korvane, ready
// signal), the name fields with their focus flags (which the key filter
// reads), the close, and the shut-down sequence of its destroy handler.
// The arm poll, the live-update and cloud timers, the arm-button dispatch
// and the mode buttons' actions build on it.

#include "platform/kova/ui/NamePickers.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/Controls.h"

class CTarrowDlg : public CDialog {
public:
    // Timer ids of the main dialog.
    enum : UINT_PTR {
        kLiveUpdateTimer = 1034,
        kRemotePositionTimer = 1035,
        kArmPollTimer = 1036,
        kStartupTimer = 1037,
        kCloudSendTimer = 1038,
        kDeferredMeasureTimer = 1039,
    };
    static constexpr UINT kStartupDelayMs = 500;
    static constexpr int kStatusLength = 20;
    static constexpr const char* kPlaceSection = "windows";
    static constexpr const char* kPlaceKey = "Kova_Arms_mainDlg";

    explicit CTarrowDlg(CWnd* parent = nullptr);
    ~CTarrowDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnTimer(UINT_PTR id) override;
    void OnClose() override;
    void OnDestroy() override;
    void OnShowWindow(BOOL show, UINT status) override;

    // The status line shows the first 20 characters.
    void SetStatusText(const CString& text);
    // The current mode's button pressed, the others released; the mode is
    // kept in the settings.
    void ShowMeasureMode();
    // Names from the fields into the settings (an empty group becomes
    // "Main", an empty target "1").
    void StoreNames();
    // Names from the settings into the fields.
    void ShowNamesFromStore();
    // One of the four name fields has the keyboard focus: keys are text there.
    bool NameFieldHasFocus() const;
    bool ShutDownDone() const { return m_shutDownDone; }

    int MeasureMode = 0;
    CString TargetName = "P1";
    CString GeometryName;

private:
    enum NameField { kCollection, kGroup, kTarget, kGeometry, kNameFieldCount };

    void FinishStartup();
    void ShutDown();
    void MapNameFocus(int id, UINT setCode, UINT killCode, NameField field);
    void EmulateButton(int event);

    CollectionNamePicker m_collectionPicker;
    GroupNamePicker m_groupPicker;
    CButton m_modeButtons[18];
    bool m_nameFieldFocus[kNameFieldCount] = {};
    bool m_shutDownDone = false;
};

#pragma once
// "Sound Properties": spoken prompts through the host link's speech client
// (on or off, the speech server's computer and port), the arm's beep volume
// and the sound options of the settings. The options dialog's Sound Options
// button copies them in and writes them back on OK. The speech check and
// the speech Test write at once, whatever the dialog's end: the check turns
// speech on or off, the Test stores the speech settings (and the volume and
// the section-sound option) before it speaks.

#include "platform/base/CString.h"
#include "platform/ui/CDialog.h"

class ArmBase;
class KovaArm;

class DSpeech : public CDialog {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DSpeech";
    static constexpr int kMinVolume = 1;
    static constexpr int kMaxVolume = 40;

    DSpeech(ArmBase& arm, KovaArm& link, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnShowWindow(BOOL show, UINT status) override;
    void OnDestroy() override;

    void OnSpeechEnabled();
    void OnTestSpeech();
    void OnTestBeep();

    int SpeechOn = 0;
    CString Server;
    int Port = 0;
    int Volume = kMaxVolume;
    int SectionsTriggers = 0;
    int AutoProxAlarm = 1;

private:
    ArmBase& m_arm;
    KovaArm& m_link;
};

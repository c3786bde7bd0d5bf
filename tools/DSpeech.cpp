/*
 * Lets the user edit the sound settings and try them out from the dialog. The members hold the
 * values, DoDataExchange moves and checks them, and both test handlers stop when that check fails.
 * The speech handlers act on the link's speech client directly, while the beep test drives the
 * arm.
 */
#include "tools/DSpeech.h"

#include "arm/ArmBase.h"
#include "hostlink/KovaArm.h"
#include "platform/kova/link/KovaWait.h"
#include "platform/kova/ui/PersistentWnd.h"
#include "platform/kova/ui/TTS_Client.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/DataExchange.h"
#include "res/SettingsDialogs.h"
#include "settings/Store.h"

using namespace res::speech;

DSpeech::DSpeech(ArmBase& arm, KovaArm& link, CWnd* parent)
    : CDialog(res::SpeechDialogTemplate(), parent), m_arm(arm), m_link(link) {
    MapCommand(kEnabled, [this] { OnSpeechEnabled(); });
    MapCommand(kTestSpeech, [this] { OnTestSpeech(); });
    MapCommand(kTestBeep, [this] { OnTestBeep(); });
}

void DSpeech::DoDataExchange(CDataExchange* dx) {
    DDX_Check(dx, kEnabled, SpeechOn);
    DDX_Text(dx, kServer, Server);
    DDV_MaxChars(dx, Server, TTS_Client::kMaxServerLength);
    DDX_Text(dx, kPort, Port);
    // Port 0, the member's initial value, is out of range, so a port must be supplied or typed
    // before the exchange can pass.
    DDV_MinMaxInt(dx, Port, 1, 65535);
    DDX_Text(dx, kVolume, Volume);
    DDV_MinMaxInt(dx, Volume, kMinVolume, kMaxVolume);
    DDX_Check(dx, kSectionsTriggers, SectionsTriggers);
    DDX_Check(dx, kAutoProxAlarm, AutoProxAlarm);
}

BOOL DSpeech::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!m_arm.IsFaroArm()) {
        if (CWnd* toggle = GetDlgItem(kToggleBeep)) {
            toggle->ShowWindow(SW_HIDE);
            toggle->EnableWindow(FALSE);
        }
    }
    SetIcon(128);
    TevLang.Translate(this, TevLanguageSupport::kCaptionAndControls);
    return TRUE;
}

void DSpeech::OnSpeechEnabled() {
    // Only the check is read: the switch takes effect even while another
    // field holds something that would not pass.
    SpeechOn = IsDlgButtonChecked(kEnabled) == BST_CHECKED ? 1 : 0;
    // Changes the running client only; WriteRegistry is left to the speech test.
    m_link.Speech.SpeechOn = SpeechOn != 0;
}

void DSpeech::OnTestSpeech() {
    // One bad field stops the test before anything is stored: a volume of 41 blocks it although
    // only speech is tried.
    if (!UpdateData(TRUE)) return;
    m_link.Speech.SpeechOn = SpeechOn != 0;
    m_link.Speech.ServerComputer = Server;
    m_link.Speech.ServerPort = Port;
    m_link.Speech.WriteRegistry();
    Store& store = *m_link.Store;
    store.SoundForSectionsAndTriggers = SectionsTriggers;
    store.ArmBeepVolume = Volume;
    m_link.Speech.TextToSpeech(SpeechOn ? "Speech Option Enabled." : "Speech Option Disabled.");
}

void DSpeech::OnTestBeep() {
    if (!UpdateData(TRUE)) return;
    m_arm.SetBeepVolume(Volume);
    // Sweeps 200, 400 and so on up to 5600, 28 beeps in all; the handler returns only after the
    // last one.
    for (int frequency = 200; frequency <= 5600; frequency += 200) {
        m_arm.ArmBeep(frequency, 200);
        Delay(0.05, 0);
    }
}

void DSpeech::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    if (show) PersistentWnd::RestoreWndRect("windows", kPlaceKey, this, PersistentWnd::kDialog);
}

void DSpeech::OnDestroy() {
    // Done while the window still exists and has a rectangle to read.
    PersistentWnd::SaveWndRect("windows", kPlaceKey, this, PersistentWnd::kDialog);
    CDialog::OnDestroy();
}

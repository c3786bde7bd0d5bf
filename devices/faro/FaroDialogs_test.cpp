// The FARO dialogs on the headless backend, with FaroArm.dll missing, broken
// or played by a fake entry point; the command blocks; the probe record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "devices/faro/CProbeData.h"
#include "devices/faro/DCalFaro.h"
#include "devices/faro/DPickFaroUSB.h"
#include "devices/faro/DSerialPortSettings.h"
#include "devices/faro/DSettingsFaroSerial.h"
#include "devices/faro/DynamicLibrary.h"
#include "devices/faro/FaroArmLibrary.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/headless/Harness.h"

namespace {

using namespace faro;
using fw::headless::Harness;

// --- the probe record ---------------------------------------------------------------

TEST(CProbeData, DefaultsAndPresets) {
    CProbeData probe;
    EXPECT_TRUE(probe.name.IsEmpty());
    EXPECT_EQ(probe.BallDiameter(), 0.0);
    EXPECT_EQ(probe.value10, 20.0);
    // The doubles are compared exactly, so a default reached by rounding arithmetic would fail
    // here.
    EXPECT_EQ(probe.value11, 0.000011);
    EXPECT_EQ(probe.value13, 500);
    EXPECT_EQ(probe.value14, 500);
    // Gathered into arrays so that one failure prints all six values together.
    EXPECT_EQ((std::array<int32_t, 6>{probe.value16, probe.value17, probe.value18, probe.value19, probe.value20,
                                      probe.value21}),
              (std::array<int32_t, 6>{16, 15, 50, 2, 0, 0}));
    EXPECT_TRUE(probe.IsKindOf(FW_RUNTIME_CLASS(CProbeData)));

    // Holding each preset as a member function pointer lets one loop body check all three.
    struct Preset {
        void (CProbeData::*apply)();
        const char* name;
        double diameter;
        int32_t touch, laser;
    };
    const Preset presets[] = {{&CProbeData::SetBallProbe6mm, "6mm Ball Probe", 6.0, 0, 0},
                              {&CProbeData::SetLaserProbe, "Laser Probe", 0.0, 0, 1},
                              {&CProbeData::SetTouchProbe6mm, "6mm Touch Probe", 6.0, 1, 0}};
    for (const Preset& p : presets) {
        CProbeData changed;
        // The record is dirtied first: a preset that set only its own fields would leave the 9,
        // the 3.0, the 7 or the text behind and fail below.
        changed.value1 = 9;
        changed.values2to9.fill(3.0);
        changed.touchProbe = changed.laserProbe = 7;
        changed.texts[2] = "left over";
        (changed.*p.apply)();
        EXPECT_EQ(changed.name, p.name);
        EXPECT_EQ(changed.BallDiameter(), p.diameter) << p.name;
        EXPECT_EQ(changed.touchProbe, p.touch) << p.name;
        EXPECT_EQ(changed.laserProbe, p.laser) << p.name;
        EXPECT_EQ(changed.value1, 0) << p.name;  // every preset starts from the defaults
        EXPECT_EQ(changed.values2to9[0], 0.0) << p.name;
        EXPECT_TRUE(changed.texts[2].IsEmpty()) << p.name;
    }
}

// --- command blocks -----------------------------------------------------------------

template <class T>
T At(const FaroBlock& b, size_t offset) {
    // Copied out byte by byte, so the offset need not be aligned for T. The caller keeps offset +
    // sizeof(T) within the block.
    T v;
    std::memcpy(&v, b.bytes.data() + offset, sizeof v);
    return v;
}

TEST(FaroBlocks, OpenBlockLayout) {
    // Only the handle's number is stored and compared; no window stands behind it.
    const HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x12345678));
    const FaroBlock b = MakeOpenBlock(window);
    EXPECT_EQ(b.Code(), kFaroOpen);
    EXPECT_EQ(At<uint64_t>(b, 8), 0x12345678u);
    // 128 characters of two bytes fill the 256 bytes from 16 up to 272, where the callback begins.
    for (size_t i = 16; i < 272; ++i) ASSERT_EQ(b.bytes[i], 0) << i;
    EXPECT_NE(At<uint64_t>(b, 272), 0u);  // the callback
}

TEST(FaroBlocks, ArmInformationIsReadWithinItsFields) {
    FaroBlock b(kFaroArmInformation);
    // These are all 15 characters without a closing zero; the text ends because the block starts
    // out zeroed.
    std::memcpy(b.bytes.data() + 4, "U08-05-04-01234", 15);
    // A date that fills its field with no end, followed by the version.
    std::memset(b.bytes.data() + 36, '7', 32);
    const int32_t version = 205;
    std::memcpy(b.bytes.data() + 68, &version, 4);
    // Offset 40 is the fifth byte of the date field at 36, so the text is four sevens, this
    // character and 27 sevens, 32 in all. Byte 0xE9 becomes U+00E9, which takes the two bytes C3
    // A9 in UTF-8.
    b.bytes[40] = 0xE9;  // an 8-bit character
    const FaroArmInformation info = ReadArmInformation(b);
    EXPECT_EQ(info.serialNumber, "U08-05-04-01234");
    EXPECT_EQ(info.calibrationDate, CString("7777\xC3\xA9" + std::string(27, '7')));
    EXPECT_EQ(info.versionTimes100, 205);
    EXPECT_EQ(FormatFaroVersion(205), "2.05");
    // 5 / 100 keeps its leading zero; the width of 3 in the format never pads here, as two
    // decimals already make four characters.
    EXPECT_EQ(FormatFaroVersion(5), "0.05");
    EXPECT_EQ(FormatFaroVersion(-150), "-1.50");
}

// --- a fake FaroArm.dll -------------------------------------------------------------

struct FakeArm {
    std::vector<int32_t> codes;     // every command, in order
    uintptr_t window = 0;           // from the last open block
    int opensBeforeAnswer = 0;      // open answers 0 this many times first
    int calibrationKind = 11;
    int calibrationAnswer = 1;
};
// The library's entry is a plain function that receives only the block, so the fake finds its
// test's state through this pointer. It is set only between SetUp and TearDown, and
// FakeCmmSpecific must not be called outside that span.
FakeArm* g_fake = nullptr;

int FakeCmmSpecific(void* block) {
    auto* bytes = static_cast<uint8_t*>(block);
    int32_t code;
    std::memcpy(&code, bytes, 4);
    g_fake->codes.push_back(code);
    switch (code) {
    case kFaroOpen:
        std::memcpy(&g_fake->window, bytes + 8, sizeof g_fake->window);
        // With a count of 3, the opens see 3, 2 and 1 and answer 0; the fourth sees 0 and answers
        // 1. The count then goes below zero, and later opens keep answering 1.
        return g_fake->opensBeforeAnswer-- > 0 ? 0 : 1;
    case kFaroArmInformation: {
        // The lengths here include the closing zero: 7 + 1 for the serial number and 10 + 1 for
        // the date.
        std::memcpy(bytes + 4, "SN-4711", 8);
        std::memcpy(bytes + 36, "2023-05-01", 11);
        const int32_t version = 205;
        std::memcpy(bytes + 68, &version, 4);
        return 1;
    }
    case kFaroStartProbeCalibration:
        // This answer names the calibration command the dialog is to send next.
        return g_fake->calibrationKind;
    case 10:
    case 11:
    case 12:
        return g_fake->calibrationAnswer;
    default:
        return 1;
    }
}

struct FaroDialogs : ::testing::Test {
    FakeArm fake;
    Harness h;
    HWND d = nullptr;

    void SetUp() override { g_fake = &fake; }
    // The arm link and the language table are program-wide and outlive the fixture.
    // LoadFaroArmLibrary keeps a library that is already loaded, so without this reset a test that
    // ended early would hand its fake entry to the next one.
    void TearDown() override {
        RemoveFakeLibraries();
        FreeFaroArmLibrary();
        TevLang.Unload();
        g_fake = nullptr;
    }
    void WithFakeLibrary() { AddFakeLibrary("FaroArm.dll", {{"CmmSpecific", reinterpret_cast<void*>(&FakeCmmSpecific)}}); }
    Harness::Task Open(CDialog& dialog) {
        // DoModal returns only when the dialog closes, so it runs as a harness task. The task
        // holds the dialog by reference, so the dialog must outlive it. Each Open also points `d`
        // at the new dialog, so finish with the old one first.
        Harness::Task task = h.Start([&dialog] { return dialog.DoModal(); });
        d = h.ActiveDialog();
        // Not an ASSERT, because those can only be used in functions that return void.
        EXPECT_NE(d, nullptr);
        return task;
    }
    std::vector<CString> Boxes() const {
        std::vector<CString> texts;
        for (const auto& box : h.MessageBoxes()) texts.push_back(box.text);
        return texts;
    }
};

TEST_F(FaroDialogs, WithoutTheLibraryTheDialogSaysSoAndOpensNothing) {
    DCalFaro dialog;
    // Taken before the dialog starts, to show that the missing library is reported without any
    // waiting.
    const DWORD start = h.Tick();
    auto task = Open(dialog);
    EXPECT_EQ(Boxes(), (std::vector<CString>{"FaroArm.dll not found", "Open failed"}));
    ASSERT_EQ(h.MessageBoxes().size(), 2u);
    EXPECT_EQ(h.MessageBoxes()[0].tick - start, 0u);
    // The open attempts run for the whole second before giving up.
    EXPECT_GE(h.MessageBoxes()[1].tick - h.MessageBoxes()[0].tick, DCalFaro::kOpenTimeoutMs);
    // The upper bound allows 50 ms beyond the limit for the last attempt to end.
    EXPECT_LT(h.MessageBoxes()[1].tick - h.MessageBoxes()[0].tick, DCalFaro::kOpenTimeoutMs + 50);
    EXPECT_FALSE(g_faroArm.open);
    EXPECT_EQ(h.Text(d), "Faro Probe Calibrations");
    EXPECT_EQ(h.Icon(d), 128);
    for (int id : {DCalFaro::IDC_SERIAL_NUMBER, DCalFaro::IDC_CALIBRATION_DATE, DCalFaro::IDC_VERSION})
        EXPECT_EQ(h.Text({d, id}), "");
    h.Click({d, DCalFaro::IDC_RUN_PROBE_CAL});  // the stand-in answers nothing: the run ends at once
    // Still the two boxes from opening: a calibration that gets 0 back ends without a message.
    EXPECT_EQ(h.MessageBoxes().size(), 2u);
    h.Click({d, IDCANCEL});
    EXPECT_EQ(task.Result(), IDCANCEL);
    // The placement is written when the dialog closes, under the key that the next test fills in
    // beforehand.
    EXPECT_TRUE(h.ProfileString("windows", DCalFaro::kPlacementKey).has_value());
}

TEST_F(FaroDialogs, WindowPlacesComeBack) {
    // The first two numbers are the left and top edges, the only ones checked here.
    h.SetProfileString("windows", DCalFaro::kPlacementKey, "40,50,340,250");
    h.SetProfileString("windows", DSerialPortSettings::kPlacementKey, "60,70,360,270");
    DCalFaro cal;
    auto task = Open(cal);
    EXPECT_EQ(h.Rect(d).left, 40);
    EXPECT_EQ(h.Rect(d).top, 50);
    h.Click({d, IDCANCEL});
    // Waits for the first dialog to end before `d` moves on to the second.
    task.Result();
    int layout = 3;
    DSerialPortSettings port(&layout);
    auto second = Open(port);
    EXPECT_EQ(h.Rect(d).left, 60);
    EXPECT_EQ(h.Rect(d).top, 70);
    h.Click({d, IDOK});
    second.Result();
}

TEST_F(FaroDialogs, ArmDataFromTheLibraryAndTheCalibrationSequence) {
    WithFakeLibrary();
    fake.opensBeforeAnswer = 3;
    DCalFaro dialog;
    auto task = Open(dialog);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(g_faroArm.open);
    EXPECT_EQ(fake.window, reinterpret_cast<uintptr_t>(d));
    // Three opens answered 0, the fourth answered 1, and only then was the arm information asked
    // for.
    EXPECT_EQ(fake.codes, (std::vector<int32_t>{1, 1, 1, 1, 3}));
    EXPECT_EQ(h.Text({d, DCalFaro::IDC_SERIAL_NUMBER}), "SN-4711");
    EXPECT_EQ(h.Text({d, DCalFaro::IDC_CALIBRATION_DATE}), "2023-05-01");
    EXPECT_EQ(h.Text({d, DCalFaro::IDC_VERSION}), "2.05");

    struct Run {
        int kind, answer;
        std::vector<int32_t> sent;
    };
    // Kind 11 answered with 1 sends 9, 11 and 9 again, and the last 9, though answered 11 once
    // more, starts nothing further. Kind 12 answered with 0 stops after the 12. Kinds 13 and 0 are
    // outside 10 to 12, so nothing follows the first 9.
    const Run runs[] = {{11, 1, {9, 11, 9}}, {12, 0, {9, 12}}, {10, 1, {9, 10, 9}}, {13, 1, {9}}, {0, 1, {9}}};
    for (const Run& run : runs) {
        fake.codes.clear();
        fake.calibrationKind = run.kind;
        fake.calibrationAnswer = run.answer;
        h.Click({d, DCalFaro::IDC_RUN_PROBE_CAL});
        EXPECT_EQ(fake.codes, run.sent) << run.kind;
    }
    fake.codes.clear();
    h.Click({d, IDCANCEL});
    EXPECT_EQ(task.Result(), IDCANCEL);
    // Closing the dialog sends the close command (2) once, then frees the library and clears the
    // link, as the next checks show.
    EXPECT_EQ(fake.codes, std::vector<int32_t>{2});
    EXPECT_EQ(FakeLibrariesLoaded(), 0);
    EXPECT_EQ(g_faroArm.library, nullptr);
    EXPECT_FALSE(g_faroArm.open);
}

TEST_F(FaroDialogs, ALibraryWithoutTheEntryIsLetGo) {
    // The different case still matches FaroArm.dll, so the load succeeds and only the search for
    // the entry fails.
    AddFakeLibrary("faroarm.DLL", {{"SomethingElse", reinterpret_cast<void*>(&FakeCmmSpecific)}});
    DCalFaro dialog;
    auto task = Open(dialog);
    EXPECT_EQ(Boxes(), (std::vector<CString>{"FaroArm.dll has no CmmSpecific entry", "Open failed"}));
    EXPECT_EQ(FakeLibrariesLoaded(), 0);
    // The open attempts went to the stub, so the fake function was not called although the library
    // holds it under another name.
    EXPECT_TRUE(fake.codes.empty());
    h.Click({d, IDCANCEL});
    task.Result();
}

TEST_F(FaroDialogs, TextsAreTranslated) {
    // Each line pairs a source text with its translation, separated by a tab. The lookup goes by
    // the whole English text, so rewording a message or caption in a dialog means changing its key
    // here too.
    ASSERT_TRUE(TevLang.LoadTable("FaroArm.dll not found\tFaroArm.dll fehlt\n"
                                  "Open failed\tÖffnen misslungen\n"
                                  "Faro Probe Calibrations\tFaro-Tasterkalibrierung\n"
                                  "Run Probe Cal\tKalibrieren\n"
                                  "Select an Arm\tArm wählen\n"
                                  "Pick Faro Arm\tFaro-Arm wählen\n"));
    DCalFaro dialog;
    auto task = Open(dialog);
    EXPECT_EQ(Boxes(), (std::vector<CString>{"FaroArm.dll fehlt", "Öffnen misslungen"}));
    EXPECT_EQ(h.Text(d), "Faro-Tasterkalibrierung");
    EXPECT_EQ(h.Text({d, DCalFaro::IDC_RUN_PROBE_CAL}), "Kalibrieren");
    h.Click({d, IDCANCEL});
    task.Result();

    DPickFaroUSB pick(CStringArray{});
    auto picking = Open(pick);
    EXPECT_EQ(h.Text(d), "Faro-Arm wählen");
    h.Click({d, IDOK});
    // Message boxes pile up over the whole test, so the newest is the one to look at.
    EXPECT_EQ(Boxes().back(), "Arm wählen");
    h.Close(d);
    picking.Result();
}

TEST_F(FaroDialogs, PickAnArmBySerialNumber) {
    // The braces matter: with CStringArray() this line would declare a function instead of a
    // dialog.
    DPickFaroUSB empty(CStringArray{});
    auto none = Open(empty);
    EXPECT_EQ(h.TemplateId(d), 165);
    EXPECT_EQ(h.Icon(d), 128);
    h.Click({d, IDOK});
    EXPECT_EQ(Boxes(), std::vector<CString>{"Select an Arm"});
    // The type also carries the button flags, so the icon bits are masked out before comparing.
    EXPECT_EQ(h.MessageBoxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    // The refused OK leaves the dialog running, so it has to be closed before its result can be
    // read.
    EXPECT_FALSE(none.Finished());
    h.Close(d);
    EXPECT_EQ(none.Result(), IDCANCEL);
    EXPECT_TRUE(empty.Chosen().IsEmpty());

    DPickFaroUSB pick(CStringArray{"U08-1", "U08-2", "U08-3"});
    auto task = Open(pick);
    EXPECT_EQ(h.Items({d, DPickFaroUSB::IDC_SERIAL_NUMBERS}), (std::vector<CString>{"U08-1", "U08-2", "U08-3"}));
    h.Click({d, IDOK});  // nothing selected yet
    // One box from the empty dialog before and one from this one.
    EXPECT_EQ(h.MessageBoxes().size(), 2u);
    EXPECT_FALSE(task.Finished());
    // Items count from 0, so 1 selects "U08-2".
    h.Select({d, DPickFaroUSB::IDC_SERIAL_NUMBERS}, 1);
    h.Click({d, IDOK});
    EXPECT_EQ(task.Result(), IDOK);
    EXPECT_EQ(pick.Chosen(), "U08-2");
}

TEST_F(FaroDialogs, MouseSettingsFollowTheMouseModeCheck) {
    DSettingsFaroSerial off;
    auto task = Open(off);
    const auto slider = fw::headless::Target(d, DSettingsFaroSerial::IDC_MOUSE_SPEED);
    const auto back = fw::headless::Target(d, DSettingsFaroSerial::IDC_BACK_BUTTON_CENTERS);
    EXPECT_EQ(h.SliderRange(slider), (std::pair<int, int>{100, 2000}));
    EXPECT_EQ(h.SliderPos(slider), 100);  // a speed of 0 shows at the slow end
    EXPECT_FALSE(h.Enabled(slider));
    EXPECT_FALSE(h.Enabled(back));
    // The check is on by default even while it is disabled, so the click further down turns it off
    // and 0 is stored.
    EXPECT_EQ(h.Check(back), BST_CHECKED);
    h.Click({d, DSettingsFaroSerial::IDC_MOUSE_MODE});
    EXPECT_TRUE(h.Enabled(slider));
    EXPECT_TRUE(h.Enabled(back));
    h.Slide(slider, 1500);
    h.Click(back);
    h.Click({d, IDOK});
    EXPECT_EQ(task.Result(), IDOK);
    EXPECT_EQ(off.m_mouseModeOn, 1);
    EXPECT_EQ(off.m_mouseSpeed, 1500);
    EXPECT_EQ(off.m_backButtonCenters, 0);

    DSettingsFaroSerial on;
    on.m_mouseModeOn = 1;
    on.m_mouseSpeed = 750;
    auto second = Open(on);
    EXPECT_EQ(h.SliderPos({d, DSettingsFaroSerial::IDC_MOUSE_SPEED}), 750);
    EXPECT_TRUE(h.Enabled({d, DSettingsFaroSerial::IDC_MOUSE_SPEED}));
    h.Click({d, DSettingsFaroSerial::IDC_MOUSE_MODE});
    // Turning mouse mode off disables the slider at once, without waiting for OK.
    EXPECT_FALSE(h.Enabled({d, DSettingsFaroSerial::IDC_MOUSE_SPEED}));
    h.Close(d);
    EXPECT_EQ(second.Result(), IDCANCEL);
}

TEST_F(FaroDialogs, PortSettingsByLayout) {
    using D = DSerialPortSettings;
    // "Com1:" to "Com9:". Layout 1 instead gets the first eight of them followed by "USB" and
    // "Wi-Fi", ten entries in all.
    std::vector<CString> nine;
    for (int i = 1; i <= 9; ++i) nine.push_back(CString::Formatted("Com%d:", i));
    std::vector<CString> eightAndMore(nine.begin(), nine.begin() + 8);
    eightAndMore.push_back("USB");
    eightAndMore.push_back("Wi-Fi");
    struct Case {
        int layout;
        bool given;
        std::vector<CString> ports;
        bool lineShown;
    };
    // Only layout 1 changes the ports and only layout 2 shows the line settings. Layout 7 and a
    // missing layout act like 3; in the last row the 0 merely labels failures, since a null
    // pointer is passed.
    const Case cases[] = {{1, true, eightAndMore, false}, {2, true, nine, true}, {3, true, nine, false},
                          {7, true, nine, false}, {0, false, nine, false}};
    for (const Case& c : cases) {
        // A copy, because the dialog takes a pointer to a non-const int and the cases are const.
        int layout = c.layout;
        D dialog(c.given ? &layout : nullptr);
        // These are list indices, not port numbers or rates: port 2 is "Com3:" and baud rate 3 is
        // "115200".
        dialog.m_port = 2;
        dialog.m_baudRate = 3;
        dialog.m_framing = 1;
        auto task = Open(dialog);
        EXPECT_EQ(h.Items({d, D::IDC_PORT}), c.ports) << c.layout;
        EXPECT_EQ(h.Selection({d, D::IDC_PORT}), 2) << c.layout;
        for (int id : {D::IDC_BAUD_RATE, D::IDC_BAUD_RATE_LABEL, D::IDC_FRAMING, D::IDC_FRAMING_LABEL})
            EXPECT_EQ(h.Visible({d, id}), c.lineShown) << c.layout << " " << id;
        if (c.lineShown) {
            EXPECT_EQ(h.Items({d, D::IDC_BAUD_RATE}), (std::vector<CString>{"19200", "38400", "57600", "115200"}));
            EXPECT_EQ(h.Items({d, D::IDC_FRAMING}), (std::vector<CString>{"even,7,1", "none,8,1"}));
            EXPECT_EQ(h.Selection({d, D::IDC_BAUD_RATE}), 3);
            EXPECT_EQ(h.Selection({d, D::IDC_FRAMING}), 1);
            h.Select({d, D::IDC_BAUD_RATE}, 0);
        }
        // Index 4 is "Com5:" in both port lists, so one expectation serves all cases.
        h.Select({d, D::IDC_PORT}, 4);
        h.Click({d, IDOK});
        EXPECT_EQ(task.Result(), IDOK);
        EXPECT_EQ(dialog.m_port, 4) << c.layout;
        // Where the row is shown, the selection of index 0 is stored. Where it is hidden, OK must
        // leave the caller's 3 as it was.
        EXPECT_EQ(dialog.m_baudRate, c.lineShown ? 0 : 3) << c.layout;
        EXPECT_EQ(dialog.m_framing, 1) << c.layout;
    }
    EXPECT_TRUE(h.ProfileString("windows", D::kPlacementKey).has_value());
}

}  // namespace

// The instrument configuration dialog on the headless backend, run modally as
// the driver runs it.
#include "devices/DConfigureInstrument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/headless/Harness.h"

namespace {

using fw::headless::Harness;
using D = DConfigureInstrument;

// The record starts with values that make the dialog's writes visible: deviceKind 0 differs from
// the 3 that OK stores, and reserved holds a marker that must come through an edit unchanged.
Rds::Api::ConnectionConfig Stored(int32_t pack, int32_t connection, const std::u16string& address = u"10.1.1.9") {
    Rds::Api::ConnectionConfig config;
    config.reserved = 0x5A;
    config.deviceKind = 0;
    config.controlPack = pack;
    config.connection = connection;
    config.trackerAddress = address;
    return config;
}

struct ConfigureDialog : ::testing::Test {
    Harness h;
    HWND d = nullptr;

    // Starts DoModal as a task and keeps the window handle in d for the helpers below. The task
    // refers to the dialog object, so the object must outlive it, and a test has to click OK or
    // Cancel before it asks for the result.
    Harness::Task Open(D& dialog) {
        Harness::Task task = h.Start([&dialog] { return dialog.DoModal(); });
        d = h.ActiveDialog();
        EXPECT_NE(d, nullptr);
        return task;
    }
    // The pack of list position `index`, picked as the user does.
    void Pick(int index) { ASSERT_TRUE(h.Select({d, D::IDC_CONTROL_PACK}, index)); }
    // One digit for each radio in the order USB, Wi-Fi, wired Ethernet: "110" means that only
    // wired Ethernet is hidden.
    std::string Radios() {
        std::string shown;
        for (int id : {D::IDC_USB, D::IDC_WIFI, D::IDC_WIRED_ETHERNET}) shown += h.Visible({d, id}) ? "1" : "0";
        return shown;
    }
    bool AddressShown() { return h.Visible({d, D::IDC_TRACKER_ADDRESS}) && h.Visible({d, D::IDC_ADDRESS_LABEL}); }
    // TevLang is shared by the whole program; a table left loaded would translate the dialogs of
    // later tests.
    void TearDown() override { TevLang.Unload(); }
};

TEST_F(ConfigureDialog, ShowsTheStoredRecord) {
    // Pack 13 is CP-W, the seventh entry, hence selection 6 below; connection 2 is Wi-Fi.
    D dialog(Stored(13, 2));
    auto task = Open(dialog);
    EXPECT_EQ(h.TemplateId(d), 316);
    EXPECT_EQ(h.Text(d), "Configure Instrument");
    EXPECT_EQ(h.Icon(d), 128);
    EXPECT_EQ(h.Items({d, D::IDC_CONTROL_PACK}),
              (std::vector<CString>{"CP0", "CP1", "CP2", "CP3", "CP Adapter for FP4", "CP-C", "CP-W", "CP-B"}));
    const uintptr_t values[] = {7, 8, 9, 10, 11, 12, 13, 14};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(h.ItemData({d, D::IDC_CONTROL_PACK}, i), values[i]);
    EXPECT_EQ(h.Selection({d, D::IDC_CONTROL_PACK}), 6);
    EXPECT_EQ(h.Check({d, D::IDC_WIFI}), BST_CHECKED);
    EXPECT_EQ(h.Text({d, D::IDC_TRACKER_ADDRESS}), "10.1.1.9");
    // Visibility stays as the template has it until the user changes something.
    EXPECT_EQ(Radios(), "111");
    EXPECT_FALSE(AddressShown());
    h.Click({d, IDCANCEL});
    EXPECT_EQ(task.Result(), IDCANCEL);
    // Cancel must leave the record equal to the one passed in, reserved and deviceKind included.
    EXPECT_EQ(dialog.Config(), Stored(13, 2));
}

TEST_F(ConfigureDialog, StoredConnectionPicksItsRadio) {
    // The last two cases lie outside the known kinds 1 to 3 and fall through to wired Ethernet.
    const std::pair<int32_t, int> cases[] = {{1, D::IDC_USB}, {2, D::IDC_WIFI}, {3, D::IDC_WIRED_ETHERNET},
                                             {0, D::IDC_WIRED_ETHERNET}, {7, D::IDC_WIRED_ETHERNET}};
    for (const auto& [connection, radio] : cases) {
        D dialog(Stored(10, connection));
        auto task = Open(dialog);
        for (int id : {D::IDC_USB, D::IDC_WIFI, D::IDC_WIRED_ETHERNET}) {
            EXPECT_EQ(h.Check({d, id}), id == radio ? BST_CHECKED : BST_UNCHECKED) << connection << " " << id;
        }
        h.Click({d, IDCANCEL});
        EXPECT_EQ(task.Result(), IDCANCEL);
    }
}

TEST_F(ConfigureDialog, EachPackShowsTheConnectionsItOffers) {
    D dialog(Stored(7, 1));
    auto task = Open(dialog);
    // Entry i belongs to list position i, which is pack 7 + i. Position 2 is CP2 with value 9: USB
    // and Wi-Fi but no wired Ethernet, so "110".
    const char* expected[] = {"100", "100", "110", "111", "100", "001", "011", "001"};
    for (int i = 0; i < 8; ++i) {
        Pick(i);
        EXPECT_EQ(Radios(), expected[i]) << D::kControlPacks[i].name;
    }
    h.Click({d, IDCANCEL});
    task.Result();
}

TEST_F(ConfigureDialog, RulesBehindTheTable) {
    // The range starts at -1, the value of a list without a selection, and runs two past the
    // highest pack, 14.
    for (int32_t v = -1; v <= 16; ++v) {
        EXPECT_EQ(D::OffersUsb(v), v >= 1 && v <= 11 && v != 6) << v;
        EXPECT_EQ(D::OffersWifi(v), v == 2 || v == 3 || v == 4 || v == 5 || v == 9 || v == 10 || v == 13) << v;
        EXPECT_EQ(D::OffersWiredEthernet(v), v == 5 || v == 10 || v == 12 || v == 13 || v == 14) << v;
        EXPECT_EQ(D::NeedsAddress(v), v == 12 || v == 13 || v == 14) << v;
    }
}

TEST_F(ConfigureDialog, AddressOnlyForNetworkConnectionsOfPacksTwelveToFourteen) {
    // Wi-Fi is checked from the record although CP0 does not offer it. It stays checked through
    // the picks below, since picking a pack never changes the radios' checks.
    D dialog(Stored(7, 2, u"1.2.3.4"));
    auto task = Open(dialog);
    Pick(6);  // CP-W with Wi-Fi checked
    EXPECT_TRUE(AddressShown());
    h.SetText({d, D::IDC_TRACKER_ADDRESS}, "9.9.9.9");
    Pick(3);  // CP3 with Wi-Fi: no address, and the typed one is dropped
    EXPECT_FALSE(AddressShown());
    EXPECT_EQ(h.Text({d, D::IDC_TRACKER_ADDRESS}), "1.2.3.4");
    Pick(7);  // CP-B: Wi-Fi hidden but still checked, so not USB: the address shows
    EXPECT_TRUE(AddressShown());
    h.Click({d, IDCANCEL});
    task.Result();
}

TEST_F(ConfigureDialog, PackWithoutUsbKeepsTheUsbRadioCheckedButHidden) {
    D dialog(Stored(7, 1));
    auto task = Open(dialog);
    Pick(5);  // CP-C
    EXPECT_FALSE(h.Visible({d, D::IDC_USB}));
    EXPECT_EQ(h.Check({d, D::IDC_USB}), BST_CHECKED);
    // CP-C needs an address, but the hidden USB radio is still the checked one, so the field waits
    // for a click on wired Ethernet.
    EXPECT_FALSE(AddressShown());
    h.Click({d, D::IDC_WIRED_ETHERNET});
    EXPECT_TRUE(AddressShown());
    h.SetText({d, D::IDC_TRACKER_ADDRESS}, "192.168.3.4");
    h.Click({d, IDOK});
    EXPECT_EQ(task.Result(), IDOK);
    const Rds::Api::ConnectionConfig& edited = dialog.Config();
    EXPECT_EQ(edited.controlPack, 12);
    EXPECT_EQ(edited.connection, 3);
    EXPECT_EQ(edited.deviceKind, 3);
    EXPECT_EQ(edited.trackerAddress, u"192.168.3.4");
    // The dialog has no control for this field and must hand it through as it came.
    EXPECT_EQ(edited.reserved, 0x5A);
}

TEST_F(ConfigureDialog, OkAlwaysWritesDeviceKindThreeAndAnUnknownPackAsMinusOne) {
    // No list entry has value 99, and device kind 4 differs from the one OK writes, so both
    // overwrites can be seen in the result.
    Rds::Api::ConnectionConfig tracker = Stored(99, 2);
    tracker.deviceKind = 4;
    D dialog(tracker);
    auto task = Open(dialog);
    EXPECT_EQ(h.Selection({d, D::IDC_CONTROL_PACK}), -1);
    h.Click({d, IDOK});
    EXPECT_EQ(task.Result(), IDOK);
    EXPECT_EQ(dialog.Config().controlPack, -1);
    EXPECT_EQ(dialog.Config().deviceKind, 3);
    EXPECT_EQ(dialog.Config().connection, 2);
    // The address field was never shown here; OK reads back the text that OnInitDialog put in it.
    EXPECT_EQ(dialog.Config().trackerAddress, u"10.1.1.9");
}

TEST_F(ConfigureDialog, TranslatedAndPlacedWhereTheUserLeftIt) {
    // Each line of the table is a source text, a tab and its translation.
    ASSERT_TRUE(TevLang.LoadTable("Configure Instrument\tInstrument einrichten\n"
                                  "Wired Ethernet\tKabel-Ethernet\n"
                                  "Control Pack\tSteuereinheit\n"));
    {
        // The block ends the first dialog before the profile is looked at, because the placement
        // is written when its window is destroyed.
        D dialog(Stored(10, 1));
        auto task = Open(dialog);
        EXPECT_EQ(h.Text(d), "Instrument einrichten");
        EXPECT_EQ(h.Text({d, D::IDC_WIRED_ETHERNET}), "Kabel-Ethernet");
        EXPECT_EQ(h.Text({d, D::IDC_CONTROL_PACK_LABEL}), "Steuereinheit");
        EXPECT_EQ(h.Items({d, D::IDC_CONTROL_PACK})[0], "CP0");  // data, not labels
        // Moves the window without resizing it, so just the corner at 300,200 differs from the
        // default placement.
        h.Run([&] { dialog.SetWindowPos(nullptr, 300, 200, 0, 0, fw::kNoSize | fw::kNoZOrder); });
        h.Click({d, IDCANCEL});
        task.Result();
    }
    const auto stored = h.ProfileString("windows", "Kova_Arms_DConfigureInstrument");
    ASSERT_TRUE(stored.has_value());
    // The eight characters compared cover the left and top edges; the rest of the entry is not
    // checked here.
    EXPECT_EQ(stored->Left(8), "300,200,");
    // A second object shares nothing with the first but the profile entry, so the position checked
    // below must come from there, restored when the window is shown.
    D again(Stored(10, 1));
    auto task = Open(again);
    EXPECT_EQ(h.Rect(d).left, 300);
    EXPECT_EQ(h.Rect(d).top, 200);
    h.Click({d, IDCANCEL});
    task.Result();
}

}  // namespace

// The remote panel manager over loopback: a host (server role) and a panel
// (client role, on a CRemoteDialog) in one process, or one of them played
// by the test on a raw socket to see the wire.

#include "tools/remote/RemoteUIManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Controls.h"
#include "platform/ui/WindowSystem.h"
#include "tools/remote/BLOBMessage.h"
#include "tools/remote/PanelTemplates.h"
#include "tools/remote/RemoteButton.h"
#include "tools/remote/RemoteDialog.h"
#include "tools/remote/RemoteEdit.h"
#include "tools/remote/RemoteStatic.h"
#include "tools/remote/RemoteStyles.h"
#include "tools/remote/RemoteTestSupport.h"
#include "tools/remote/RemoteCommand.h"
#include "tools/remote/StatusMessage.h"
#include "tools/remote/UIMessage.h"
#include "tools/remote/UIReplyMessage.h"

namespace {

using namespace remotetest;
using fw::ControlKind;

// Both windows start without controls, so whatever a test finds on the panel was made by the
// client manager.
const fw::DialogTemplate kHostTemplate{5201, "Host", 80, 40, fw::kDialogNoStyle, {}};
const fw::DialogTemplate kPanelTemplate{5202, "Panel device", 140, 150, fw::kDialogNoStyle, {}};

constexpr int kPanelLayout = 5038;
// Twelve controls covering the kinds that are mirrored and three that are not, with disabled,
// hidden and right-aligned ones among them to exercise the style mapping. The static local keeps
// the template alive for as long as it is registered.
const fw::DialogTemplate& PanelLayout() {
    static const fw::DialogTemplate layout{
        kPanelLayout,
        "Remote Panel",
        140,
        150,
        fw::kDialogNoStyle,
        {
            {ControlKind::Edit, 1000, "not sent", 4, 4, 60, 12, fw::kTabStop},
            {ControlKind::Edit, 1001, "", 4, 18, 60, 12},
            {ControlKind::PushButton, 1089, "Point", 4, 34, 30, 14},
            {ControlKind::CheckBox, 1060, "Beep", 40, 34, 40, 10, fw::kDisabled},
            {ControlKind::Static, 1175, "x", 4, 50, 40, 8, fw::kRight},
            {ControlKind::Static, fw::kStaticId, "label", 50, 50, 40, 8},
            {ControlKind::ListBox, 1050, "", 4, 60, 60, 40},
            {ControlKind::PictureButton, 1091, "Patch", 70, 60, 20, 20, fw::kNoStyle, 139},
            {ControlKind::GroupBox, 1092, "Group", 70, 84, 40, 30, fw::kHidden},
            {ControlKind::ComboBox, 1070, "", 4, 104, 60, 40},
            {ControlKind::Progress, 1071, "", 4, 120, 60, 8},
            {ControlKind::Tree, 1072, "", 70, 120, 40, 10},
        }};
    return layout;
}
// Mirrored: the buttons of every sort, statics, edits and list boxes.
const std::vector<int> kMirroredIds = {1000, 1001, 1089, 1060, 1175, fw::kStaticId, 1050, 1091, 1092};

// Two rows of two pixels at 16 bits make 2 * 2 * 2 = 8 bytes. The check is an EXPECT because
// ASSERT cannot be used in a function that returns a value.
std::unique_ptr<CBitmap> TwoByTwo() {
    const uint8_t pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    auto bitmap = std::make_unique<CBitmap>();
    EXPECT_TRUE(bitmap->CreateBitmap(2, 2, 1, 16, pixels, sizeof pixels));
    return bitmap;
}

// Holds a listening server manager with its host window and a client manager with its panel
// window, not yet connected. A test picks its peer with Connect or ConnectRaw, and the waits run
// the pump so that socket and window messages get handled.
class RemoteManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        remote::RegisterPanelTemplate(PanelLayout());
        ASSERT_TRUE(host.Create());
        ASSERT_TRUE(panel.Create());
        // Port 0 lets the system choose a free port, so parallel test runs do not collide; the
        // number is read back for the peers.
        ASSERT_TRUE(server.StartServer(&host, 0, fw::net::Ipv4Address::Loopback()));
        port = server.SocketManager()->ListeningPort();
        ASSERT_NE(port, 0);
    }
    void TearDown() override {
        // The client manager goes before the panel's window, since its controls sit on that window
        // and a host window must outlive its manager.
        client.reset();
        panel.DestroyWindow();
        host.DestroyWindow();
    }

    // The panel device connects; the host hears of it.
    void Connect() {
        // The blocking connect can finish before the server side has dealt with the connection;
        // the host hears of it only while the pump runs. Without that wait a following send could
        // still find no panel.
        ASSERT_TRUE(client->StartClient("127.0.0.1", port, &panel));
        ASSERT_TRUE(pump.Until([&] { return host.Count(WM_REMOTE_CONNECTED) > 0; }));
    }
    // A raw panel connects instead.
    void ConnectRaw(RawPeer& peer) {
        ASSERT_TRUE(peer.Connect(port));
        ASSERT_TRUE(pump.Until([&] { return host.Count(WM_REMOTE_CONNECTED) > 0; }));
    }
    bool ReadUntil(RawPeer& peer, size_t batches) {
        // The raw peer is no part of the window system, so the condition reads its socket itself
        // on each try. Batches add up in the peer across calls, so the number is a total.
        return pump.Until([&] {
            peer.Read();
            return peer.batches.size() >= batches;
        });
    }
    void BuildPanel() {
        ASSERT_TRUE(server.BuildFromDialogTemplate(kPanelLayout));
        // The sends return before the panel has handled them, so the wait is for the count of
        // controls the client has made.
        ASSERT_TRUE(pump.Until([&] { return client->PanelControlCount() == kMirroredIds.size(); }))
            << client->PanelControlCount();
    }
    bool RepliesUntil(size_t n) {
        // Waits for at least n replies. Tests that need an exact number pump a little longer and
        // count again.
        return pump.Until([&] { return host.Count(WM_REMOTE_REPLY) >= n; });
    }
    // Looks the control up in the dialog, not in the manager, so that the window itself is checked
    // independently of the manager's map.
    CWnd* Control(int id) const { return panel.GetDlgItem(id); }
    CString TextOf(int id) const { return panel.GetDlgItemText(id); }

    Pump pump;
    LogCapture log;
    // Members are destroyed in reverse order, so the host dialog outlives the server manager that
    // points to it.
    RecordingDialog host{kHostTemplate};
    CRemoteUIManager server;
    std::unique_ptr<CRemoteUIManager> client = std::make_unique<CRemoteUIManager>();
    // Declared after the client because its initializer takes the client's pointer.
    CRemoteDialog panel{kPanelTemplate, client.get()};
    uint16_t port = 0;
};

// Each entry names its operation, so a failure in the shared loop tells which one returned true.
TEST_F(RemoteManagerTest, WithoutAStartEverySendFails) {
    CRemoteUIManager idle;
    CRemoteButton button;
    const std::vector<std::pair<const char*, std::function<bool()>>> sends = {
        {"create", [&] { return button.Create(&idle, "B", 0, RECT{}, &host, 1); }},
        {"destroy", [&] { return idle.DestroyControl(1); }},
        {"destroy all", [&] { return idle.DestroyAllControls(); }},
        {"request text", [&] { return idle.RequestText(1); }},
        {"request selection", [&] { return idle.RequestListSelection(1); }},
        {"request check", [&] { return idle.RequestCheck(1); }},
        {"set text", [&] { return idle.SetControlText(1, "t"); }},
        {"caption", [&] { return idle.SetPanelCaption("c"); }},
        {"enable", [&] { return idle.EnableControl(1); }},
        {"disable", [&] { return idle.DisableControl(1); }},
        {"set check", [&] { return idle.SetControlCheck(1, 1); }},
        {"add string", [&] { return idle.AddListString(1, "s"); }},
        {"beep", [&] { return idle.RemoteBeep(); }},
        {"bitmap", [&] { return idle.SendBitmap(TwoByTwo(), 1); }},
        {"bitmap resource", [&] { return idle.SendBitmapResource(77, 1); }},
        {"command", [&] { return idle.SendRemoteCommand(1, 2); }},
        {"release", [&] { return idle.ReleaseMessages(); }},
        {"build", [&] { return idle.BuildFromDialogTemplate(kPanelLayout); }},
    };
    for (const auto& [what, send] : sends) EXPECT_FALSE(send()) << what;
    EXPECT_EQ(idle.TemplateId(), 0);
    EXPECT_EQ(idle.SocketManager(), nullptr);
    // A descriptor needs a manager and a parent.
    CRemoteEdit edit;
    EXPECT_FALSE(edit.Create(nullptr, 0, RECT{}, &host, 1));
    // This manager does have a socket manager, so the missing parent alone makes the call fail.
    EXPECT_FALSE(button.Create(&server, "B", 0, RECT{}, nullptr, 1));
}

TEST_F(RemoteManagerTest, TheHostHearsOfThePanelConnecting) {
    Connect();
    EXPECT_TRUE(server.IsConnected());
    EXPECT_TRUE(client->IsConnected());
    const Posted p = host.Of(WM_REMOTE_CONNECTED).at(0);
    EXPECT_EQ(p.wParam, 0u);
    EXPECT_EQ(p.lParam, 0);
    EXPECT_EQ(server.GetWindowText(), CRemoteUIManager::kServerWindowTitle);
    EXPECT_EQ(client->GetWindowText(), CRemoteUIManager::kClientWindowTitle);
    // Port 0 cannot be connected to, which makes the failure certain without relying on some port
    // being closed.
    EXPECT_FALSE(CRemoteUIManager().StartClient("127.0.0.1", 0, &panel));
}

TEST_F(RemoteManagerTest, TemplateBuildSendsTheCaptionAndOnlyTheFourControlKinds) {
    RawPeer peer;
    ConnectRaw(peer);
    EXPECT_FALSE(server.BuildFromDialogTemplate(4711));  // no such template
    EXPECT_EQ(server.TemplateId(), 0);
    ASSERT_TRUE(server.BuildFromDialogTemplate(kPanelLayout));
    EXPECT_EQ(server.TemplateId(), kPanelLayout);
    // Each went at once, one batch apiece.
    ASSERT_TRUE(ReadUntil(peer, 1 + kMirroredIds.size()));
    // The extra wait gives a surplus batch time to arrive; the exact count below would then fail.
    pump.For(50);
    peer.Read();
    ASSERT_EQ(peer.batches.size(), 1 + kMirroredIds.size());
    std::vector<const CUIMessage*> sent;
    for (const Batch& b : peer.batches) {
        ASSERT_EQ(b.size(), 1u);
        // The pointers refer to messages owned by peer.batches, so the peer must not read again
        // while they are in use.
        sent.push_back(dynamic_cast<const CUIMessage*>(b[0].get()));
        ASSERT_NE(sent.back(), nullptr);
    }
    EXPECT_EQ(sent[0]->Command, remote::kSetCaption);
    EXPECT_EQ(sent[0]->Text, "Remote Panel");
    for (size_t i = 0; i < kMirroredIds.size(); ++i) {
        EXPECT_EQ(sent[i + 1]->Command, remote::kCreateControl);
        EXPECT_EQ(sent[i + 1]->ControlId, kMirroredIds[i]);
    }
    // The command is compared as well as the id, so that only create messages are found.
    auto byId = [&](int id) {
        for (const CUIMessage* m : sent)
            if (m->Command == remote::kCreateControl && m->ControlId == id) return m;
        return static_cast<const CUIMessage*>(nullptr);
    };
    using namespace remote;
    const CUIMessage* point = byId(1089);
    EXPECT_EQ(point->ControlKind, kRemoteButton);
    EXPECT_EQ(point->Text, "Point");
    EXPECT_EQ(point->Rect.left, 4);
    EXPECT_EQ(point->Rect.top, 34);
    EXPECT_EQ(point->Rect.right, 33);  // inclusive: 4 + 30 - 1
    EXPECT_EQ(point->Rect.bottom, 47);
    EXPECT_EQ(point->Style, kWsChild | kWsVisible | kBsPushButton);
    // The template's disabled flag has to arrive as a window style, next to the check box type.
    EXPECT_EQ(byId(1060)->Style, kWsChild | kWsVisible | kWsDisabled | kBsAutoCheckBox);
    // The type shares the style word with other flags, so it is masked out before comparing.
    EXPECT_EQ(byId(1091)->Style & kBsTypeMask, uint32_t(kBsOwnerDraw));
    EXPECT_EQ(byId(1092)->Style & kWsVisible, 0u);
    EXPECT_EQ(byId(1000)->ControlKind, kRemoteEdit);
    // The template does have a text for this edit, "not sent", which makes the empty one on the
    // wire meaningful.
    EXPECT_EQ(byId(1000)->Text, "");  // edits go empty
    EXPECT_EQ(byId(1050)->ControlKind, kRemoteListBox);
    EXPECT_EQ(byId(1175)->ControlKind, kRemoteStatic);
    EXPECT_EQ(byId(1175)->Style & kSsTypeMask, uint32_t(kSsRight));
    EXPECT_EQ(byId(fw::kStaticId)->Text, "label");
    for (int skipped : {1070, 1071, 1072}) EXPECT_EQ(byId(skipped), nullptr) << skipped;
}

TEST_F(RemoteManagerTest, TemplateBuildMakesThePanelsControls) {
    Connect();
    BuildPanel();
    // The caption precedes the controls on the wire; the wait just avoids depending on that here.
    ASSERT_TRUE(pump.Until([&] { return panel.GetWindowText() == "Remote Panel"; }));
    for (int id : kMirroredIds) {
        SCOPED_TRACE(id);
        if (id == fw::kStaticId) continue;  // labels share their id
        EXPECT_NE(Control(id), nullptr);
        // The control the manager records and the dialog's child of that id have to be the same
        // object.
        EXPECT_EQ(client->PanelControl(id), Control(id));
    }
    for (int skipped : {1070, 1071, 1072}) {
        EXPECT_EQ(Control(skipped), nullptr);
        EXPECT_EQ(client->PanelControl(skipped), nullptr);
    }
    EXPECT_EQ(TextOf(1089), "Point");
    EXPECT_EQ(TextOf(1000), "");
    EXPECT_EQ(TextOf(1175), "x");
    EXPECT_FALSE(Control(1060)->IsWindowEnabled());
    EXPECT_TRUE(Control(1089)->IsWindowEnabled());
    EXPECT_FALSE(Control(1092)->IsWindowVisible());
    EXPECT_TRUE(Control(1091)->IsWindowVisible());
#ifndef _WIN32
    // Kinds and places as a dialog made from the template itself has them.
    fw::headless::Harness& h = pump.harness;
    // A dialog built directly from the layout gives the expected places, so the test repeats no
    // conversion from template units and would notice an inclusive edge that is off by one.
    CDialog reference(PanelLayout());
    ASSERT_TRUE(reference.Create());
    // The picture button is left out because its kind differs on the panel; it is checked on its
    // own below.
    for (int id : {1000, 1089, 1060, 1175, 1050, 1092}) {
        SCOPED_TRACE(id);
        const RECT want = h.Rect({reference.m_hWnd, id});
        const RECT got = h.Rect({panel.m_hWnd, id});
        EXPECT_EQ(got.left, want.left);
        EXPECT_EQ(got.top, want.top);
        EXPECT_EQ(got.right, want.right);
        EXPECT_EQ(got.bottom, want.bottom);
        EXPECT_EQ(h.State({panel.m_hWnd, id}).kind, h.State({reference.m_hWnd, id}).kind);
    }
    EXPECT_EQ(h.State({panel.m_hWnd, 1091}).kind, ControlKind::PushButton);  // its icon stays on the host
    EXPECT_EQ(h.State({panel.m_hWnd, 1175}).style & fw::kRight, unsigned(fw::kRight));
    reference.DestroyWindow();
#endif
}

TEST_F(RemoteManagerTest, HeldMessagesGoTogetherInOneBatchOnRelease) {
    RawPeer peer;
    ConnectRaw(peer);
    server.HoldMessages();
    EXPECT_TRUE(server.IsHolding());
    // False only says that nothing went out yet; the queue count further down shows that the
    // message was kept.
    EXPECT_FALSE(server.SetControlText(1000, "G1"));
    EXPECT_FALSE(server.SetControlText(1001, "P7"));
    EXPECT_FALSE(server.RemoteBeep());
    // Time for a message that slipped past the hold to reach the peer.
    pump.For(100);
    peer.Read();
    EXPECT_TRUE(peer.received.empty());
    EXPECT_EQ(server.SocketManager()->OutgoingCount(), 3u);

    EXPECT_TRUE(server.ReleaseMessages());
    EXPECT_FALSE(server.IsHolding());
    ASSERT_TRUE(ReadUntil(peer, 1));
    pump.For(50);
    peer.Read();
    // One batch with three messages, in contrast to the unheld template build with its one message
    // per batch.
    ASSERT_EQ(peer.batches.size(), 1u);
    const Batch& batch = peer.batches[0];
    ASSERT_EQ(batch.size(), 3u);
    const auto* a = dynamic_cast<const CUIMessage*>(batch[0].get());
    const auto* b = dynamic_cast<const CUIMessage*>(batch[1].get());
    const auto* c = dynamic_cast<const CUIMessage*>(batch[2].get());
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->Command, remote::kSetText);
    EXPECT_EQ(a->ControlId, 1000);
    EXPECT_EQ(a->Text, "G1");
    EXPECT_EQ(b->ControlId, 1001);
    EXPECT_EQ(b->Text, "P7");
    EXPECT_EQ(c->Command, remote::kBeep);
    // Not held any more: the next goes at once.
    EXPECT_TRUE(server.RemoteBeep());
}

TEST_F(RemoteManagerTest, HeldMessagesReachThePanelInQueueOrder) {
    Connect();
    BuildPanel();
    server.HoldMessages();
    EXPECT_FALSE(server.SetControlText(1000, "first"));
    // The same control is set twice, so the final text reveals the order: in reverse order "first"
    // would remain.
    EXPECT_FALSE(server.SetControlText(1000, "second"));
    EXPECT_FALSE(server.RemoteBeep());
    pump.For(100);
    EXPECT_EQ(TextOf(1000), "");
    EXPECT_TRUE(server.ReleaseMessages());
    ASSERT_TRUE(pump.Until([&] { return TextOf(1000) == "second"; }));
#ifndef _WIN32
    // The beep follows the text within the batch, so a short pump makes sure it has been handled
    // too.
    pump.For(20);
    size_t beeps = 0;
    for (const auto& beep : pump.harness.Beeps())
        beeps += beep.messageBeep && beep.type == remote::kSimpleBeep ? 1 : 0;
    EXPECT_EQ(beeps, 1u);
#endif
}

TEST_F(RemoteManagerTest, RequestedTextsComeBackToTheHost) {
    Connect();
    BuildPanel();
#ifndef _WIN32
    // The harness types into the control as a user would; on Windows the text is set on the window
    // directly.
    ASSERT_TRUE(pump.harness.SetText({panel.m_hWnd, 1000}, "Main 7"));
#else
    Control(1000)->SetWindowText("Main 7");
#endif
    EXPECT_TRUE(server.RequestText(1000));
    // The result covers the sending only. The panel finds no such control and stays silent, so
    // just two replies come from three requests.
    EXPECT_TRUE(server.RequestText(4711));  // nothing by that id: no answer
    EXPECT_TRUE(server.RequestText(1089));
    ASSERT_TRUE(RepliesUntil(2));
    pump.For(50);
    const std::vector<Posted> replies = host.Of(WM_REMOTE_REPLY);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].wParam, (WPARAM(1000) << 16) | remote::kGetText);
    EXPECT_EQ(replies[0].text, "Main 7");
    // The upper half of wParam names the control, which is how the host tells apart replies to the
    // same command.
    EXPECT_EQ(HIWORD(replies[1].wParam), 1089);
    EXPECT_EQ(replies[1].text, "Point");
}

TEST_F(RemoteManagerTest, AListSelectionIsAnsweredOnlyWhenAnItemIsSelected) {
    Connect();
    BuildPanel();
    EXPECT_TRUE(server.AddListString(1050, "alpha"));
    EXPECT_TRUE(server.AddListString(1050, "beta"));
    // An edit is no list box, so the panel ignores the string.
    EXPECT_TRUE(server.AddListString(1000, "not a list"));
    auto* list = static_cast<CListBox*>(client->PanelControl(1050));
    ASSERT_NE(list, nullptr);
    // Waiting for both items also makes the static_cast target usable for the selection that
    // follows.
    ASSERT_TRUE(pump.Until([&] { return list->GetCount() == 2; }));
    EXPECT_EQ(list->GetItemText(1), "beta");
    EXPECT_TRUE(server.RequestListSelection(1050));
    EXPECT_TRUE(server.RequestListSelection(1000));  // no list
    // Silence can only be shown by waiting: neither the list without a selection nor the edit may
    // have answered by now.
    pump.For(100);
    EXPECT_EQ(host.Count(WM_REMOTE_REPLY), 0u);
#ifndef _WIN32
    ASSERT_TRUE(pump.harness.Select({panel.m_hWnd, 1050}, 1));
#else
    list->SetCurSel(1);
#endif
    EXPECT_TRUE(server.RequestListSelection(1050));
    ASSERT_TRUE(RepliesUntil(1));
    const Posted reply = host.Of(WM_REMOTE_REPLY).at(0);
    EXPECT_EQ(reply.wParam, (WPARAM(1050) << 16) | remote::kGetListSelection);
    EXPECT_EQ(reply.text, "beta");
}

TEST_F(RemoteManagerTest, CheckStatesAreSetAndReported) {
    Connect();
    BuildPanel();
    auto* check = static_cast<CButton*>(client->PanelControl(1060));
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(server.SetControlCheck(1060, BST_CHECKED));
    EXPECT_TRUE(server.SetControlCheck(1175, BST_CHECKED));  // a static: nothing
    ASSERT_TRUE(pump.Until([&] { return check->GetCheck() == BST_CHECKED; }));
    // Asked before the check box, so a wrong answer would arrive ahead of the expected reply and
    // spoil the count.
    EXPECT_TRUE(server.RequestCheck(1175));  // no button: no answer
    EXPECT_TRUE(server.RequestCheck(1060));
    ASSERT_TRUE(RepliesUntil(1));
    pump.For(50);
    ASSERT_EQ(host.Count(WM_REMOTE_REPLY), 1u);
    const Posted reply = host.Of(WM_REMOTE_REPLY)[0];
    EXPECT_EQ(reply.wParam, (WPARAM(1060) << 16) | remote::kGetCheck);
    // A check reply carries no text; the host still receives a string, an empty one.
    EXPECT_EQ(reply.text, "");
    EXPECT_TRUE(server.SetControlCheck(1060, BST_UNCHECKED));
    EXPECT_TRUE(pump.Until([&] { return check->GetCheck() == BST_UNCHECKED; }));
}

TEST_F(RemoteManagerTest, ControlsAreChangedAndTakenDown) {
    Connect();
    BuildPanel();
    EXPECT_TRUE(server.SetPanelCaption("Arm 2"));
    EXPECT_TRUE(server.DisableControl(1089));
    EXPECT_TRUE(server.SetControlText(1175, "12.5000"));
    ASSERT_TRUE(pump.Until([&] { return !Control(1089)->IsWindowEnabled(); }));
    ASSERT_TRUE(pump.Until([&] { return TextOf(1175) == "12.5000"; }));
    // No wait is needed: the caption was sent before the text that has just been seen, and the
    // panel works in order.
    EXPECT_EQ(panel.GetWindowText(), "Arm 2");
    EXPECT_TRUE(server.EnableControl(1089));
    ASSERT_TRUE(pump.Until([&] { return Control(1089)->IsWindowEnabled(); }));

    EXPECT_TRUE(server.DestroyControl(1089));
    ASSERT_TRUE(pump.Until([&] { return Control(1089) == nullptr; }));
    EXPECT_EQ(client->PanelControl(1089), nullptr);
    // Nine controls less the destroyed button leave eight.
    EXPECT_EQ(client->PanelControlCount(), kMirroredIds.size() - 1);
    EXPECT_TRUE(server.DestroyAllControls());
    ASSERT_TRUE(pump.Until([&] { return client->PanelControlCount() == 0; }));
    for (int id : kMirroredIds) EXPECT_EQ(Control(id), nullptr) << id;
    // Taking down the controls must leave the dialog they sat on.
    EXPECT_TRUE(panel.IsWindow());
}

TEST_F(RemoteManagerTest, AControlMadeAgainUnderItsIdLeavesTheOldOneShown) {
    Connect();
    CRemoteStatic first, second;
    EXPECT_TRUE(first.Create(&server, "first", remote::kWsChild | remote::kWsVisible, RECT{0, 0, 9, 9}, &host, 1300));
    EXPECT_TRUE(second.Create(&server, "second", remote::kWsChild | remote::kWsVisible, RECT{0, 20, 9, 29}, &host, 1300));
    // Two controls under one id: the count includes the older one, which the id no longer reaches.
    ASSERT_TRUE(pump.Until([&] { return client->PanelControlCount() == 2; }));
    EXPECT_EQ(client->PanelControl(1300)->GetWindowText(), "second");
    // Counts the real child windows, to show that the replaced control was not destroyed.
    EXPECT_EQ(fw::System().GetChildWindows(panel.m_hWnd).size(), 2u);
    EXPECT_TRUE(server.DestroyAllControls());
    // Destroying all must also reach the control that has lost its id; the child list below
    // confirms that its window is gone.
    ASSERT_TRUE(pump.Until([&] { return client->PanelControlCount() == 0; }));
    EXPECT_TRUE(fw::System().GetChildWindows(panel.m_hWnd).empty());
}

TEST_F(RemoteManagerTest, PanelKeysAndButtonsBecomeHostCommands) {
    Connect();
    BuildPanel();
#ifndef _WIN32
    ASSERT_TRUE(pump.harness.Click({panel.m_hWnd, 1089}));
#else
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(1089, BN_CLICKED), reinterpret_cast<LPARAM>(Control(1089)->m_hWnd));
#endif
    ASSERT_TRUE(pump.Until([&] { return host.Count(WM_REMOTE_COMMAND) == 1; }));
    Posted click = host.Of(WM_REMOTE_COMMAND)[0];
    EXPECT_EQ(LOWORD(click.wParam), 1089);
    EXPECT_EQ(HIWORD(click.wParam), BN_CLICKED);
    // The control's window handle means nothing in another program, so the host gets 0 in its
    // place.
    EXPECT_EQ(click.lParam, 0);

    // Keys go whatever the client holds; other keys and commands of other
    // controls are the panel's own.
    client->HoldMessages();
    PostMessage(panel.m_hWnd, WM_KEYUP, VK_LEFT, 0x12345);
    PostMessage(panel.m_hWnd, WM_KEYUP, 'A', 0);
    PostMessage(panel.m_hWnd, WM_KEYUP, 0xC4, 7);
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(50, BN_CLICKED), 0);
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(1000, EN_CHANGE), 0);  // a field's notice, no command
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(1000, EN_SETFOCUS), 0);
    // The earlier click plus the two forwarded keys make three; the letter key, the foreign id and
    // the edit's notices add none.
    ASSERT_TRUE(pump.Until([&] { return host.Count(WM_REMOTE_COMMAND) == 3; }));
    pump.For(50);
    const std::vector<Posted> commands = host.Of(WM_REMOTE_COMMAND);
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[1].wParam, WPARAM(VK_LEFT));
    EXPECT_EQ(commands[1].lParam, 0x12345);
    EXPECT_EQ(commands[2].wParam, 0xC4u);
    EXPECT_EQ(commands[2].lParam, 7);
}

TEST_F(RemoteManagerTest, BitmapsAreShownInStaticsOnly) {
    Connect();
    BuildPanel();
    // The null bitmap is turned down on the host, before anything is queued.
    EXPECT_FALSE(server.SendBitmap(nullptr, 1175));
    EXPECT_FALSE(server.SendBitmapResource(31999, 1175));  // no such resource
    EXPECT_TRUE(server.SendBitmap(TwoByTwo(), 1089));      // a button: not shown
    EXPECT_TRUE(server.SendBitmap(TwoByTwo(), 1175));
    // A marker: messages are handled in order, so once this text shows, both bitmaps have been
    // dealt with.
    EXPECT_TRUE(server.SetControlText(1000, "after"));
    ASSERT_TRUE(pump.Until([&] { return TextOf(1000) == "after"; }));
    EXPECT_TRUE(client->IsConnected());
#ifndef _WIN32
    fw::headless::Harness& h = pump.harness;
    const auto& shown = h.State({panel.m_hWnd, 1175}).bitmap;
    ASSERT_NE(shown, nullptr);
    // Compares contents, as the panel has a bitmap of its own made from the transmitted data.
    EXPECT_EQ(*shown, *TwoByTwo());
    EXPECT_EQ(h.State({panel.m_hWnd, 1089}).bitmap, nullptr);
    // A resource of the program goes the same way.
    CBitmap wide;
    const std::vector<uint8_t> pixels(8, 0x55);
    ASSERT_TRUE(wide.CreateBitmap(4, 2, 1, 8, pixels.data(), pixels.size()));
    h.System().AddBitmapResource(77, wide);
    EXPECT_TRUE(server.SendBitmapResource(77, 1175));
    ASSERT_TRUE(pump.Until([&] {
        const auto& b = h.State({panel.m_hWnd, 1175}).bitmap;
        // The static already shows a bitmap 2 wide, so the width of 4 tells when the new one has
        // replaced it.
        return b && b->Width() == 4;
    }));
#endif
}

TEST_F(RemoteManagerTest, AHostilePeerIsRefusedAndTheConnectionClosed) {
    struct Case {
        const char* what;
        std::function<Batch()> batch;
        const char* logged;
        size_t controls;  // made before the refusal
    };
    // Makes a create message that is valid apart from the rectangle under test, so a refusal can
    // only come from that or from the count.
    auto create = [](int id, RECT rect) {
        auto m = std::make_unique<CUIMessage>(remote::kCreateControl, id);
        m->ControlKind = remote::kRemoteStatic;
        m->Style = remote::kWsChild | remote::kWsVisible;
        m->Rect = rect;
        return m;
    };
    const std::vector<Case> cases = {
        {"a rectangle wider than any dialog",
         [&] {
             Batch b;
             // The width is 70000 - 0 + 1 = 70001, above the 32767 that a short holds.
             b.push_back(create(1000, RECT{0, 0, 70000, 10}));
             return b;
         },
         "refused a control 1000 with the rectangle", 0},
        {"a rectangle whose size overflows",
         [&] {
             Batch b;
             // The width comes to 4294967296 and would be 0 in 32 bits. The lowest int is written
             // as a difference because 2147483648 itself does not fit an int.
             b.push_back(create(1000, RECT{-2147483647 - 1, 0, 2147483647, 10}));
             return b;
         },
         "refused a control 1000", 0},
        {"more controls than a panel holds",
         [&] {
             Batch b;
             // The inclusive bound yields 1025 creates with distinct ids: 1024 succeed and the
             // last is refused.
             for (int i = 0; i <= int(CRemoteUIManager::kMaxPanelControls); ++i) b.push_back(create(2000 + i, RECT{0, 0, 9, 9}));
             return b;
         },
         "a control beyond the panel's", CRemoteUIManager::kMaxPanelControls},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Here the test plays the server itself, since the server manager has no way to send such
        // messages.
        fw::net::TcpListener listener;
        ASSERT_TRUE(listener.Listen(0).ok());
        // A fresh client for each case, as the one before was reset and its connection closed by
        // the refusal.
        client = std::make_unique<CRemoteUIManager>();
        CRemoteDialog device(kPanelTemplate, client.get());
        ASSERT_TRUE(device.Create());
        ASSERT_TRUE(client->StartClient("127.0.0.1", listener.Port(), &device));
        RawPeer peer;
        // Accepting after StartClient works because the system completes the connection while it
        // waits in the listener's backlog.
        ASSERT_TRUE(listener.Accept(peer.stream, 2000).ok());
        Batch batch = c.batch();
        // What follows the refused message is not carried out.
        auto caption = std::make_unique<CUIMessage>(remote::kSetCaption, 0);
        caption->Text = "changed";
        batch.push_back(std::move(caption));
        ASSERT_TRUE(peer.Send(BatchBytes(batch)));
        // The longer limit allows for the case that makes 1024 controls before the refusal.
        ASSERT_TRUE(pump.Until([&] { return !client->IsConnected(); }, 10000));
        EXPECT_TRUE(LogCapture::Contains(c.logged)) << LogCapture::All();
        EXPECT_EQ(client->PanelControlCount(), c.controls);
        EXPECT_EQ(device.GetWindowText(), "Panel device");
        // The close has to be visible on the wire too, not only in the client's own state.
        EXPECT_TRUE(pump.Until([&] {
            peer.Read();
            return peer.ended;
        }));
        client.reset();
        device.DestroyWindow();
    }
}

// Each role carries out only what the other role sends: a panel cannot
// make controls on the host's window or rename it, and a host cannot post
// replies or commands to the panel's window. The link goes on.
TEST_F(RemoteManagerTest, EachRoleCarriesOutOnlyWhatItsPeerRoleSends) {
    auto uiBatch = [] {
        Batch b;
        auto create = std::make_unique<CUIMessage>(remote::kCreateControl, 1500);
        create->ControlKind = remote::kRemoteButton;
        create->Style = remote::kWsChild | remote::kWsVisible;
        create->Rect = RECT{0, 0, 20, 10};
        create->Text = "foreign";
        b.push_back(std::move(create));
        auto caption = std::make_unique<CUIMessage>(remote::kSetCaption, 0);
        caption->Text = "taken over";
        b.push_back(std::move(caption));
        b.push_back(std::make_unique<CBLOBMessage>(1500, TwoByTwo()));
        return b;
    };
    auto panelBatch = [] {
        Batch b;
        b.push_back(std::make_unique<CUIReplyMessage>(remote::kGetText, 1000, "reply", 0));
        b.push_back(std::make_unique<CRemoteCommand>(1089, 0));
        return b;
    };

    // Server role: the panel's UI commands and bitmap are dropped, its
    // command and reply reach the host.
    {
        RawPeer peer;
        ConnectRaw(peer);
        Batch b = uiBatch();
        // The wrong messages come first, so once the host has the command and the reply, the
        // others have already been passed over.
        for (auto& m : panelBatch()) b.push_back(std::move(m));
        ASSERT_TRUE(peer.Send(BatchBytes(b)));
        ASSERT_TRUE(pump.Until([&] { return host.Count(WM_REMOTE_COMMAND) == 1 && host.Count(WM_REMOTE_REPLY) == 1; }));
        EXPECT_EQ(host.GetWindowText(), "Host");
        EXPECT_EQ(host.GetDlgItem(1500), nullptr);
        EXPECT_EQ(server.PanelControlCount(), 0u);
        // Create, caption and bitmap make three, reported together in one line.
        EXPECT_TRUE(LogCapture::Contains("dropped 3 message(s) of a kind the panel does not send")) << LogCapture::All();
        EXPECT_TRUE(server.IsConnected());
    }

    // Client role: the host's replies and commands are dropped, its UI
    // commands are carried out.
    fw::net::TcpListener listener;
    ASSERT_TRUE(listener.Listen(0, fw::net::Ipv4Address::Loopback()).ok());
    // A recording dialog instead of a CRemoteDialog, so that a wrongly posted reply or command
    // would be counted.
    RecordingDialog device(kPanelTemplate);
    ASSERT_TRUE(device.Create());
    CRemoteUIManager panelSide;
    ASSERT_TRUE(panelSide.StartClient("127.0.0.1", listener.Port(), &device));
    RawPeer hostPeer;
    ASSERT_TRUE(listener.Accept(hostPeer.stream, 2000).ok());
    Batch b = panelBatch();
    // Again the wrong messages lead, and the caption at the end of the wait shows that the allowed
    // ones behind them still work.
    for (auto& m : uiBatch()) b.push_back(std::move(m));
    ASSERT_TRUE(hostPeer.Send(BatchBytes(b)));
    ASSERT_TRUE(pump.Until([&] { return device.GetWindowText() == "taken over"; }));
    pump.For(50);
    EXPECT_NE(panelSide.PanelControl(1500), nullptr);
    EXPECT_EQ(device.Count(WM_REMOTE_REPLY), 0u);
    EXPECT_EQ(device.Count(WM_REMOTE_COMMAND), 0u);
    // The reply and the command make two; the line names the host this time because the receiver
    // is the panel.
    EXPECT_TRUE(LogCapture::Contains("dropped 2 message(s) of a kind the host does not send")) << LogCapture::All();
    EXPECT_TRUE(panelSide.IsConnected());
    device.DestroyWindow();
}

TEST_F(RemoteManagerTest, AfterThePanelGoesSendsFailAndMessagesStayQueued) {
    Connect();
    // Destroying the client closes its end; the server learns of it only while the pump runs.
    client.reset();
    ASSERT_TRUE(pump.Until([&] { return !server.IsConnected(); }));
    EXPECT_FALSE(server.SetControlText(1000, "lost"));
    EXPECT_EQ(server.SocketManager()->OutgoingCount(), 1u);
    server.HoldMessages();
    EXPECT_FALSE(server.RemoteBeep());
    // The hold ends although nobody is connected, and both messages stay queued.
    EXPECT_FALSE(server.ReleaseMessages());
    EXPECT_EQ(server.SocketManager()->OutgoingCount(), 2u);

    // A panel that connects again gets them, oldest first.
    RawPeer peer;
    ASSERT_TRUE(peer.Connect(port));
    // The count includes the first connection, so 2 means that the new panel has been noticed.
    ASSERT_TRUE(pump.Until([&] { return host.Count(WM_REMOTE_CONNECTED) == 2; }));
    // No hold is on any more. The call is used for its flush, which sends both waiting messages as
    // one batch.
    EXPECT_TRUE(server.ReleaseMessages());
    ASSERT_TRUE(ReadUntil(peer, 1));
    ASSERT_EQ(peer.batches[0].size(), 2u);
    EXPECT_EQ(static_cast<const CUIMessage*>(peer.batches[0][0].get())->Text, "lost");
}

TEST_F(RemoteManagerTest, AStatusTextIsDroppedAndTheLinkGoesOn) {
    Connect();
    BuildPanel();
    // A status text has no handler; the link goes on.
    server.SocketManager()->QueueOutgoing(std::make_unique<CStatusMessage>("status"));
    EXPECT_TRUE(server.SetControlText(1001, "next"));
    ASSERT_TRUE(pump.Until([&] { return TextOf(1001) == "next"; }));
    EXPECT_TRUE(client->IsConnected());
}

}  // namespace

#pragma once
// Fixtures of the client's tests on the headless backend: a window standing
// for the RDS service in the same process, and a client that writes down
// every callback it gets as one line of text.

#include <cstdio>
#include <string>
#include <vector>

#include "devices/rds/Client.h"
#include "devices/rds/WindowsMessagingWindow.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/System.h"

namespace rds_test {

using Rds::Api::Bytes;
using Rds::Api::ByteSpan;

inline std::string Hex(ByteSpan bytes) {
    std::string text;
    char digits[3];
    for (uint8_t b : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", b);
        text += digits;
    }
    return text;
}

inline std::string Narrow(const std::u16string& text) { return fw::Utf16ToUtf8(text); }

// The service's window. It keeps every message it receives and answers each
// with `answer` (the result the client's send sees).
class FakeService : public CWnd {
public:
    explicit FakeService(const char* title = "Fake RDS service") { CreateMessageWindow(title); }

    std::vector<Bytes> received;
    LRESULT answer = 1;

    static HWND ClientWindow() { return ::FindWindow(Rds::Api::WindowsMessagingWindow::WindowTitle); }

    // The service's broadcast, sent to the client's window only.
    void Announce(HWND client = ClientWindow()) const {
        ::SendMessage(client, ::RegisterWindowMessage(Rds::Api::WindowsMessagingWindow::ServerAvailableMessage), 0,
                      reinterpret_cast<LPARAM>(m_hWnd));
    }

    // Raw bytes as one WM_COPYDATA message.
    LRESULT Deliver(const Bytes& message, HWND client = ClientWindow()) const {
        COPYDATASTRUCT data{};
        data.cbData = static_cast<DWORD>(message.size());
        data.lpData = message.empty() ? nullptr : const_cast<uint8_t*>(message.data());
        return ::SendMessage(client, WM_COPYDATA, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&data));
    }

    LRESULT Send(int32_t id, int32_t param1, int32_t param2, const Bytes& payload = {}) const {
        Rds::Api::sRDSChunk header;
        header.id = id;
        header.param1 = param1;
        header.param2 = param2;
        header.size = static_cast<int32_t>(payload.size());
        return Deliver(Rds::Api::BuildIncomingMessage(header, payload));
    }

    // The last message received, as the service reads it.
    Rds::Api::OutgoingMessage Last() const { return Rds::Api::ParseOutgoingMessage(received.back()); }

    BOOL OnCopyData(HWND, const COPYDATASTRUCT* data) override {
        const auto* bytes = static_cast<const uint8_t*>(data->lpData);
        received.emplace_back(bytes, bytes + data->cbData);
        return static_cast<BOOL>(answer);
    }
};

// Writes down every callback as "Name field=value ...".
class RecordingClient : public Rds::Api::Client {
public:
    using Client::Client;
    std::vector<std::string> calls;

    std::string Last() const { return calls.empty() ? std::string() : calls.back(); }
    void Note(std::string line) { calls.push_back(std::move(line)); }
    static std::string Rc(int32_t rc) { return " rc=" + std::to_string(rc); }

    using Client::OnScanLine;

    void OnInternalError(int32_t code, int32_t id) override {
        Note("OnInternalError code=" + std::to_string(code) + " id=" + std::to_string(id));
    }
    void OnScanPoints(const Rds::Api::ScanPoints& p) override {
        std::string line = "OnScanPoints rows=" + std::to_string(p.header.RowCount()) +
                           " columns=" + std::to_string(p.header.ColumnCount()) + " n=" + std::to_string(p.Count());
        if (p.Count() > 0) line += " z0=" + std::to_string(static_cast<int>(p.Point(0)[2]));
        Note(line);
    }
    void OnRegistered() override { Note("OnRegistered"); }
    void OnEvent1009(const Rds::Api::Event1009Record& r) override {
        Note("OnEvent1009 b0=" + std::to_string(r.bytes[0]) + " b399=" + std::to_string(r.bytes[399]));
    }
    void OnConnectionConfig(const Rds::Api::ConnectionConfig& c) override { Note("OnConnectionConfig" + Config(c)); }
    void OnArmStatus(const Rds::Api::ArmStatusRecord& r) override {
        Note("OnArmStatus name=" + Narrow(r.ArmName()) + " kind=" + std::to_string(r.ConfigurationKind()) +
             " state=" + std::to_string(r.ConnectionState()) + " mouse=" + std::to_string(r.MouseMode()) +
             " display=" + std::to_string(r.HasDisplay()) + " b699=" + std::to_string(r.bytes[699]));
    }
    void OnEvent1100(const Rds::Api::Payload1100& p) override {
        Note("OnEvent1100 int1=" + std::to_string(p.int1) + " text=" + Narrow(p.text1));
    }
    void OnEvent2215(const Rds::Api::Payload2215& p) override {
        Note("OnEvent2215 items=" + std::to_string(p.items.size()) + " text=" + Narrow(p.text1));
    }
    void OnEvent2210(bool flag, ByteSpan payload) override {
        Note("OnEvent2210 flag=" + std::to_string(flag) + " payload=" + Hex(payload));
    }
    void OnProbeChanged(const Rds::Api::ProbeRecord& r) override { Note("OnProbeChanged" + Probe(r)); }
    void OnEvent2232(const Rds::Api::Entry2232& e) override { Note("OnEvent2232" + Entry(e)); }
    void OnTooLOKStatus(const Rds::Api::TooLOKRecord& r) override {
        Note("OnTooLOKStatus id=" + std::to_string(r.ToolId()) + " kind=" + std::to_string(r.Kind()));
    }
    void OnTriggeredPosition(const Rds::Api::ArmDataRecord& r) override { Note("OnTriggeredPosition" + Position(r)); }
    void OnEvent2231(const Rds::Api::sRDSChunk& h, ByteSpan payload) override {
        Note("OnEvent2231 p1=" + std::to_string(h.param1) + " payload=" + Hex(payload));
    }
    void OnReply2216(int32_t rc, const std::vector<Rds::Api::Entry2232>& e) override {
        Note("OnReply2216" + Rc(rc) + " n=" + std::to_string(e.size()));
    }
    void OnReply2221(int32_t rc, const Rds::Api::Payload2215& p) override {
        Note("OnReply2221" + Rc(rc) + " items=" + std::to_string(p.items.size()));
    }
    void OnAutoConnectReply(int32_t rc, const Rds::Api::ConnectionConfig& c) override {
        Note("OnAutoConnectReply" + Rc(rc) + Config(c));
    }
    void OnReply2013(int32_t rc) override { Note("OnReply2013" + Rc(rc)); }
    void OnReply2224(int32_t rc, const Rds::Api::Payload2202& p) override {
        Note("OnReply2224" + Rc(rc) + " items=" + std::to_string(p.items.size()));
    }
    void OnReply2223(int32_t rc, bool flag) override { Note("OnReply2223" + Rc(rc) + " flag=" + std::to_string(flag)); }
    void OnReply2081(int32_t rc, const std::u16string& t) override { Note("OnReply2081" + Rc(rc) + " text=" + Narrow(t)); }
    void OnReply2082(int32_t rc) override { Note("OnReply2082" + Rc(rc)); }
    void OnReply2083(int32_t rc) override { Note("OnReply2083" + Rc(rc)); }
    void OnReply2200(int32_t rc) override { Note("OnReply2200" + Rc(rc)); }
    void OnReply2201(int32_t rc) override { Note("OnReply2201" + Rc(rc)); }
    void OnReply2220(int32_t rc, bool flag) override { Note("OnReply2220" + Rc(rc) + " flag=" + std::to_string(flag)); }
    void OnParameterValue(int32_t rc, const Rds::Api::ParameterReplyHead& head, ByteSpan value) override {
        Note("OnParameterValue" + Rc(rc) + " id=" + std::to_string(head.ParameterId()) + " value=" + Hex(value));
    }
    void OnReply2030(int32_t rc) override { Note("OnReply2030" + Rc(rc)); }
    void OnReply2031(int32_t rc) override { Note("OnReply2031" + Rc(rc)); }
    void OnConnectReply(int32_t rc) override { Note("OnConnectReply" + Rc(rc)); }
    void OnStartCalibrationReply(int32_t rc, uint32_t w) override {
        Note("OnStartCalibrationReply" + Rc(rc) + " word=" + std::to_string(w));
    }
    void OnSwitchProbeReply(int32_t rc) override { Note("OnSwitchProbeReply" + Rc(rc)); }
    void OnReply2017(int32_t rc) override { Note("OnReply2017" + Rc(rc)); }
    void OnReply2100(int32_t rc) override { Note("OnReply2100" + Rc(rc)); }
    void OnSetMouseModeReply(int32_t rc) override { Note("OnSetMouseModeReply" + Rc(rc)); }
    void OnShowControlPanelReply(int32_t rc) override { Note("OnShowControlPanelReply" + Rc(rc)); }
    void OnReply2011(int32_t rc) override { Note("OnReply2011" + Rc(rc)); }
    void OnReply2080(int32_t rc, const std::vector<Rds::Api::Reply2080Record>& r) override {
        Note("OnReply2080" + Rc(rc) + " n=" + std::to_string(r.size()));
    }
    void OnProbeList(int32_t rc, const std::vector<Rds::Api::ProbeRecord>& p) override {
        std::string line = "OnProbeList" + Rc(rc) + " n=" + std::to_string(p.size());
        for (const auto& probe : p) line += Probe(probe);
        Note(line);
    }
    void OnReply2014(int32_t rc) override { Note("OnReply2014" + Rc(rc)); }
    void OnReply2233(int32_t rc, const Rds::Api::Entry2232& e) override { Note("OnReply2233" + Rc(rc) + Entry(e)); }
    void OnReply2009(int32_t rc, const Rds::Api::Reply2009Record& r) override {
        Note("OnReply2009" + Rc(rc) + " b0=" + std::to_string(r.bytes[0]) + " b519=" + std::to_string(r.bytes[519]));
    }
    void OnBeepReply(int32_t rc) override { Note("OnBeepReply" + Rc(rc)); }
    void OnReply2008(int32_t rc) override { Note("OnReply2008" + Rc(rc)); }
    void OnReply2012(int32_t rc) override { Note("OnReply2012" + Rc(rc)); }
    void OnReply2217(int32_t rc) override { Note("OnReply2217" + Rc(rc)); }
    void OnReply2203(int32_t rc) override { Note("OnReply2203" + Rc(rc)); }
    void OnReply2211(int32_t rc) override { Note("OnReply2211" + Rc(rc)); }
    void OnReply2204(int32_t rc) override { Note("OnReply2204" + Rc(rc)); }
    void OnReply2205(int32_t rc) override { Note("OnReply2205" + Rc(rc)); }
    void OnReply2206(int32_t rc, const Rds::Api::Payload2206& p) override {
        Note("OnReply2206" + Rc(rc) + " items=" + std::to_string(p.items.size()));
    }
    void OnReply2212(int32_t rc) override { Note("OnReply2212" + Rc(rc)); }
    void OnReply2214(int32_t rc) override { Note("OnReply2214" + Rc(rc)); }
    void OnReply2007(int32_t rc) override { Note("OnReply2007" + Rc(rc)); }
    void OnReply2016(int32_t rc) override { Note("OnReply2016" + Rc(rc)); }
    void OnReply2020(int32_t rc) override { Note("OnReply2020" + Rc(rc)); }
    void OnReply2021(int32_t rc) override { Note("OnReply2021" + Rc(rc)); }
    void OnReply2023(int32_t rc) override { Note("OnReply2023" + Rc(rc)); }
    void OnReply2024(int32_t rc) override { Note("OnReply2024" + Rc(rc)); }
    void OnReply2022(int32_t rc) override { Note("OnReply2022" + Rc(rc)); }
    void OnReply2209(int32_t rc) override { Note("OnReply2209" + Rc(rc)); }
    void OnReply1022(int32_t rc) override { Note("OnReply1022" + Rc(rc)); }
    void OnReply1021(int32_t rc, uint32_t w) override { Note("OnReply1021" + Rc(rc) + " word=" + std::to_string(w)); }
    void OnScanLineWithIntensity(const Rds::Api::ScanLineEx& l) override {
        std::string line = "OnScanLineWithIntensity n=" + std::to_string(l.Count()) +
                           " word=" + std::to_string(l.header.IntensityWord());
        for (size_t i = 0; i < l.Count(); ++i) {
            const auto p = l.Point(i);
            line += " (" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.z)) +
                    ",i" + std::to_string(p.intensity) + ")";
        }
        Note(line);
    }
    void OnEvent2202(const Rds::Api::Payload2202& p) override {
        Note("OnEvent2202 items=" + std::to_string(p.items.size()));
    }
    void OnServerLost() override { Note("OnServerLost"); }
    void OnUnregistered() override { Note("OnUnregistered"); }
    void OnServerAvailable() override { Note("OnServerAvailable"); }
    void OnEvent2225(const std::vector<Rds::Api::Entry2232>& e) override {
        Note("OnEvent2225 n=" + std::to_string(e.size()));
    }
    void OnEvent2218(const Rds::Api::Payload2218& p) override {
        Note("OnEvent2218 int3=" + std::to_string(p.int3));
    }
    void OnCurrentPosition(const Rds::Api::ArmDataRecord& r) override { Note("OnCurrentPosition" + Position(r)); }
    void OnCameraFrame(const Rds::Api::CameraFrame& f) override {
        Note("OnCameraFrame format=" + std::to_string(f.header.ImageFormat()) + " frame=" + Hex(f.frame));
    }
    void OnGenericReply(int32_t requestId, int32_t rc, ByteSpan payload) override {
        Note("OnGenericReply request=" + std::to_string(requestId) + Rc(rc) + " payload=" + Hex(payload) +
             (payload.data() == nullptr ? " null" : ""));
    }

    // Off by default: a test of the default widening turns it on.
    bool recordScanLine = false;
    void OnScanLine(const Rds::Api::ScanLine& l) override {
        if (recordScanLine) Note("OnScanLine n=" + std::to_string(l.Count()));
        Client::OnScanLine(l);
    }

private:
    static std::string Config(const Rds::Api::ConnectionConfig& c) {
        return " device=" + std::to_string(c.deviceKind) + " pack=" + std::to_string(c.controlPack) +
               " connection=" + std::to_string(c.connection) + " address=" + Narrow(c.trackerAddress);
    }
    static std::string Probe(const Rds::Api::ProbeRecord& r) {
        return " [" + std::to_string(static_cast<int>(r.Diameter())) + "mm type=" + std::to_string(r.Type()) +
               " name=" + Narrow(r.Name()) + "]";
    }
    static std::string Entry(const Rds::Api::Entry2232& e) {
        return " leading=" + std::to_string(e.leading) + " text=" + Narrow(e.text1) +
               " items=" + std::to_string(e.items.size());
    }
    static std::string Position(const Rds::Api::ArmDataRecord& r) {
        const auto p = r.Position();
        return " flags=" + std::to_string(r.StatusFlags()) + " x=" + std::to_string(static_cast<int>(p[0])) +
               " buttons=" + std::to_string(r.ButtonHeld(0)) + std::to_string(r.ButtonHeld(1)) +
               std::to_string(r.ButtonHeld(2));
    }
};

// Writes down what reaches the script and Wrtl observers, one line each.
class SubClientWatcher : public Rds::Api::DcScript::IObserver, public Rds::Api::Wrtl::IObserver {
public:
    explicit SubClientWatcher(std::vector<std::string>& log, std::string name = "w") : log_(log), name_(std::move(name)) {}

    static std::string Item(const Rds::Api::Wrtl::WrtlItem& i) {
        return std::to_string(i.a) + "," + std::to_string(i.b) + "," + std::to_string(i.c) + "," + std::to_string(i.d);
    }

    void OnEvent2226() override { Note("2226"); }
    void OnScriptResult(int32_t rc, const Rds::Api::DcScript::ScriptResult& r) override {
        std::string line = "script rc=" + std::to_string(rc) + " flag=" + std::to_string(r.flag) +
                           " status=" + std::to_string(r.status) + " entries=" + std::to_string(r.entries.size());
        for (const auto& [id, entry] : r.entries) {
            line += " [" + std::to_string(id) + " flag=" + std::to_string(entry.flag);
            for (const auto& [key, value] : entry.values) line += " " + std::to_string(key) + ":" + std::to_string(value);
            line += "]";
        }
        Note(line);
    }
    void OnReply2228(int32_t rc) override { Note("2228 rc=" + std::to_string(rc)); }
    void OnReply2230(int32_t rc) override { Note("2230 rc=" + std::to_string(rc)); }
    void OnReply2229(int32_t rc) override { Note("2229 rc=" + std::to_string(rc)); }
    void OnEvent2302(const std::vector<Rds::Api::Wrtl::WrtlItem>& items) override {
        std::string line = "2302 n=" + std::to_string(items.size());
        for (const auto& i : items) line += " " + Item(i);
        Note(line);
    }
    void OnReply2301(int32_t rc) override { Note("2301 rc=" + std::to_string(rc)); }
    void OnReply2300(int32_t rc, const Rds::Api::Wrtl::WrtlItem& item) override {
        Note("2300 rc=" + std::to_string(rc) + " item=" + Item(item));
    }

private:
    void Note(const std::string& line) { log_.push_back(name_ + " " + line); }
    std::vector<std::string>& log_;
    std::string name_;
};

}  // namespace rds_test

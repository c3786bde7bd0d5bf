// libFuzzer target for the whole receiving path of the client: each input is
// one WM_COPYDATA message from a service window, delivered to the client's
// message window on the headless backend, through the core's routing to the
// client's handlers and callbacks. Ids without a handler are mapped onto the
// ones that have one, so every handler sees arbitrary bytes. The callbacks
// read everything they are given, so that a record or view that promises
// more than the message holds is caught by the sanitizers.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "devices/rds/Client.h"
#include "devices/rds/ParameterRecords.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/System.h"

namespace {

using namespace Rds::Api;

void Check(bool condition) {
    if (!condition) std::abort();
}

volatile uint64_t g_sink = 0;

void Touch(ByteSpan bytes) {
    uint64_t sum = 0;
    for (uint8_t b : bytes) sum += b;
    g_sink = g_sink + sum;
}

class Service : public CWnd {
public:
    Service() { CreateMessageWindow("Fuzz service"); }
    BOOL OnCopyData(HWND, const COPYDATASTRUCT*) override { return TRUE; }
    void Announce() const {
        ::SendMessage(::FindWindow(WindowsMessagingWindow::WindowTitle),
                      ::RegisterWindowMessage(WindowsMessagingWindow::ServerAvailableMessage), 0,
                      reinterpret_cast<LPARAM>(m_hWnd));
    }
    void Deliver(const std::vector<uint8_t>& message) const {
        COPYDATASTRUCT data{};
        data.cbData = static_cast<DWORD>(message.size());
        data.lpData = const_cast<uint8_t*>(message.data());
        ::SendMessage(::FindWindow(WindowsMessagingWindow::WindowTitle), WM_COPYDATA,
                      reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&data));
    }
};

class ReadingClient : public Client {
public:
    void OnRegistered() override {}
    void OnServerLost() override {}
    void OnArmStatus(const ArmStatusRecord& r) override {
        Touch(r.View());
        g_sink = g_sink + r.ArmName().size() + static_cast<uint64_t>(r.ConnectionState());
        if (r.ConnectionState() == ArmStatusRecord::ConnectedWithText) g_sink = g_sink + r.StateText().size();
    }
    void OnProbeChanged(const ProbeRecord& r) override { g_sink = g_sink + r.Name().size(); }
    void OnTooLOKStatus(const TooLOKRecord& r) override {
        if (r.Kind() == TooLOKRecord::KindWithPartName) g_sink = g_sink + r.PartName().size();
    }
    void OnTriggeredPosition(const ArmDataRecord& r) override { Position(r); }
    void OnCurrentPosition(const ArmDataRecord& r) override { Position(r); }
    void OnScanPoints(const ScanPoints& p) override {
        Check(p.pointBytes.size() == p.Count() * 12);
        for (size_t i = 0; i < p.Count(); ++i) g_sink = g_sink + static_cast<uint64_t>(p.Point(i)[2] > 0);
    }
    void OnScanLineWithIntensity(const ScanLineEx& l) override {
        Check(l.pointBytes.size() == l.Count() * ScanLinePointEx::Size);
        for (size_t i = 0; i < l.Count(); ++i) g_sink = g_sink + l.Point(i).intensity;
    }
    void OnCameraFrame(const CameraFrame& f) override {
        Check(f.frame.size() == f.header.FrameSize());
        Touch(f.frame);
    }
    void OnProbeList(int32_t rc, const std::vector<ProbeRecord>& probes) override {
        for (const ProbeRecord& p : probes) g_sink = g_sink + p.Name().size();
    }
    void OnParameterValue(int32_t rc, const ParameterReplyHead& head, ByteSpan value) override {
        Touch(value);
        const auto found = GetParameterTable().find(head.ParameterId());
        if (rc != 0 || found == GetParameterTable().end()) return;
        try {
            (void)DecodeParameterValue(found->second.type, value);
        } catch (const DecodeError&) {
            // A value that does not fit its type: the driver's to refuse.
        }
    }
    void OnEvent2210(bool, ByteSpan payload) override { Touch(payload); }
    void OnEvent2231(const sRDSChunk&, ByteSpan payload) override { Touch(payload); }
    void OnGenericReply(int32_t, int32_t, ByteSpan payload) override { Touch(payload); }
    void OnReply2080(int32_t, const std::vector<Reply2080Record>& r) override { g_sink = g_sink + r.size(); }
    void OnReply2009(int32_t, const Reply2009Record& r) override { Touch(r.View()); }
    void OnEvent2225(const std::vector<Entry2232>& e) override { g_sink = g_sink + e.size(); }
    void OnReply2216(int32_t, const std::vector<Entry2232>& e) override { g_sink = g_sink + e.size(); }

private:
    static void Position(const ArmDataRecord& r) {
        Touch(r.View());
        for (int j = 0; j < ArmDataRecord::JointCount; ++j) g_sink = g_sink + static_cast<uint64_t>(r.JointAngle(j) > 0);
    }
};

struct World {
    Service service;
    ReadingClient client;
    std::vector<int32_t> handled;
    World() {
        client.Start(0, nullptr, 0, true);
        for (int32_t id = 0; id < 3000; ++id) {
            if (client.GetCore().HasChunkHandler(id)) handled.push_back(id);
        }
        handled.push_back(1004);
    }
};

World& TheWorld() {
    static World* world = new World;
    return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& world = TheWorld();
    if (!world.client.IsRegistered()) world.service.Announce();
    std::vector<uint8_t> message(data, data + size);
    if (message.size() >= 8) {
        const int32_t id = ReadField<int32_t>(message, 0);
        if (id != 1005 && !world.client.GetCore().HasChunkHandler(id)) {
            const int32_t mapped = world.handled[static_cast<uint32_t>(id) % world.handled.size()];
            WriteField(std::span<uint8_t>(message), 0, mapped);
            // A generic reply names a request in its first word: let it name
            // one with a handler as often as not.
            if (mapped == 1004 && (message[4] & 1) != 0) {
                WriteField(std::span<uint8_t>(message), 4,
                           world.handled[static_cast<uint32_t>(ReadField<int32_t>(message, 4)) % world.handled.size()]);
            }
        }
    }
    world.service.Deliver(message);
    return 0;
}

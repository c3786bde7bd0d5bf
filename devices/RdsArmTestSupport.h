#pragma once
// Fixtures of the RDS driver's tests on the headless backend: the program's
// owned objects made anew (hostlink/HostLinkTestSupport.h), the driver made
// as the driver factory makes it, and the RDS service played in process,
// either by a bare service window that the test drives event by event on
// the virtual clock (FakeService with a scheduler), or by the RDS stand-in
// itself (peers/rds) with its script.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/TarrowApp.h"
#include "devices/RDSWindowsMessenger.h"
#include "devices/RdsArm.h"
#include "devices/rds/ArmDataRecord.h"
#include "devices/rds/ClientTestSupport.h"
#include "devices/rds/EventRecords.h"
#include "hostlink/HostLinkTestSupport.h"
#include "hostlink/KovaArm.h"
#include "peers/rds/RdsService.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/headless/Harness.h"
#include "settings/Store.h"

namespace rdsarm_test {

using Rds::Api::Bytes;

// Runs functions at given moments of the virtual clock.
class Scheduler : public CWnd {
public:
    Scheduler() { CreateMessageWindow("RDS driver test scheduler"); }
    void At(DWORD delayMs, std::function<void()> action) {
        const UINT_PTR id = next_++;
        actions_[id] = std::move(action);
        SetTimer(id, delayMs);
    }
    void OnTimer(UINT_PTR id) override {
        KillTimer(id);
        auto it = actions_.find(id);
        if (it == actions_.end()) return;
        auto action = std::move(it->second);
        actions_.erase(it);
        action();
    }

private:
    UINT_PTR next_ = 100;
    std::map<UINT_PTR, std::function<void()>> actions_;
};

// Payloads as the service sends them.
inline Bytes Status(int32_t state, const std::u16string& name = u"Bench Arm", int32_t kind = 0, uint8_t mouse = 0,
                    uint8_t display = 0) {
    Rds::Api::ArmStatusRecord r;
    r.SetArmName(name);
    r.SetConfigurationKind(kind);
    r.SetConnectionState(state);
    r.SetMouseMode(mouse);
    r.SetHasDisplay(display);
    return r.Encode();
}

inline Bytes Probe(int32_t type, double diameterMm = 6.0, int32_t subtype = 0, const std::u16string& name = u"Probe") {
    Rds::Api::ProbeRecord r;
    r.SetType(type);
    r.SetDiameter(diameterMm);
    r.SetSubtype(subtype);
    r.SetName(name);
    return r.Encode();
}

struct Buttons {
    uint8_t b1 = 0, b2 = 0, b3 = 0;
};

inline Rds::Api::ArmDataRecord PositionRecord(uint32_t flags = 0, Buttons buttons = {}) {
    Rds::Api::ArmDataRecord r;
    r.SetStatusFlags(flags);
    r.SetPosition({100, 200, 300});
    r.SetAxis(0, {1, 0, 0});
    r.SetAxis(1, {0, 1, 0});
    r.SetAxis(2, {0, 0, 1});
    r.SetButtonHeld(0, buttons.b1);
    r.SetButtonHeld(1, buttons.b2);
    r.SetButtonHeld(2, buttons.b3);
    return r;
}

// The driver of a type-117 Multi-Gage (family 9) on a fresh program, with
// a bare service window that has announced itself: the client is
// registered and nothing else has happened.
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override { MakeDriver(117); }
    void TearDown() override { DeleteDriver(); }

    void MakeDriver(int typeCode, bool announce = true) {
        DeleteDriver();
        ASSERT_TRUE(program_.Link().LookUpArmModel(typeCode));
        theApp.CreateRdsArm();
        arm_ = dynamic_cast<RdsArm*>(theApp.ArmDriver);
        ASSERT_NE(arm_, nullptr);
        if (announce) {
            service_.Announce();
            ASSERT_TRUE(Messenger().IsRegistered());
        }
        service_.received.clear();
    }
    void DeleteDriver() {
        delete theApp.ArmDriver;
        theApp.ArmDriver = nullptr;
        arm_ = nullptr;
    }

    RDSWindowsMessenger& Messenger() { return arm_->GetMessenger(); }
    Store& Settings() { return *program_.Link().Store; }

    void Send(int32_t id, const Bytes& payload, int32_t param1 = 0, int32_t param2 = 0) {
        service_.Send(id, param1, param2, payload);
    }
    void SendPosition(const Rds::Api::ArmDataRecord& r) { Send(1002, r.Encode()); }
    void SendButtons(Buttons b) { SendPosition(PositionRecord(0, b)); }
    // The arm connected, as the first status says.
    void Connect() {
        Send(1000, Status(1));
        ASSERT_EQ(arm_->Connected, 1);
    }

    // Ids of the requests the service received, in order.
    std::vector<int32_t> RequestIds() const {
        std::vector<int32_t> ids;
        for (const Bytes& m : service_.received) ids.push_back(Rds::Api::ParseOutgoingMessage(m).header.id);
        return ids;
    }
    std::vector<Rds::Api::OutgoingMessage> Requests(int32_t id) const {
        std::vector<Rds::Api::OutgoingMessage> found;
        for (const Bytes& m : service_.received) {
            const auto message = Rds::Api::ParseOutgoingMessage(m);
            if (message.header.id == id) found.push_back(message);
        }
        return found;
    }

    tarrowtest::ProgramState program_{"rdsarm"};
    fw::headless::Harness harness_;
    rds_test::FakeService service_;
    Scheduler scheduler_;
    RdsArm* arm_ = nullptr;
};

// The RDS stand-in itself in process, started before the driver.
class StandInTest : public ::testing::Test {
protected:
    void TearDown() override {
        delete theApp.ArmDriver;
        theApp.ArmDriver = nullptr;
        if (service_) service_->DestroyWindow();
    }

    void Serve(const std::string& scriptText = "", rds_standin::ServiceOptions options = {}) {
        options.streamMs = 0;
        rds_standin::Script script;
        std::string error;
        ASSERT_TRUE(rds_standin::ParseScript(scriptText, script, error)) << error;
        service_ = std::make_unique<rds_standin::RdsService>(options, script, log_);
        ASSERT_TRUE(service_->Start());
        harness_.RunUntilIdle();
    }
    RdsArm& MakeDriver(int typeCode = 117) {
        EXPECT_TRUE(program_.Link().LookUpArmModel(typeCode));
        theApp.CreateRdsArm();
        return *dynamic_cast<RdsArm*>(theApp.ArmDriver);
    }
    bool Logged(const std::string& fragment) const {
        for (const std::string& line : log_.Lines())
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }
    int CountLogged(const std::string& fragment) const {
        int n = 0;
        for (const std::string& line : log_.Lines()) n += line.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }

    tarrowtest::ProgramState program_{"rdsarm-standin"};
    fw::headless::Harness harness_;
    rds_standin::ServiceLog log_;
    std::unique_ptr<rds_standin::RdsService> service_;
};

}  // namespace rdsarm_test

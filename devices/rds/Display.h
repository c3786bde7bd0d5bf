#pragma once
// The arm display's sub-client: pages for the small display some arms have,
// its description, handing it back, and its events (touches, ownership and
// state changes) passed to subscribed observers.

#include <cstdint>
#include <string>

#include "devices/rds/Core.h"
#include "devices/rds/DisplayRecords.h"
#include "devices/rds/InternalErrorHandler.h"
#include "devices/rds/Observable.h"

namespace Rds::Api::Display {

enum MessageId : int32_t {
    Request2061Id = 2061,  // hand the display back to the arm
    Event2062Id = 2062,
    Request2065Id = 2065,
    ShowPageId = 2066,
    DisplayInfoId = 2067,
    Touch2068Id = 2068,
    Touch2074Id = 2074,
    Event2075Id = 2075,
};

class ICommands {
public:
    virtual ~ICommands() = default;
    virtual void SetClientName(const std::u16string& name) = 0;
    virtual void ClearClientName() = 0;
    virtual bool HasClientName() const = 0;
    // Request 2067; the answer comes as OnDisplayInfo.
    virtual int32_t GetDisplayInfo() = 0;
    // Request 2065 with the client's name and the text; 5 without sending
    // while no client name is set.
    virtual int32_t Request2065(const std::u16string& text) = 0;
    virtual int32_t ShowPage(const DisplayPage& page) = 0;
    virtual int32_t Request2061() = 0;
};

class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void OnEvent2062(uint32_t value) {}
    virtual void OnReply2065(int32_t rc) {}
    virtual void OnEvent2075(bool value) {}
    virtual void OnReply2061(int32_t rc) {}
    virtual void OnShowPageReply(int32_t rc) {}
    virtual void OnDisplayInfo(int32_t rc, const DisplayInfo& info) {}
};

class ITouchScreenObserver {
public:
    virtual ~ITouchScreenObserver() = default;
    virtual void OnTouch2068() {}
    virtual void OnTouch2069() {}
    virtual void OnTouch2070() {}
    virtual void OnTouch2071() {}
    virtual void OnTouch2072() {}
    virtual void OnTouch2073() {}
    virtual void OnTouch2074() {}
};

class DisplayClient : public ICommands, public IObserver, public ITouchScreenObserver {
public:
    DisplayClient(ICore* core, IInternalErrorHandler* errorHandler);

    void SetClientName(const std::u16string& name) override { clientName_ = name; }
    void ClearClientName() override { clientName_.clear(); }
    bool HasClientName() const override { return !clientName_.empty(); }
    int32_t GetDisplayInfo() override;
    int32_t Request2065(const std::u16string& text) override;
    int32_t ShowPage(const DisplayPage& page) override;
    int32_t Request2061() override;

    Events::IObservable<IObserver>& GetObservable() { return observers_; }
    Events::IObservable<ITouchScreenObserver>& GetTouchScreenObservable() { return touchObservers_; }

    // Installs the handlers of 2061, 2062, 2065 to 2075 with the core.
    void InstallHandlers();

    // Its own events, each passed on to every subscribed observer.
    void OnEvent2062(uint32_t value) override;
    void OnReply2065(int32_t rc) override;
    void OnEvent2075(bool value) override;
    void OnReply2061(int32_t rc) override;
    void OnShowPageReply(int32_t rc) override;
    void OnDisplayInfo(int32_t rc, const DisplayInfo& info) override;
    void OnTouch2068() override;
    void OnTouch2069() override;
    void OnTouch2070() override;
    void OnTouch2071() override;
    void OnTouch2072() override;
    void OnTouch2073() override;
    void OnTouch2074() override;

private:
    int32_t Execute(int32_t id, const Bytes& payload);

    IInternalErrorHandler* errorHandler_;
    ICore* core_;
    Events::Observable<IObserver> observers_;
    Events::Observable<ITouchScreenObserver> touchObservers_;
    std::u16string clientName_;
};

}  // namespace Rds::Api::Display

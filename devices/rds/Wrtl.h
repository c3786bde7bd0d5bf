#pragma once
// The Wrtl sub-client: two requests and one event, passed on to its
// subscribed observers. The RDS client creates it with its core and itself
// as the error handler, and installs its handlers on every Start.

#include <cstdint>
#include <vector>

#include "devices/rds/Core.h"
#include "devices/rds/InternalErrorHandler.h"
#include "devices/rds/Observable.h"
#include "devices/rds/WrtlRecords.h"

namespace Rds::Api::Wrtl {

class ICommands {
public:
    virtual ~ICommands() = default;
    // The value goes in the first argument word; the answer comes as OnReply2300.
    virtual int32_t Request2300(int32_t value) = 0;
    // One item {0, 0, c, d}; the answer comes as OnReply2301.
    virtual int32_t Request2301(int32_t c, int32_t d) = 0;
};

class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void OnEvent2302(const std::vector<WrtlItem>& items) {}
    virtual void OnReply2301(int32_t rc) {}
    // An empty item unless rc is 0.
    virtual void OnReply2300(int32_t rc, const WrtlItem& item) {}
};

class Client : public ICommands, public IObserver {
public:
    Client(ICore* core, IInternalErrorHandler* errorHandler);

    int32_t Request2300(int32_t value) override;
    int32_t Request2301(int32_t c, int32_t d) override;

    Events::IObservable<IObserver>& GetObservable() { return observers_; }

    // Installs the handlers of 2302, 2301 and 2300 with the core.
    void InstallHandlers();

    void OnEvent2302(const std::vector<WrtlItem>& items) override;
    void OnReply2301(int32_t rc) override;
    void OnReply2300(int32_t rc, const WrtlItem& item) override;

private:
    void Refuse(int32_t code, int32_t id) const;

    Events::Observable<IObserver> observers_;
    ICore* core_;
    IInternalErrorHandler* errorHandler_;
};

}  // namespace Rds::Api::Wrtl

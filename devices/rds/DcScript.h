#pragma once
// The data-collector script sub-client: runs scripts in the RDS service and
// reports their results, with the three small requests that go with them,
// to its subscribed observers. The RDS client creates it with its core and
// itself as the error handler, and installs its handlers on every Start.

#include <cstdint>

#include "devices/rds/Core.h"
#include "devices/rds/DcScriptRecords.h"
#include "devices/rds/InternalErrorHandler.h"
#include "devices/rds/Observable.h"

namespace Rds::Api::DcScript {

class ICommands {
public:
    virtual ~ICommands() = default;
    // Request 2227; the result comes as OnScriptResult.
    virtual int32_t RunScriptWithParameters(int32_t scriptId, const ParameterMap& parameters) = 0;
    // Request 2227 with no parameters.
    virtual int32_t RunScript(int32_t scriptId) = 0;
    virtual int32_t Request2228() = 0;
    virtual int32_t Request2229(bool flag) = 0;
    virtual int32_t Request2230() = 0;
};

class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void OnEvent2226() {}
    // An empty result unless rc is 0.
    virtual void OnScriptResult(int32_t rc, const ScriptResult& result) {}
    virtual void OnReply2228(int32_t rc) {}
    virtual void OnReply2230(int32_t rc) {}
    virtual void OnReply2229(int32_t rc) {}
};

class Client : public ICommands, public IObserver {
public:
    Client(ICore* core, IInternalErrorHandler* errorHandler);

    int32_t RunScriptWithParameters(int32_t scriptId, const ParameterMap& parameters) override;
    int32_t RunScript(int32_t scriptId) override;
    int32_t Request2228() override;
    int32_t Request2229(bool flag) override;
    int32_t Request2230() override;

    Events::IObservable<IObserver>& GetObservable() { return observers_; }

    // Installs the handlers of 2226, 2227, 2228, 2230 and 2229 with the core.
    void InstallHandlers();

    // What arrives, passed on to every subscribed observer.
    void OnEvent2226() override;
    void OnScriptResult(int32_t rc, const ScriptResult& result) override;
    void OnReply2228(int32_t rc) override;
    void OnReply2230(int32_t rc) override;
    void OnReply2229(int32_t rc) override;

private:
    void Refuse(int32_t code, int32_t id) const;

    Events::Observable<IObserver> observers_;
    ICore* core_;
    IInternalErrorHandler* errorHandler_;
};

}  // namespace Rds::Api::DcScript

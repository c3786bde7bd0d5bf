#include "devices/rds/DcScript.h"

#include "devices/rds/DecodeError.h"
#include "devices/rds/ReturnCodes.h"

namespace Rds::Api::DcScript {
namespace {

int32_t Rc(const sRDSChunk& header) { return ScreenReturnCode(header.param2); }

}  // namespace

Client::Client(ICore* core, IInternalErrorHandler* errorHandler) : core_(core), errorHandler_(errorHandler) {}

void Client::Refuse(int32_t code, int32_t id) const {
    if (errorHandler_) errorHandler_->OnInternalError(code, id);
}

// --- requests --------------------------------------------------------------------------

int32_t Client::RunScriptWithParameters(int32_t scriptId, const ParameterMap& parameters) {
    const Bytes payload = SerializeScriptRequest(ScriptRequest{0, scriptId, parameters});
    if (payload.size() > static_cast<size_t>(INT32_MAX)) return RdsBadParameter;
    return core_->Execute(RunScriptId, payload.data(), static_cast<int32_t>(payload.size()), 0, 0);
}

int32_t Client::RunScript(int32_t scriptId) { return RunScriptWithParameters(scriptId, ParameterMap{}); }

int32_t Client::Request2228() { return core_->Execute(Request2228Id, nullptr, 0, 0, 0); }

int32_t Client::Request2229(bool flag) { return core_->Execute(Request2229Id, nullptr, 0, flag ? 1 : 0, 0); }

int32_t Client::Request2230() { return core_->Execute(Request2230Id, nullptr, 0, 0, 0); }

// --- handlers ---------------------------------------------------------------------------

void Client::InstallHandlers() {
    core_->AddChunkHandler(Event2226Id, [this](const sRDSChunk&, char*, size_t) { OnEvent2226(); });
    core_->AddChunkHandler(RunScriptId, [this](const sRDSChunk& header, char* payload, size_t length) {
        const int32_t rc = Rc(header);
        if (rc != RdsSuccess) {
            OnScriptResult(rc, ScriptResult{});
            return;
        }
        const auto result = TryDecode([&] { return ParseScriptResult(AsBytes(payload, length)); });
        if (!result) {
            Refuse(result.Fault() == DecodeFault::MissingPayload ? PayloadMissing : PayloadNotDecoded, RunScriptId);
            return;
        }
        OnScriptResult(rc, result.Value());
    });
    core_->AddChunkHandler(Request2228Id, [this](const sRDSChunk& h, char*, size_t) { OnReply2228(Rc(h)); });
    core_->AddChunkHandler(Request2230Id, [this](const sRDSChunk& h, char*, size_t) { OnReply2230(Rc(h)); });
    core_->AddChunkHandler(Request2229Id, [this](const sRDSChunk& h, char*, size_t) { OnReply2229(Rc(h)); });
}

void Client::OnEvent2226() { observers_.Notify(&IObserver::OnEvent2226); }
void Client::OnScriptResult(int32_t rc, const ScriptResult& result) {
    // Each observer gets the same copy, whatever an earlier one did with its reference.
    const ScriptResult copy = result;
    observers_.Notify(&IObserver::OnScriptResult, rc, copy);
}
void Client::OnReply2228(int32_t rc) { observers_.Notify(&IObserver::OnReply2228, rc); }
void Client::OnReply2230(int32_t rc) { observers_.Notify(&IObserver::OnReply2230, rc); }
void Client::OnReply2229(int32_t rc) { observers_.Notify(&IObserver::OnReply2229, rc); }

}  // namespace Rds::Api::DcScript

/*
 * Sends two requests through the core and hands their answers, and one unasked event, to the
 * subscribed observers. Incoming chunks enter through the lambdas registered with the core, which
 * decode the payload and then call the client's own virtual On methods; those notify the
 * observers. A payload that does not decode goes to the error handler instead and no observer
 * hears of it.
 */
#include "devices/rds/Wrtl.h"

#include "devices/rds/DecodeError.h"
#include "devices/rds/ReturnCodes.h"

namespace Rds::Api::Wrtl {
namespace {

int32_t Rc(const sRDSChunk& header) { return ScreenReturnCode(header.param2); }

int32_t InternalErrorFor(DecodeFault fault) {
    return fault == DecodeFault::MissingPayload ? PayloadMissing : PayloadNotDecoded;
}

}  // namespace

Client::Client(ICore* core, IInternalErrorHandler* errorHandler) : core_(core), errorHandler_(errorHandler) {}

// Without an error handler the refusal is dropped and the chunk has no further effect.
void Client::Refuse(int32_t code, int32_t id) const {
    if (errorHandler_) errorHandler_->OnInternalError(code, id);
}

int32_t Client::Request2300(int32_t value) { return core_->Execute(Request2300Id, nullptr, 0, value, 0); }

int32_t Client::Request2301(int32_t c, int32_t d) {
    // With c = 5 and d = 7 the payload is 00 00 05 00 00 00 07 00 00 00, ten bytes.
    const Bytes payload = SerializeWrtlItem(WrtlItem{0, 0, c, d});
    return core_->Execute(Request2301Id, payload.data(), static_cast<int32_t>(payload.size()), 0, 0);
}

void Client::InstallHandlers() {
    core_->AddChunkHandler(Event2302Id, [this](const sRDSChunk&, char* payload, size_t length) {
        const auto items = TryDecode([&] { return ParseWrtlItemList(AsBytes(payload, length)); });
        if (!items) {
            Refuse(InternalErrorFor(items.Fault()), Event2302Id);
            return;
        }
        OnEvent2302(items.Value());
    });
    core_->AddChunkHandler(Request2301Id, [this](const sRDSChunk& h, char*, size_t) { OnReply2301(Rc(h)); });
    core_->AddChunkHandler(Request2300Id, [this](const sRDSChunk& header, char* payload, size_t length) {
        const int32_t rc = Rc(header);
        if (rc != RdsSuccess) {
            // The payload of a failed reply is not parsed, so a missing one is no internal error
            // here.
            OnReply2300(rc, WrtlItem{});
            return;
        }
        const auto item = TryDecode([&] { return ParseWrtlItem(AsBytes(payload, length)); });
        if (!item) {
            Refuse(InternalErrorFor(item.Fault()), Request2300Id);
            return;
        }
        OnReply2300(rc, item.Value());
    });
}

void Client::OnEvent2302(const std::vector<WrtlItem>& items) {
    const std::vector<WrtlItem> copy = items;
    observers_.Notify(&IObserver::OnEvent2302, copy);
}
void Client::OnReply2301(int32_t rc) { observers_.Notify(&IObserver::OnReply2301, rc); }
void Client::OnReply2300(int32_t rc, const WrtlItem& item) { observers_.Notify(&IObserver::OnReply2300, rc, item); }

}  // namespace Rds::Api::Wrtl

/*
 * Sends display requests through the core and turns arriving chunks into observer calls. The
 * installed handlers capture this, so the client must live as long as the core may call them.
 * Replies take their return code from the header's param2, while payloads that are read go through
 * TryDecode first, and a refused one reaches the error handler instead of the observers. Touches
 * have an observer list separate from the other events.
 */
#include "devices/rds/Display.h"

#include "devices/rds/DecodeError.h"
#include "devices/rds/ReplyRecords.h"
#include "devices/rds/ReturnCodes.h"

namespace Rds::Api::Display {

DisplayClient::DisplayClient(ICore* core, IInternalErrorHandler* errorHandler)
    : errorHandler_(errorHandler), core_(core) {}

int32_t DisplayClient::Execute(int32_t id, const Bytes& payload) {
    // An empty payload is passed as a null pointer with length 0.
    return core_->Execute(id, payload.empty() ? nullptr : payload.data(), static_cast<int32_t>(payload.size()), 0, 0);
}

int32_t DisplayClient::GetDisplayInfo() { return Execute(DisplayInfoId, {}); }

int32_t DisplayClient::Request2065(const std::u16string& text) {
    // Checked before anything is serialized: the caller gets the code straight back, and no
    // request goes out that could bring an OnReply2065.
    if (clientName_.empty()) return RdsBadParameter;
    return Execute(Request2065Id, SerializeNameAndText(NameAndText{clientName_, text}));
}

int32_t DisplayClient::ShowPage(const DisplayPage& page) { return Execute(ShowPageId, SerializeDisplayPage(page)); }

int32_t DisplayClient::Request2061() { return Execute(Request2061Id, {}); }

void DisplayClient::InstallHandlers() {
    core_->AddChunkHandler(Event2062Id, [this](const sRDSChunk&, char* payload, size_t length) {
        // TryDecode turns a decoding refusal or a failed allocation into a result, so neither is
        // thrown into the core's dispatch.
        const auto value = TryDecode([&] { return DecodeReplyWord(AsBytes(payload, length)); });
        if (!value) {
            // The error handler may be null; the event is then dropped silently.
            if (errorHandler_) errorHandler_->OnInternalError(PayloadNotDecoded, Event2062Id);
            return;
        }
        OnEvent2062(value.Value());
    });
    using Touch = void (DisplayClient::*)();
    // The position decides the message: entry i serves 2068 + i, so the last entry, 6, serves
    // 2074. Keep the order and the loop's count in step with the ids.
    static constexpr Touch touches[] = {&DisplayClient::OnTouch2068, &DisplayClient::OnTouch2069,
                                        &DisplayClient::OnTouch2070, &DisplayClient::OnTouch2071,
                                        &DisplayClient::OnTouch2072, &DisplayClient::OnTouch2073,
                                        &DisplayClient::OnTouch2074};
    for (int32_t i = 0; i < 7; ++i) {
        // Captured by value, so each handler keeps its own method pointer after the loop has
        // ended.
        const Touch touch = touches[i];
        core_->AddChunkHandler(Touch2068Id + i, [this, touch](const sRDSChunk&, char*, size_t) { (this->*touch)(); });
    }
    // Only the low byte of the word counts.
    core_->AddChunkHandler(Event2075Id, [this](const sRDSChunk& header, char*, size_t) {
        // A param1 of 0x100 therefore reports false and 0x101 reports true.
        OnEvent2075((static_cast<uint32_t>(header.param1) & 0xFF) != 0);
    });
    core_->AddChunkHandler(Request2061Id, [this](const sRDSChunk& header, char*, size_t) {
        OnReply2061(ScreenReturnCode(header.param2));
    });
    core_->AddChunkHandler(Request2065Id, [this](const sRDSChunk& header, char*, size_t) {
        OnReply2065(ScreenReturnCode(header.param2));
    });
    core_->AddChunkHandler(ShowPageId, [this](const sRDSChunk& header, char*, size_t) {
        OnShowPageReply(ScreenReturnCode(header.param2));
    });
    core_->AddChunkHandler(DisplayInfoId, [this](const sRDSChunk& header, char* payload, size_t length) {
        const int32_t rc = ScreenReturnCode(header.param2);
        if (rc != RdsSuccess) {
            // On failure the payload is not looked at, but observers still hear the code, with a
            // default description beside it.
            OnDisplayInfo(rc, DisplayInfo{});
            return;
        }
        const auto info = TryDecode([&] { return ParseDisplayInfo(AsBytes(payload, length)); });
        if (!info) {
            // A successful reply that does not decode produces no OnDisplayInfo, so an observer
            // must not count on one for every request.
            if (errorHandler_) errorHandler_->OnInternalError(PayloadNotDecoded, DisplayInfoId);
            return;
        }
        OnDisplayInfo(rc, info.Value());
    });
}

// The handlers call these virtual methods rather than the lists directly, so a derived class can
// override what happens on arrival.
void DisplayClient::OnEvent2062(uint32_t value) { observers_.Notify(&IObserver::OnEvent2062, value); }
void DisplayClient::OnReply2065(int32_t rc) { observers_.Notify(&IObserver::OnReply2065, rc); }
void DisplayClient::OnEvent2075(bool value) { observers_.Notify(&IObserver::OnEvent2075, value); }
void DisplayClient::OnReply2061(int32_t rc) { observers_.Notify(&IObserver::OnReply2061, rc); }
void DisplayClient::OnShowPageReply(int32_t rc) { observers_.Notify(&IObserver::OnShowPageReply, rc); }
void DisplayClient::OnDisplayInfo(int32_t rc, const DisplayInfo& info) {
    observers_.Notify(&IObserver::OnDisplayInfo, rc, info);
}
void DisplayClient::OnTouch2068() { touchObservers_.Notify(&ITouchScreenObserver::OnTouch2068); }
void DisplayClient::OnTouch2069() { touchObservers_.Notify(&ITouchScreenObserver::OnTouch2069); }
void DisplayClient::OnTouch2070() { touchObservers_.Notify(&ITouchScreenObserver::OnTouch2070); }
void DisplayClient::OnTouch2071() { touchObservers_.Notify(&ITouchScreenObserver::OnTouch2071); }
void DisplayClient::OnTouch2072() { touchObservers_.Notify(&ITouchScreenObserver::OnTouch2072); }
void DisplayClient::OnTouch2073() { touchObservers_.Notify(&ITouchScreenObserver::OnTouch2073); }
void DisplayClient::OnTouch2074() { touchObservers_.Notify(&ITouchScreenObserver::OnTouch2074); }

}  // namespace Rds::Api::Display

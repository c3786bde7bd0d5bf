#include "devices/rds/Core.h"

#include <new>
#include <vector>

#include "devices/rds/ReturnCodes.h"

namespace Rds::Api {

Core::~Core() { Stop(); }

void Core::SetDefaultHandler(ChunkHandler handler) { defaultHandler_ = std::move(handler); }

void Core::AddChunkHandler(int32_t id, ChunkHandler handler) { chunkHandlers_[id] = std::move(handler); }

void Core::RemoveChunkHandler(int32_t id) { chunkHandlers_.erase(id); }

void Core::ClearChunkHandlers() { chunkHandlers_.clear(); }

void Core::AddStateHandler(int32_t key, StateHandler handler) { stateHandlers_[key] = std::move(handler); }

int32_t Core::Execute(int32_t id, const void* payload, int32_t length, int32_t param1, int32_t param2) {
    if (!registered_) return RdsNotRegistered;
    if (!window_) return RdsNotInitialized;
    return window_->Send(id, payload, length, param1, param2);
}

int32_t Core::Start(int32_t kind, const StartConfig* config) {
    if (window_) return RdsAlreadyStarted;
    const StartConfig start = config ? *config : StartConfig{};
    try {
        window_ = new WindowsMessagingWindow(this, start, kind);
    } catch (const std::bad_alloc&) {
        window_ = nullptr;
        return RdsInternalError;
    }
    return RdsSuccess;
}

int32_t Core::Stop() {
    Unregister();
    if (window_) {
        WindowsMessagingWindow* window = window_;
        window_ = nullptr;
        WindowsMessagingWindow::Dispose(window);
    }
    serverAvailable_ = false;
    registered_ = false;
    return RdsSuccess;
}

int32_t Core::Register() {
    if (!window_) return RdsNotInitialized;
    return window_->Register();
}

int32_t Core::Unregister() {
    if (registered_ && window_) window_->Unregister();
    return RdsSuccess;
}

void Core::OnChunk(const COPYDATASTRUCT* data) {
    if (!data || data->cbData == 0 || !data->lpData || data->cbData < ChunkHeaderSize) return;
    // The handlers get a copy of their own: the sender's block is the
    // sender's, and a handler may keep writing into what it was given.
    std::vector<char> buffer;
    try {
        const auto* bytes = static_cast<const char*>(data->lpData);
        buffer.assign(bytes, bytes + data->cbData);
    } catch (const std::bad_alloc&) {
        return;
    }
    const sRDSChunk header = DecodeChunkHeader(AsBytes(buffer.data(), buffer.size()));
    int32_t key = header.id;
    // A generic reply goes to the handler of the request it answers, when
    // there is one.
    if (key == GenericReplyId && chunkHandlers_.count(header.param1) != 0) key = header.param1;
    char* payload = buffer.data() + ChunkHeaderSize;
    const size_t length = buffer.size() - ChunkHeaderSize;
    // A copy of the handler runs: it may replace or remove handlers,
    // its own included.
    ChunkHandler handler;
    if (auto it = chunkHandlers_.find(key); it != chunkHandlers_.end()) {
        handler = it->second;
    } else {
        handler = defaultHandler_;
    }
    if (handler) handler(header, payload, length);
}

void Core::RunStateHandler(int32_t key) {
    auto it = stateHandlers_.find(key);
    if (it == stateHandlers_.end() || !it->second) return;
    StateHandler handler = it->second;
    handler();
}

void Core::OnServerAvailable() {
    serverAvailable_ = true;
    RunStateHandler(StateServerAvailable);
}

void Core::OnRegistered() {
    registered_ = true;
    RunStateHandler(StateRegistered);
}

void Core::OnUnregistered() {
    registered_ = false;
    RunStateHandler(StateUnregistered);
}

void Core::OnServerLost() {
    serverAvailable_ = false;
    registered_ = false;
    RunStateHandler(StateServerLost);
}

}  // namespace Rds::Api

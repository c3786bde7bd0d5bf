#pragma once
// The message hub of the RDS client. It owns the message window, keeps the
// connection state, sends requests while registered and hands every incoming
// chunk, by its message id, to the handler a client installed. It knows no
// payload layout: a handler gets the header and the payload bytes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>

#include "devices/rds/Chunk.h"
#include "devices/rds/Registration.h"
#include "devices/rds/WindowsMessagingWindow.h"

namespace Rds::Api {

// A handler of one message id. The payload is valid only during the call.
using ChunkHandler = std::function<void(const sRDSChunk& header, char* payload, size_t length)>;
using StateHandler = std::function<void()>;

enum StateKey : int32_t {
    StateServerAvailable = 0,
    StateRegistered = 1,
    StateUnregistered = 2,
    StateServerLost = 3,
};

// What the clients (the Client and its sub-clients) use of the Core.
class ICore {
public:
    virtual ~ICore() = default;
    virtual void SetDefaultHandler(ChunkHandler handler) = 0;
    // Inserts the handler of `id`, replacing the one there was.
    virtual void AddChunkHandler(int32_t id, ChunkHandler handler) = 0;
    virtual void RemoveChunkHandler(int32_t id) = 0;
    // Every chunk handler; the state handlers and the default handler stay.
    virtual void ClearChunkHandlers() = 0;
    virtual void AddStateHandler(int32_t key, StateHandler handler) = 0;
    // 2 not registered, 10 no window, else the window's send result.
    virtual int32_t Execute(int32_t id, const void* payload, int32_t length, int32_t param1, int32_t param2) = 0;
    // 25 already started, 7 no memory for the window, else 0.
    virtual int32_t Start(int32_t kind, const StartConfig* config) = 0;
    virtual int32_t Stop() = 0;
    // The window's Register; 10 before Start.
    virtual int32_t Register() = 0;
    virtual int32_t Unregister() = 0;
    virtual bool IsStarted() const = 0;
    virtual bool IsRegistered() const = 0;
    virtual bool IsServerAvailable() const = 0;
};

class Core : public ICore, public Listener {
public:
    Core() = default;
    ~Core() override;
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    void SetDefaultHandler(ChunkHandler handler) override;
    void AddChunkHandler(int32_t id, ChunkHandler handler) override;
    void RemoveChunkHandler(int32_t id) override;
    void ClearChunkHandlers() override;
    void AddStateHandler(int32_t key, StateHandler handler) override;
    int32_t Execute(int32_t id, const void* payload, int32_t length, int32_t param1, int32_t param2) override;
    int32_t Start(int32_t kind, const StartConfig* config) override;
    int32_t Stop() override;
    int32_t Register() override;
    int32_t Unregister() override;
    bool IsStarted() const override { return window_ != nullptr; }
    bool IsRegistered() const override { return registered_; }
    bool IsServerAvailable() const override { return serverAvailable_; }

    // Listener: the window's reports.
    void OnChunk(const COPYDATASTRUCT* data) override;
    void OnServerAvailable() override;
    void OnRegistered() override;
    void OnUnregistered() override;
    void OnServerLost() override;

    // The message window while started, else null.
    WindowsMessagingWindow* Window() const { return window_; }
    bool HasChunkHandler(int32_t id) const { return chunkHandlers_.count(id) != 0; }

private:
    void RunStateHandler(int32_t key);

    bool serverAvailable_ = false;
    bool registered_ = false;
    WindowsMessagingWindow* window_ = nullptr;  // owned; ended with WindowsMessagingWindow::Dispose
    std::map<int32_t, ChunkHandler> chunkHandlers_;
    std::map<int32_t, StateHandler> stateHandlers_;
    ChunkHandler defaultHandler_;
};

}  // namespace Rds::Api

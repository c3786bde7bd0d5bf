/*
 * Plays the system's event objects with a mutex, a condition variable and a flag for each event,
 * kept in a registry keyed by address. Each call that takes a handle first looks it up under the
 * registry's mutex, then lets that go and takes the event's own, so a long wait does not block
 * calls on other events.
 */
#include "devices/faro/LibraryEvent.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

namespace faro {
namespace {

struct FakeEvent {
    std::mutex mutex;
    std::condition_variable changed;
    bool signalled = false;
};

std::mutex& RegistryMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<void*, std::shared_ptr<FakeEvent>>& Events() {
    static std::map<void*, std::shared_ptr<FakeEvent>> events;
    return events;
}

// Only handles this file gave out are followed.
std::shared_ptr<FakeEvent> Known(void* handle) {
    std::lock_guard<std::mutex> lock(RegistryMutex());
    const auto found = Events().find(handle);
    return found == Events().end() ? nullptr : found->second;
}

}  // namespace

EventWait WaitForLibraryEvent(void* handle, unsigned milliseconds) {
    // This shared pointer keeps the event alive if DestroyFakeEvents runs during the wait.
    const std::shared_ptr<FakeEvent> event = Known(handle);
    if (!event) return EventWait::Failed;
    std::unique_lock<std::mutex> lock(event->mutex);
    // The flag is tested before waiting and after each wake, so an earlier signal counts and a
    // stray wake does not. The wait leaves the flag set, as manual reset requires.
    return event->changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return event->signalled; })
               ? EventWait::Signalled
               : EventWait::TimedOut;
}

void ResetLibraryEvent(void* handle) {
    if (const std::shared_ptr<FakeEvent> event = Known(handle)) {
        std::lock_guard<std::mutex> lock(event->mutex);
        event->signalled = false;
    }
}

void* CreateFakeEvent() {
    auto event = std::make_shared<FakeEvent>();
    void* handle = event.get();
    std::lock_guard<std::mutex> lock(RegistryMutex());
    Events()[handle] = std::move(event);
    return handle;
}

void SignalFakeEvent(void* handle) {
    if (const std::shared_ptr<FakeEvent> event = Known(handle)) {
        {
            std::lock_guard<std::mutex> lock(event->mutex);
            // Set under the mutex so that a waiter between its test and its sleep cannot miss it.
            event->signalled = true;
        }
        event->changed.notify_all();
    }
}

bool FakeEventSignalled(void* handle) {
    const std::shared_ptr<FakeEvent> event = Known(handle);
    if (!event) return false;
    std::lock_guard<std::mutex> lock(event->mutex);
    return event->signalled;
}

void DestroyFakeEvents() {
    std::lock_guard<std::mutex> lock(RegistryMutex());
    Events().clear();
}

}  // namespace faro

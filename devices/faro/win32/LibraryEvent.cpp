// Event objects of Windows: WaitForSingleObject and ResetEvent on the
// handle the library gave; the system refuses a handle that is not one.
#include <windows.h>

#include "devices/faro/LibraryEvent.h"

namespace faro {

EventWait WaitForLibraryEvent(void* handle, unsigned milliseconds) {
    if (!handle) return EventWait::Failed;
    switch (WaitForSingleObject(static_cast<HANDLE>(handle), milliseconds)) {
    case WAIT_OBJECT_0: return EventWait::Signalled;
    case WAIT_TIMEOUT: return EventWait::TimedOut;
    default: return EventWait::Failed;
    }
}

void ResetLibraryEvent(void* handle) {
    if (handle) ResetEvent(static_cast<HANDLE>(handle));
}

// Windows waits only for the library's own events.
void* CreateFakeEvent() { return nullptr; }
void SignalFakeEvent(void*) {}
bool FakeEventSignalled(void*) { return false; }
void DestroyFakeEvents() {}

}  // namespace faro

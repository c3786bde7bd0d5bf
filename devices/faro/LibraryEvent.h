#pragma once
// Events that a vendor library creates and hands over by handle (written
// into a block it fills), so the program can wait for what the library
// signals. On Windows these are the system's event objects
// (win32/LibraryEvent.cpp), whose handles the system checks itself;
// elsewhere only the events a test creates exist, and any other handle
// fails the wait without being followed.

namespace faro {

enum class EventWait { Signalled, TimedOut, Failed };

EventWait WaitForLibraryEvent(void* handle, unsigned milliseconds);
void ResetLibraryEvent(void* handle);

// Builds without DLLs: events for a test's fake library (manual reset,
// starting unsignalled), until DestroyFakeEvents.
void* CreateFakeEvent();
void SignalFakeEvent(void* handle);
bool FakeEventSignalled(void* handle);
void DestroyFakeEvents();

}  // namespace faro

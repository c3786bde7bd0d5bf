#pragma once
// Waiting on the user-interface thread.
//
// Delay(seconds, pump): with pump 1, messages are dispatched meanwhile, so
// Korvane's messages (the channel delivers them through the message queue),
// timers and the user's input go on; with pump 0 the thread only sleeps.
// Times are rounded up to whole milliseconds (0.0005 s waits 1 ms); a time
// that is negative or not a number waits nothing, and a time above one day
// is cut to a day. Returns false when a quit message ended the wait early.
//
// ProcessWaitingMessages: dispatches what is waiting now, then returns.

bool Delay(double seconds, int pump);
bool ProcessWaitingMessages();

#pragma once
// The RDS messenger's hidden window as the ScanWorks listener thread's way to
// the user-interface thread: the listener posts, the window's handlers run
// on the user-interface thread (RdsWindowMessages.h).
//
// Status texts are queued, one per posted WM_RDS_STATUS_TEXT, and each
// handler call takes the oldest: with a single "latest text" two texts
// posted before the first message is handled would show the second twice
// and lose the first. The queue is bounded; when the user-interface thread
// is held up for long, the oldest texts give way.
//
// Every member may be called from any thread.

#include <atomic>
#include <cstddef>
#include <deque>
#include <mutex>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class ScanWorksMailbox {
public:
    static constexpr size_t kMaxQueuedTexts = 200;

    // The messenger's window; null (the default) until it exists.
    void SetWindow(HWND window) { window_.store(window); }
    HWND Window() const { return window_.load(); }

    // Queues the text and posts WM_RDS_STATUS_TEXT; false (nothing queued)
    // without a window or when the post fails.
    bool PostStatusText(const CString& text);
    // The oldest queued text, for the WM_RDS_STATUS_TEXT handler; false when
    // none is left.
    bool TakeStatusText(CString& text);
    size_t QueuedTexts() const;

    bool PostCloseScannerDialog();
    bool PostRestorePollTimer();

private:
    std::atomic<HWND> window_{nullptr};
    mutable std::mutex lock_;
    std::deque<CString> texts_;
};

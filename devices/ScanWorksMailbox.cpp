#include "devices/ScanWorksMailbox.h"

#include "devices/RdsWindowMessages.h"
#include "platform/ui/System.h"

bool ScanWorksMailbox::PostStatusText(const CString& text) {
    HWND window = window_.load();
    if (!window) return false;
    // Queued and posted under one hold, so that a post that fails takes back
    // its own text and no other poster's; posting never runs a handler.
    std::lock_guard<std::mutex> hold(lock_);
    if (texts_.size() >= kMaxQueuedTexts) texts_.pop_front();
    texts_.push_back(text);
    if (::PostMessage(window, WM_RDS_STATUS_TEXT, 0, 0)) return true;
    texts_.pop_back();
    return false;
}

bool ScanWorksMailbox::TakeStatusText(CString& text) {
    std::lock_guard<std::mutex> hold(lock_);
    if (texts_.empty()) return false;
    text = texts_.front();
    texts_.pop_front();
    return true;
}

size_t ScanWorksMailbox::QueuedTexts() const {
    std::lock_guard<std::mutex> hold(lock_);
    return texts_.size();
}

bool ScanWorksMailbox::PostCloseScannerDialog() {
    HWND window = window_.load();
    return window && ::PostMessage(window, WM_RDS_CLOSE_SCANNER_DIALOG, 0, 0);
}

bool ScanWorksMailbox::PostRestorePollTimer() {
    HWND window = window_.load();
    return window && ::PostMessage(window, WM_RDS_RESTORE_POLL_TIMER, 0, 0);
}

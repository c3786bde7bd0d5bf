#include "platform/kova/ui/FileText.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

#ifdef _WIN32
#include <wchar.h>
#endif

namespace kova::ui {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const {
        if (file) std::fclose(file);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr OpenFile(const CString& path, const char* mode) {
#ifdef _WIN32
    // Paths are UTF-8 inside the program; the C library's narrow names would
    // read them in the ANSI code page.
    std::u16string wide = fw::Utf8ToUtf16(path.str());
    std::u16string wideMode = fw::Utf8ToUtf16(mode);
    return FilePtr(_wfopen(reinterpret_cast<const wchar_t*>(wide.c_str()),
                           reinterpret_cast<const wchar_t*>(wideMode.c_str())));
#else
    return FilePtr(std::fopen(path.GetString(), mode));
#endif
}

CString EventLogPath() {
#ifdef _WIN32
    const wchar_t* value = _wgetenv(L"KOVA_EVENT_LOG");
    if (!value) return CString();
    return CString(fw::Utf16ToUtf8(std::u16string(reinterpret_cast<const char16_t*>(value))));
#else
    const char* value = std::getenv("KOVA_EVENT_LOG");
    return value ? CString(value) : CString();
#endif
}

}  // namespace

ReadResult ReadFileBounded(const CString& path, size_t maxBytes, std::string* content) {
    content->clear();
    if (path.IsEmpty()) return ReadResult::CannotOpen;
    FilePtr file = OpenFile(path, "rb");
    if (!file) return ReadResult::CannotOpen;
    // Read in blocks rather than trusting a size reported up front: the
    // content only grows by what actually arrived.
    char block[16384];
    for (;;) {
        size_t got = std::fread(block, 1, sizeof block, file.get());
        if (got > 0) {
            if (content->size() + got > maxBytes) {
                content->clear();
                return ReadResult::TooLarge;
            }
            content->append(block, got);
        }
        if (got < sizeof block) break;
    }
    if (std::ferror(file.get())) {
        content->clear();
        return ReadResult::ReadError;
    }
    return ReadResult::Ok;
}

void AppendEventLogLine(const std::string& line) {
    static std::mutex mutex;
    const CString path = EventLogPath();
    if (path.IsEmpty()) return;
    std::lock_guard<std::mutex> lock(mutex);
    FilePtr file = OpenFile(path, "ab");
    if (!file) return;
    // One write per line, so that lines of other writers of the same log
    // (the window backend's beeps and message boxes) never interleave inside it.
    const std::string record = line + "\n";
    std::fwrite(record.data(), 1, record.size(), file.get());
}

}  // namespace kova::ui

/*
 * Swaps the process-wide debug sink for one that appends to a list, and puts the former sink back
 * on destruction. A DebugSink is a plain function pointer with no object behind it, so the list
 * and its mutex are static: captures share them, and a new capture empties the list.
 */
#pragma once
// The library's log lines while a LogCapture lives (tests only): every line
// given to the debug sink, kept in order, the sink restored afterwards.

#include <mutex>
#include <string>
#include <vector>

#include "platform/kova/util/DebugOutput.h"

namespace kova::testing {

class LogCapture {
public:
    LogCapture() {
        {
            std::lock_guard<std::mutex> lock(Mutex());
            Lines().clear();
        }
        // Installed after the list is emptied; the other way round, a line another thread logs
        // just after the swap could be wiped.
        previous_ = kova::SetDebugSink(&Sink);
    }
    ~LogCapture() { kova::SetDebugSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    static bool Contains(const std::string& fragment) {
        std::lock_guard<std::mutex> lock(Mutex());
        for (const std::string& l : Lines())
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }
    static std::string All() {
        std::lock_guard<std::mutex> lock(Mutex());
        std::string all;
        for (const std::string& l : Lines()) all += l + "\n";
        return all;
    }

private:
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static std::mutex& Mutex() {
        static std::mutex m;
        return m;
    }
    static void Sink(const CString& line) {
        std::lock_guard<std::mutex> lock(Mutex());
        Lines().push_back(line.str());
    }
    kova::DebugSink previous_ = nullptr;
};

}  // namespace kova::testing

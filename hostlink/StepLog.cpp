#include "hostlink/StepLog.h"

#include "platform/kova/ui/FileText.h"
#include "platform/kova/util/DebugOutput.h"

void LogStep(const CString& line) {
    std::string text = line.str();
    // One step, one line, whatever a name from Korvane holds.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    kova::ui::AppendEventLogLine("step: " + text);
    kova::DebugOutput("step: " + CString(text));
}

#pragma once
// Reading a whole small file of the library's own (a language table) with a
// size limit, so that a wrong file chosen by the user cannot make the program
// allocate without bound.

#include <cstddef>
#include <string>

#include "platform/base/CString.h"

namespace kova::ui {

enum class ReadResult { Ok, CannotOpen, TooLarge, ReadError };

// Reads the file at `path` (UTF-8) into `content`; a file of more than
// `maxBytes` bytes is refused without being read further.
ReadResult ReadFileBounded(const CString& path, size_t maxBytes, std::string* content);

// Appends one line to the file the environment variable KOVA_EVENT_LOG
// names, when there is one; the record end-to-end tests read.
void AppendEventLogLine(const std::string& line);

}  // namespace kova::ui

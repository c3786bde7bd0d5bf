#pragma once
// Help pages as plain text. The help viewer shows a page's text in a
// read-only edit: the markup is taken out, the page's structure (paragraphs,
// line breaks, list items, table rows, headings) becomes line breaks, and
// character references are decoded. Nothing in a page is run or fetched:
// scripts, styles and the head's title are dropped with their content.
//
// A page is whatever the help folder holds: a tag that never closes, a
// reference that is not one, bytes that are not UTF-8 (older pages are in
// the Windows Latin-1 code page) all come out as text, never as a failure,
// and the text is never longer than a small multiple of the page.

#include <cstddef>
#include <string>

#include "platform/base/CString.h"

namespace helptext {

// Pages larger than this are not read: the help pages are a few kilobytes.
constexpr size_t kMaxPageBytes = 4u * 1024u * 1024u;

// The text of an HTML page (UTF-8 or Latin-1), lines ended by "\r\n".
CString PageText(const std::string& html);

enum class ReadResult { Read, Missing, TooLarge };
// Reads the file at path (UTF-8) into bytes, up to kMaxPageBytes.
ReadResult ReadPage(const CString& path, std::string* bytes);

}  // namespace helptext

#pragma once
// The one error an archive raises: malformed or truncated input while loading,
// a misuse of the archive's direction, or a file that cannot be read or
// replaced. Loaders catch it (or CException) and keep their defaults.

#include "platform/base/CException.h"

#include <string>

class CArchiveException : public CException {
public:
    enum Cause {
        none,
        generic,     // malformed data that fits no narrower cause
        readOnly,    // a write (or save) on an archive that is loading
        writeOnly,   // a read on an archive that is storing
        endOfFile,   // the data ends before the item, or a count cannot fit in what remains
        badIndex,    // a reference to a class or object number not assigned, or of the wrong kind
        badClass,    // a class record that is unknown, not creatable or not of the expected class
        badSchema,   // a class record whose schema is not the registered one
        fileError,   // the file could not be read, written or replaced
    };

    CArchiveException(Cause cause, const std::string& detail);

    Cause GetCause() const { return m_cause; }
    // The cause's name, as what() begins with; for logs and tests.
    static const char* CauseName(Cause cause);

    Cause m_cause;
};

/*
 * Builds an archive error's message for CException from the cause's name and the detail, as in
 * "archive error (badIndex): detail".
 */
#include "platform/archive/CArchiveException.h"

const char* CArchiveException::CauseName(Cause cause) {
    switch (cause) {
    case none: return "none";
    case generic: return "generic";
    case readOnly: return "readOnly";
    case writeOnly: return "writeOnly";
    case endOfFile: return "endOfFile";
    case badIndex: return "badIndex";
    case badClass: return "badClass";
    case badSchema: return "badSchema";
    case fileError: return "fileError";
    }
    // Reached only by a value outside the enumerators, since the switch has no default label.
    return "unknown";
}

CArchiveException::CArchiveException(Cause cause, const std::string& detail)
    : CException(std::string("archive error (") + CauseName(cause) + "): " + detail), m_cause(cause) {}

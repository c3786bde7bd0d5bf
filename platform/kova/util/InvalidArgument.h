#pragma once
// Raised by the interface library for an argument outside what an operation
// accepts: an index past the end of a list, a negative size, a frame whose
// rotation cannot be inverted. Callers that must survive a failing step catch
// CException, as with every framework error.

#include "platform/base/CException.h"

#include <string>

namespace kova {

class InvalidArgument : public CException {
public:
    explicit InvalidArgument(std::string message) : CException("invalid argument: " + std::move(message)) {}
};

}  // namespace kova

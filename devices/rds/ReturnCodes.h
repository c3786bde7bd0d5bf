#pragma once
// RDS return codes: the outcome of every request, both the client's own
// (window and core failures) and the service's (the code in a reply header).

#include <cstdint>

namespace Rds::Api {

// The codes the client itself produces.
enum ReturnCode : int32_t {
    RdsSuccess = 0,
    RdsUnexpectedError = 1,       // also every reply code outside the known set
    RdsNotRegistered = 2,
    RdsExecutionFailed = 3,       // the service's window procedure returned 0
    RdsInvalidHandle = 4,         // no service window known
    RdsBadParameter = 5,          // no header given to the send
    RdsInternalError = 7,         // no memory for the window; a reply that does not fit its record
    RdsNotInitialized = 10,       // no window, or no service known for the registration
    RdsAlreadyStarted = 25,
};

inline constexpr const char* UnknownReturnCodeText = "Unknown RDS return code";

// 0 to 25 and 1000 to 1020. Code 16 is known but has no text.
bool IsKnownReturnCode(int32_t code);
// The code's text, or UnknownReturnCodeText for a code without one.
const char* ReturnCodeText(int32_t code);
// A reply's code as callbacks see it: codes outside the known set become 1.
int32_t ScreenReturnCode(int32_t code);

}  // namespace Rds::Api

#pragma once
// Where the RDS clients report a chunk they could not use.

#include <cstdint>

namespace Rds::Api {

enum InternalErrorCode : int32_t {
    PayloadNotDecoded = 1,  // the payload did not decode (too short, bad counts, unterminated text...)
    PayloadMissing = 2,     // a payload length without payload bytes
};

class IInternalErrorHandler {
public:
    virtual ~IInternalErrorHandler() = default;
    virtual void OnInternalError(int32_t code, int32_t messageId) = 0;
};

}  // namespace Rds::Api

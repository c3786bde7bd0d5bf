/*
 * Gives each decode fault its fixed text, used as the message of DecodeError and DecodeResult.
 */
#include "devices/rds/DecodeError.h"

namespace Rds::Api {

const char* DecodeFaultText(DecodeFault fault) {
    switch (fault) {
    case DecodeFault::Truncated:
        // The script records test compares this text word for word.
        return "Input vector was not large enough to contain the requested item";
    case DecodeFault::CountTooLarge:
        return "Element count is larger than the bytes that follow";
    case DecodeFault::UnterminatedText:
        return "Text field has no terminator inside its width";
    case DecodeFault::LengthMismatch:
        return "Payload length is not a whole number of records";
    case DecodeFault::NoMemory:
        return "Not enough memory for a decoded item";
    case DecodeFault::MissingPayload:
        return "Payload pointer missing for a non-empty payload";
    }
    // Reached only by a value outside the enumerators; without a default label a compiler can warn
    // about an unhandled fault.
    return "Payload does not decode";
}

}  // namespace Rds::Api

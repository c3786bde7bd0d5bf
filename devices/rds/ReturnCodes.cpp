#include "devices/rds/ReturnCodes.h"

namespace Rds::Api {
namespace {

// Indexed by code; null where a known code has no text.
constexpr const char* kClientCodeTexts[26] = {
    "Success",
    "Unexpected error",
    "Client must be registered before executing a request",
    "Execution failed",
    "An invalid handle has been provided",
    "A provided parameter has a bad value",
    "Client is already registered",
    "RDS Service internal error",
    "An arm/tracker must be connected in order to execute this request",
    "This feature is not available on this version of RDS",
    "Something is not correctly initialized",
    "This request is not supported by the arm",
    "Given value is not supported",
    "Version issue",
    "This request is not supported by the probe",
    "The device is not available",
    nullptr,
    "No answer from hardware",
    "Bad answer from hardware",
    "No answer",
    "Access denied",
    "Too many elements",
    "Requirements not met",
    "The requested command is obsolete",
    "API server is not available",
    "API Client has already been started",
};

// Codes 1000 to 1020.
constexpr const char* kServiceCodeTexts[21] = {
    "The action corresponding to the requested command successfully started",
    "Request rejected due to ongoing reconfiguration",
    "Instrument is currently busy with an another operation",
    "Probe must be aligned in order to execute this request",
    "Probe must be locked on to the tracker in order to execute this request",
    "RDS Data Collector script engine is busy with another request",
    "There are too many clients connected to RDS",
    "RDS Data Collector is already open",
    "RDS Data Collector cannot start",
    "RDS Data Collector cannot stop",
    "RDS Data Collector stopped unexpectedly",
    "The script was aborted by the user",
    "Timeout while waiting for the sync response of the RDS Data Collector",
    "Internal error while trying to sync with the RDS Data Collector",
    "The client issued an unexpected request",
    "An exception occured in the RDS Data Collector",
    "RDS Data Collector cannot apply the alignment",
    "An unknown exception occured in the RDS Data Collector",
    "An error occured while parsing the RDS Data Collector script",
    "Client supplied invalid value",
    "RDS Data Collector failed to sync the probe after applying the alignment results",
};

}  // namespace

bool IsKnownReturnCode(int32_t code) { return (code >= 0 && code <= 25) || (code >= 1000 && code <= 1020); }

const char* ReturnCodeText(int32_t code) {
    const char* text = nullptr;
    if (code >= 0 && code <= 25) {
        text = kClientCodeTexts[code];
    } else if (code >= 1000 && code <= 1020) {
        text = kServiceCodeTexts[code - 1000];
    }
    return text ? text : UnknownReturnCodeText;
}

int32_t ScreenReturnCode(int32_t code) { return IsKnownReturnCode(code) ? code : RdsUnexpectedError; }

}  // namespace Rds::Api

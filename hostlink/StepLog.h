#pragma once
// The program's own steps in its event log (the file KOVA_EVENT_LOG names,
// beside the beeps, message boxes and speech the platform writes there), one
// line each, so that a run can be followed and end-to-end tests can assert
// the order of start-up and shut-down:
//
//   step: <what> [name=value ...]
//
// The same lines go to the debug output.

#include "platform/base/CString.h"

void LogStep(const CString& line);

#pragma once
// The work areas of the screens (the parts of each monitor that windows may
// use), in screen pixels. Window placement checks stored rectangles against
// them so that a window is never put where the user cannot reach it.
//
// On Windows they come from the monitors attached now; elsewhere (the native
// test build) there is one 1920 x 1080 screen at the origin. Tests replace the
// layout for the time they run.

#include <optional>
#include <vector>

#include "platform/base/Types.h"

namespace kova::ui {

std::vector<RECT> ScreenWorkAreas();
// Replaces the layout (nullopt: back to the real one).
void OverrideScreenWorkAreas(std::optional<std::vector<RECT>> areas);

// The platform's own layout; defined once per build (ScreenAreas.cpp or the
// Win32 file).
std::vector<RECT> PlatformScreenWorkAreas();

}  // namespace kova::ui

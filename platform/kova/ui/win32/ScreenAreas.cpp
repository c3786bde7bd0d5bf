// The monitors' work areas, from the platform.
#include <windows.h>

#include "platform/kova/ui/ScreenAreas.h"

namespace kova::ui {

namespace {

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    auto* areas = reinterpret_cast<std::vector<RECT>*>(data);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) areas->push_back(info.rcWork);
    return TRUE;
}

}  // namespace

std::vector<RECT> PlatformScreenWorkAreas() {
    std::vector<RECT> areas;
    EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&areas));
    if (areas.empty()) {
        // No monitor reported (a service session): the primary screen's work area.
        RECT work{};
        if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) areas.push_back(work);
    }
    return areas;
}

}  // namespace kova::ui

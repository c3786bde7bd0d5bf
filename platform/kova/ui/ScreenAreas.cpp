/*
 * Returns the work areas of the screens from a mutex-guarded override when one is set, and
 * otherwise from the platform.
 */
#include "platform/kova/ui/ScreenAreas.h"

#include <mutex>

namespace kova::ui {

namespace {
std::mutex g_mutex;
std::optional<std::vector<RECT>> g_override;
}  // namespace

std::vector<RECT> ScreenWorkAreas() {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // An override holding an empty list still counts as set, so callers can receive no screens
        // at all.
        if (g_override) return *g_override;
    }
    return PlatformScreenWorkAreas();
}

void OverrideScreenWorkAreas(std::optional<std::vector<RECT>> areas) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_override = std::move(areas);
}

#ifndef _WIN32
std::vector<RECT> PlatformScreenWorkAreas() { return {RECT{0, 0, 1920, 1080}}; }
#endif

}  // namespace kova::ui

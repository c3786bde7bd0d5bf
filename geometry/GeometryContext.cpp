/*
 * Writes the creation time as local-time text, from the set moment or the clock.
 */
#include "geometry/GeometryContext.h"

CString GeometryContext::TimeText() const {
    const std::time_t when = Time != 0 ? Time : std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    if (localtime_s(&local, &when) != 0) return CString();
#else
    if (!localtime_r(&when, &local)) return CString();
#endif
    char text[128];
    // strftime returns 0 when the text does not fit, and the buffer is then unspecified.
    const size_t length = std::strftime(text, sizeof text, "%H:%M:%S %m/%d/%Y", &local);
    return length == 0 ? CString() : CString(text);
}

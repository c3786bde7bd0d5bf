#pragma once
// A calendar time in the Windows SYSTEMTIME layout, as the RDS records carry it.

#include <cstdint>

namespace Rds::Api {

struct TimeStamp {
    uint16_t year = 0;
    uint16_t month = 0;
    uint16_t dayOfWeek = 0;  // not carried in payloads: it reads back as 0
    uint16_t day = 0;
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t milliseconds = 0;

    bool operator==(const TimeStamp&) const = default;
};

}  // namespace Rds::Api

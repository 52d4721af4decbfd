#include "services/wall_clock.h"

#include <cmath>

#include "platform/time.h"

namespace services_clock {

std::tm LocalNow() {
    // The game's settable clock (--clock), so the reminder follows a scripted day.
    const std::time_t now = static_cast<std::time_t>(std::floor(engine::Time::wallClock()));
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::tm NextLocalMidnight() {
    std::tm day = LocalNow();
    // Tomorrow's date at 00:00; mktime settles the month, the year and the offset of that hour.
    day.tm_mday += 1;
    day.tm_hour = day.tm_min = day.tm_sec = 0;
    day.tm_isdst = -1;
    std::mktime(&day);
    return day;
}

}  // namespace services_clock

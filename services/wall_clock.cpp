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

}  // namespace services_clock

#pragma once
// The local wall clock the services read (reminder times). One small function, so that the game's
// settable clock can stand behind it.
#include <ctime>

namespace services_clock {

/// The local date and time now.
std::tm LocalNow();

}  // namespace services_clock

#pragma once
// The local wall clock the services read (reminder times). One small function, so that the game's
// settable clock can stand behind it.
#include <ctime>

namespace services_clock {

/// The local date and time now.
std::tm LocalNow();
/// The coming local midnight (the start of tomorrow), whatever the clock change between.
std::tm NextLocalMidnight();

}  // namespace services_clock

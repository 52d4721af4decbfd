#pragma once
// The stored form of a date and time: local time with seven fraction digits and the local
// offset, "2025-03-06T10:00:00.0000000+00:00". Read back with or without the fraction and the
// offset ("2025-03-06T10:00:00" is local time). Times are seconds since the Unix epoch, the
// wall clock's unit (engine::Time::wallClock); local time follows TZ.
#include <optional>
#include <string>

namespace Trevik::Utils {

/// The stored text of the instant, in local time.
std::string FormatLocalDateTime(double secondsSinceEpoch);

/// The instant the text names; nothing (with `error` saying why, when given) for text that is not
/// of the form above or names an impossible date or time ("2025-02-30", "24:00:00").
std::optional<double> ParseDateTime(const std::string& text, std::string* error = nullptr);

}  // namespace Trevik::Utils

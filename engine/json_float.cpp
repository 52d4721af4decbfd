// Shortest round-trip text of a float32 (the save blob's float dictionary).
#include <charconv>
#include <cmath>

#include "platform/json.h"

namespace engine {

std::string FloatToText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // "-0" would read back as the integer 0: keep the sign with a fraction.
    if (value == 0.0f && std::signbit(value)) return "-0.0";
    char buf[64];
    // std::to_chars without a format or precision gives the shortest text that reads back as
    // exactly this float: "0.1", "1.5", "3", "1e+20".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

}  // namespace engine

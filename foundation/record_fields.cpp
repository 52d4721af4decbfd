/*
 * Checks numbers from a stored record before they are narrowed, and reports through the returned
 * text: empty for success, otherwise the problem. The member readers look the name up and return
 * early when it is absent; ReadCount and ReadWholeNumber end in ReadWholeValue, which treats
 * unsigned, signed and floating values apart.
 */
#include "foundation/record_fields.h"

#include <cmath>
#include <limits>

namespace Trevik::SaveLoad {
namespace {

std::string Quoted(const std::string& what) {
    return "\"" + what + "\"";
}

}  // namespace

// Both limits must fit in an int32_t, because the casts below have no check of their own.
std::string ReadWholeValue(const engine::Json& value, const std::string& what, int64_t min, int64_t max,
                           int32_t& out) {
    const std::string range = " (from " + std::to_string(min) + " to " + std::to_string(max) + ")";
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        // A negative max is caught before its cast, which would turn -1 into the largest uint64_t
        // and let every value through.
        if (max < 0 || u > static_cast<uint64_t>(max)) return what + " is out of range" + range;
        out = static_cast<int32_t>(u);
        return "";
    }
    if (value.is_number_integer()) {
        const int64_t i = value.get<int64_t>();
        if (i < min || i > max) return what + " is out of range" + range + ": " + std::to_string(i);
        out = static_cast<int32_t>(i);
        return "";
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // 12.0 passes and 12.5 does not. Infinity equals its own trunc, so it needs the separate
        // finite test.
        if (!std::isfinite(d) || d != std::trunc(d)) return what + " is not a whole number";
        // Compared as doubles before the cast: every int64 limit used here is exact in a double.
        if (d < static_cast<double>(min) || d > static_cast<double>(max))
            return what + " is out of range" + range;
        out = static_cast<int32_t>(d);
        return "";
    }
    return what + " is not a number";
}

std::string ReadWholeNumber(const engine::Json& record, const char* name, int64_t min, int64_t max,
                            int32_t& out) {
    auto it = record.find(name);
    if (it == record.end()) return "";
    return ReadWholeValue(*it, Quoted(name), min, max, out);
}

std::string ReadCount(const engine::Json& record, const char* name, int32_t& out) {
    return ReadWholeNumber(record, name, 0, std::numeric_limits<int32_t>::max(), out);
}

std::string ReadFiniteFloat(const engine::Json& record, const char* name, double min, double max,
                            float& out) {
    auto it = record.find(name);
    if (it == record.end()) return "";
    if (!it->is_number()) return Quoted(name) + " is not a number";
    const double d = it->get<double>();
    // NaN compares false with both limits, so the range test alone would accept it.
    if (!std::isfinite(d) || d < min || d > max) return Quoted(name) + " is out of range";
    out = static_cast<float>(d);
    return "";
}

}  // namespace Trevik::SaveLoad

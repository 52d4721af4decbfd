/*
 * Converts between seconds since 1970 and date-time text. Formatting uses the machine's time zone
 * and writes seven fraction digits and the offset. Parsing moves one cursor through the text,
 * checks the ranges, then takes one of two routes: plain calendar arithmetic when an offset or Z
 * is given, mktime when the text means local time. Text written by the formatter carries an
 * offset, so it takes the first route.
 */
#include "foundation/local_date_time.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace Trevik::Utils {
namespace {

bool LeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, as it indexes the table; ParseDateTime tests that first.
    return m == 2 && LeapYear(y) ? 29 : days[m - 1];
}

// Reads exactly `count` digits at `at`.
bool Digits(const std::string& s, size_t& at, size_t count, int& out) {
    if (at + count > s.size()) return false;
    out = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = s[at + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    // The cursor moves only on success, though `out` may hold a partial number after a failure.
    at += count;
    return true;
}

bool Expect(const std::string& s, size_t& at, char c) {
    if (at >= s.size() || s[at] != c) return false;
    ++at;
    return true;
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian), without the C library's
// time-zone handling.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so the leap day falls at the end and the month lengths before
    // it do not depend on the year.
    y -= m <= 2;
    // Rounds down for negative years too, which keeps the year of the era within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day within the March-based year: March 1 gives 0, February 29 gives 337 + 28 = 365.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 1970-01-01, era 4 and day 135080 add up to 719468,
    // so the result is 0.
    return era * 146097 + doe - 719468;
}

std::optional<double> Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::string FormatLocalDateTime(double secondsSinceEpoch) {
    // Floor, not truncation, keeps the fraction positive before 1970: -0.25 becomes second -1 and
    // 7500000 ticks.
    double whole = std::floor(secondsSinceEpoch);
    long long ticks = std::llround((secondsSinceEpoch - whole) * 1e7);
    // Rounding can reach a full second: 5.99999999 gives 10000000 ticks, which would print eight
    // digits, so it carries to second 6.
    if (ticks >= 10000000) {
        ticks -= 10000000;
        whole += 1;
    }
    const auto t = static_cast<std::time_t>(whole);
    std::tm local{};
    localtime_r(&t, &local);
    const long offset = local.tm_gmtoff;
    // The sign is printed separately, so the minutes come from the absolute value: -12600 seconds
    // gives 210 and prints -03:30.
    const long offsetMinutes = (offset < 0 ? -offset : offset) / 60;
    char text[128];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%c%02ld:%02ld",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                  local.tm_sec, ticks, offset < 0 ? '-' : '+', offsetMinutes / 60, offsetMinutes % 60);
    return text;
}

std::optional<double> ParseDateTime(const std::string& s, std::string* error) {
    const std::string form = "expected YYYY-MM-DDTHH:MM:SS with an optional fraction and offset";
    size_t at = 0;
    int year, month, day, hour, minute, second;
    if (!Digits(s, at, 4, year) || !Expect(s, at, '-') || !Digits(s, at, 2, month) || !Expect(s, at, '-') ||
        !Digits(s, at, 2, day) || !Expect(s, at, 'T') || !Digits(s, at, 2, hour) || !Expect(s, at, ':') ||
        !Digits(s, at, 2, minute) || !Expect(s, at, ':') || !Digits(s, at, 2, second))
        return Fail(error, form);
    double fraction = 0;
    if (at < s.size() && s[at] == '.') {
        ++at;
        double scale = 0.1;
        size_t digits = 0;
        while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
            if (++digits > 7) return Fail(error, "more than seven fraction digits");
            fraction += (s[at++] - '0') * scale;
            scale /= 10;
        }
        if (digits == 0) return Fail(error, form);
    }
    // Empty means local time, which differs from an offset of zero, meaning UTC.
    std::optional<long> offsetSeconds;
    if (at < s.size() && s[at] == 'Z') {
        ++at;
        offsetSeconds = 0;
    } else if (at < s.size() && (s[at] == '+' || s[at] == '-')) {
        const bool negative = s[at++] == '-';
        int oh, om;
        if (!Digits(s, at, 2, oh) || !Expect(s, at, ':') || !Digits(s, at, 2, om) || oh > 14 || om > 59)
            return Fail(error, "the offset must be +HH:MM or -HH:MM");
        offsetSeconds = (negative ? -1 : 1) * (oh * 3600L + om * 60L);
    }
    if (at != s.size()) return Fail(error, form);
    // The month is tested before DaysInMonth is called; the short-circuit order matters.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return Fail(error, "no such date");
    if (hour > 23 || minute > 59 || second > 59) return Fail(error, "no such time of day");

    if (offsetSeconds) {
        const int64_t days = DaysFromCivil(year, month, day);
        // The offset is subtracted because local time runs ahead of UTC by it: 12:00:00+02:00 is
        // 10:00:00 UTC.
        return static_cast<double>(days * 86400 + hour * 3600 + minute * 60 + second - *offsetSeconds) +
               fraction;
    }
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // Lets mktime decide whether daylight saving time applies on that date.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1) && !(year == 1969 && month == 12 && day == 31))
        return Fail(error, "not a local time");
    return static_cast<double>(t) + fraction;
}

}  // namespace Trevik::Utils

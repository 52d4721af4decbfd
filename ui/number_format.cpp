#include "ui/number_format.h"

#include <cmath>
#include <limits>

namespace Trevik::UI {
namespace {

// Digits of |value| from the most significant, with a "," every three when grouped.
void Write(int64_t value, bool grouped, std::string& out) {
    out.clear();
    // The magnitude as unsigned, so the most negative value needs no special case.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    char digits[32];
    int n = 0;
    int inGroup = 0;
    do {
        if (grouped && inGroup == 3) {
            digits[n++] = ',';
            inGroup = 0;
        }
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++inGroup;
    } while (magnitude > 0);
    if (value < 0) out.push_back('-');
    while (n > 0) out.push_back(digits[--n]);
}

}  // namespace

int64_t RoundHalfEven(double value) {
    if (!std::isfinite(value)) return 0;
    constexpr double kLimit = 9.2e18;
    if (value >= kLimit) return std::numeric_limits<int64_t>::max();
    if (value <= -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(std::nearbyint(value));  // the default rounding mode: halves to even
}

std::string FormatN0(double value) {
    std::string out;
    Write(RoundHalfEven(value), true, out);
    return out;
}

std::string FormatF0(double value) {
    std::string out;
    Write(RoundHalfEven(value), false, out);
    return out;
}

void FormatN0(int64_t value, std::string& out) {
    Write(value, true, out);
}

void FormatF0(int64_t value, std::string& out) {
    Write(value, false, out);
}

}  // namespace Trevik::UI

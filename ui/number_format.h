#pragma once
// Number texts of the interface. "n0": thousands separated by "," in every language, no
// decimals; "F0": no decimals, no separators. Both round halves to the even neighbour.
// The forms writing into a string reuse its storage, so a label updated every frame allocates
// nothing once its text has been as long before.
#include <cstdint>
#include <string>

namespace Trevik::UI {

/// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int64_t RoundHalfEven(double value);

std::string FormatN0(double value);
std::string FormatF0(double value);
void FormatN0(int64_t value, std::string& out);
void FormatF0(int64_t value, std::string& out);

}  // namespace Trevik::UI

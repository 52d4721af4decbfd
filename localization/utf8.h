#pragma once
// UTF-8 text, one code point at a time. Labels are UTF-8 throughout the game.
#include <cstddef>
#include <string>
#include <string_view>

namespace utf8 {

/// Appends the UTF-8 bytes of `codePoint` (which must be a Unicode scalar value).
void Append(std::string& out, char32_t codePoint);

/// The code point at `i`, moving `i` past it. A malformed or cut-off sequence comes out as U+FFFD
/// and moves one byte, so every byte of broken text is still accounted for.
char32_t Next(std::string_view text, std::size_t& i);

/// The code points as upper-case hexadecimal of at least four digits, separated by single spaces
/// ("0915 094D E04E").
std::string HexCodePoints(std::string_view text);

}  // namespace utf8

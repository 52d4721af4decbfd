/*
 * Turns a hexadecimal code into the UTF-8 text of one character, refusing input that is not wholly
 * a valid code.
 */
#include "localization/character_code.h"

#include <charconv>
#include <cstdint>

#include "localization/utf8.h"

std::optional<std::string> CharacterOfCode(std::string_view hex) {
    if (hex.empty()) return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    // Parsing stops at the first non-digit: "09G5" reads as 9 and is refused by the end check.
    if (ec != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    std::string out;
    utf8::Append(out, static_cast<char32_t>(value));
    return out;
}

#pragma once
// Character codes of the replacement tables: hexadecimal digits (either case), "0915", "e04e".
#include <optional>
#include <string>
#include <string_view>

/// The UTF-8 text of the one character the code names; nothing for an empty code, anything but
/// hexadecimal digits, or a value that is no character (0, a UTF-16 surrogate, above 10FFFF).
/// Codes above FFFF name characters outside the Basic Multilingual Plane, whole.
std::optional<std::string> CharacterOfCode(std::string_view hex);

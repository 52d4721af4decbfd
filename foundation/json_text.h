#pragma once
// Fast compact JSON string output, byte-identical to engine::Json::dump() (nlohmann, no
// ensure_ascii): '"' '\\' and control characters escaped (\b \f \n \r \t, else \u00xx), valid
// UTF-8 passed through; text that is not valid UTF-8 is written the way dump() does with
// error_handler_t::replace (U+FFFD for each bad sequence), so the output is always valid JSON.
#include <string>
#include <string_view>

namespace Trevik::Utils {

/// Append `text` as a quoted JSON string.
void AppendJsonString(std::string& out, std::string_view text);

/// The same without the quotes (the escaped content only).
void AppendJsonStringContent(std::string& out, std::string_view text);

/// True when `text` is valid UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace Trevik::Utils

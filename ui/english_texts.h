#pragma once
// The interface's texts by localization key, in English (content/ui/texts_en.json) until the
// game speaks more languages. Placeholders {0}, {1}, ... take the arguments in order.
#include <string>
#include <vector>

namespace Trevik::UI {

/// The key's text with its arguments in place; the key itself (logged once) when the table has
/// no text for it.
std::string EnglishText(const std::string& key, const std::vector<std::string>& arguments = {});
/// {0}, {1}, ... of `pattern` replaced by the arguments; unknown placeholders stay as written.
std::string FillPlaceholders(const std::string& pattern, const std::vector<std::string>& arguments);
/// Forget the loaded table (tests, content reload).
void ReloadEnglishTexts();

}  // namespace Trevik::UI

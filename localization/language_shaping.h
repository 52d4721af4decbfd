#pragma once
// Script shaping of a label's text before it is drawn, chosen by the label's language.
#include <string>

#include "localization/all_available_languages.h"

/// Hindi and Tamil text rewritten by their replacement tables into the code points of their
/// fonts' finished clusters; other languages' text unchanged.
std::string ShapeForLanguage(AllAvailableLanguages language, const std::string& text);

/// A filled-in text as the label shows it: Hindi and Tamil rewritten, Arabic in presentation forms
/// and reordered for display line by line, and each backslash-n (two characters) a line break.
std::string DisplayText(AllAvailableLanguages language, const std::string& text);

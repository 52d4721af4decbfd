#pragma once
// The content check of the languages: the font settings, the catalogue and every table it lists,
// held to the code's key list and to the keys the content names.
#include <string>
#include <vector>

#include "foundation/content_reader.h"
#include "localization/localization_keys.h"

/// Notes every problem: files that do not read, a language offered without a table, missing keys,
/// placeholders that differ from the key list (or, for content keys, from English). Returns a
/// summary of what was checked.
std::string CheckLanguageTables(ContentProblems& problems, const std::vector<ContentKey>& contentKeys);
/// The same over the content folder's own keys.
std::string CheckLanguageTables(ContentProblems& problems);

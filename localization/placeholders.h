#pragma once
// Numbered placeholders of localized texts: "{0}", "{1}", ...
#include <set>
#include <string>
#include <vector>

/// `pattern` with each "{i}" (i in decimal, as written by i: "{01}" is no placeholder) that has
/// an argument replaced by argument i. One pass over the pattern, so an argument that itself holds
/// "{1}" is shown as it is. Placeholders without an argument stay as written.
std::string FillPlaceholders(const std::string& pattern, const std::vector<std::string>& arguments);

/// The placeholder numbers a text holds.
std::set<int> PlaceholdersIn(const std::string& text);

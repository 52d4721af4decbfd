#pragma once
// The text a label shows for a key of a language table: placeholders filled, shaped for the
// table's language, line breaks expanded. Shared by the labels and the text tools, so that both
// show and log exactly the same.
#include <optional>
#include <string>
#include <vector>

#include "localization/localization_language.h"
#include "platform/scene.h"

/// Nothing when the table lacks the key: the game's two errors are logged ("Language Error: ...
/// ID not found" and "info was null"), naming `label` when there is one.
std::optional<std::string> LocalizedLabelText(const LocalizationLanguage& table, const std::string& key,
                                              const std::vector<std::string>& arguments,
                                              const engine::GameObject* label = nullptr);
